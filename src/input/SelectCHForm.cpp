#include "input/SelectCHForm.h"

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "log/Trace.h"

namespace corvel {
namespace {

constexpr char kCategory = 'I';
constexpr const char* kClass = "TSelectCHForm";
constexpr const char* kCreateCaption = "\x95\x94\x89\xae\x82\xcc\x8d\xec\x90\xac";  // 部屋の作成
// 作成する部屋の名前
constexpr const char* kCreateLabel =
    "\x8d\xec\x90\xac\x82\xb7\x82\xe9\x95\x94\x89\xae\x82\xcc\x96\xbc\x91O";
// Columns 19 to 26 of a listing row: the ID that opened the room.
constexpr std::size_t kIDColumn = 18;
constexpr std::size_t kIDLength = 8;

// Each "/" becomes a backslash and "/", so that a room name cannot end a path element.
std::string EscapeSlashes(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '/') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

TSelectCHForm::TSelectCHForm(ISelectCHInput& input, ILinkSender& sender, IRoomEntryPilot& pilot,
                             TUiServices& ui, TPickData& data)
    : input_(input), sender_(sender), pilot_(pilot), ui_(ui), data_(data) {}

std::string TSelectCHForm::Caption() {
  return "\x95\x94\x89\xae\x82\xcc\x91I\x91\xf0";  // 部屋の選択
}

std::string TSelectCHForm::NamePrompt() {
  // ここでのあなたの名前を入れて下さい
  return "\x82\xb1\x82\xb1\x82\xc5\x82\xcc\x82\xa0\x82\xc8\x82\xbd\x82\xcc\x96\xbc\x91O\x82\xf0"
         "\x93\xfc\x82\xea\x82\xc4\x89\xba\x82\xb3\x82\xa2";
}

void TSelectCHForm::Open() {
  open_ = true;
  OnChanged();
}

void TSelectCHForm::Close() {
  open_ = false;
  OnChanged();
}

void TSelectCHForm::Select(int row) {
  Selected = row >= 0 && row < static_cast<int>(shown_.size()) ? row : -1;
  OnChanged();
}

std::string TSelectCHForm::RoomNumber(const std::string& line) {
  return TrimBlanks(std::string_view(line).substr(0, 4));
}

bool TSelectCHForm::ByRegisteredID(const std::string& line) {
  if (line.size() < kIDColumn + kIDLength) return false;
  return data_.FindData(line.substr(kIDColumn, kIDLength));
}

void TSelectCHForm::AddRow(const std::string& line) {
  const std::string room = RoomNumber(line);
  for (std::string& row : rows_) {
    if (RoomNumber(row) == room) {
      row = line;
      Refilter();
      OnChanged();
      return;
    }
  }
  rows_.push_back(line);
  if (!registeredOnly_ || ByRegisteredID(line)) shown_.push_back(line);
  OnChanged();
}

void TSelectCHForm::SetRegisteredOnly(bool on) {
  registeredOnly_ = on;
  Refilter();
  OnChanged();
}

void TSelectCHForm::Refilter() {
  const std::string selected =
      Selected >= 0 && Selected < static_cast<int>(shown_.size()) ? shown_[Selected] : "";
  shown_.clear();
  Selected = -1;
  for (const std::string& row : rows_) {
    if (registeredOnly_ && !ByRegisteredID(row)) continue;
    if (!selected.empty() && row == selected) Selected = static_cast<int>(shown_.size());
    shown_.push_back(row);
  }
}

void TSelectCHForm::Enter() {
  TTraceScope scope(kCategory, kClass, "Enter");
  if (Selected < 0 || Selected >= static_cast<int>(shown_.size())) return;
  const std::string room = RoomNumber(shown_[Selected]);
  if (!IsChannel(room)) return;
  Tracer().TraceValue(kCategory, room);
  if (input_.CurrentChannel() > 0) {
    input_.Command_C(room);
    return;
  }
  // At the rooms' menu the host asks for the name to use in the room after the number.
  pilot_.AnswerPrompt(NamePrompt(), handle_);
  sender_.SendLine(room);
}

void TSelectCHForm::CreateRoom() {
  TTraceScope scope(kCategory, kClass, "CreateRoom");
  const std::optional<std::string> answer = ui_.Prompt(kCreateCaption, kCreateLabel, "");
  if (!answer || answer->empty()) return;
  const std::string command = "do cr/2/2/" + EscapeSlashes(*answer) + "/" + "1/1//";
  sender_.SendLine(input_.CurrentChannel() > 0 ? "/" + command : command);
  input_.SetCurrentChannel(0);
  Close();
}

}  // namespace corvel
