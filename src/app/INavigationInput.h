// What the navigation window hands to the input window and asks of it: the values that the
// entry into the chat place applies once the host confirms it, the chat mode and the room
// selection window.
#pragma once

#include <string>

namespace corvel {

struct TNavigationValues {
  std::string scrambleCode;  // empty when not entering with a scramble code
  std::string handle;        // empty when not entering with a handle
  int channel = 0;           // 0 when no channel was chosen
  // The users request after entering: " " all users, "0" the channel's users, a group letter,
  // or empty for none.
  std::string userCheck;
  bool operator==(const TNavigationValues&) const = default;
};

class INavigationInput {
 public:
  virtual ~INavigationInput() = default;
  virtual void SetNavigating(bool navigating) = 0;
  virtual bool Navigating() const = 0;
  virtual void SetNavigationValues(const TNavigationValues& values) = 0;
  // The users request stored from the last navigation (the selector as above).
  virtual std::string UserCheckGroup() const = 0;
  // 0 CB, 1 RT, 2 CR.
  virtual void SwitchCBMode(int mode) = 0;
  // Opens the chat-room selection window when it is not open.
  virtual void OpenRoomSelection() = 0;
  // The handle the room selection window enters rooms with.
  virtual void SetRoomSelectionHandle(const std::string& handle) = 0;
  virtual void BringToFront() = 0;
};

}  // namespace corvel
