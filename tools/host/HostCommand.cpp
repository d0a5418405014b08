#include "HostCommand.h"

#include <array>
#include <utility>

#include "platform/Codec.h"

namespace corvel::host {
namespace {

// The host's keywords in the order the abbreviations are resolved.
constexpr std::array<std::pair<std::string_view, THostCommand>, 41> kKeywords{{
    {"CHANNEL", THostCommand::Channel},
    {"HELP", THostCommand::Help},
    {"PAGE", THostCommand::Page},
    {"NOPAGE", THostCommand::NoPage},
    {"TOP", THostCommand::Exit},
    {"STATUS", THostCommand::Status},
    {"MCHK", THostCommand::Mchk},
    {"BREAK", THostCommand::Break},
    {"USERS", THostCommand::Users},
    {"WHO", THostCommand::Who},
    {"EXIT", THostCommand::Exit},
    {"JOB", THostCommand::Job},
    {"INFORMATION", THostCommand::Information},
    {"GO", THostCommand::Go},
    {"OFF", THostCommand::Off},
    {"BYE", THostCommand::Off},
    {"PROFILE", THostCommand::Profile},
    {"HANDLE", THostCommand::Handle},
    {"SCRAMBLE", THostCommand::Scramble},
    {"SQUELCH", THostCommand::Squelch},
    {"TUNE", THostCommand::Channel},
    {"MON", THostCommand::Mon},
    {"UNSCRAMBLE", THostCommand::Unscramble},
    {"UNMON", THostCommand::Unmon},
    {"TALK", THostCommand::Talk},
    {"SEND", THostCommand::Send},
    {"LIST", THostCommand::List},
    {"HELLO", THostCommand::Hello},
    {"TT", THostCommand::Exit},
    {"MAIL", THostCommand::Mail},
    {"ID", THostCommand::Id},
    {"CHANGE", THostCommand::Channel},
    {"NAME", THostCommand::Handle},
    {"NOW", THostCommand::Job},
    {"UST", THostCommand::Ust},
    {"UST2", THostCommand::Ust2},
    {"NOSEND", THostCommand::NoSend},
    {"LOG", THostCommand::Exit},
    {"ECHO", THostCommand::Echo},
    {"TIME", THostCommand::Time},
    {"DO", THostCommand::Do},
}};

bool IsFullWidthSpace(std::string_view s, size_t i) {
  return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 &&
         static_cast<unsigned char>(s[i + 1]) == 0x40;
}

// Length of the character at `i` (a lead byte and its trail byte are one character).
size_t CharLength(std::string_view s, size_t i) {
  return IsLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1;
}

// Position of the first blank (half- or full-width) at or after `i`, and its length.
size_t FindBlank(std::string_view s, size_t i, size_t& blankLength) {
  while (i < s.size()) {
    if (s[i] == ' ') {
      blankLength = 1;
      return i;
    }
    if (IsFullWidthSpace(s, i)) {
      blankLength = 2;
      return i;
    }
    i += CharLength(s, i);
  }
  blankLength = 0;
  return s.size();
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
  size_t b = 0;
  while (b < s.size()) {
    if (s[b] == ' ' || s[b] == '\t') {
      ++b;
    } else if (IsFullWidthSpace(s, b)) {
      b += 2;
    } else {
      break;
    }
  }
  s.remove_prefix(b);
  // A trailing 0x40 belongs to a full-width space only when it is the second byte of a pair.
  for (;;) {
    if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
      s.remove_suffix(1);
      continue;
    }
    if (s.size() >= 2 && s.back() == '\x40' &&
        static_cast<unsigned char>(s[s.size() - 2]) == 0x81) {
      size_t i = 0;
      size_t last = 0;
      while (i < s.size()) {
        last = i;
        i += CharLength(s, i);
      }
      if (last == s.size() - 2) {
        s.remove_suffix(2);
        continue;
      }
    }
    return s;
  }
}

std::string NormalizeWord(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsLeadByte(c) && i + 1 < s.size()) {
      unsigned char t = static_cast<unsigned char>(s[i + 1]);
      if (c == 0x82 && t >= 0x4F && t <= 0x58) {
        out += static_cast<char>('0' + (t - 0x4F));
      } else if (c == 0x82 && t >= 0x60 && t <= 0x79) {
        out += static_cast<char>('A' + (t - 0x60));
      } else if (c == 0x82 && t >= 0x81 && t <= 0x9A) {
        out += static_cast<char>('A' + (t - 0x81));
      } else if (c == 0x81 && t == 0x40) {
        out += ' ';
      } else if (c == 0x81 && t == 0x5E) {
        out += '/';
      } else {
        out.append(s.substr(i, 2));
      }
      i += 2;
      continue;
    }
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    ++i;
  }
  return out;
}

TCommandLine ParseCommandLine(std::string_view line) {
  TCommandLine result;
  // Blanks after the text are kept: a message is passed on exactly as it was typed.
  std::string_view s = line;
  std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty()) return result;
  s.remove_prefix(static_cast<size_t>(trimmed.data() - line.data()));
  if (s[0] == '/') {
    result.slash = true;
    s.remove_prefix(1);
  } else if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0x81 &&
             static_cast<unsigned char>(s[1]) == 0x5E) {
    result.slash = true;
    s.remove_prefix(2);
  }
  size_t blankLength = 0;
  size_t end = FindBlank(s, 0, blankLength);
  result.word = NormalizeWord(s.substr(0, end));
  std::string_view after = end < s.size() ? s.substr(end) : std::string_view();
  std::string_view lead = TrimBlanks(after);
  if (!lead.empty())
    after.remove_prefix(static_cast<size_t>(lead.data() - after.data()));
  else
    after = {};
  result.all = std::string(TrimBlanks(after));
  size_t argEnd = FindBlank(after, 0, blankLength);
  result.argRaw = std::string(after.substr(0, argEnd));
  result.arg = NormalizeWord(result.argRaw);
  if (argEnd < after.size()) result.rest = std::string(after.substr(argEnd + blankLength));
  if (TrimBlanks(result.rest).empty()) result.rest.clear();

  if (result.word.empty()) return result;
  for (const auto& [keyword, command] : kKeywords) {
    if (keyword.substr(0, result.word.size()) == result.word) {
      result.command = command;
      break;
    }
  }
  return result;
}

}  // namespace corvel::host
