// The console's questions for a person at a terminal: what the first-run configuration and the
// navigation window ask, one question a line, each with its default in brackets (an empty
// answer takes it). Each answer is checked as it is given: a bad one is told what is expected
// and the question is asked again. ":quit" at any question ends the questions (the console
// then quits). The answers come back in the form ":firstrun" and ":navigate" take.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Config2.h"
#include "app/ConsoleUi.h"
#include "app/HeadlessConsole.h"

namespace corvel {

class TConsoleQuestions {
 public:
  // The next line typed (CP932), nothing at the end of input.
  using TReadLine = std::function<std::optional<std::string>()>;
  // "" when the answer will do, else what is expected.
  using TCheck = std::function<std::string(std::string& answer)>;

  TConsoleQuestions(TConsoleOutput& out, TReadLine read) : out_(out), read_(std::move(read)) {}

  // ID, course, place and handle; a ":firstrun" line typed instead answers them all.
  std::optional<TConsoleFields> FirstRun(const std::vector<std::string>& courses);
  // Destination, ID, whether to log on first, handle and channel, from the window's values;
  // a ":navigate" line typed instead answers them all.
  std::optional<TConsoleFields> Navigation(const TConfig2Form& nav);
  // Whether ":quit" was the answer to a question.
  bool QuitAsked() const { return quit_; }

 private:
  // One question, asked until `check` takes the answer (which it may put in its stored form);
  // the default for an empty answer. A line beginning with `command` (":firstrun ...") comes
  // back as typed; no other console command is taken.
  std::optional<std::string> Ask(const std::string& question, const std::string& def,
                                 const TCheck& check, const char* command = nullptr);
  // A whole console command typed in place of the answers.
  std::optional<TConsoleFields> Command(const std::string& answer, const char* name);

  TConsoleOutput& out_;
  TReadLine read_;
  bool quit_ = false;
};

}  // namespace corvel
