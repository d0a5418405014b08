// The multi-address window "ＰＡＧＥ送信宛先": a list of destinations and one message sent to
// each of them through the page queue; the last ten messages sent are kept, newest first.
#pragma once

#include <string>
#include <vector>

#include "core/DispatchTargets.h"
#include "pages/IPageInput.h"
#include "platform/Signal.h"
#include "settings/GenRegist.h"

namespace corvel {

class TMultiPageForm {
 public:
  static constexpr std::size_t kHistorySize = 10;

  // Reads the window's place and size.
  TMultiPageForm(TRegSettings& settings, IPageQueue& queue, IPageInput& input);
  // Writes them back.
  ~TMultiPageForm();
  TMultiPageForm(const TMultiPageForm&) = delete;
  TMultiPageForm& operator=(const TMultiPageForm&) = delete;

  static std::string Caption();

  // Lists a destination "%3s %8s %s" unless its ID is listed, and shows the window.
  void AddDestList(const std::string& job, const std::string& id, const std::string& handle);
  // "削除(&D)": the selected line; "クリア(&C)": all of them.
  void Delete();
  void Clear();
  // "送信(&S)": the message to every line; nothing happens without a message.
  void Send();
  // Puts a text into the message box (a function key), sending it at once when asked.
  void InsertText(const std::string& text, bool sendNow);

  const std::vector<std::string>& SendList() const { return lines_; }
  const std::vector<std::string>& ListedIDs() const { return ids_; }
  int Selected = -1;  // the selected line of SendList
  std::string PageInputBox;
  // The messages offered by the message box's drop-down, newest first.
  const std::vector<std::string>& History() const { return history_; }

  bool Visible = false;
  bool Active = false;  // has the focus: a function key's text comes here first
  int Left = 0, Top = 0, Width = 265, Height = 352;

  // The list, the message box, the history or the shown state changed.
  TSignal<> OnChange;

 private:
  TRegSettings& settings_;
  IPageQueue& queue_;
  IPageInput& input_;
  std::vector<std::string> lines_;
  std::vector<std::string> ids_, jobs_;  // parallel to lines_
  std::vector<std::string> history_;
};

}  // namespace corvel
