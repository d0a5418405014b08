#include "data/ResultForm.h"

#include <algorithm>

#include "data/DataFormTexts.h"
#include "log/Trace.h"
#include "platform/Codec.h"

namespace corvel {
namespace {
constexpr char kCategory = 'C';
constexpr const char* kClass = "TResultForm";
const char* const kColumnNames[TResultForm::rcCount] = {
    "R-Check", "R-Group", "R-ID", "R-Handle", "R-Alias", "R-Regist", "R-Update", "R-Memo"};

// Text order without regard to the case of one-byte letters.
std::string Folded(const std::string& text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = out[i];
    if (IsLeadByte(c))
      ++i;
    else if (c >= 'a' && c <= 'z')
      out[i] = static_cast<char>(c - 32);
  }
  return out;
}
}  // namespace

TResultForm::TResultForm(TPickData& ids, TRegSettings& settings) : ids_(ids), settings_(settings) {
  logsChanged_ = TScopedConnection(logs_.OnChange, [this] {
    if (mode_ == TMode::Logs) OnChange();
  });
  for (int c = 0; c < rcCount; ++c)
    ColumnWidths[c] = settings_.ReadRegInteger("Column", kColumnNames[c], ColumnWidths[c]);
  sortColumn_ = settings_.ReadRegInteger("Etc", "R-SortColumn", 0);
  if (sortColumn_ < 0 || sortColumn_ >= rcCount) sortColumn_ = 0;
  sortDir_ = settings_.ReadRegInteger("Etc", "R-SortDir", 1) < 0 ? -1 : 1;
  Left = settings_.ReadRegInteger("Window", "R-Left", Left);
  Top = settings_.ReadRegInteger("Window", "R-Top", Top);
  Width = settings_.ReadRegInteger("Window", "R-Width", Width);
  Height = settings_.ReadRegInteger("Window", "R-Height", Height);
}

TResultForm::~TResultForm() {
  for (int c = 0; c < rcCount; ++c)
    settings_.WriteRegInteger("Column", kColumnNames[c], ColumnWidths[c]);
  settings_.WriteRegInteger("Etc", "R-SortColumn", sortColumn_);
  settings_.WriteRegInteger("Etc", "R-SortDir", sortDir_);
  settings_.WriteRegInteger("Window", "R-Left", Left);
  settings_.WriteRegInteger("Window", "R-Top", Top);
  settings_.WriteRegInteger("Window", "R-Width", Width);
  settings_.WriteRegInteger("Window", "R-Height", Height);
}

std::string TResultForm::Caption() {
  return formtext::kResultCaption;
}

void TResultForm::BeginSearch() {
  mode_ = TMode::Records;
  rows_.clear();
  selected_ = -1;
  updating_ = true;
}

TResultForm::TRow TResultForm::RowOfCurrent() const {
  return TRow{"",
              ids_.GetGroup(),
              ids_.GetID(),
              ids_.GetHandle(),
              ids_.GetAlias(),
              ids_.GetRegistDate(),
              ids_.GetUpdateDate(),
              ids_.GetMemo()};
}

void TResultForm::AddCurrentRecord() {
  rows_.push_back(RowOfCurrent());
  if (!updating_) Sort();
}

void TResultForm::EndSearch() {
  updating_ = false;
  Sort();
  status_ = rows_.empty()
                ? std::string(formtext::kNothingFound)
                : formtext::kFoundPrefix + std::to_string(rows_.size()) + formtext::kFoundSuffix;
  OnChange();
}

void TResultForm::Sort() {
  int c = sortColumn_;
  std::stable_sort(rows_.begin(), rows_.end(),
                   [c](const TRow& a, const TRow& b) { return Folded(a[c]) < Folded(b[c]); });
}

const TResultForm::TRow& TResultForm::Row(int row) const {
  static const TRow kNone{};
  if (row < 0 || row >= RowCount()) return kNone;
  return rows_[sortDir_ > 0 ? row : rows_.size() - 1 - row];
}

void TResultForm::ClickHeader(int column) {
  // The log lines keep their order by date and line.
  if (mode_ == TMode::Logs || column < 0 || column >= rcCount) return;
  if (column != sortColumn_ || sortDir_ < 0) {
    sortColumn_ = column;
    sortDir_ = 1;
    Sort();
  } else {
    sortDir_ = -1;
  }
  selected_ = -1;
  OnChange();
}

std::vector<TResultForm::TGroupItem> TResultForm::GroupMenu() const {
  std::vector<TGroupItem> items;
  const TGroupMgr& groups = ids_.GroupMgr();
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (groups.IndexOfGroup(letter) >= 0)
      items.push_back({letter, groups.GetGroupName(letter) + "(&" + letter + ")"});
  return items;
}

void TResultForm::ChangeGroup(char letter) {
  TTraceScope trace(kCategory, kClass, "ChangeGroup");
  if (mode_ != TMode::Records || selected_ < 0) return;
  std::string id = Row(selected_)[rcID];
  ids_.ChangeGroup(id, std::string(1, letter));
  UpdateByChangeGroup(id);
  if (OnGroupChanged) OnGroupChanged(id);
}

void TResultForm::UpdateByChangeGroup(const std::string& id) {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const TRow& r) { return r[rcID] == id; });
  if (it == rows_.end() || !ids_.FindData(id)) return;
  std::string check = (*it)[rcCheck];
  *it = RowOfCurrent();
  (*it)[rcCheck] = check;
  (*it)[rcID] = id;
  Sort();
  OnChange();
}

void TResultForm::PopupAction(int tag) {
  if (mode_ != TMode::Records || selected_ < 0 || !OnUserAction) return;
  const TRow& r = Row(selected_);
  OnUserAction(tag, r[rcID], r[rcHandle]);
}

void TResultForm::ShowLogSearch() {
  TTraceScope trace(kCategory, kClass, "ShowLogSearch");
  mode_ = TMode::Logs;
  selected_ = -1;
  Visible = true;
  OnChange();
  OnFocusLogQuery();
}

void TResultForm::LogSearchClick() {
  TTraceScope trace(kCategory, kClass, "LogSearchClick");
  if (!logs_.SearchEnabled()) return;
  mode_ = TMode::Logs;
  selected_ = -1;
  Visible = true;
  logs_.Search();
}

void TResultForm::SearchLogsForSelected() {
  if (mode_ != TMode::Records || selected_ < 0) return;
  logs_.Query = Row(selected_)[rcID];
  LogSearchClick();
}

void TResultForm::OpenRow(int row) {
  if (mode_ == TMode::Logs) logs_.Open(row);
}

}  // namespace corvel
