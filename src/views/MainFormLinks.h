// How the main window's pick lists meet the windows around them: what the lists ask of the input
// window, the multi-address window and the terminal window, and what the other lists of users
// ask of the main window. (The user list window's links are in UserFormLinks.h.)
#pragma once

#include <string>

#include "views/ListGrid.h"

namespace corvel {

// Where a handed-over grid keeps a row's cells; -1 where it has no such column.
struct TUserColumns {
  int job = 0;
  int channel = 1;
  int id = 2;
  int group = 3;
  int handle = 4;
  int regHandle = 5;
  bool operator==(const TUserColumns&) const = default;
};

// What a key or a double click on a list row does: the main window's settings choose.
enum class TUserEvent { DoubleClick, Enter, Space };

// The tags of the per-user actions.
enum TUserActionTag {
  uaEditData = 9,
  uaCopyID = 10,
  uaCopyHandle = 11,
  uaCopyRegHandle = 12,
  uaPage = 13,
  uaSend = 14,
  uaMultiPage = 15,
  uaWho = 16,
  uaProfile = 17,
  uaTalk = 18,
  uaHandleCall = 19,
  uaDeleteCommon = 20,
  uaPageKey = 21,
  uaHandleKey = 22,
  uaAutoPageSend = 25,
  uaRemoteOff = 99,
};

// The per-user action performer: the pick lists, the user list, the page list and the search
// results hand a row to it.
class IUserActions {
 public:
  virtual ~IUserActions() = default;
  virtual void PerformUserAction(int tag, const TListGrid& grid, int row,
                                 const TUserColumns& columns) = 0;
  virtual void PerformUserEvent(TUserEvent event, const TListGrid& grid, int row,
                                const TUserColumns& columns) = 0;
};

// The windows that move together while the window lock is on.
enum class TLockedWindow { Main, Terminal, UserList, Page };

class ILockedWindow {
 public:
  virtual ~ILockedWindow() = default;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void MoveTo(int left, int top) = 0;
};

// The main window as the page list and the other windows reach it.
class IPickListWindow : public IUserActions {
 public:
  virtual const TListGrid& AllViewerGrid() const = 0;
  virtual bool GroupVisible(char letter) const = 0;
  virtual int ChatMode() const = 0;
  // An ID's record changed: every list showing it refreshes it.
  virtual void UpdateByChangeGroup(const std::string& id) = 0;
  virtual void InvalidateAll() = 0;
  // The main window is shown (the Show menu's PICK window item is checked).
  virtual bool MainFormShown() const = 0;
  // The user list window was hidden: its Show menu item is unchecked.
  virtual void UserFormHidden() = 0;
  // A window moved; while the lock is on the others follow.
  virtual void WindowMoved(TLockedWindow which, int left, int top) = 0;
  virtual bool WindowLocked() const = 0;
};

// The input window as the per-user actions use it.
class IPickListInput {
 public:
  virtual ~IPickListInput() = default;
  // Sends may go by ID now (RT and CR, or a channel that takes sends).
  virtual bool SendAllowed() const = 0;
  // Prepares a page in the input box ("/p " + job or "/send " + ID, then the page header) and
  // registers the handle for the reply slots.
  virtual void PreparePage(const std::string& command, const std::string& target,
                           const std::string& id, const std::string& handle) = 0;
  // One host line through the input window's send path.
  virtual void AddHistory(const std::string& text) = 0;
  virtual void Command_PR(const std::string& id) = 0;
  virtual void TalkCommand() = 0;
  virtual void FootHandle(const std::string& id, const std::string& handle) = 0;
  // A page slot for the user (mode 2 adds) and a handle slot.
  virtual bool RetrievePage(int mode, const std::string& id, const std::string& job,
                            const std::string& handle) = 0;
  virtual void SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) = 0;
  virtual void RemoteOff(const std::string& job, const std::string& id) = 0;
  // The line to the engine is gone: the running timed behaviour stops.
  virtual void StopTimedBehaviour() = 0;
};

// The multi-address page window.
class IMultiPageList {
 public:
  virtual ~IMultiPageList() = default;
  virtual void AddDestList(const std::string& job, const std::string& id,
                           const std::string& handle) = 0;
};

// The terminal window's auxiliary view, for the main window's notices (display kind 4).
class IMainNotices {
 public:
  virtual ~IMainNotices() = default;
  virtual void ShowNotice(const std::string& text) = 0;
};

}  // namespace corvel
