// The sortable multi-column list of the pick lists and the user list: rows of cell texts kept in
// the order of one sort column, compared as text without regard to letter case; a descending
// direction shows the ascending order reversed. The widget shows it through a Qt item model: the
// grid announces each change of its rows in pairs, "about to" while the old rows still hold and
// "done" once the new ones do; changes inside a BeginUpdate/EndUpdate bracket are announced as
// one reset at the outermost end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Signal.h"

namespace corvel {

class TListGrid {
 public:
  explicit TListGrid(int columnCount);
  ~TListGrid();
  TListGrid(const TListGrid&) = delete;
  TListGrid& operator=(const TListGrid&) = delete;

  int ColumnCount() const { return static_cast<int>(widths_.size()); }
  int RowCount() const { return static_cast<int>(order_.size()); }

  // Appends a row (missing cells are empty, extra ones dropped); with sort mode 1 it goes to
  // its sorted place. Returns its row index.
  int AddRow(std::vector<std::string> cells);
  void DeleteRow(int row);
  // Deletes every row whose cell in `column` equals `text`; returns how many.
  int DeleteRowsByCell(int column, std::string_view text);
  // The first row (in shown order) whose cell in `column` equals `text`, or -1.
  int FindRow(int column, std::string_view text) const;
  void Clear();

  // Out-of-range rows and columns read as empty and are not written.
  const std::string& Cell(int row, int column) const;
  void SetCell(int row, int column, std::string text);
  std::vector<std::string> Row(int row) const;

  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);
  const std::string& ColumnTitle(int column) const;
  void SetColumnTitle(int column, std::string title);

  int SortColumn() const { return sortColumn_; }
  int SortDirection() const { return direction_; }  // 1 ascending, -1 descending
  void SetSortColumn(int column);
  void SetSortDirection(int direction);
  // A click on a header: the sorted column again reverses, a new column starts ascending.
  void ClickHeader(int column);
  // 1: rows stay sorted as they are added; otherwise they are sorted when the column is set.
  int SortMode() const { return sortMode_; }
  void SetSortMode(int mode) { sortMode_ = mode; }

  bool Selected(int row) const;
  void SetSelected(int row, bool selected);
  void ClearSelection();
  std::vector<int> SelectedRows() const;  // in shown order
  int SelectedCount() const;
  int ItemIndex() const;  // the first selected row, or -1

  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h) { itemHeight_ = h > 0 ? h : 1; }
  int TopRow() const { return topRow_; }
  void SetTopRow(int row) { topRow_ = row < 0 ? 0 : row; }
  // The row under a point `y` pixels below the top of the rows, or -1.
  int RowAt(int y) const;

  // Changes between BeginUpdate and the matching EndUpdate are announced once, at the end.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();
  bool Updating() const { return updating_ > 0; }
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  // Row-level announcements, in shown rows. An insert: the row it will have, then done.
  TSignal<int> OnRowAboutToBeInserted;
  TSignal<int> OnRowInserted;
  // A removal: the row while it is still there, then done.
  TSignal<int> OnRowAboutToBeRemoved;
  TSignal<> OnRowRemoved;
  // The cells of a row changed in place.
  TSignal<int> OnRowChanged;
  // Every row may have changed (cleared, sorted anew, reversed, or a bracket ended).
  TSignal<> OnAboutToReset;
  TSignal<> OnReset;
  // The selected rows changed.
  TSignal<> OnSelectionChanged;
  // A column's title or width changed.
  TSignal<int> OnColumnChanged;

 private:
  struct TRow {
    std::vector<std::string> cells;
    std::string key;        // the sort column's text, case-folded
    std::uint64_t seq = 0;  // orders rows of equal keys, so a row's place is found by bisection
    bool selected = false;
  };
  using TCellIndex = std::unordered_map<std::string, std::unordered_set<TRow*>>;
  size_t Position(int row) const;  // index into order_ of a shown row
  int Shown(size_t position) const;
  size_t FindPosition(const TRow* r) const;
  void Reposition(size_t position, int shownRow);
  void Resort();
  void Changed();
  // The row-level announcements, held back inside a bracket (which then ends in a reset).
  bool Announcing();
  void AboutToReset();
  void DoneReset();
  void SelectionChanged();
  void IndexAdd(TRow* r);
  void IndexRemove(TRow* r);
  TCellIndex& Index(int column) const;
  void Renumber();

  std::vector<int> widths_;
  std::vector<std::string> titles_;
  std::vector<std::unique_ptr<TRow>> order_;  // ascending order when sorted
  int sortColumn_ = 0;
  int direction_ = 1;
  int sortMode_ = 1;
  int itemHeight_ = 16;
  int topRow_ = 0;
  int updating_ = 0;
  int selectedCount_ = 0;
  std::uint64_t nextSeq_ = 0;
  bool pending_ = false;
  bool resetPending_ = false;
  std::function<void()> onChanged_;
  // Cell indexes by column, built on the first search of that column and kept up to date.
  mutable std::vector<std::unique_ptr<TCellIndex>> indexes_;
};

// Text order without regard to letter case; the second byte of a double-byte character is never
// folded.
std::string FoldCase(std::string_view text);

}  // namespace corvel
