// The user list window's views: rows arriving from the main window, the view chosen by its
// button, the conversation list, the second user-status list, group changes and checks.
#include <algorithm>

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "log/Trace.h"
#include "views/UserForm.h"

namespace corvel {
namespace {

constexpr char kClass[] = "TUserForm";

bool IsChannelView(int code) {
  return code >= 1 && code <= 999;
}

}  // namespace

bool TUserForm::InCommon(const std::string& id) const {
  return std::find(commonList_.begin(), commonList_.end(), id) != commonList_.end();
}

// Rows arriving in one burst are shown together when the 200 ms batch ends.
void TUserForm::BatchRepaint() {
  if (batchTimer_) return;
  grid_.BeginUpdate();
  batchTimer_ = l_.loop.SingleShot(kWhoInterval, [this] {
    batchTimer_ = 0;
    grid_.EndUpdate();
  });
}

void TUserForm::UserListAddLine(const std::string& id, const std::string& handle,
                                bool fromConversation, bool jobReplaced, bool idReplaced,
                                const std::string& regHandle, const std::string& group,
                                const std::string& job, const std::string& channel) {
  TTraceScope scope('U', kClass, "UserListAddLine");
  const int code = ChannelViewCode(channel);
  const bool scrambledText = IsScrambledChannelText(channel);
  bool belongs = view_ == code || view_ == kChannelAll || view_ == kChannelID || view_ == kViewU2 ||
                 (view_ == kChannelC && fromConversation);
  if (view_ == kChannelC && !fromConversation) belongs = InCommon(id);
  BatchRepaint();

  std::string carried;
  if (view_ == kViewU2 || idReplaced) {
    if (view_ == kViewU2) {
      const int row = grid_.FindRow(ucID, id);
      if (row >= 0) carried = grid_.Cell(row, ucJob);
    }
    grid_.DeleteRowsByCell(ucID, id);
  }
  if (view_ != kViewU2 && jobReplaced && !job.empty()) grid_.DeleteRowsByCell(ucJob, job);

  if (belongs) {
    std::string g = l_.ids.GroupMgr().GroupExists(group) ? group : "@";
    const bool shown = (IsChannelView(view_) && (!scrambledText || scrambled_)) ||
                       view_ == kChannelTalk || view_ == kChannelC || view_ == kChannelAll ||
                       view_ == kViewU2 ||
                       (view_ == kChannelID && g != "@" && main().GroupVisible(g[0]));
    if (g == "@") g = " ";
    if (shown) {
      const int row =
          grid_.AddRow({view_ == kViewU2 ? carried : job, channel, id, g, handle, regHandle});
      if (grid_.SelectedCount() == 0) grid_.SetSelected(row, true);
    }
  }
  if (IsChannelView(code) || code == kChannelTalk || code == kChannelC)
    RaiseButton(code, scrambledText);
}

void TUserForm::CopyRow(const std::vector<std::string>& cells) {
  grid_.AddRow(cells);
}

void TUserForm::ChangeChannelView(int code) {
  TTraceScope scope('U', kClass, "ChangeChannelView");
  if (!(IsChannelView(code) || (code >= kChannelTalk && code <= kViewU2)) || !HasButton(code))
    return;
  grid_.BeginUpdate();
  grid_.Clear();
  view_ = code;
  grid_.SetColumnTitle(ucJob, code == kViewU2 ? "SEND" : "Job");
  grid_.SetColumnTitle(ucChannel, main().PlaceName());
  const TListGrid& all = main().AllViewer();
  if (IsChannelView(code) || code == kChannelTalk) {
    for (int r = 0; r < all.RowCount(); ++r) {
      const std::string& ch = all.Cell(r, ucChannel);
      if (ChannelViewCode(ch) != code) continue;
      if (IsScrambledChannelText(ch) && !scrambled_) continue;
      CopyRow(all.Row(r));
    }
  } else if (code == kChannelC) {
    for (const std::string& id : commonList_)
      if (int r = all.FindRow(ucID, id); r >= 0) CopyRow(all.Row(r));
  } else if (code == kChannelAll || code == kChannelID) {
    // The rows the main window hands on (a channel or a talk, not a page or a send), and for
    // "ID" of a defined group that is set visible.
    for (int r = 0; r < all.RowCount(); ++r) {
      const int rowCode = ChannelViewCode(all.Cell(r, ucChannel));
      if (!IsChannelView(rowCode) && rowCode != kChannelTalk) continue;
      const std::string& g = all.Cell(r, ucGroup);
      if (code == kChannelID && !(l_.ids.GroupMgr().GroupExists(g) && main().GroupVisible(g[0])))
        continue;
      CopyRow(all.Row(r));
    }
  } else {
    for (const std::string& row : ustList_)
      if (std::vector<std::string> cells = UstCells(row); !cells.empty()) {
        grid_.DeleteRowsByCell(ucID, cells[ucID]);
        CopyRow(cells);
      }
  }
  grid_.EndUpdate();
  userButtonEnabled_ = true;
  main().EnableVisibleUsers();
  OnButtonsChanged();
}

void TUserForm::AddCommonList(const std::string& id) {
  TTraceScope scope('U', kClass, "AddCommonList");
  if (id.empty()) return;
  if (!InCommon(id)) {
    commonList_.push_back(id);
    buttons_[kChannelC].state = 2;
    OnButtonsChanged();
  }
  if (view_ != kChannelC) return;
  const TListGrid& all = main().AllViewer();
  const int r = all.FindRow(ucID, id);
  if (r < 0) return;
  const std::vector<std::string> c = all.Row(r);
  UserListAddLine(c[ucID], c[ucHandle], true, true, true, c[ucRegHandle], c[ucGroup], c[ucJob],
                  c[ucChannel]);
}

void TUserForm::RemoveCommonList(const std::string& id) {
  TTraceScope scope('U', kClass, "RemoveCommonList");
  if (view_ != kChannelC) return;
  commonList_.erase(std::remove(commonList_.begin(), commonList_.end(), id), commonList_.end());
  grid_.DeleteRowsByCell(ucID, id);
}

void TUserForm::RemoveUser(const std::string& id) {
  TTraceScope scope('U', kClass, "RemoveUser");
  // The second user-status view shows the host's own listing, not the main window's rows.
  if (view_ != kViewU2) grid_.DeleteRowsByCell(ucID, id);
}

void TUserForm::ClearChList() {
  TTraceScope scope('U', kClass, "ClearChListClick");
  commonList_.clear();
  buttons_[kChannelC].state = 0;
  if (view_ == kChannelC) grid_.Clear();
  OnButtonsChanged();
}

std::string TUserForm::RegisteredHandle() {
  std::string h = l_.ids.GetHandle();
  return TrimBlanks(h.substr(0, std::min<size_t>(h.size(), 40)));
}

// A row of the second user-status listing ("ABC12345  handle             Send") as grid cells:
// the send column first; empty for a line that is no such row.
std::vector<std::string> TUserForm::UstCells(const std::string& row) {
  TAnalysis a;
  if (a.SetString(row, 0) != lkWhoRow) return {};
  const std::string send = row.size() > 26 ? TrimBlanks(std::string_view(row).substr(26)) : "";
  std::string group = " ", reg;
  if (l_.ids.FindData(a.ID())) {
    group = l_.ids.GetGroup();
    reg = RegisteredHandle();
  }
  return {send, "", std::string(a.ID()), group, std::string(a.Text()), reg};
}

void TUserForm::AddUSTList(const std::string& row) {
  TTraceScope scope('U', kClass, "AddUSTList");
  ustList_.push_back(row);
  if (view_ != kViewU2) return;
  std::vector<std::string> cells = UstCells(row);
  if (cells.empty()) return;
  grid_.DeleteRowsByCell(ucID, cells[ucID]);
  const int r = grid_.AddRow(std::move(cells));
  if (grid_.SelectedCount() == 0) grid_.SetSelected(r, true);
}

void TUserForm::ClearUserList() {
  TTraceScope scope('U', kClass, "ClearUserList");
  if (IsChannelView(view_)) grid_.Clear();
  for (auto& [code, button] : buttons_) button.state = 0;
  OnButtonsChanged();
}

void TUserForm::ClearUserListOne(int channel) {
  TTraceScope scope('U', kClass, "ClearUserListOne");
  if (view_ == channel) {
    grid_.Clear();
  } else if (view_ != kChannelTalk) {
    grid_.BeginUpdate();
    for (int r = grid_.RowCount() - 1; r >= 0; --r)
      if (ChannelViewCode(grid_.Cell(r, ucChannel)) == channel) grid_.DeleteRow(r);
    grid_.EndUpdate();
  }
  if (auto it = buttons_.find(channel); it != buttons_.end()) it->second.state = 0;
  OnButtonsChanged();
}

void TUserForm::UpdateByChangeGroup(const std::string& id) {
  TTraceScope scope('U', kClass, "UpdateByChangeGroup");
  if (view_ == kChannelID) {
    ChangeChannelView(kChannelID);
    return;
  }
  if (!l_.ids.FindData(id)) return;
  const std::string group = l_.ids.GetGroup(), reg = RegisteredHandle();
  for (int r = 0; r < grid_.RowCount(); ++r) {
    if (grid_.Cell(r, ucID) != id) continue;
    grid_.SetCell(r, ucGroup, group);
    grid_.SetCell(r, ucRegHandle, reg);
  }
}

void TUserForm::ChangeGroup(char letter) {
  TTraceScope scope('U', kClass, "ChangeGroup");
  std::vector<std::pair<std::string, std::string>> users;  // ID, handle
  for (int r : grid_.SelectedRows())
    users.emplace_back(grid_.Cell(r, ucID), grid_.Cell(r, ucHandle));
  const std::string g(1, letter);
  for (const auto& [id, handle] : users) {
    if (id.empty()) continue;
    if (l_.ids.FindData(id))
      l_.ids.ChangeGroup(id, g);
    else
      l_.ids.AddData(id, handle, "", "", g, false, false, nullptr, false, nullptr);
    main().UpdateByChangeGroup(id);
  }
  main().InvalidateAll();
  if (view_ == kChannelID) ChangeChannelView(kChannelID);
}

void TUserForm::CheckGroup(char letter) {
  TTraceScope scope('U', kClass, "CheckGroup");
  whoQueue_.clear();
  l_.ids.FindNextData("");
  while (l_.ids.FindNextData(" ")) {
    const std::string group = l_.ids.GetGroup();
    if (letter == kAllGroups || (!group.empty() && group[0] == letter))
      whoQueue_.push_back("/who " + l_.ids.GetID());
  }
  l_.ids.FindNextData("");
  if (!whoQueue_.empty() && !whoTimer_)
    whoTimer_ = l_.loop.StartTimer(kWhoInterval, [this] { WhoTick(); });
}

void TUserForm::WhoTick() {
  if (!whoQueue_.empty()) {
    const std::string command = whoQueue_.front();
    whoQueue_.pop_front();
    l_.input.SendCommand(command);
  }
  if (whoQueue_.empty() && whoTimer_) {
    l_.loop.StopTimer(whoTimer_);
    whoTimer_ = 0;
  }
}

TRowMarks TUserForm::RowMarks(int row) {
  const std::string& id = grid_.Cell(row, ucID);
  if (id.empty() || !l_.ids.FindData(id)) return {};
  return {l_.ids.HasProfile(), l_.ids.IsAutoRegist()};
}

void TUserForm::SetScrambled(bool on) {
  scrambled_ = on;
  if (IsChannelView(view_)) ChangeChannelView(view_);
}

}  // namespace corvel
