// How the user list window meets the main window and the input window: what it asks of them,
// and what they call on it.
#pragma once

#include <string>

#include "core/DispatchTargets.h"
#include "views/FormBounds.h"

namespace corvel {

class TListGrid;

// The main window as the user list needs it.
class IUserFormMain {
 public:
  virtual ~IUserFormMain() = default;
  virtual const TListGrid& AllViewer() const = 0;
  // The group letter's visibility flag (menu `GroupVisible`).
  virtual bool GroupVisible(char letter) const = 0;
  virtual int ChatMode() const = 0;  // 0 CB, 1 RT, 2 CR
  // The current mode's place name: the channel column's header.
  virtual std::string PlaceName() const = 0;
  // The per-user action of a menu tag on one row of a grid.
  virtual void PerformUserAction(int tag, TListGrid& grid, int row) = 0;
  // The action numbers of the settings `DoubleClick`, `EnterEvent` and `SpaceEvent`.
  virtual int DoubleClickAction() const = 0;
  virtual int EnterAction() const = 0;
  virtual int SpaceAction() const = 0;
  // The menu items `MainFormVisible` (checked) and `UserFormVisible`.
  virtual bool MainFormVisible() const = 0;
  virtual void SetUserFormVisible(bool checked) = 0;
  virtual void EnableVisibleUsers() = 0;  // the menu item `VisibleUsers`
  virtual void UpdateByChangeGroup(const std::string& id) = 0;
  virtual void InvalidateAll() = 0;
  // Passes a move of the user list as a displacement while the window lock is on; false when
  // the lock is off (the move is then the window's own).
  virtual bool PassLockedMove(int dx, int dy) = 0;
  // The application's title: the caption of the user list while it stands in for the main
  // window.
  virtual std::string ApplicationTitle() const = 0;
  // The program ends (closing the user list while it stands in for the main window).
  virtual void Terminate() = 0;
  virtual void MinimizeApplication() = 0;
};

// The input window as the user list needs it.
class IUserFormInput {
 public:
  virtual ~IUserFormInput() = default;
  // Asks the host for users: 1 to 999 a channel, -5 the talk, -1 the second status list,
  // anything else all users.
  virtual void RequestUsers(int code) = 0;
  virtual void TuneChannel(int channel) = 0;
  virtual void MonitorChannel(int channel) = 0;
  virtual void EndMonitor() = 0;
  virtual void EnterScramble(const std::string& code) = 0;
  virtual void LeaveScramble() = 0;
  virtual void RequestRoomList() = 0;
  // One host line through the send path (length limit, command log).
  virtual void SendCommand(const std::string& line) = 0;
  virtual void SelectID(const std::string& id) = 0;
  virtual void FocusInput() = 0;
};

// The user list as the main window and the input window call it.
class IUserForm : public IUserList {
 public:
  virtual void UserListAddLine(const std::string& id, const std::string& handle,
                               bool fromConversation, bool jobReplaced, bool idReplaced,
                               const std::string& regHandle, const std::string& group,
                               const std::string& job, const std::string& channel) = 0;
  virtual void RemoveCommonList(const std::string& id) = 0;
  // A user who left: their rows go from the views copied from the main window's list.
  virtual void RemoveUser(const std::string& id) = 0;
  virtual void ClearUserList() = 0;
  virtual void ClearUserListOne(int channel) = 0;
  virtual void ClearUSTList() = 0;
  virtual void ChangeChannelView(int code) = 0;
  virtual int ShownView() const = 0;
  virtual void UpdateByChangeGroup(const std::string& id) = 0;
  // Refills the who-command queue with the registered IDs of a group ('*' for every group).
  virtual void CheckGroup(char letter) = 0;
  virtual void MakeGroupMenu() = 0;
  virtual void CopyGroupVisibleCheck() = 0;
  virtual void SetChatMode(int mode) = 0;  // recreates the channel buttons
  // Stands in for the hidden main window: the main window's menu, the application's title,
  // closing ends the program. Called again, it takes the application's title anew.
  virtual void MakeMainWindow() = 0;
  // The main window is shown again and takes its menu back.
  virtual void ReturnMainWindow() {}
  // Shown or hidden from the main window's Show menu.
  virtual void SetVisible(bool visible) {}
  virtual void Repaint() = 0;
  virtual TFormBounds Bounds() const = 0;
  virtual void SetBounds(const TFormBounds& bounds) = 0;
};

}  // namespace corvel
