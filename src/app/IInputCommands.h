// The input window as the scripts of the navigation and the patrol use it: the channel the user
// is in, the send path of host lines and the leaving of a chat place.
#pragma once

#include <string>

namespace corvel {

class IInputCommands {
 public:
  virtual ~IInputCommands() = default;
  // 1 to 999 a channel or room, 0 none, -5 TALK.
  virtual int CurrentChannel() const = 0;
  // Sends one host line through the input window's send path (length limit, command log).
  virtual void AddHistory(const std::string& text) = 0;
  // The user has left the chat place: channel, monitor and the chat state are reset.
  virtual void ExitCB() = 0;
};

}  // namespace corvel
