#include "platform/Process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/EventLoop.h"
#include "platform/Ipc.h"

namespace corvel {

TProcessHandle TProcessHandle::Open(pid_t pid) {
  TProcessHandle h;
  if (pid <= 0) return h;
  int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return h;
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  h.fd_ = fd;
  h.pid_ = pid;
  return h;
}

TProcessHandle::~TProcessHandle() {
  Reset();
}

TProcessHandle::TProcessHandle(TProcessHandle&& other) noexcept : fd_(other.fd_), pid_(other.pid_) {
  other.fd_ = -1;
  other.pid_ = 0;
}

TProcessHandle& TProcessHandle::operator=(TProcessHandle&& other) noexcept {
  if (this != &other) {
    Reset();
    fd_ = other.fd_;
    pid_ = other.pid_;
    other.fd_ = -1;
    other.pid_ = 0;
  }
  return *this;
}

void TProcessHandle::Reset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  pid_ = 0;
}

bool TProcessHandle::Ended() const {
  if (fd_ < 0) return true;
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

std::optional<pid_t> StartProcess(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return std::nullopt;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return std::nullopt;

  // Two forks: the program is adopted away from this process, so nothing here has to reap it.
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return std::nullopt;
  }
  if (child == 0) {
    setsid();
    pid_t grandchild = fork();
    if (grandchild < 0) _exit(1);
    if (grandchild > 0) {
      ssize_t ignored = write(report[1], &grandchild, sizeof grandchild);
      (void)ignored;
      _exit(0);
    }
    // The program gets no share of this one's standard streams: a console reading them or a
    // pipe waiting for their end is this program's alone, and outlives no started program.
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
    execv(argv[0], argv.data());
    int err = errno;
    ssize_t ignored = write(report[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  pid_t started = 0;
  bool havePid = read(report[0], &started, sizeof started) == sizeof started;
  int err = 0;
  bool execFailed = havePid && read(report[0], &err, sizeof err) == sizeof err;
  close(report[0]);
  if (!havePid || execFailed) return std::nullopt;
  return started;
}

bool WaitForInputIdle(TIpcHub& hub, TEventLoop& loop, pid_t pid, std::uint32_t timeoutMs) {
  TProcessHandle process = TProcessHandle::Open(pid);
  const std::uint32_t start = loop.TickCount();
  for (;;) {
    for (auto& w : hub.EnumWindows())
      if (w.pid == pid) return true;
    if (!process || process.Ended()) return false;
    if (loop.TickCount() - start >= timeoutMs) return false;
    loop.Wait(10);
  }
}

}  // namespace corvel
