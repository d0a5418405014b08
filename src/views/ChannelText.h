// The channel cell of a list row ("  12", " 12S", "TALK", ...) read as a view code of the user
// list: 1 to 999 a channel or room, -5 a talk, -4 "C", -3 all users, -2 "ID", 0 anything else.
#pragma once

#include <string_view>

namespace corvel {

constexpr int kViewU2 = -1;  // the second user-status list (the other codes are ChannelNumber's)

int ChannelViewCode(std::string_view text);
// The cell carries the scrambled-channel mark.
inline bool IsScrambledChannelText(std::string_view text) {
  return text.find('S') != std::string_view::npos;
}

}  // namespace corvel
