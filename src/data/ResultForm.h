// The result window "検索結果" of the search window: one row per record found (a check column,
// group, ID, handle, alias, the two dates, memo), sortable by any column, with a group-change
// menu. Its column widths, sort and position are kept in the settings. Its log search lists
// the lines of the daily logs that hold a text or the selected record's ID instead.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/LogResults.h"
#include "data/PickEngine.h"
#include "platform/Signal.h"
#include "settings/GenRegist.h"

namespace corvel {

class TResultForm {
 public:
  enum { rcCheck, rcGroup, rcID, rcHandle, rcAlias, rcRegist, rcUpdate, rcMemo, rcCount };
  using TRow = std::array<std::string, rcCount>;
  struct TGroupItem {
    char letter;
    std::string caption;  // name + "(&" + letter + ")"
    bool operator==(const TGroupItem&) const = default;
  };

  // Reads the window's settings.
  TResultForm(TPickData& ids, TRegSettings& settings);
  // Writes them back.
  ~TResultForm();
  TResultForm(const TResultForm&) = delete;
  TResultForm& operator=(const TResultForm&) = delete;

  static std::string Caption();

  // The search fills the list between these two; the list is redrawn only at the end.
  void BeginSearch();
  void AddCurrentRecord();  // the store's current record
  void EndSearch();
  bool Updating() const { return updating_; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Rows in shown order (sorted; descending shows the ascending order reversed).
  const TRow& Row(int row) const;
  // The status of what the list shows.
  const std::string& StatusText() const {
    return mode_ == TMode::Logs ? logs_.StatusText() : status_;
  }

  void ClickHeader(int column);
  int SortColumn() const { return sortColumn_; }
  int SortDir() const { return sortDir_; }

  // A row of what the list shows.
  void Select(int row) {
    const int count = mode_ == TMode::Logs ? logs_.RowCount() : RowCount();
    selected_ = row >= 0 && row < count ? row : -1;
  }
  int Selected() const { return selected_; }

  std::vector<TGroupItem> GroupMenu() const;
  // Moves the selected row's ID to the group; the main window then refreshes the ID.
  void ChangeGroup(char letter);
  // The row of an ID refreshed from the store.
  void UpdateByChangeGroup(const std::string& id);
  // The other pop-up entries: the main window's per-user actions on the selected row.
  void PopupAction(int tag);

  // What the list shows: the records found, or the lines of the last log search.
  enum class TMode { Records, Logs };
  TMode Mode() const { return mode_; }
  TLogResults& Logs() { return logs_; }
  const TLogResults& Logs() const { return logs_; }
  // The menu's log search: the window is shown with the log lines, ready for a query.
  void ShowLogSearch();
  // The log search entry: searches the logs for the query.
  void LogSearchClick();
  // The pop-up's log search: the logs searched for the selected row's ID.
  void SearchLogsForSelected();
  // A double click on a row: a log line opens in the log viewer.
  void OpenRow(int row);

  bool Visible = false;
  int Left = 120, Top = 120, Width = 560, Height = 300;
  std::array<int, rcCount> ColumnWidths{20, 15, 60, 100, 80, 70, 70, 150};

  // The rows, their order, the status, the mode or the shown state changed.
  TSignal<> OnChange;
  // The log search's query field should take the focus.
  TSignal<> OnFocusLogQuery;

  std::function<void(const std::string& id)> OnGroupChanged;
  std::function<void(int tag, const std::string& id, const std::string& handle)> OnUserAction;

 private:
  TRow RowOfCurrent() const;
  void Sort();

  TPickData& ids_;
  TRegSettings& settings_;
  std::vector<TRow> rows_;  // ascending
  int sortColumn_ = 0;
  int sortDir_ = 1;
  int selected_ = -1;
  bool updating_ = false;
  std::string status_;
  TMode mode_ = TMode::Records;
  TLogResults logs_;
  TScopedConnection logsChanged_;
};

}  // namespace corvel
