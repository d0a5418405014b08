// What every probe sub-command shares: its options, reading input lines, and writing fields.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvel::probe {

struct TProbeArgs {
  std::string command;
  std::vector<std::string> positional;  // arguments that are not options, in order
  bool utf8 = false;
  int channel = 0;
  std::vector<std::string> errors;  // options that could not be read

  // "--name VALUE": the value of an option the sub-command knows (removed from positional).
  std::optional<std::string> Option(std::string_view name) const;
  std::vector<std::pair<std::string, std::string>> options;
};

// Parses the arguments after the sub-command: --utf8, --channel N, and any --name VALUE.
// Options with values that the probe does not know are kept in `options` for the command.
TProbeArgs ParseArgs(int argc, char** argv);

// For the sub-commands that read lines (--channel and --utf8 only): false, with a message on
// standard error, when another option or an argument was given.
bool LineOptionsOnly(const TProbeArgs& args);

// Reads one input line (without its LF, and without one trailing CR); nothing at the end.
// With --utf8 the line is converted to CP932 ("?" for what CP932 cannot hold).
std::optional<std::string> ReadLine(const TProbeArgs& args, std::FILE* in = stdin);

// A text field for output: with --utf8 converted back to UTF-8; TAB, CR, LF, NUL and bytes that
// cannot be converted written as \xHH.
std::string Field(const TProbeArgs& args, std::string_view text);

// Writes the fields joined by TAB, then LF.
void WriteRow(const std::vector<std::string>& fields, std::FILE* out = stdout);

}  // namespace corvel::probe
