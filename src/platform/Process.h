// Processes of other programs: start one with arguments, hold a handle that tells when it ends
// (also for a process this one did not start), and wait until it has made its first window
// endpoint ("wait for input idle").
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class TEventLoop;
class TIpcHub;

// A process to wait for: readable (poll) once the process has ended.
class TProcessHandle {
 public:
  TProcessHandle() = default;
  // Opens the running process `pid`; an empty handle when it does not exist.
  static TProcessHandle Open(pid_t pid);
  ~TProcessHandle();
  TProcessHandle(TProcessHandle&& other) noexcept;
  TProcessHandle& operator=(TProcessHandle&& other) noexcept;
  TProcessHandle(const TProcessHandle&) = delete;
  TProcessHandle& operator=(const TProcessHandle&) = delete;

  explicit operator bool() const { return fd_ >= 0; }
  pid_t Pid() const { return pid_; }
  int Fd() const { return fd_; }
  bool Ended() const;
  void Reset();

 private:
  int fd_ = -1;
  pid_t pid_ = 0;
};

// Splits a command line at blanks; a double-quoted part may hold blanks.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts `args[0]` (a path) with `args` as its argument vector, detached from this process (it
// is not this process's child, as a program started from the desktop). The process id, or
// nothing when the program could not be started.
std::optional<pid_t> StartProcess(const std::vector<std::string>& args);

// Waits (through the loop) until process `pid` has made a window endpoint, at most
// `timeoutMs`; false when it ended or the time ran out first.
bool WaitForInputIdle(TIpcHub& hub, TEventLoop& loop, pid_t pid, std::uint32_t timeoutMs);

}  // namespace corvel
