// The whole chain on loopback: the simulated host as its own process, the engine stand-ins
// installed by their installer, the program run as "corvel --headless --utf8" with pipes on its
// standard input and output, and members of the host played over raw TCP. Every folder the
// programs use is inside one fresh folder. Waits are bounded; a failed wait says what it saw.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"

namespace corvel::e2e {

// Long enough for a loaded machine; only a failing test waits this long.
constexpr int kWaitMs = 30000;

// Lines arriving on a descriptor, split at LF (a CR before it dropped), with a cursor for waits.
class TLineReader {
 public:
  explicit TLineReader(int fd = -1) : fd_(fd) {}
  void SetFd(int fd) { fd_ = fd; }
  // Reads what is there (the descriptor is non-blocking), waiting at most `ms` for the first
  // bytes; false at the end of input.
  bool Pump(int ms);
  // The first line after the cursor that contains `text`; moves the cursor past it.
  bool WaitFor(std::string_view text, int ms);
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Joined() const;
  bool Ended() const { return ended_; }

 private:
  int fd_;
  std::string pending_;
  std::vector<std::string> lines_;
  size_t cursor_ = 0;
  bool ended_ = false;
};

// A member of the host on a TCP line of its own (texts in UTF-8 both ways).
class TRawMember {
 public:
  TRawMember(int port, std::string id, std::string handle);
  ~TRawMember();
  TRawMember(const TRawMember&) = delete;
  TRawMember& operator=(const TRawMember&) = delete;

  // Answers the ID and password prompts; true once logged on (the job number known).
  bool LogOn();
  // "do PATH" to a CB band and channel; true once arrived.
  bool EnterBand(const std::string& band, int channel);
  void Send(std::string_view utf8);
  bool WaitFor(std::string_view utf8, int ms = kWaitMs);
  void HangUp();
  int Job() const { return job_; }
  const std::string& ID() const { return id_; }
  std::string Transcript() const;

 private:
  int fd_ = -1;
  std::string id_, handle_;
  int job_ = 0;
  TLineReader in_;
};

// "corvel --headless --utf8" with its standard input and output on pipes.
class TCorvelRun {
 public:
  TCorvelRun(const std::string& errorFile, const std::vector<std::string>& args);
  ~TCorvelRun();
  TCorvelRun(const TCorvelRun&) = delete;
  TCorvelRun& operator=(const TCorvelRun&) = delete;

  void Type(std::string_view line);
  // A line printed after the last one waited for that contains `text`.
  bool WaitFor(std::string_view text, int ms = kWaitMs) { return out_.WaitFor(text, ms); }
  // ":quit", the end of input, and the exit; the exit status (-1 when it had to be killed).
  int Quit();
  // The end of input alone, then the exit.
  int CloseInput();
  // A signal, then the exit.
  int Signal(int sig);
  const std::vector<std::string>& Lines() const { return out_.Lines(); }
  // The texts of the lines tagged "[tag]", in order.
  std::vector<std::string> Tagged(std::string_view tag) const;
  std::string Transcript() const { return out_.Joined(); }

 private:
  int WaitForExit();
  pid_t pid_ = -1;
  int in_ = -1, outFd_ = -1;
  TLineReader out_;
};

// The folders, the host and the installed engines of one test.
class TE2eWorld {
 public:
  static constexpr const char* kOwnID = "ABC12345";
  static constexpr const char* kPassword = "secret";

  // Starts the host without scripted users (with the members file `members`, UTF-8, when
  // given), installs the engines for the own ID.
  explicit TE2eWorld(const std::string& members = "");
  ~TE2eWorld();
  TE2eWorld(const TE2eWorld&) = delete;
  TE2eWorld& operator=(const TE2eWorld&) = delete;

  bool Ready() const { return port_ > 0 && installed_; }
  int Port() const { return port_; }
  std::string Home(const std::string& name = "") const;
  std::string RegistryFile() const { return dir_.File("registry.reg"); }
  std::string File(const std::string& name) const { return dir_.File(name); }

  // A setting in the program's section of the registry, as a settings dialog writes it.
  void SetSetting(const std::string& section, const std::string& name, const std::string& value);
  std::string Setting(const std::string& section, const std::string& name) const;

  // The program, with more switches when given.
  TCorvelRun* Start(std::vector<std::string> args = {});
  TCorvelRun& Corvel() { return *corvel_; }
  // The first-run configuration, the engine and the navigation into channel 1 of band A with
  // the handle "taro"; true once the start-up commands of the channel have been answered.
  bool LogOnToBand(int engine, int channel = 1);
  // The program's job number, from the host's log-on notice it showed.
  int OwnJob() const;
  // Ends the engine stand-ins (they outlive the program as the real terminal programs do).
  void KillEngines();
  // Ends the host; the engines see their line close.
  void KillHost();

 private:
  corvel::test::TTempDir dir_;
  pid_t host_ = -1;
  int hostOut_ = -1;
  int port_ = 0;
  bool installed_ = false;
  std::vector<std::unique_ptr<TCorvelRun>> runs_;
  TCorvelRun* corvel_ = nullptr;
};

}  // namespace corvel::e2e
