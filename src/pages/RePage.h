// A reply window "ID %s(JOB %s：%s)への返信": the pages of one sender and an input box whose
// Enter sends one answer to that sender through the page queue, then closes the window.
#pragma once

#include <string>
#include <vector>

#include "platform/Signal.h"
#include "settings/GenRegist.h"

namespace corvel {

class TRePageManager;

class TRePageForm {
 public:
  // Initialises the window for its sender with the first message.
  void AddForm(int top, int left, TRePageManager& manager, const std::string& message,
               const std::string& handle, const std::string& job, const std::string& id, int height,
               int width);
  // Appends a later message; the input box takes the focus while the window is shown.
  void AddMes(const std::string& message);

  // Any key in the input box.
  void KeyPress();
  // Enter in the input box: sends the answer when the sender can be addressed and closes the
  // window; false (and the window stays open) otherwise.
  bool Enter();
  // Puts a text into the input box (a function key), sending it at once when asked.
  void InsertText(const std::string& text, bool sendNow);
  // The cancel button and the window's close box.
  void Close();

  const std::string& Caption() const { return caption_; }
  const std::string& ID() const { return id_; }
  const std::string& Job() const { return job_; }
  const std::string& Handle() const { return handle_; }
  const std::vector<std::string>& MessageList() const { return messages_; }
  std::string InputBox;

  int Top() const { return top_; }
  int Left() const { return left_; }
  int Height() const { return height_; }
  int Width() const { return width_; }
  // The user moved or sized the window.
  void SetBounds(int top, int left, int height, int width) {
    top_ = top;
    left_ = left;
    height_ = height;
    width_ = width;
  }
  TFontSpec Font;
  bool StayOnTop = false;
  bool Visible = false;
  bool InputFocused = false;

  // The messages, the input box, the focus or the stay-on-top state changed.
  TSignal<> OnChange;

 private:
  TRePageManager* manager_ = nullptr;
  std::string caption_, id_, job_, handle_;
  std::vector<std::string> messages_;
  int top_ = 0, left_ = 0, height_ = 0, width_ = 0;
};

}  // namespace corvel
