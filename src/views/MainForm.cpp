#include "views/MainForm.h"

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "log/Trace.h"
#include "views/MainFormTexts.h"

namespace corvel {
namespace {
constexpr char kCategory = 'M';
constexpr const char* kClass = "TMainForm";

// The job text as a number; 0 when it is not a positive decimal number.
long long JobValue(std::string_view text) {
  long long value = 0;
  if (!ParseDecimal(TrimBlanks(text), value)) return 0;
  return value;
}

int JobNumber(std::string_view text) {
  long long v = JobValue(text);
  return v >= 1 && v <= 999 ? static_cast<int>(v) : 0;
}

int OneOf(int value, int lo, int hi, int def) {
  return value >= lo && value <= hi ? value : def;
}
}  // namespace

TMainForm::TMainForm(TRegSettings& settings, TUiServices& ui, TEventLoop& loop, TPickData& ids,
                     const IScreens* screens)
    : settings_(settings), ui_(ui), loop_(loop), ids_(ids), screens_(screens), lock_(screens) {
  TTraceScope trace(kCategory, kClass, "Create");
  ReadSettings();
  CreateSides();
  SetUpViewers();
  MakeGroupMenu();
  opening_ = TScopedConnection(menu_.OnOpening, [this](const std::string& m) { RefreshMenu(m); });
  if (s_.InvalidateTime > 0)
    repaintTimer_ =
        loop_.StartTimer(static_cast<std::uint32_t>(s_.InvalidateTime), [this] { RepaintTick(); });
}

TMainForm::~TMainForm() {
  TTraceScope trace(kCategory, kClass, "Destroy");
  if (repaintTimer_) loop_.StopTimer(repaintTimer_);
  WriteSettings();
}

std::string TMainForm::Caption() const {
  return engineName_.empty() ? std::string(maintext::kCaption)
                             : maintext::kTitlePrefix + engineName_;
}

// The columns, widths and sort of both lists, as the settings give them.
void TMainForm::SetUpViewers() {
  const char* titles[ccCount] = {"Job",
                                 maintext::kHeadChannel,
                                 "ID",
                                 maintext::kHeadGroup,
                                 maintext::kHeadHandle,
                                 maintext::kHeadRegHandle};
  for (TList list : {TList::All, TList::Picked}) {
    TListGrid& grid = Viewer(list);
    const auto& widths = list == TList::All ? s_.AWidths : s_.PWidths;
    grid.BeginUpdate();
    for (int c = 0; c < ccCount; ++c) {
      grid.SetColumnTitle(c, titles[c]);
      grid.SetColumnWidth(c, widths[c]);
    }
    grid.SetItemHeight(16);
    grid.SetSortMode(1);
    grid.SetSortColumn(list == TList::All ? s_.ASortColumn : s_.PSortColumn);
    grid.SetSortDirection(list == TList::All ? s_.ASortDir : s_.PSortDir);
    grid.EndUpdate();
  }
}

// Both lists emptied; their columns and sort stay as the user left them.
void TMainForm::InitializeViewer() {
  TTraceScope trace(kCategory, kClass, "InitializeViewer");
  ClearAllViewer();
  ClearPickedViewer();
}

void TMainForm::DrawLine(const std::string& id, const std::string& job, bool flagP,
                         const std::string& channel, const std::string& group,
                         const std::string& handle, const std::string& regHandle) {
  if (id.empty()) return;
  AddLine(job, channel, id, group, handle, regHandle);
}

bool TMainForm::ShowsInPicked(const std::string& group) const {
  if (group.empty() || !ids_.GroupMgr().GroupExists(group)) return false;
  return s_.GroupVisible[group[0] - 'A'];
}

void TMainForm::ReleaseJob(const std::string& jobCell) {
  int job = JobNumber(jobCell);
  if (job && jobs_[job].owned && jobs_[job].cell == jobCell) jobs_[job] = TJob{};
}

void TMainForm::DeleteAllRow(int row) {
  std::string id = all_.Cell(row, ccID);
  ReleaseJob(all_.Cell(row, ccJob));
  all_.DeleteRow(row);
  if (all_.FindRow(ccID, id) >= 0) return;
  auto it = inOrder_.find(id);
  if (it == inOrder_.end()) return;
  order_.erase(it->second);
  inOrder_.erase(it);
}

bool TMainForm::DeleteIDRows(const std::string& id) {
  bool any = false;
  for (int row = all_.FindRow(ccID, id); row >= 0; row = all_.FindRow(ccID, id)) {
    DeleteAllRow(row);
    any = true;
  }
  return any;
}

void TMainForm::MarkChanged(TList list) {
  // Without a repaint interval the rows are told to the view one by one as they change, and
  // each repaints what it touches: nothing waits for a repaint.
  if (s_.InvalidateTime <= 0) return;
  (list == TList::All ? allChanged_ : pickedChanged_) = true;
  // Paced: the list's further changes are told as one, at the next repaint tick.
  bool& held = list == TList::All ? allHeld_ : pickedHeld_;
  if (!held) {
    held = true;
    Viewer(list).BeginUpdate();
  }
}

void TMainForm::RepaintTick() {
  for (TList list : {TList::All, TList::Picked}) {
    bool& changed = list == TList::All ? allChanged_ : pickedChanged_;
    if (!changed) continue;
    changed = false;
    if (bool& held = list == TList::All ? allHeld_ : pickedHeld_; held) {
      held = false;
      Viewer(list).EndUpdate();
    }
    if (OnRepaint) OnRepaint(list);
  }
}

// A listing row: "  5  12  ABC12345 handle".
void TMainForm::AddLine(const std::string& job, const std::string& channel, const std::string& id,
                        const std::string& group, const std::string& handle,
                        const std::string& regHandle) {
  TTraceScope trace(kCategory, kClass, "AddLine");
  std::string jobCell = job;
  bool idPresent = inOrder_.count(id) > 0;
  // An ID has one row: a row without a job number (a talk line) keeps the job of the row it
  // replaces.
  if (idPresent && JobValue(jobCell) <= 0) {
    const std::string& old = all_.Cell(all_.FindRow(ccID, id), ccJob);
    if (JobValue(old) > 0) jobCell = old;
  }
  if (idPresent) DeleteIDRows(id);

  bool outsideCR = state_.ChatMode != 2;
  int jobNo = JobNumber(jobCell);
  std::vector<std::string> displaced;
  bool jobReplaced = false;
  if (jobNo && outsideCR && jobs_[jobNo].owned) {
    std::string cell = jobs_[jobNo].cell;
    for (int row = all_.FindRow(ccJob, cell); row >= 0; row = all_.FindRow(ccJob, cell)) {
      displaced.push_back(all_.Cell(row, ccID));
      DeleteAllRow(row);
    }
    jobs_[jobNo] = TJob{};
    jobReplaced = true;
  }

  std::vector<std::string> cells{jobCell, channel, id, group, handle, regHandle};
  int row = all_.AddRow(cells);
  order_.push_front(id);
  inOrder_[id] = order_.begin();
  if (jobNo && outsideCR) jobs_[jobNo] = TJob{true, jobCell};
  if (all_.SelectedCount() == 0) all_.SetSelected(row, true);
  MarkChanged(TList::All);

  if (idPresent) picked_.DeleteRowsByCell(ccID, id);
  for (const std::string& other : displaced) picked_.DeleteRowsByCell(ccID, other);
  if (ShowsInPicked(group)) {
    int prow = picked_.AddRow(std::move(cells));
    if (picked_.SelectedCount() == 0) picked_.SetSelected(prow, true);
    MarkChanged(TList::Picked);
  }

  if (!windows_.userList) return;
  int code = ChannelNumber(channel);
  if ((code >= 1 && code <= 999) || code == -5)
    windows_.userList->UserListAddLine(id, handle, false, jobReplaced, idPresent, regHandle, group,
                                       jobCell, channel);
  else
    // A page or send row is not shown there, but the user whose job it took has left.
    for (const std::string& other : displaced) windows_.userList->RemoveUser(other);
}

void TMainForm::ClearUser(const std::string& id) {
  TTraceScope trace(kCategory, kClass, "ClearUser");
  if (id.empty()) return;
  if (DeleteIDRows(id)) MarkChanged(TList::All);
  if (picked_.DeleteRowsByCell(ccID, id) > 0) MarkChanged(TList::Picked);
  if (windows_.userList) windows_.userList->RemoveUser(id);
}

void TMainForm::ClearAllViewer() {
  all_.Clear();
  order_.clear();
  inOrder_.clear();
  jobs_.fill(TJob{});
  MarkChanged(TList::All);
}

void TMainForm::ClearPickedViewer() {
  picked_.Clear();
  MarkChanged(TList::Picked);
}

void TMainForm::ClearChannelUser(int channel) {
  TTraceScope trace(kCategory, kClass, "ClearChannelUser");
  all_.BeginUpdate();
  for (int row = all_.RowCount() - 1; row >= 0; --row)
    if (ChannelNumber(all_.Cell(row, ccChannel)) == channel) DeleteAllRow(row);
  all_.EndUpdate();
  picked_.BeginUpdate();
  for (int row = picked_.RowCount() - 1; row >= 0; --row)
    if (ChannelNumber(picked_.Cell(row, ccChannel)) == channel) picked_.DeleteRow(row);
  picked_.EndUpdate();
  MarkChanged(TList::All);
  MarkChanged(TList::Picked);
}

void TMainForm::SetSuspended(bool suspended) {
  suspended_ = suspended;
  if (!suspended_) UpdatePickedView();
}

void TMainForm::UpdatePickedView() {
  if (suspended_) return;
  TTraceScope trace(kCategory, kClass, "UpdatePickedView");
  picked_.BeginUpdate();
  picked_.Clear();
  for (int row = 0; row < all_.RowCount(); ++row)
    if (ShowsInPicked(all_.Cell(row, ccGroup))) picked_.AddRow(all_.Row(row));
  picked_.EndUpdate();
  MarkChanged(TList::Picked);
}

void TMainForm::UpdateByChangeGroup(const std::string& id) {
  TTraceScope trace(kCategory, kClass, "UpdateByChangeGroup");
  Tracer().TraceValue(kCategory, id);
  if (!ids_.FindData(id)) return;
  std::string group = ids_.GetGroup();
  std::string handle = ids_.GetHandle();
  // Setting the sort column moves the row: find it again for each cell.
  if (all_.FindRow(ccID, id) >= 0) {
    all_.SetCell(all_.FindRow(ccID, id), ccGroup, group);
    all_.SetCell(all_.FindRow(ccID, id), ccHandle2, handle);
    MarkChanged(TList::All);
  }
  UpdatePickedView();
  if (windows_.userList) windows_.userList->UpdateByChangeGroup(id);
  if (windows_.result) windows_.result->UpdateByChangeGroup(id);
}

void TMainForm::InvalidateAll() {
  // The rows' marks may have changed anywhere: the whole list is repainted.
  allChanged_ = true;
  if (s_.InvalidateTime <= 0) RepaintTick();
  UpdatePickedView();
  if (windows_.userList) windows_.userList->Repaint();
  if (OnInvalidate) OnInvalidate();
}

void TMainForm::ChangeGroupViewer(TList list, char letter) {
  TTraceScope trace(kCategory, kClass, "ChangeGroupViewer");
  TListGrid& grid = Viewer(list);
  std::vector<std::pair<std::string, std::string>> users;
  for (int row : grid.SelectedRows())
    users.emplace_back(grid.Cell(row, ccID), grid.Cell(row, ccHandle));
  std::string group(1, letter);
  // One rebuild of the picked list for the whole selection.
  bool wasSuspended = suspended_;
  suspended_ = true;
  for (const auto& [id, handle] : users) {
    if (id.empty()) continue;
    if (ids_.FindData(id))
      ids_.ChangeGroup(id, group);
    else
      ids_.AddData(id, handle, "", "", group, false, false, nullptr, false, nullptr);
    UpdateByChangeGroup(id);
  }
  SetSuspended(wasSuspended);
}

void TMainForm::ViewClick(TList list, int row) {
  TListGrid& grid = Viewer(list);
  if (row < 0 || row >= grid.RowCount()) return;
  grid.ClearSelection();
  grid.SetSelected(row, true);
  if (OnSelectID && !grid.Cell(row, ccID).empty()) OnSelectID(grid.Cell(row, ccID));
}

void TMainForm::SelectUser(const std::string& id) {
  for (TList list : {TList::All, TList::Picked}) {
    TListGrid& grid = Viewer(list);
    int row = grid.FindRow(ccID, id);
    if (row < 0) continue;
    grid.ClearSelection();
    grid.SetSelected(row, true);
    if (row < grid.TopRow()) grid.SetTopRow(row);
  }
}

bool TMainForm::GroupVisible(char letter) const {
  return letter >= 'A' && letter <= 'Z' && s_.GroupVisible[letter - 'A'];
}

void TMainForm::SetGroupVisible(char letter, bool visible) {
  if (letter < 'A' || letter > 'Z') return;
  s_.GroupVisible[letter - 'A'] = visible;
  menu_.SetCheckedByName("GroupVisible" + std::string(1, letter), visible);
  UpdatePickedView();
  if (windows_.userList) windows_.userList->CopyGroupVisibleCheck();
}

void TMainForm::MakeGroupMenu() {
  MakeMainGroupItems();
  if (windows_.userList) windows_.userList->MakeGroupMenu();
}

void TMainForm::MakeMainGroupItems() {
  std::vector<std::pair<char, std::string>> groups;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (ids_.GroupMgr().IndexOfGroup(letter) >= 0)
      groups.emplace_back(letter, ids_.GroupMgr().GetGroupName(letter));
  menu_.SetGroupItems("GroupVisible", "GroupVisible", groups);
  menu_.SetGroupItems("ChangeGroup1", "ChangeGroup", groups);
  for (const auto& g : groups)
    menu_.SetCheckedByName("GroupVisible" + std::string(1, g.first), GroupVisible(g.first));
}

void TMainForm::MakeAutoCheckMenu(const std::vector<std::pair<std::string, bool>>& entries) {
  for (size_t n = 0; n < 10; ++n) {
    const std::string name = "Timer" + std::to_string(n + 1);
    if (n < entries.size()) {
      menu_.SetCaptionByName(name, entries[n].first);
      menu_.SetCheckedByName(name, entries[n].second);
    }
    menu_.SetVisibleByName(name, n < entries.size() && !entries[n].first.empty());
  }
}

std::string TMainForm::PlaceName() const {
  return state_.ChatMode == 2 ? maintext::kPlaceRoom : maintext::kHeadChannel;
}

void TMainForm::SetUsersRunning(bool running) {
  menu_.SetCheckedByName("OnUser", running);
  menu_.SetEnabledByName("OnUser", running);
}

void TMainForm::SetChatMode(int mode) {
  int previous = state_.ChatMode;
  state_.ChatMode = OneOf(mode, 0, 2, 0);
  // Job numbers are owned while a row holds them, except in chat rooms, where they repeat.
  if (state_.ChatMode == 2) {
    jobs_.fill(TJob{});
  } else if (previous == 2) {
    for (int row = 0; row < all_.RowCount(); ++row) {
      const std::string& cell = all_.Cell(row, ccJob);
      int job = JobNumber(cell);
      if (job && !jobs_[job].owned) jobs_[job] = TJob{true, cell};
    }
  }
  menu_.SetCheckedByName("ForCB", state_.ChatMode == 0);
  menu_.SetCheckedByName("ForRT", state_.ChatMode == 1);
  menu_.SetCheckedByName("ForCR", state_.ChatMode == 2);
}

TMainForm::TRowMarks TMainForm::RowMarks(const TListGrid& grid, int row) const {
  TRowMarks marks;
  std::string id = grid.Cell(row, ccID);
  if (id.empty() || !ids_.FindData(id)) return marks;
  marks.profile = ids_.HasProfile();
  marks.autoPageSend = ids_.IsAutoRegist();
  return marks;
}

}  // namespace corvel
