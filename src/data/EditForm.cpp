#include "data/EditForm.h"

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "data/DataFormTexts.h"
#include "data/GroupForm.h"
#include "log/Trace.h"

namespace corvel {
namespace {
constexpr char kCategory = 'C';
constexpr const char* kClass = "TEditForm";
}  // namespace

std::string NormalisedID(const std::string& text) {
  return TrimBlanks(ToHalfWidthUpper(text));
}

TEditForm::TEditForm(TPickData& ids, TUiServices& ui, IModalForms* modal)
    : ids_(ids), ui_(ui), modal_(modal) {
  FillGroupItems();
}

std::string TEditForm::Caption() {
  return formtext::kEditCaption;
}

void TEditForm::FillGroupItems() {
  std::string keep = GroupText();
  groupItems_.clear();
  const TGroupMgr& groups = ids_.GroupMgr();
  std::string seen;
  for (const std::string& line : groups.Lines()) {
    char letter = line.empty() ? 0 : line[0];
    if (letter < 'A' || letter > 'Z' || seen.find(letter) != std::string::npos) continue;
    seen += letter;
    groupItems_.push_back("(" + std::string(1, letter) + ")" + groups.GetGroupName(letter));
  }
  groupIndex_ = -1;
  if (keep.size() > 1) SelectGroup(keep[1]);
}

void TEditForm::SelectGroup(char letter) {
  groupIndex_ = -1;
  for (size_t i = 0; i < groupItems_.size(); ++i)
    if (groupItems_[i].size() > 1 && groupItems_[i][1] == letter) groupIndex_ = static_cast<int>(i);
}

std::string TEditForm::GroupText() const {
  if (groupIndex_ < 0 || groupIndex_ >= static_cast<int>(groupItems_.size())) return {};
  return groupItems_[groupIndex_];
}

void TEditForm::ShowRecord() {
  handle_ = ids_.GetHandle();
  alias_ = ids_.GetAlias();
  memo_ = ids_.GetMemo();
  std::string group = ids_.GetGroup();
  SelectGroup(group.empty() ? 'E' : group[0]);
  autoRegist_ = ids_.IsAutoRegist();
  profile_.clear();
  memo2_.clear();
  ids_.GetProfileData(profile_);
  ids_.GetMemo2Data(memo2_);
  registDate_ = std::string(formtext::kRegistLabel) + ids_.GetRegistDate();
  updateDate_ = std::string(formtext::kUpdateLabel) + ids_.GetUpdateDate();
  recordEnabled_ = false;
  searchEnabled_ = IsUserID(NormalisedID(id_));
  focus_ = TFocus::Memo;
}

void TEditForm::Setting(const std::string& id, const std::string& handle) {
  TTraceScope trace(kCategory, kClass, "Setting");
  Tracer().TraceValue(kCategory, id);
  id_ = id;
  result_ = TModalResult::None;
  if (ids_.FindData(id)) {
    ShowRecord();
  } else {
    handle_ = handle;
    alias_.clear();
    memo_.clear();
    SelectGroup('E');
    autoRegist_ = false;
    profile_.clear();
    memo2_.clear();
    registDate_ = formtext::kRegistLabel;
    updateDate_ = formtext::kUpdateLabel;
    recordEnabled_ = !id.empty();
    searchEnabled_ = IsUserID(NormalisedID(id_));
    focus_ = TFocus::Group;
  }
  groupIsE_ = GroupText().size() > 1 && GroupText()[1] == 'E';
  OnChange();
}

void TEditForm::Changed() {
  bool valid = IsUserID(NormalisedID(id_));
  recordEnabled_ = valid;
  searchEnabled_ = valid;
  groupIsE_ = GroupText().size() > 1 && GroupText()[1] == 'E';
  OnChange();
}

void TEditForm::SetIDEdit(std::string text) {
  id_ = std::move(text);
  Changed();
}
void TEditForm::SetHandleEdit(std::string text) {
  handle_ = std::move(text);
  Changed();
}
void TEditForm::SetAliasEdit(std::string text) {
  alias_ = std::move(text);
  Changed();
}
void TEditForm::SetMemoEdit(std::string text) {
  memo_ = std::move(text);
  Changed();
}
void TEditForm::SetAutoRegist(bool on) {
  autoRegist_ = on;
  Changed();
}
void TEditForm::SetMemo2(TLines lines) {
  memo2_ = std::move(lines);
  Changed();
}
void TEditForm::SetProfile(TLines lines) {
  profile_ = std::move(lines);
  Changed();
}
void TEditForm::SetGroupIndex(int index) {
  groupIndex_ = index >= 0 && index < static_cast<int>(groupItems_.size()) ? index : -1;
  Changed();
}

void TEditForm::SearchIDClick() {
  TTraceScope trace(kCategory, kClass, "SearchIDClick");
  std::string id = NormalisedID(id_);
  if (!IsUserID(id)) return;
  if (!ids_.FindData(id)) {
    ui_.MessageBox(id + formtext::kNotRegistered, formtext::kAppCaption, TMsgButtons::Ok,
                   TMsgIcon::Information);
    return;
  }
  ShowRecord();
  groupIsE_ = GroupText().size() > 1 && GroupText()[1] == 'E';
  OnChange();
}

bool TEditForm::Confirm(const std::string& text) {
  return ui_.MessageBox(text, formtext::kAppCaption, TMsgButtons::OkCancel, TMsgIcon::Question) ==
         TMsgResult::Ok;
}

void TEditForm::RecordButtonClick() {
  TTraceScope trace(kCategory, kClass, "RecordButtonClick");
  std::string id = NormalisedID(id_);
  Tracer().TraceValue(kCategory, id);
  if (!IsUserID(id)) {
    ui_.MessageBox(formtext::kBadIdFormat, formtext::kAppCaption, TMsgButtons::Ok,
                   TMsgIcon::Warning);
    return;
  }
  std::string text = GroupText();
  std::string group = text.size() > 1 ? text.substr(1, 1) : std::string();
  if (group.empty() || ids_.GroupMgr().IndexOfGroup(group[0]) < 0) {
    ui_.MessageBox(formtext::kBadGroup, formtext::kAppCaption, TMsgButtons::Ok, TMsgIcon::Warning);
    return;
  }
  bool ok;
  if (ids_.FindData(id)) {
    ok = Confirm(ids_.GetHandle() + "(" + id + formtext::kWillUpdate);
  } else if (groupIsE_) {
    ok = Confirm(formtext::kNewInRecycleBin);
  } else {
    ok = Confirm(id + formtext::kWillAdd);
  }
  if (ok) {
    ids_.AddData(id, handle_, TrimBlanks(alias_), memo_, group, autoRegist_, !memo2_.empty(),
                 &memo2_, !profile_.empty(), &profile_);
    if (OnRecorded) OnRecorded(id);
  }
  result_ = TModalResult::Ok;
  OnChange();
}

void TEditForm::ClearClick() {
  handle_.clear();
  alias_.clear();
  memo_.clear();
  autoRegist_ = false;
  memo2_.clear();
  profile_.clear();
  Changed();
}

void TEditForm::GroupEditClick() {
  if (!modal_) return;
  TGroupForm groups(ids_.GroupMgr(), ui_);
  modal_->ShowModal(groups);
  FillGroupItems();
  Changed();
}

}  // namespace corvel
