#include "core/Analysis2.h"

#include "core/Analysis.h"
#include "log/Trace.h"
#include "platform/Codec.h"

namespace corvel {

namespace {

constexpr std::string_view kFullSlash = "\x81\x5e";  // "／"

// The keyword table, numbered from 1.
constexpr std::array<std::string_view, TAnalysis2::kKeywordCount> kKeywords = {
    "CHANNEL",    "HELP",   "PAGE",     "NOPAGE",  "TOP",         "STATUS", "MCHK",       "BREAK",
    "USERS",      "WHO",    "EXIT",     "JOB",     "INFORMATION", "GO",     "OFF",        "BYE",
    "PROFILE",    "HANDLE", "SCRAMBLE", "SQUELCH", "TUNE",        "MON",    "UNSCRAMBLE", "UNMON",
    "TALK",       "SEND",   "LIST",     "HELLO",   "TT",          "MAIL",   "ID",         "CHANGE",
    "NAME",       "NOW",    "START",    "ICONIZE", "CONNECT",     "BE",     "CENTER",     "RIGHT",
    "SELFSTATUS", "UPLOAD", "VIEW",     "CLEAR",   "CB",          "RT",     "CR",         "IAM",
    "UST",        "UST2",   "NOSEND",   "LOG"};

// The code a keyword number reports: synonyms report the keyword they stand for.
int CodeOf(int number) {
  switch (number) {
    case 21:  // TUNE
    case 32:  // CHANGE
      return 1;
    case 26:
      return 3;  // SEND
    case 51:
      return 4;  // NOSEND
    case 5:      // TOP
    case 28:     // HELLO
    case 29:     // TT
    case 30:     // MAIL
    case 52:     // LOG
      return 11;
    case 16:
      return 15;  // BYE
    case 33:
      return 18;  // NAME
    case 34:
      return 12;  // NOW
    default:
      return number;
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string TrimBlanks(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    if (s[begin] == ' ') {
      ++begin;
    } else if (s.substr(begin, 2) == "\x81\x40") {
      begin += 2;
    } else {
      break;
    }
  }
  // Find where each character starts, so that a trailing 0x40 is taken as half of a full-width
  // blank only when it is the second byte of a double-byte character.
  size_t end = begin;
  size_t lastKept = begin;
  for (size_t i = begin; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t width = (IsLeadByte(c) && i + 1 < s.size()) ? 2 : 1;
    bool blank = (width == 1 && c == ' ') || (width == 2 && s.substr(i, 2) == "\x81\x40");
    i += width;
    if (!blank) lastKept = i;
    end = lastKept;
  }
  return std::string(s.substr(begin, end - begin));
}

TAnalysis2::TAnalysis2() : keywords_(kKeywords) {}

int TAnalysis2::Analize(std::string_view input, int currentChannel) {
  TTraceScope scope('C', "TAnalysis2", "Analize");
  param1_.clear();
  param2_.clear();
  std::string line = TrimBlanks(input);
  if (line.empty()) return kNoCommand;
  bool slashed = StartsWith(line, "/") || StartsWith(line, kFullSlash);
  if (currentChannel == 0 && !slashed) {
    line = std::string("/").append(line);
    slashed = true;
  }
  if (!slashed) return kNoCommand;  // in a channel, a line without a slash is talk

  line = ToHalfWidthUpper(line) + " ";
  size_t blank = line.find(' ');
  if (blank <= 1) return kNoCommand;  // nothing after the slash
  std::string_view word = std::string_view(line).substr(1, blank - 1);

  std::string rest = TrimBlanks(std::string_view(line).substr(blank)) + " ";
  size_t split = rest.find(' ');
  if (split != 0) {
    param1_ = rest.substr(0, split);
    std::string remainder = TrimBlanks(std::string_view(rest).substr(split)) + " ";
    if (remainder != " ") param2_ = remainder;
  }

  for (int i = 0; i < kKeywordCount; ++i)
    if (StartsWith(keywords_[i], word)) return CodeOf(i + 1);
  return kNoCommand;
}

}  // namespace corvel
