#include "pages/PageForm.h"

#include <cstdio>

#include "log/Trace.h"

namespace corvel {
namespace {

constexpr char kCategory = 'P';
constexpr const char* kClass = "TPageForm";

constexpr const char* kTimeTitle = "\x8e\xf3\x90M\x8e\x9e\x8d\x8f";  // 受信時刻
constexpr const char* kHandleTitle = "\xca\xdd\xc4\xde\xd9";         // ﾊﾝﾄﾞﾙ
constexpr const char* kMessageTitle =
    "\x83\x81\x83"
    "b\x83Z\x81[\x83W";  // メッセージ

struct TColumnSetting {
  const char* name;
  int width;
};
// Page stack, partner list and per-partner view, in column order.
constexpr TColumnSetting kStackColumns[] = {
    {"PG-Time", 50}, {"PG-Job", 20}, {"PG-ID", 70}, {"PG-Handle", 70}, {"PG-Page", 9999}};
constexpr TColumnSetting kPartnerColumns[] = {{"PI-Job", 20}, {"PI-ID", 70}, {"PI-Handle", 9999}};
constexpr TColumnSetting kPageColumns[] = {{"PI-Time", 50}, {"PI-Page", 9999}};

// The hint closes when the text leaves this many pixels of its cell free, or fewer.
constexpr int kHintSlack = 2;
constexpr int kScrollBarAllowance = 10;

std::string ClockText(const TLocalTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

}  // namespace

TPageForm::TPageForm(TRegSettings& settings, TEventLoop& loop, TPickData& data,
                     IPickListWindow& main)
    : settings_(settings), loop_(loop), data_(data), main_(main) {
  const char* stackTitles[] = {kTimeTitle, "Job", "ID", kHandleTitle, kMessageTitle};
  for (int c = 0; c < scCount; ++c) stack_.SetColumnTitle(c, stackTitles[c]);
  const char* partnerTitles[] = {"Job", "ID", kHandleTitle};
  for (int c = 0; c < icCount; ++c) partners_.SetColumnTitle(c, partnerTitles[c]);
  pages_.SetColumnTitle(vcTime, kTimeTitle);
  pages_.SetColumnTitle(vcMessage, kMessageTitle);
  for (int c = vcJob; c < vcCount; ++c) pages_.SetColumnWidth(c, 0);
  // The page grids keep arrival order; the partner list stays sorted.
  stack_.SetSortMode(0);
  pages_.SetSortMode(0);
  partners_.SetSortMode(1);
  ReadSettings();
}

TPageForm::~TPageForm() {
  WriteSettings();
}

std::string TPageForm::Caption() {
  return "PAGE\x88\xea\x97\x97\xb3\xa8\xdd\xc4\xde\xb3";  // PAGE一覧ｳｨﾝﾄﾞｳ
}

void TPageForm::ReadSettings() {
  Color = settings_.ReadRegColor("View", "PG-Color", 16777215);
  Left = settings_.ReadRegInteger("Window", "P-Left", 0);
  Top = settings_.ReadRegInteger("Window", "P-Top", 0);
  Width = settings_.ReadRegInteger("Window", "P-Width", 534);
  Height = settings_.ReadRegInteger("Window", "P-Height", 94);
  for (int c = 0; c < scCount; ++c)
    stack_.SetColumnWidth(
        c, settings_.ReadRegInteger("Column", kStackColumns[c].name, kStackColumns[c].width));
  for (int c = 0; c < icCount; ++c)
    partners_.SetColumnWidth(
        c, settings_.ReadRegInteger("Column", kPartnerColumns[c].name, kPartnerColumns[c].width));
  for (int c = 0; c < 2; ++c)
    pages_.SetColumnWidth(
        c, settings_.ReadRegInteger("Column", kPageColumns[c].name, kPageColumns[c].width));
  IDListWidth = settings_.ReadRegInteger("View", "PI-Width", 100);
  IDListHeight = settings_.ReadRegInteger("View", "PI-Height", 100);
  // A stored column the list does not have leaves the first one.
  partners_.SetSortColumn(settings_.ReadRegInteger("Etc", "PI-SortColumn", 0));
  VerticalView = settings_.ReadRegBool("View", "P-VerticalView", false);
}

void TPageForm::WriteSettings() {
  THive& hive = settings_.Hive();
  hive.BeginUpdate();
  settings_.WriteRegColor("View", "PG-Color", Color);
  settings_.WriteRegInteger("Window", "P-Left", Left);
  settings_.WriteRegInteger("Window", "P-Top", Top);
  settings_.WriteRegInteger("Window", "P-Width", Width);
  settings_.WriteRegInteger("Window", "P-Height", Height);
  for (int c = 0; c < scCount; ++c)
    settings_.WriteRegInteger("Column", kStackColumns[c].name, stack_.ColumnWidth(c));
  for (int c = 0; c < icCount; ++c)
    settings_.WriteRegInteger("Column", kPartnerColumns[c].name, partners_.ColumnWidth(c));
  for (int c = 0; c < 2; ++c)
    settings_.WriteRegInteger("Column", kPageColumns[c].name, pages_.ColumnWidth(c));
  settings_.WriteRegInteger("View", "PI-Width", IDListWidth);
  settings_.WriteRegInteger("View", "PI-Height", IDListHeight);
  settings_.WriteRegInteger("Etc", "PI-SortColumn", partners_.SortColumn());
  settings_.WriteRegBool("View", "P-VerticalView", VerticalView);
  hive.EndUpdate();
}

const TListGrid& TPageForm::Grid(TGridKind kind) const {
  switch (kind) {
    case gkPageStack:
      return stack_;
    case gkIDList:
      return partners_;
    case gkPageList:
      break;
  }
  return pages_;
}

TListGrid& TPageForm::MutableGrid(TGridKind kind) {
  return const_cast<TListGrid&>(Grid(kind));
}

TUserColumns TPageForm::Columns(TGridKind kind) {
  switch (kind) {
    case gkPageStack:
      return {scJob, -1, scID, -1, scHandle, -1};
    case gkIDList:
      return {icJob, -1, icID, -1, icHandle, -1};
    case gkPageList:
      break;
  }
  return {vcJob, -1, vcID, -1, vcHandle, -1};
}

int TPageForm::MessageColumn(TGridKind kind) {
  switch (kind) {
    case gkPageStack:
      return scMessage;
    case gkIDList:
      return -1;
    case gkPageList:
      break;
  }
  return vcMessage;
}

void TPageForm::DrawLine(const std::string& job, const std::string& id, const std::string& message,
                         const std::string& handle) {
  TTraceScope scope(kCategory, kClass, "DrawLine");
  lastReceivedID_ = AddPage(job, id, message, handle);
  lastReceivedJob_ = job;
}

std::string TPageForm::AddPage(const std::string& job, const std::string& id,
                               const std::string& message, const std::string& handle) {
  Tracer().TraceValue(kCategory, job);
  Tracer().TraceValue(kCategory, id);
  std::string rowID = id;
  if (rowID.empty()) {
    // The latest page of this job number that carries an ID tells whose job it is.
    const auto known = idByJob_.find(job);
    if (known != idByJob_.end()) rowID = known->second;
    if (rowID.empty()) {
      ++rowsWithoutID_;
      ++noIDJobs_[job];
    }
  } else if (rowsWithoutID_ >= 1) {
    FillInID(job, rowID, handle);
  }
  if (!job.empty() && !rowID.empty()) idByJob_[job] = rowID;
  const std::vector<std::string> row{ClockText(loop_.LocalTime()), job, rowID, handle, message};
  const int added = stack_.AddRow(row);
  ScrollTo(stack_, added);
  PageListAddLine(job, rowID, message, handle);
  return rowID;
}

void TPageForm::FillInID(const std::string& job, const std::string& id, const std::string& handle) {
  const auto waiting = noIDJobs_.find(job);
  if (job.empty() || waiting == noIDJobs_.end()) return;
  stack_.BeginUpdate();
  for (int r = 0; r < stack_.RowCount(); ++r) {
    if (stack_.Cell(r, scJob) == job && stack_.Cell(r, scID).empty()) stack_.SetCell(r, scID, id);
  }
  stack_.EndUpdate();
  rowsWithoutID_ -= waiting->second;
  noIDJobs_.erase(waiting);
  // A partner known so far by this job number only is now this ID's row.
  for (int r = 0; r < partners_.RowCount(); ++r) {
    if (partners_.Cell(r, icJob) != job || !partners_.Cell(r, icID).empty()) continue;
    if (FindPartner(job, id) >= 0) {
      partners_.DeleteRow(r);
    } else {
      partners_.SetCell(r, icID, id);
      partners_.SetCell(FindPartner(job, id), icHandle, PartnerHandle(id, handle));
    }
    break;
  }
  if (showing_ && shownID_.empty() && shownJob_ == job) ShowPartnerPages(job, id);
}

void TPageForm::IndexStack() {
  rowsWithoutID_ = 0;
  noIDJobs_.clear();
  idByJob_.clear();
  for (int r = 0; r < stack_.RowCount(); ++r) {
    const std::string& job = stack_.Cell(r, scJob);
    const std::string& id = stack_.Cell(r, scID);
    if (id.empty()) {
      ++rowsWithoutID_;
      ++noIDJobs_[job];
    } else if (!job.empty()) {
      idByJob_[job] = id;
    }
  }
}

std::string TPageForm::PartnerHandle(const std::string& id, const std::string& handle) {
  if (!handle.empty() && handle != id) return handle;
  if (!id.empty() && data_.FindData(id)) {
    std::string known = data_.GetHandle();
    if (!known.empty()) return known;
  }
  return id;
}

int TPageForm::FindPartner(const std::string& job, const std::string& id) const {
  if (!id.empty()) return partners_.FindRow(icID, id);
  for (int r = 0; r < partners_.RowCount(); ++r)
    if (partners_.Cell(r, icJob) == job && partners_.Cell(r, icID).empty()) return r;
  return -1;
}

void TPageForm::PageListAddLine(const std::string& job, const std::string& id,
                                const std::string& message, const std::string& handle) {
  TTraceScope scope(kCategory, kClass, "PageListAddLine");
  const std::string shownHandle = PartnerHandle(id, handle);
  int row = FindPartner(job, id);
  if (row >= 0) {
    // A changed cell of the sort column moves the row: find it again after each change.
    partners_.SetCell(row, icJob, job);
    partners_.SetCell(FindPartner(job, id), icHandle, shownHandle);
    row = FindPartner(job, id);
    SelectOnly(partners_, row);
  } else {
    row = partners_.AddRow({job, id, shownHandle});
    SelectOnly(partners_, row);
    ScrollTo(partners_, row);
  }
  if (ShowsPartner(job, id) && stack_.RowCount() > 0) {
    AppendPartnerPage(stack_.Row(stack_.RowCount() - 1));
  }
  (void)message;
}

bool TPageForm::ShowsPartner(const std::string& job, const std::string& id) const {
  if (!showing_) return false;
  return id.empty() ? shownID_.empty() && shownJob_ == job : shownID_ == id;
}

void TPageForm::AppendPartnerPage(const std::vector<std::string>& s) {
  const int row = pages_.AddRow({s[scTime], s[scMessage], s[scJob], s[scID], s[scHandle]});
  SelectOnly(pages_, row);
  ScrollTo(pages_, row);
}

void TPageForm::ShowIDPage(const std::string& job, const std::string& id,
                           const std::string& handle) {
  TTraceScope scope(kCategory, kClass, "ShowIDPage");
  int row = FindPartner(job, id);
  if (row < 0) {
    if (id.empty() && job.empty()) return;
    row = partners_.AddRow({job, id, PartnerHandle(id, handle)});
  } else if (!job.empty()) {
    partners_.SetCell(row, icJob, job);
    row = FindPartner(job, id);
  }
  SelectOnly(partners_, row);
  ScrollTo(partners_, row);
  ShowPartnerPages(job, id);
}

void TPageForm::DrawIDPage(const std::string& id) {
  TTraceScope scope(kCategory, kClass, "DrawIDPage");
  ShowPartnerPages("", id);
}

void TPageForm::ShowPartnerPages(const std::string& job, const std::string& id) {
  showing_ = true;
  shownID_ = id;
  shownJob_ = job;
  pages_.BeginUpdate();
  pages_.Clear();
  for (int r = 0; r < stack_.RowCount(); ++r) {
    const bool mine = id.empty() ? stack_.Cell(r, scID).empty() && stack_.Cell(r, scJob) == job
                                 : stack_.Cell(r, scID) == id;
    if (mine) {
      const std::vector<std::string> s = stack_.Row(r);
      pages_.AddRow({s[scTime], s[scMessage], s[scJob], s[scID], s[scHandle]});
    }
  }
  if (pages_.RowCount() > 0) {
    SelectOnly(pages_, pages_.RowCount() - 1);
    ScrollTo(pages_, pages_.RowCount() - 1);
  }
  pages_.EndUpdate();
}

void TPageForm::SelectPartner(int row) {
  if (row < 0 || row >= partners_.RowCount()) return;
  SelectOnly(partners_, row);
  ShowPartnerPages(partners_.Cell(row, icJob), partners_.Cell(row, icID));
}

void TPageForm::ClickIDListHeader(int column) {
  if (column < 0 || column >= icCount) return;
  partners_.SetSortDirection(1);
  partners_.SetSortColumn(column);
}

void TPageForm::DeletePartner() {
  TTraceScope scope(kCategory, kClass, "DeletePartner");
  const int row = partners_.ItemIndex();
  if (row < 0) return;
  const std::string id = partners_.Cell(row, icID);
  const std::string job = partners_.Cell(row, icJob);
  Tracer().TraceValue(kCategory, id);
  stack_.BeginUpdate();
  for (int r = stack_.RowCount() - 1; r >= 0; --r) {
    const bool mine = id.empty() ? stack_.Cell(r, scID).empty() && stack_.Cell(r, scJob) == job
                                 : stack_.Cell(r, scID) == id;
    if (mine) stack_.DeleteRow(r);
  }
  stack_.EndUpdate();
  IndexStack();
  partners_.DeleteRow(row);
  if (partners_.RowCount() == 0) {
    showing_ = false;
    shownID_.clear();
    shownJob_.clear();
    pages_.Clear();
    return;
  }
  SelectPartner(row < partners_.RowCount() ? row : partners_.RowCount() - 1);
}

void TPageForm::ColumnResized(TGridKind kind, int column, int sectionWidth) {
  MutableGrid(kind).SetColumnWidth(column, sectionWidth > 1 ? sectionWidth - 1 : 0);
}

void TPageForm::SelectOnly(TListGrid& grid, int row) {
  grid.BeginUpdate();
  grid.ClearSelection();
  grid.SetSelected(row, true);
  grid.EndUpdate();
}

void TPageForm::ScrollTo(TListGrid& grid, int row) {
  if (row < grid.TopRow()) {
    grid.SetTopRow(row);
  } else if (row >= grid.TopRow() + visibleRows_) {
    grid.SetTopRow(row - visibleRows_ + 1);
  }
}

void TPageForm::PopupAction(int tag) {
  const TListGrid& grid = Grid(active_);
  const int row = grid.ItemIndex();
  if (row < 0) return;
  main_.PerformUserAction(tag, grid, row, Columns(active_));
}

void TPageForm::DoubleClick() {
  const TListGrid& grid = Grid(active_);
  if (grid.ItemIndex() >= 0)
    main_.PerformUserEvent(TUserEvent::DoubleClick, grid, grid.ItemIndex(), Columns(active_));
}

void TPageForm::EnterKey() {
  const TListGrid& grid = Grid(active_);
  if (grid.ItemIndex() >= 0)
    main_.PerformUserEvent(TUserEvent::Enter, grid, grid.ItemIndex(), Columns(active_));
}

void TPageForm::SpaceKey() {
  const TListGrid& grid = Grid(active_);
  if (grid.ItemIndex() >= 0)
    main_.PerformUserEvent(TUserEvent::Space, grid, grid.ItemIndex(), Columns(active_));
}

std::vector<TPageGroupItem> TPageForm::MakeGroupMenu() const {
  std::vector<TPageGroupItem> items;
  const TGroupMgr& groups = data_.GroupMgr();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (groups.IndexOfGroup(letter) < 0) continue;
    items.push_back({letter, groups.GetGroupName(letter) + "(&" + letter + ")",
                     std::string("ChangeGroup") + letter});
  }
  return items;
}

void TPageForm::ChangeGroup(char group) {
  TTraceScope scope(kCategory, kClass, "ChangeGroup");
  const TListGrid& grid = Grid(active_);
  const int row = grid.ItemIndex();
  if (row < 0) return;
  const std::string id = grid.Cell(row, Columns(active_).id);
  // Only a recorded ID has a group to change.
  if (id.empty() || !data_.GroupMgr().GroupExists(std::string(1, group)) || !data_.FindData(id))
    return;
  data_.ChangeGroup(id, std::string(1, group));
  main_.UpdateByChangeGroup(id);
}

bool TPageForm::CheckMessageLength(TGridKind kind, int row, const ITextMeasure& measure,
                                   const TCellGeometry& cell) const {
  const TListGrid& grid = Grid(kind);
  if (row < 0 || row >= grid.RowCount()) return false;
  const std::string& text = grid.Cell(row, MessageColumn(kind));
  int room = std::min(cell.right, cell.clientWidth) - cell.left;
  if (cell.verticalScrollBar) room -= kScrollBarAllowance;
  return measure.TextWidth(text) + kHintSlack > room;
}

void TPageForm::DrawPageHintForm(TGridKind kind, int column, int row, const ITextMeasure& measure,
                                 const TCellGeometry& cell, int cellTop, int screenLeft,
                                 int screenWidth) {
  if (column != MessageColumn(kind) || !CheckMessageLength(kind, row, measure, cell)) {
    hint_.Hide();
    return;
  }
  hint_.Show(Grid(kind).Cell(row, column), screenLeft + cell.left, cellTop, screenWidth, measure);
}

}  // namespace corvel
