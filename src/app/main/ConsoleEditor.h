// Line editing for the console at a terminal, on GNU readline's callback interface: the keys
// edit the line where it is typed (Left/Right, Home/End, Backspace, Delete ...) and only the
// finished line comes out. Up and Down are handed to the owner, which answers from its own
// history. Lines printed while a line is being typed are put above it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace corvel {

class TConsoleEditor {
 public:
  // A finished line as typed; nothing at the end of input (Ctrl-D on an empty line).
  using TOnLine = std::function<void(std::optional<std::string>)>;
  // Up (or Down), Shift held or not, with the line as it stands: the line to show instead, or
  // nothing to leave it.
  using TBrowse =
      std::function<std::optional<std::string>(const std::string& line, bool up, bool shift)>;

  // Takes the terminal on standard input; only one editor at a time.
  TConsoleEditor();
  // Gives the terminal back as it was.
  ~TConsoleEditor();
  TConsoleEditor(const TConsoleEditor&) = delete;
  TConsoleEditor& operator=(const TConsoleEditor&) = delete;

  void SetOnLine(TOnLine onLine) { onLine_ = std::move(onLine); }
  void SetBrowse(TBrowse browse) { browse_ = std::move(browse); }

  // Input is ready on standard input: reads what is there.
  void ReadReady();
  // Waits for the next line (the questions before the console runs); nothing at the end of
  // input, or as soon as `stopFd` (when not -1) is readable.
  std::optional<std::string> ReadLine(int stopFd = -1);

  // Around a line printed meanwhile: the line being typed is taken off the screen, then shown
  // again below what was printed.
  void HideLine();
  void ShowLine();
  // The end of input was typed.
  bool Ended() const { return ended_; }

 private:
  static void LineDone(char* line);
  static int BrowseKey(bool up, bool shift);
  void End();

  TOnLine onLine_;
  TBrowse browse_;
  // Lines finished by readline, handed on once it has returned: what the owner does with a
  // line (the console may run the loop meanwhile) must not run inside readline.
  std::deque<std::optional<std::string>> finished_;
  bool delivering_ = false;
  bool hidden_ = false;
  bool ended_ = false;
};

// Whether the console's input is a terminal and its text is UTF-8, the case the editor serves:
// it needs the terminal's character set as the program's (LC_CTYPE) to handle multibyte input.
bool UseConsoleEditor(bool utf8);

}  // namespace corvel
