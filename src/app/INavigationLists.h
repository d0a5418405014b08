// The user list and the main window's pick lists as the navigation resets them.
#pragma once

namespace corvel {

class INavigationLists {
 public:
  virtual ~INavigationLists() = default;
  virtual void ClearUserList() = 0;
  virtual void ClearPickLists() = 0;
  // The channel or room the user list shows; 0 for none.
  virtual void ShowUserListChannel(int channel) = 0;
};

}  // namespace corvel
