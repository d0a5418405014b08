// The short-text window ("短文入力ｳｨﾝﾄﾞｳ"): edits the input window's list of face marks and stock
// phrases while it is open, and puts the chosen text into the input box in place of its
// selection.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "settings/FaceMarkList.h"
#include "settings/GenRegist.h"

namespace corvel {

// What the window needs of the input window.
class IFaceMarkHost {
 public:
  virtual ~IFaceMarkHost() = default;
  // Puts the text into the input box in place of its selection.
  virtual void InsertIntoInputBox(const std::string& text) = 0;
  virtual void FocusInputBox() = 0;
  // The window has closed: the input window drops it (after this call returns).
  virtual void FaceMarkFormClosed() = 0;
};

class TFaceMarkForm {
 public:
  static constexpr int kItemHeight = 12;
  static constexpr int kButtonPanelHeight = 21;

  struct TBounds {
    int left = 600, top = 0, width = 100, height = 300;
  };
  struct TButtonPlace {
    int left, width;
    bool operator==(const TButtonPlace&) const = default;
  };

  // Opens on a copy of `list`, which gets the edited items and positions back on destruction.
  TFaceMarkForm(TFaceMarkList& list, IFaceMarkHost& host, TUiServices& ui, TRegSettings& settings);
  // Saves the bounds and hands the list back.
  ~TFaceMarkForm();
  TFaceMarkForm(const TFaceMarkForm&) = delete;
  TFaceMarkForm& operator=(const TFaceMarkForm&) = delete;

  const std::vector<std::string>& Items() const { return list_.items; }
  int ItemIndex() const { return list_.itemIndex; }
  int TopIndex() const { return list_.topIndex; }
  void SetItemIndex(int index);  // a click in the list
  void SetTopIndex(int index);   // the list scrolled
  // The widget's list height in rows (for keeping the selected item in view).
  void SetVisibleRows(int rows);
  bool DeleteEnabled() const { return list_.itemIndex >= 0; }
  const TBounds& Bounds() const { return bounds_; }
  void SetBounds(const TBounds& bounds) { bounds_ = bounds; }
  bool Closed() const { return closed_; }
  // The list shows the input window's font and the face-mark colour (View, FaceMarkColor).
  TFontSpec Font;
  int Color = 16777215;

  void AddButtonClick();
  void DeleteButtonClick();
  void UpButtonClick();
  void DownButtonClick();
  void ListDoubleClick();
  // A character typed in the list; true when it was consumed (Enter, space and "@" choose).
  bool ListKeyPress(char key);
  // Esc (the hidden menu item).
  void EscapePressed();
  // A key pressed with exactly Shift held.
  void ShiftKeyPressed();
  void Close();

  // The four buttons share the window's width W: left edges 0, W div 4 - 1, 2W div 4 - 1 and
  // 3W div 4 - 1, each W div 4 - 5 wide.
  static std::array<TButtonPlace, 4> ButtonLayout(int width);

  // The items, the selection, the top item or the closed state changed.
  TSignal<> OnChange;

 private:
  bool Choose();
  void KeepSelectedInView();

  TFaceMarkList& owner_;
  TFaceMarkList list_;
  IFaceMarkHost& host_;
  TUiServices& ui_;
  TRegSettings& settings_;
  TBounds bounds_;
  int visibleRows_ = 1;
  bool closed_ = false;
};

}  // namespace corvel
