// "corvel --headless": the lines of standard input are typed into the input box, except the
// console commands that begin with ":" (":wait", ":expect", ":navigate", ":firstrun", ":engine",
// ":fkey", ":state", ":users", ":picks", ":pages", ":help", ":quit"). Input is read on the loop,
// so the program runs while it waits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ConsoleUi.h"
#include "platform/EventLoop.h"

namespace corvel {

using TConsoleFields = std::vector<std::pair<std::string, std::string>>;

// The list views the console prints on request.
enum class TConsoleList { Users, Picks, Pages };
using TConsoleRows = std::vector<std::vector<std::string>>;

// What the console does to the program; the application assembly implements it.
class IConsoleProgram {
 public:
  virtual ~IConsoleProgram() = default;
  // Types the line into the input box and enters it; "" or the notice saying why it was not.
  virtual std::string TypeLine(const std::string& line) = 0;
  // The rows the list view shows, one field list a row.
  virtual TConsoleRows ListRows(TConsoleList list) = 0;
  // Each returns "" or a message saying why the request was refused.
  virtual std::string Navigate(const TConsoleFields& fields) = 0;
  virtual std::string FirstRun(const TConsoleFields& fields) = 0;
  virtual std::string ChooseEngine(int index, const std::string& target) = 0;
  virtual std::string PressKey(const std::string& name) = 0;
  virtual TConsoleFields InterpreterState() = 0;
  // The close request, its confirmation answered with OK.
  virtual void CloseRequest() = 0;
};

// Splits "KEY=VALUE KEY=\"VALUE WITH BLANKS\" ..." into its pairs; a word without "=" has an
// empty value. Returns false when a quote is not closed.
bool ParseConsoleFields(std::string_view text, TConsoleFields& fields);

class THeadlessConsole {
 public:
  static constexpr std::uint32_t kExpectLimitMs = 10000;  // unless ":expect" names one

  THeadlessConsole(TEventLoop& loop, TConsoleOutput& out, IConsoleProgram& program, bool utf8)
      : loop_(loop), out_(out), program_(program), utf8_(utf8) {}

  // Bytes read from standard input; `end` at its end (which stands for ":quit").
  void Feed(std::string_view bytes, bool end = false);
  // Watches `fd` on the loop and feeds what arrives; Finished() once ":quit" has run.
  void Attach(int fd);
  bool Finished() const { return finished_; }
  // Whether an ":expect" gave up ("[expect-timeout]").
  bool ExpectTimedOut() const { return expectTimedOut_; }
  // Asked to end (a termination signal): the lines not yet handled are dropped, a running
  // ":wait" or ":expect" ends, and ":quit" runs.
  void Stop();

  // One console line (CP932), as if it had been read.
  void HandleLine(const std::string& line);
  // Runs after each line has been handled (the console prints what changed meanwhile).
  std::function<void()> OnSettled;

 private:
  void Drain();
  void Command(const std::string& name, const std::string& rest);
  void Wait(std::uint32_t ms);
  void Expect(const std::string& rest);
  void Help();
  void PrintList(TConsoleList list, const char* tag);
  void Report(const std::string& error);
  void Finish();

  TEventLoop& loop_;
  TConsoleOutput& out_;
  IConsoleProgram& program_;
  bool utf8_;
  std::string pending_;  // bytes of a line not yet ended
  std::vector<std::string> lines_;
  size_t next_ = 0;
  bool ended_ = false;
  bool draining_ = false;
  bool finished_ = false;
  bool stopping_ = false;
  bool expectTimedOut_ = false;
  int fd_ = -1;
  TEventLoop::WatchId watch_ = 0;
};

}  // namespace corvel
