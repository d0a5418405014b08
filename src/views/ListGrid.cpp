#include "views/ListGrid.h"

#include <algorithm>

#include "platform/Codec.h"

namespace corvel {
namespace {
const std::string kEmpty;
}

std::string FoldCase(std::string_view text) {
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

TListGrid::TListGrid(int columnCount)
    : widths_(columnCount > 0 ? columnCount : 1, 64),
      titles_(widths_.size()),
      indexes_(widths_.size()) {}

TListGrid::~TListGrid() = default;

size_t TListGrid::Position(int row) const {
  return direction_ > 0 ? static_cast<size_t>(row) : order_.size() - 1 - static_cast<size_t>(row);
}

int TListGrid::Shown(size_t position) const {
  return static_cast<int>(direction_ > 0 ? position : order_.size() - 1 - position);
}

TListGrid::TCellIndex& TListGrid::Index(int column) const {
  auto& index = indexes_[column];
  if (!index) {
    index = std::make_unique<TCellIndex>();
    for (auto& r : order_) (*index)[r->cells[column]].insert(r.get());
  }
  return *index;
}

void TListGrid::IndexAdd(TRow* r) {
  for (size_t c = 0; c < indexes_.size(); ++c)
    if (indexes_[c]) (*indexes_[c])[r->cells[c]].insert(r);
}

void TListGrid::IndexRemove(TRow* r) {
  for (size_t c = 0; c < indexes_.size(); ++c) {
    if (!indexes_[c]) continue;
    auto it = indexes_[c]->find(r->cells[c]);
    if (it == indexes_[c]->end()) continue;
    it->second.erase(r);
    if (it->second.empty()) indexes_[c]->erase(it);
  }
}

// Where a row stands in order_: when sorted, rows are ordered by key and then by sequence, so a
// binary search finds it.
size_t TListGrid::FindPosition(const TRow* r) const {
  if (sortMode_ == 1) {
    auto it = std::lower_bound(order_.begin(), order_.end(), r,
                               [](const std::unique_ptr<TRow>& a, const TRow* b) {
                                 return a->key < b->key || (a->key == b->key && a->seq < b->seq);
                               });
    if (it != order_.end() && it->get() == r) return static_cast<size_t>(it - order_.begin());
  }
  for (size_t i = 0; i < order_.size(); ++i)
    if (order_[i].get() == r) return i;
  return order_.size();
}

void TListGrid::Renumber() {
  nextSeq_ = 0;
  for (auto& r : order_) r->seq = nextSeq_++;
}

int TListGrid::AddRow(std::vector<std::string> cells) {
  auto row = std::make_unique<TRow>();
  cells.resize(widths_.size());
  row->cells = std::move(cells);
  row->key = FoldCase(row->cells[sortColumn_]);
  row->seq = nextSeq_++;
  TRow* raw = row.get();
  size_t pos = order_.size();
  if (sortMode_ == 1) {
    // After the rows with an equal key, so equal rows keep the order they came in.
    auto it = std::upper_bound(
        order_.begin(), order_.end(), raw->key,
        [](const std::string& k, const std::unique_ptr<TRow>& a) { return k < a->key; });
    pos = static_cast<size_t>(it - order_.begin());
  }
  // Its shown row once it is in: after the insert the list holds one row more.
  const int shown = direction_ > 0 ? static_cast<int>(pos) : static_cast<int>(order_.size() - pos);
  const bool announce = Announcing();
  if (announce) OnRowAboutToBeInserted(shown);
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(row));
  IndexAdd(raw);
  if (announce) OnRowInserted(shown);
  Changed();
  return shown;
}

void TListGrid::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  size_t pos = Position(row);
  const bool announce = Announcing();
  if (announce) OnRowAboutToBeRemoved(row);
  IndexRemove(order_[pos].get());
  if (order_[pos]->selected) --selectedCount_;
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(pos));
  if (announce) OnRowRemoved();
  Changed();
}

int TListGrid::DeleteRowsByCell(int column, std::string_view text) {
  if (column < 0 || column >= ColumnCount()) return 0;
  auto& index = Index(column);
  auto found = index.find(std::string(text));
  if (found == index.end()) return 0;
  std::vector<TRow*> doomed(found->second.begin(), found->second.end());
  for (TRow* r : doomed) {
    size_t pos = FindPosition(r);
    const bool announce = Announcing();
    if (announce) OnRowAboutToBeRemoved(Shown(pos));
    IndexRemove(r);
    if (r->selected) --selectedCount_;
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(pos));
    if (announce) OnRowRemoved();
  }
  if (!doomed.empty()) Changed();
  return static_cast<int>(doomed.size());
}

int TListGrid::FindRow(int column, std::string_view text) const {
  if (column < 0 || column >= ColumnCount()) return -1;
  auto& index = Index(column);
  auto found = index.find(std::string(text));
  if (found == index.end()) return -1;
  int best = -1;
  for (TRow* r : found->second) {
    int shown = Shown(FindPosition(r));
    if (best < 0 || shown < best) best = shown;
  }
  return best;
}

void TListGrid::Clear() {
  AboutToReset();
  order_.clear();
  selectedCount_ = 0;
  for (auto& index : indexes_) index.reset();
  topRow_ = 0;
  DoneReset();
  Changed();
}

const std::string& TListGrid::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return kEmpty;
  return order_[Position(row)]->cells[column];
}

void TListGrid::SetCell(int row, int column, std::string text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
  size_t pos = Position(row);
  TRow* r = order_[pos].get();
  IndexRemove(r);
  r->cells[column] = std::move(text);
  IndexAdd(r);
  bool moved = false;
  if (column == sortColumn_) {
    r->key = FoldCase(r->cells[column]);
    if (sortMode_ == 1) {
      Reposition(pos, row);
      moved = true;
    }
  }
  if (!moved && Announcing()) OnRowChanged(row);
  Changed();
}

// A row whose sort cell changed goes to its new place: announced as its removal and its insert.
void TListGrid::Reposition(size_t pos, int shownRow) {
  const bool announce = Announcing();
  if (announce) OnRowAboutToBeRemoved(shownRow);
  std::unique_ptr<TRow> row = std::move(order_[pos]);
  row->seq = nextSeq_++;
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(pos));
  if (announce) OnRowRemoved();
  auto it = std::upper_bound(
      order_.begin(), order_.end(), row->key,
      [](const std::string& k, const std::unique_ptr<TRow>& a) { return k < a->key; });
  const size_t at = static_cast<size_t>(it - order_.begin());
  const int shown = direction_ > 0 ? static_cast<int>(at) : static_cast<int>(order_.size() - at);
  const bool selected = row->selected;
  if (announce) OnRowAboutToBeInserted(shown);
  order_.insert(it, std::move(row));
  if (announce) OnRowInserted(shown);
  if (selected) SelectionChanged();  // the selection of the moved row is told anew
}

std::vector<std::string> TListGrid::Row(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  return order_[Position(row)]->cells;
}

int TListGrid::ColumnWidth(int column) const {
  return column >= 0 && column < ColumnCount() ? widths_[column] : 0;
}

void TListGrid::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= ColumnCount() || widths_[column] == width) return;
  widths_[column] = width;
  OnColumnChanged(column);
}

const std::string& TListGrid::ColumnTitle(int column) const {
  return column >= 0 && column < ColumnCount() ? titles_[column] : kEmpty;
}

void TListGrid::SetColumnTitle(int column, std::string title) {
  if (column < 0 || column >= ColumnCount()) return;
  if (titles_[column] != title) {
    titles_[column] = std::move(title);
    OnColumnChanged(column);
  }
  Changed();
}

void TListGrid::Resort() {
  for (auto& r : order_) r->key = FoldCase(r->cells[sortColumn_]);
  std::stable_sort(order_.begin(), order_.end(),
                   [](const std::unique_ptr<TRow>& a, const std::unique_ptr<TRow>& b) {
                     return a->key < b->key;
                   });
  Renumber();
}

void TListGrid::SetSortColumn(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  AboutToReset();
  sortColumn_ = column;
  Resort();
  DoneReset();
  Changed();
}

void TListGrid::SetSortDirection(int direction) {
  const int d = direction < 0 ? -1 : 1;
  if (d == direction_) return;
  AboutToReset();
  direction_ = d;
  DoneReset();
  Changed();
}

void TListGrid::ClickHeader(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  if (column == sortColumn_) {
    SetSortDirection(-direction_);
  } else {
    // One reset for the new column and direction.
    BeginUpdate();
    SetSortDirection(1);
    SetSortColumn(column);
    EndUpdate();
  }
}

bool TListGrid::Selected(int row) const {
  return row >= 0 && row < RowCount() && order_[Position(row)]->selected;
}

void TListGrid::SetSelected(int row, bool selected) {
  if (row < 0 || row >= RowCount()) return;
  TRow& r = *order_[Position(row)];
  if (r.selected == selected) return;
  selectedCount_ += selected ? 1 : -1;
  r.selected = selected;
  SelectionChanged();
  Changed();
}

void TListGrid::ClearSelection() {
  if (selectedCount_ == 0) return;
  for (auto& r : order_) r->selected = false;
  selectedCount_ = 0;
  SelectionChanged();
  Changed();
}

std::vector<int> TListGrid::SelectedRows() const {
  std::vector<int> out;
  for (int row = 0; row < RowCount(); ++row)
    if (order_[Position(row)]->selected) out.push_back(row);
  return out;
}

int TListGrid::SelectedCount() const {
  return selectedCount_;
}

int TListGrid::ItemIndex() const {
  for (int row = 0; row < RowCount(); ++row)
    if (order_[Position(row)]->selected) return row;
  return -1;
}

int TListGrid::RowAt(int y) const {
  if (y < 0) return -1;
  int row = topRow_ + y / itemHeight_;
  return row < RowCount() ? row : -1;
}

void TListGrid::Changed() {
  if (updating_ > 0) {
    pending_ = true;
    return;
  }
  if (onChanged_) onChanged_();
}

bool TListGrid::Announcing() {
  if (updating_ == 0) return true;
  resetPending_ = true;
  return false;
}

void TListGrid::AboutToReset() {
  if (Announcing()) OnAboutToReset();
}

void TListGrid::DoneReset() {
  if (updating_ == 0) OnReset();
}

void TListGrid::SelectionChanged() {
  if (Announcing()) OnSelectionChanged();
}

void TListGrid::EndUpdate() {
  if (updating_ == 0 || --updating_ > 0) return;
  if (resetPending_) {
    // The rows changed inside the bracket: one reset, told once the rows are what they are.
    resetPending_ = false;
    OnAboutToReset();
    OnReset();
  }
  if (pending_) {
    pending_ = false;
    if (onChanged_) onChanged_();
  }
}

}  // namespace corvel
