// The command line and its switches ("-trace", "-trace=LETTERS", "-time", "-nocheck",
// "-nosplash", "-clear").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class TCommandLine {
 public:
  TCommandLine() = default;
  // The arguments after the program name.
  explicit TCommandLine(std::vector<std::string> args) : args_(std::move(args)) {}
  TCommandLine(int argc, char** argv);

  // True when some argument, lower-cased, equals `name` exactly.
  bool SwitchPresent(std::string_view name) const;
  // For the first argument that begins with `name` (any case) followed by "=", the rest after
  // the "=" as typed; otherwise empty.
  std::string SwitchValue(std::string_view name) const;

  const std::vector<std::string>& Args() const { return args_; }

 private:
  std::vector<std::string> args_;
};

}  // namespace corvel
