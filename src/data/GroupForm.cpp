#include "data/GroupForm.h"

#include "core/Analysis2.h"
#include "data/DataFormTexts.h"
#include "log/Trace.h"

namespace corvel {
namespace {
constexpr char kCategory = 'C';
constexpr const char* kClass = "TGroupForm";
}  // namespace

TGroupForm::TGroupForm(TGroupMgr& groups, TUiServices& ui) : groups_(groups), ui_(ui) {
  for (int i = 0; i < 26; ++i) {
    char letter = static_cast<char>('A' + i);
    TEntry& e = entries_[i];
    e.used = groups_.IndexOfGroup(letter) >= 0;
    if (!e.used) continue;
    e.name = groups_.GetGroupName(letter);
    e.autoDelete = groups_.GetGroupProperty(letter);
  }
}

std::string TGroupForm::Caption() {
  return formtext::kGroupCaption;
}

std::string TGroupForm::Line(int index) const {
  if (index < 0 || index >= 26) return {};
  const TEntry& e = entries_[index];
  std::string mark = e.used && e.autoDelete ? formtext::kAutoDeleteMark : "  ";
  return mark + "(" + std::string(1, static_cast<char>('A' + index)) + ")" +
         (e.used ? e.name : std::string(formtext::kUnused));
}

std::vector<std::string> TGroupForm::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < 26; ++i) lines.push_back(Line(i));
  return lines;
}

void TGroupForm::Select(int index) {
  if (index < 0 || index >= 26) return;
  index_ = index;
  NameEdit = entries_[index].used ? entries_[index].name : std::string();
  AutoDelete = entries_[index].used && entries_[index].autoDelete;
  OnChange();
}

void TGroupForm::UpdateClick() {
  if (index_ < 0) return;
  if (TrimBlanks(NameEdit).empty()) {
    DeleteClick();
    return;
  }
  TEntry& e = entries_[index_];
  e.used = true;
  // A line break in a name would split its line of the group file.
  e.name = NameEdit;
  for (char& c : e.name)
    if (c == '\r' || c == '\n') c = ' ';
  e.autoDelete = AutoDelete;
  OnChange();
}

void TGroupForm::DeleteClick() {
  if (index_ < 0) return;
  if (index_ < 5) {
    ui_.MessageBox(formtext::kCannotDeleteAtoE, formtext::kAppCaption, TMsgButtons::Ok,
                   TMsgIcon::Warning);
    return;
  }
  ui_.MessageBox(Line(index_) + formtext::kWillErase, formtext::kAppCaption, TMsgButtons::Ok,
                 TMsgIcon::Information);
  entries_[index_] = TEntry{};
  OnChange();
}

void TGroupForm::OkClick() {
  TTraceScope trace(kCategory, kClass, "OkClick");
  bool marked = false;
  for (const TEntry& e : entries_) marked = marked || (e.used && e.autoDelete);
  if (!marked) {
    ui_.MessageBox(formtext::kNeedAutoDelete, formtext::kAppCaption, TMsgButtons::Ok,
                   TMsgIcon::Warning);
    return;
  }
  for (int i = 0; i < 26; ++i) {
    char letter = static_cast<char>('A' + i);
    const TEntry& e = entries_[i];
    bool defined = groups_.IndexOfGroup(letter) >= 0;
    if (defined && !e.used) {
      groups_.DeleteGroup(letter);
    } else if (defined) {
      groups_.RenameGroupName(letter, e.name, e.autoDelete);
    } else if (e.used) {
      groups_.AddGroup(letter, e.name, e.autoDelete);
    }
  }
  result_ = TModalResult::Ok;
  OnChange();
}

}  // namespace corvel
