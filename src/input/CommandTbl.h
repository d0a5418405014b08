// The interpreter's fixed texts and pure helpers: the mode command table (one column per chat
// mode), the channel argument of a typed word, the words of a typed line, the page header
// escapes and the padding of centred and right-aligned lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/EventLoop.h"

namespace corvel {

enum TModeCommand {
  mcHandle = 0,       // "/handle " or "/name "
  mcJob = 1,          // "/job" or "/now"
  mcChannel = 2,      // "/channel " or "/change "
  mcNoPage = 3,       // "/nopage" or "/nosend"
  mcChannelWord = 4,  // short channel word
  mcChannelLong = 5,  // long channel word (10 bytes)
};

// The text of row `row` for chat mode `mode` (0 CB, 1 RT, 2 CR; another mode reads as CB).
const std::string& ModeCommandTable(TModeCommand row, int mode);

// The channel code of one typed word: -5 TALK..., -4 C, -3 ALL..., -2 ID..., else 1 to 999 (a
// trailing S dropped) or 0.
int ChannelArgument(std::string_view word);

// The trimmed text of `line` after its first `n` blank-separated words (full-width blanks count).
std::string SelectMessage(std::string_view line, int n);

// Expands the escapes of a page header or footer: %H %M %S the clock, %h the handle, %p
// "Page"/"Send", %P "PAGE"/"SEND", a final % itself; any other %x stays as it is.
std::string ExpandHeader(std::string_view text, bool pageMode, const TLocalTime& now,
                         std::string_view ownHandle);

// The blanks that centre (or right-align) `text` on the host's chat line of `terminalColumn`
// columns under the given own handle, ID display and channel.
std::string AlignText(std::string_view text, bool center, int terminalColumn,
                      std::string_view ownHandle, bool idMode, int currentChannel);

// "HH:MM" of a duration in seconds.
std::string HoursMinutes(long long seconds);

}  // namespace corvel
