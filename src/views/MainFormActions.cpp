// The per-user actions of the main window: what a pop-up item, a key or a double click does to
// the user of a list row.
#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "log/Trace.h"
#include "views/MainForm.h"

namespace corvel {
namespace {
constexpr char kCategory = 'M';

int JobNumberOf(const std::string& text) {
  long long v = 0;
  if (!ParseDecimal(TrimBlanks(text), v) || v < 1 || v > 999) return 0;
  return static_cast<int>(v);
}
}  // namespace

int TMainForm::ActionTag(int action, bool fromKey) {
  switch (action) {
    case 0:
      return uaEditData;
    case 1:
      return uaPage;
    case 2:
      return uaSend;
    case 3:
      return uaMultiPage;
    case 4:
      return uaProfile;
    case 5:
      return uaTalk;
    case 6:
      return uaHandleCall;
    case 7:
      return fromKey ? uaWho : 0;
    default:
      return 0;
  }
}

void TMainForm::PerformUserAction(int tag, const TListGrid& grid, int row, const TUserColumns& c) {
  if (row < 0 || row >= grid.RowCount()) return;
  auto cell = [&](int column) { return column >= 0 ? grid.Cell(row, column) : std::string(); };
  std::string handle = cell(c.handle);
  std::string regHandle = c.regHandle >= 0 ? cell(c.regHandle) : handle;
  PerformUserAction(tag, cell(c.job), cell(c.id), handle, regHandle);
}

void TMainForm::PerformUserEvent(TUserEvent event, const TListGrid& grid, int row,
                                 const TUserColumns& columns) {
  int action = event == TUserEvent::DoubleClick ? s_.DoubleClick
               : event == TUserEvent::Enter     ? s_.EnterEvent
                                                : s_.SpaceEvent;
  int tag = ActionTag(action, event != TUserEvent::DoubleClick);
  if (tag) PerformUserAction(tag, grid, row, columns);
}

void TMainForm::PopupAction(TList list, int tag) {
  TListGrid& grid = Viewer(list);
  std::vector<int> rows = grid.SelectedRows();
  // Rows are read before acting: an action may change the list.
  std::vector<std::vector<std::string>> cells;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) cells.push_back(grid.Row(*it));
  for (const auto& r : cells) PerformUserAction(tag, r[ccJob], r[ccID], r[ccHandle], r[ccHandle2]);
}

void TMainForm::PreparePopup(TList list, bool ctrlHeld) {
  active_ = list;
  TListGrid& grid = Viewer(list);
  int selected = grid.SelectedCount();
  for (const char* name : {"Operate", "ChangeGroup1", "CopyElement", "ToFunction", "EditData1",
                           "AutoPageSend", "Remote1"})
    menu_.SetEnabledByName(name, selected > 0);
  for (const char* name : {"EditData1", "Profile1", "Talk1"})
    menu_.SetEnabledByName(name, selected == 1);
  std::string first = grid.Cell(grid.ItemIndex(), ccID);
  menu_.SetCheckedByName("AutoPageSend",
                         !first.empty() && ids_.FindData(first) && ids_.IsAutoRegist());
  menu_.SetVisibleByName("Remote1", ctrlHeld);
  menu_.SetVisibleByName("Send1", state_.ChatMode != 0);
  menu_.SetVisibleByName("Page1", state_.ChatMode != 2);
}

void TMainForm::PerformUserAction(int tag, const std::string& job, const std::string& id,
                                  const std::string& handle, const std::string& regHandle) {
  if (id.empty() || tag < 9 || tag > 99) return;
  TTraceScope trace(kCategory, "TMainForm", "UserAction");
  Tracer().TraceValue(kCategory, std::to_string(tag) + " " + id);
  IPickListInput* input = windows_.input;
  // Only a job number is a job: the first cell of the second user-status view is a send mark.
  int jobNo = JobNumberOf(job);
  std::string jobText = jobNo ? std::to_string(jobNo) : std::string();
  switch (tag) {
    case uaEditData:
      EditData(id, handle);
      break;
    case uaCopyID:
      ui_.SetClipboardText(id);
      break;
    case uaCopyHandle:
      ui_.SetClipboardText(handle);
      break;
    case uaCopyRegHandle:
      ui_.SetClipboardText(regHandle);
      break;
    case uaPage:
      if (!input) break;
      if (jobNo)
        input->PreparePage("/p ", std::to_string(jobNo), id, handle);
      else if (input->SendAllowed())
        input->PreparePage("/send ", id, id, handle);
      break;
    case uaSend:
      if (input && input->SendAllowed()) input->PreparePage("/send ", id, id, handle);
      break;
    case uaMultiPage:
      if (windows_.multiPage) windows_.multiPage->AddDestList(jobText, id, handle);
      break;
    case uaWho:
      if (input) input->AddHistory("/w " + id);
      break;
    case uaProfile:
      if (input) input->Command_PR(id);
      break;
    case uaTalk:
      if (input && !jobText.empty()) {
        input->AddHistory("/ta " + jobText);
        input->TalkCommand();
      }
      break;
    case uaHandleCall:
      if (input) input->FootHandle(id, handle);
      break;
    case uaDeleteCommon:
      if (windows_.userList) windows_.userList->RemoveCommonList(id);
      break;
    case uaPageKey:
      if (input) input->RetrievePage(2, id, jobText, handle);
      break;
    case uaHandleKey:
      if (input) input->SetHandleToF(handle, id, false);
      break;
    case uaAutoPageSend:
      if (ids_.FindData(id)) {
        ids_.ChangePageStatus(id, !ids_.IsAutoRegist());
        UpdateByChangeGroup(id);
      }
      break;
    case uaRemoteOff:
      if (input) input->RemoteOff(jobText, id);
      break;
    default:
      break;
  }
}

void TMainForm::EditData(const std::string& id) {
  int row = all_.FindRow(ccID, id);
  std::string handle = row >= 0 ? all_.Cell(row, ccHandle) : std::string();
  if (handle.empty() && ids_.FindData(id)) handle = ids_.GetHandle();
  EditData(id, handle);
}

void TMainForm::EditData(const std::string& id, const std::string& handle) {
  if (!windows_.modal) return;
  TEditForm edit(ids_, ui_, windows_.modal);
  edit.OnRecorded = [this](const std::string& recorded) { UpdateByChangeGroup(recorded); };
  edit.Setting(id, handle);
  windows_.modal->ShowModal(edit);
  // The group window may have been opened from the edit window.
  MakeGroupMenu();
}

}  // namespace corvel
