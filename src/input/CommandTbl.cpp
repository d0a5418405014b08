#include "input/CommandTbl.h"

#include <array>
#include <cstdio>

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "platform/Codec.h"

namespace corvel {

namespace {
const std::array<std::array<std::string, 3>, 6> kModeCommands = {{
    {"/handle ", "/handle ", "/name "},
    {"/job", "/job", "/now"},
    {"/channel ", "/channel ", "/change "},
    {"/nopage", "/nosend", "/nosend"},
    {"\xc1\xac\xdd\xc8\xd9", "\xc1\xac\xdd\xc8\xd9", "\x95\x94\x89\xae"},  // "ﾁｬﾝﾈﾙ", "部屋"
    {"\x83\x60\x83\x83\x83\x93\x83\x6c\x83\x8b", "\x83\x60\x83\x83\x83\x93\x83\x6c\x83\x8b",
     "\x95\x94\x89\xae\x81\x40\x81\x40\x81\x40"},  // "チャンネル", "部屋　　　"
}};

std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}
}  // namespace

const std::string& ModeCommandTable(TModeCommand row, int mode) {
  if (mode < 0 || mode > 2) mode = 0;
  return kModeCommands[row][mode];
}

int ChannelArgument(std::string_view word) {
  std::string w = TrimBlanks(ToHalfWidthUpper(word));
  if (w.starts_with("TALK")) return kChannelTalk;
  if (w == "C") return kChannelC;
  if (w.starts_with("ALL")) return kChannelAll;
  if (w.starts_with("ID")) return kChannelID;
  if (w.size() > 1 && w.back() == 'S') w.pop_back();
  long long n = 0;
  if (!ParseDecimal(w, n) || n < 1 || n > 999) return 0;
  return static_cast<int>(n);
}

std::string SelectMessage(std::string_view line, int n) {
  const std::string trimmed = TrimBlanks(line);
  std::string out;
  int count = 0;
  bool afterWord = false;
  for (size_t i = 0; i < trimmed.size();) {
    const size_t width = IsLeadByte(trimmed[i]) && i + 1 < trimmed.size() ? 2 : 1;
    const std::string_view ch = std::string_view(trimmed).substr(i, width);
    i += width;
    if (count >= n) {
      out.append(ch);
      continue;
    }
    const bool blank = ch == " " || ch == "\x81\x40";
    if (blank && afterWord) ++count;
    afterWord = !blank;
  }
  return TrimBlanks(out);
}

std::string ExpandHeader(std::string_view text, bool pageMode, const TLocalTime& now,
                         std::string_view ownHandle) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsLeadByte(c) && i + 1 < text.size()) {
      out.append(text.substr(i, 2));
      ++i;
      continue;
    }
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 == text.size()) {
      out += '%';
      break;
    }
    const char e = text[++i];
    switch (e) {
      case 'H':
        out += Two(now.hour);
        break;
      case 'M':
        out += Two(now.minute);
        break;
      case 'S':
        out += Two(now.second);
        break;
      case 'h':
        out.append(ownHandle);
        break;
      case 'p':
        out += pageMode ? "Page" : "Send";
        break;
      case 'P':
        out += pageMode ? "PAGE" : "SEND";
        break;
      default:
        out += '%';
        if (IsLeadByte(e) && i + 1 < text.size()) {
          out.append(text.substr(i, 2));
          ++i;
        } else {
          out += e;
        }
        break;
    }
  }
  return out;
}

std::string AlignText(std::string_view text, bool center, int terminalColumn,
                      std::string_view ownHandle, bool idMode, int currentChannel) {
  const long long available = terminalColumn - 4 - static_cast<long long>(ownHandle.size());
  long long pad = available - static_cast<long long>(text.size());
  if (idMode) pad -= 9;
  if (currentChannel > 9) pad -= 1;
  if (currentChannel == kChannelTalk) pad -= 2;
  if (center) pad = pad <= 1 ? 0 : pad / 2;
  if (pad <= 0) return {};
  return std::string(static_cast<size_t>(pad), ' ');
}

std::string HoursMinutes(long long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 3600, seconds / 60 % 60);
  return buf;
}

}  // namespace corvel
