// The command-line analyser: which host chat command a typed line is, and its parameters.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace corvel {

// Removes leading and trailing half-width and full-width blanks.
std::string TrimBlanks(std::string_view s);

class TAnalysis2 {
 public:
  static constexpr int kNoCommand = 99;
  static constexpr int kKeywordCount = 52;

  TAnalysis2();

  // The command code of `line` (99 when it is no host command); `currentChannel` 0 means the
  // user is at the host's command prompt, where every line is a command.
  int Analize(std::string_view line, int currentChannel);

  const std::string& Param1() const { return param1_; }
  const std::string& Param2() const { return param2_; }

 private:
  std::array<std::string_view, kKeywordCount> keywords_;
  std::string param1_;
  std::string param2_;
};

}  // namespace corvel
