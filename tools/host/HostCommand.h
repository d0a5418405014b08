// One line typed at the host, read as a command: the keyword (abbreviations allowed, the first
// keyword of the table that begins with the typed word wins) and its parameters.
#pragma once

#include <string>
#include <string_view>

namespace corvel::host {

enum class THostCommand {
  None,  // not a known keyword
  Channel,
  Help,
  Page,
  NoPage,
  Exit,  // also TOP, TT, LOG
  Status,
  Mchk,
  Break,
  Users,
  Who,
  Job,  // also NOW
  Information,
  Go,
  Off,  // also BYE
  Profile,
  Handle,  // also NAME
  Scramble,
  Squelch,
  Mon,
  Unscramble,
  Unmon,
  Talk,
  Send,
  List,
  Hello,
  Mail,
  Id,
  Ust,
  Ust2,
  NoSend,
  Echo,
  Time,
  Do,
};

struct TCommandLine {
  THostCommand command = THostCommand::None;
  bool slash = false;  // written with "/" or "／"
  std::string word;    // the command word, half-width upper case
  std::string arg;     // first parameter, half-width upper case ("" when none)
  std::string argRaw;  // first parameter as typed
  std::string rest;    // the text after the first parameter and one blank, as typed
  std::string all;     // the text after the command word and its blanks, as typed
};

// Reads `line` (CP932). An empty or blank line gives command None with an empty word.
TCommandLine ParseCommandLine(std::string_view line);

// Full-width ASCII forms to half-width, letters to upper case, the full-width space to a
// space; other characters unchanged.
std::string NormalizeWord(std::string_view s);

// Trims half-width and full-width blanks at both ends.
std::string_view TrimBlanks(std::string_view s);

}  // namespace corvel::host
