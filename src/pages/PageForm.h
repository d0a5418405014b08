// The page list "PAGE一覧ｳｨﾝﾄﾞｳ": every page received or sent since the start, the list of page
// partners and the pages of the chosen partner. Rows are handed to the main window's per-user
// actions; a message wider than its cell can be shown in full in the hint window.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/DispatchTargets.h"
#include "data/PickEngine.h"
#include "input/InputTargets.h"
#include "pages/PageHintForm.h"
#include "platform/EventLoop.h"
#include "settings/GenRegist.h"
#include "views/ListGrid.h"
#include "views/MainFormLinks.h"
#include "views/TextMeasure.h"

namespace corvel {

// One item of the group sub-menu.
struct TPageGroupItem {
  char letter;
  std::string caption;  // "name(&letter)"
  std::string name;     // "ChangeGroup" + letter
  bool operator==(const TPageGroupItem&) const = default;
};

// Where a message cell lies in its grid's client area, in pixels.
struct TCellGeometry {
  int left = 0;
  int right = 0;
  int clientWidth = 0;
  bool verticalScrollBar = false;
};

class TPageForm : public IPageList, public IInputPageList {
 public:
  enum TGridKind { gkPageStack, gkIDList, gkPageList };
  // Page stack columns.
  enum { scTime, scJob, scID, scHandle, scMessage, scCount };
  // Partner list columns.
  enum { icJob, icID, icHandle, icCount };
  // Per-partner view: time and message are shown; job, ID and handle ride along hidden.
  enum { vcTime, vcMessage, vcJob, vcID, vcHandle, vcCount };

  // Reads the window's settings.
  TPageForm(TRegSettings& settings, TEventLoop& loop, TPickData& data, IPickListWindow& main);
  // Writes the settings back.
  ~TPageForm() override;
  TPageForm(const TPageForm&) = delete;
  TPageForm& operator=(const TPageForm&) = delete;

  static std::string Caption();

  // A page received (the receive side's entry) ...
  void DrawLine(const std::string& job, const std::string& id, const std::string& message,
                const std::string& handle) override;
  // ... and the entry of the page queue, for the pages sent.
  IPageList& SentPages() { return sent_; }
  void PageListAddLine(const std::string& job, const std::string& id, const std::string& message,
                       const std::string& handle);
  // The partner of a page being addressed: listed, selected and its pages shown.
  void ShowIDPage(const std::string& job, const std::string& id, const std::string& handle);
  void DrawIDPage(const std::string& id);

  // The input window: the partner a page is being written to, and the last page received.
  void MarkPair(const std::string& job, const std::string& id) override { ShowIDPage(job, id, ""); }
  std::string LastReceivedJob() const override { return lastReceivedJob_; }
  std::string LastReceivedID() const override { return lastReceivedID_; }

  int RowsWithoutID() const { return rowsWithoutID_; }
  TListGrid& PageStackList() { return stack_; }
  TListGrid& IDList() { return partners_; }
  TListGrid& PageList() { return pages_; }
  const TListGrid& Grid(TGridKind kind) const;
  // Where the grid keeps the job, ID and handle of a row, for the main window's actions.
  static TUserColumns Columns(TGridKind kind);
  static int MessageColumn(TGridKind kind);
  // The ID the per-partner view shows (empty for none or for a partner known by job only).
  const std::string& ShownID() const { return shownID_; }

  // A click on a partner row: select it and show its pages.
  void SelectPartner(int row);
  // A click on a partner-list header: sort by that column and keep it as the sort column.
  void ClickIDListHeader(int column);
  // The partner list's delete item.
  void DeletePartner();

  // The grid the pop-up menu, keys and double clicks act on.
  void SetActiveGrid(TGridKind kind) { active_ = kind; }
  TGridKind ActiveGrid() const { return active_; }
  void PopupAction(int tag);
  void DoubleClick();
  void EnterKey();
  void SpaceKey();

  std::vector<TPageGroupItem> MakeGroupMenu() const;
  // Moves the ID of the active grid's selected row to `group`.
  void ChangeGroup(char group);

  // True when the message of `row` of the grid is wider than its visible cell.
  bool CheckMessageLength(TGridKind kind, int row, const ITextMeasure& measure,
                          const TCellGeometry& cell) const;
  // The mouse rests on a cell: the hint opens over a message too wide for it, else closes.
  void DrawPageHintForm(TGridKind kind, int column, int row, const ITextMeasure& measure,
                        const TCellGeometry& cell, int cellTop, int screenLeft, int screenWidth);
  TPageHintForm& HintForm() { return hint_; }

  // A header section was resized: its grid column is one pixel narrower.
  void ColumnResized(TGridKind kind, int column, int sectionWidth);
  // Rows the grids show at once, for scrolling a new row into view.
  void SetVisibleRows(int rows) { visibleRows_ = rows > 0 ? rows : 1; }

  // Window settings.
  int Left = 0, Top = 0, Width = 534, Height = 94;
  int Color = 16777215;
  // Color changed: the grids show it.
  void AppearanceChanged() { OnAppearanceChange(); }
  TSignal<> OnAppearanceChange;
  int IDListWidth = 100, IDListHeight = 100;
  bool VerticalView = false;

 private:
  class TSentPages : public IPageList {
   public:
    explicit TSentPages(TPageForm& form) : form_(form) {}
    void DrawLine(const std::string& job, const std::string& id, const std::string& message,
                  const std::string& handle) override {
      form_.AddPage(job, id, message, handle);
    }

   private:
    TPageForm& form_;
  };

  // Adds a page row; returns the ID it was recorded under.
  std::string AddPage(const std::string& job, const std::string& id, const std::string& message,
                      const std::string& handle);
  void ReadSettings();
  void WriteSettings();
  std::string PartnerHandle(const std::string& id, const std::string& handle);
  int FindPartner(const std::string& job, const std::string& id) const;
  void FillInID(const std::string& job, const std::string& id, const std::string& handle);
  // Rebuilds the counts and the job index of the page stack.
  void IndexStack();
  void SelectOnly(TListGrid& grid, int row);
  void ScrollTo(TListGrid& grid, int row);
  void ShowPartnerPages(const std::string& job, const std::string& id);
  bool ShowsPartner(const std::string& job, const std::string& id) const;
  void AppendPartnerPage(const std::vector<std::string>& stackRow);
  TListGrid& MutableGrid(TGridKind kind);

  TRegSettings& settings_;
  TEventLoop& loop_;
  TPickData& data_;
  IPickListWindow& main_;
  TListGrid stack_{scCount};
  TListGrid partners_{icCount};
  TListGrid pages_{vcCount};
  TPageHintForm hint_;
  TSentPages sent_{*this};
  std::string lastReceivedJob_, lastReceivedID_;
  int rowsWithoutID_ = 0;
  std::unordered_map<std::string, int> noIDJobs_;         // job -> its rows without an ID
  std::unordered_map<std::string, std::string> idByJob_;  // job -> ID of its latest row with one
  bool showing_ = false;                                  // the per-partner view shows a partner
  std::string shownID_, shownJob_;
  TGridKind active_ = gkIDList;
  int visibleRows_ = 1;
};

}  // namespace corvel
