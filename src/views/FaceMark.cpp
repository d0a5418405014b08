#include "views/FaceMark.h"

#include <algorithm>
#include <utility>

#include "log/Trace.h"

namespace corvel {

namespace {
constexpr std::string_view kWindow = "Window";
const std::string kAddTitle = "\x92\x5a\x95\xb6\x82\xcc\x93\x6f\x98\x5e";  // "短文の登録"
}  // namespace

TFaceMarkForm::TFaceMarkForm(TFaceMarkList& list, IFaceMarkHost& host, TUiServices& ui,
                             TRegSettings& settings)
    : owner_(list), list_(list), host_(host), ui_(ui), settings_(settings) {
  TTraceScope trace('F', "TFaceMarkForm", "Create");
  const TBounds def;
  bounds_.left = settings_.ReadRegInteger(kWindow, "F-Left", def.left);
  bounds_.top = settings_.ReadRegInteger(kWindow, "F-Top", def.top);
  bounds_.width = settings_.ReadRegInteger(kWindow, "F-Width", def.width);
  bounds_.height = settings_.ReadRegInteger(kWindow, "F-Height", def.height);
  SetVisibleRows((bounds_.height - kButtonPanelHeight) / kItemHeight);
  list_.ClampPositions();
}

TFaceMarkForm::~TFaceMarkForm() {
  TTraceScope trace('F', "TFaceMarkForm", "Destroy");
  settings_.WriteRegInteger(kWindow, "F-Left", bounds_.left);
  settings_.WriteRegInteger(kWindow, "F-Top", bounds_.top);
  settings_.WriteRegInteger(kWindow, "F-Width", bounds_.width);
  settings_.WriteRegInteger(kWindow, "F-Height", bounds_.height);
  owner_ = std::move(list_);
}

void TFaceMarkForm::SetItemIndex(int index) {
  list_.itemIndex = std::clamp(index, -1, static_cast<int>(list_.items.size()) - 1);
  KeepSelectedInView();
  OnChange();
}

void TFaceMarkForm::SetTopIndex(int index) {
  list_.topIndex = std::clamp(index, 0, std::max(0, static_cast<int>(list_.items.size()) - 1));
}

void TFaceMarkForm::SetVisibleRows(int rows) {
  visibleRows_ = std::max(1, rows);
}

void TFaceMarkForm::KeepSelectedInView() {
  const int index = list_.itemIndex;
  if (index < 0) return;
  if (index < list_.topIndex) list_.topIndex = index;
  if (index >= list_.topIndex + visibleRows_) list_.topIndex = index - visibleRows_ + 1;
}

void TFaceMarkForm::AddButtonClick() {
  TTraceScope trace('F', "TFaceMarkForm", "AddButtonClick");
  auto text = ui_.Prompt(kAddTitle, kAddTitle, "");
  if (!text) return;
  list_.items.push_back(*text);
  SetItemIndex(static_cast<int>(list_.items.size()) - 1);
}

void TFaceMarkForm::DeleteButtonClick() {
  TTraceScope trace('F', "TFaceMarkForm", "DeleteButtonClick");
  if (!DeleteEnabled()) return;
  list_.items.erase(list_.items.begin() + list_.itemIndex);
  list_.itemIndex = -1;
  list_.ClampPositions();
  OnChange();
}

void TFaceMarkForm::UpButtonClick() {
  const int index = list_.itemIndex;
  if (index <= 0) return;
  std::swap(list_.items[index], list_.items[index - 1]);
  SetItemIndex(index - 1);
}

void TFaceMarkForm::DownButtonClick() {
  const int index = list_.itemIndex;
  if (index < 0 || index + 1 >= static_cast<int>(list_.items.size())) return;
  std::swap(list_.items[index], list_.items[index + 1]);
  SetItemIndex(index + 1);
}

bool TFaceMarkForm::Choose() {
  TTraceScope trace('F', "TFaceMarkForm", "Choose");
  if (list_.itemIndex < 0) return false;
  host_.InsertIntoInputBox(list_.items[list_.itemIndex]);
  host_.FocusInputBox();
  return true;
}

void TFaceMarkForm::ListDoubleClick() {
  Choose();
}

bool TFaceMarkForm::ListKeyPress(char key) {
  if (key != '\r' && key != ' ' && key != '@') return false;
  if (Choose()) Close();
  return true;
}

void TFaceMarkForm::EscapePressed() {
  host_.FocusInputBox();
  Close();
}

void TFaceMarkForm::ShiftKeyPressed() {
  host_.FocusInputBox();
}

void TFaceMarkForm::Close() {
  if (closed_) return;
  closed_ = true;
  OnChange();
  host_.FaceMarkFormClosed();
}

std::array<TFaceMarkForm::TButtonPlace, 4> TFaceMarkForm::ButtonLayout(int width) {
  const int quarter = width / 4;
  return {{{0, quarter - 5},
           {quarter - 1, quarter - 5},
           {2 * width / 4 - 1, quarter - 5},
           {3 * width / 4 - 1, quarter - 5}}};
}

}  // namespace corvel
