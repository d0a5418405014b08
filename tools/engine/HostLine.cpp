#include "HostLine.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace corvel::standin {
namespace {

constexpr unsigned char kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250,
                        kSe = 240;
constexpr char kIdPrompt[] = " Enter User-ID  --->";
constexpr char kPasswordPrompt[] = " Enter Password --->";

}  // namespace

THostLine::THostLine(TEventLoop& loop, TEngineLog& log,
                     std::function<void(std::string_view)> onData, std::function<void()> onClosed)
    : loop_(loop), log_(log), onData_(std::move(onData)), onClosed_(std::move(onClosed)) {}

THostLine::~THostLine() {
  Close();
}

bool THostLine::AwaitConnected(int fd, std::chrono::steady_clock::time_point end) {
  for (;;) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 0) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
      errno = err;
      return err == 0;
    }
    if (std::chrono::steady_clock::now() >= end) {
      errno = ETIMEDOUT;
      return false;
    }
    // The engine's windows are served meanwhile: a host that does not answer keeps no
    // message of the program waiting.
    loop_.Wait(5);
  }
}

bool THostLine::Open(const TTarget& target) {
  if (opening_) {
    log_.Write("cannot open the line: another one is being opened");
    return false;
  }
  Close();
  struct TOpening {
    bool& flag;
    explicit TOpening(bool& f) : flag(f) { flag = true; }
    ~TOpening() { flag = false; }
  } opening(opening_);
  const std::string where = target.host + ":" + std::to_string(target.port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(target.port);
  if (int rc = getaddrinfo(target.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    log_.Write("cannot open the line to " + where + ": " + gai_strerror(rc));
    return false;
  }
  // Every address of the name in turn, all within the time one connection may take.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
  int fd = -1, error = ETIMEDOUT;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    int s = socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
      error = errno;
      continue;
    }
    int rc = connect(s, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) rc = AwaitConnected(s, end) ? 0 : -1;
    if (rc == 0) {
      fd = s;
    } else {
      error = errno;
      close(s);
    }
  }
  freeaddrinfo(found);
  if (fd < 0) {
    log_.Write("cannot open the line to " + where + ": " + std::strerror(error));
    return false;
  }
  fd_ = fd;
  target_ = target;
  telnetState_ = 0;
  subnegotiation_ = 0;
  afterCr_ = false;
  paused_ = false;
  promptLine_.clear();
  answeredId_ = answeredPassword_ = false;
  watch_ = loop_.WatchReadable(fd_, [this] { Readable(); });
  log_.Write("line open to " + where);
  return true;
}

void THostLine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (fd_ < 0) return;
  if (paused) {
    loop_.Unwatch(watch_);
    watch_ = 0;
    log_.Write("the program is slow to take lines: the host waits");
  } else {
    watch_ = loop_.WatchReadable(fd_, [this] { Readable(); });
  }
}

void THostLine::Close() {
  if (fd_ < 0) return;
  if (watch_) loop_.Unwatch(watch_);
  watch_ = 0;
  close(fd_);
  fd_ = -1;
}

bool THostLine::WriteRaw(std::string_view bytes) {
  size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
    if (n > 0) {
      off += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, 5000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool THostLine::Send(std::string_view bytes) {
  return fd_ >= 0 && WriteRaw(bytes);
}

void THostLine::Readable() {
  char chunk[65536];
  ssize_t n = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0) {
    Close();
    log_.Write("line closed by the host");
    if (onClosed_) onClosed_();
    return;
  }
  std::string data = Filter(std::string_view(chunk, static_cast<size_t>(n)));
  if (data.empty()) return;
  if (onData_) onData_(data);
  if (fd_ >= 0) WatchPrompts(data);
}

std::string THostLine::Filter(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::string answer;
  for (char ch : in) {
    auto c = static_cast<unsigned char>(ch);
    switch (telnetState_) {
      case 0:
        if (c == kIac)
          telnetState_ = 1;
        else if (!(c == 0 && afterCr_))  // CR NUL: a bare carriage return
          out += ch;
        afterCr_ = c == '\r';
        break;
      case 1:
        if (c == kIac) {
          out += ch;
          telnetState_ = 0;
        } else if (c == kDo || c == kDont || c == kWill || c == kWont) {
          telnetVerb_ = c;
          telnetState_ = 2;
        } else {
          telnetState_ = c == kSb ? 3 : 0;
          subnegotiation_ = 0;
        }
        break;
      case 2:
        if (telnetVerb_ == kDo) answer += {static_cast<char>(kIac), static_cast<char>(kWont), ch};
        if (telnetVerb_ == kWill) answer += {static_cast<char>(kIac), static_cast<char>(kDont), ch};
        telnetState_ = 0;
        break;
      case 3:
        if (c == kIac) {
          telnetState_ = 4;
        } else if (++subnegotiation_ > kMaxSubnegotiation) {
          // No end in sight: a stray start, not a sub-negotiation. The rest is data.
          telnetState_ = 0;
          out += ch;
          afterCr_ = c == '\r';
        }
        break;
      case 4:
        telnetState_ = c == kSe ? 0 : 3;
        break;
    }
  }
  if (!answer.empty()) WriteRaw(answer);
  return out;
}

void THostLine::WatchPrompts(std::string_view data) {
  if (target_.id.empty() || target_.password.empty() || (answeredId_ && answeredPassword_)) return;
  for (char c : data) {
    if (c == '\r' || c == '\n') {
      promptLine_.clear();
      continue;
    }
    promptLine_ += c;
    if (promptLine_.size() > 256) promptLine_.erase(0, promptLine_.size() - 64);
    if (!answeredId_ && promptLine_ == kIdPrompt) {
      answeredId_ = true;
      log_.Write("answering the ID prompt");
      WriteRaw(target_.id + "\r");
    } else if (!answeredPassword_ && promptLine_ == kPasswordPrompt) {
      answeredPassword_ = true;
      log_.Write("answering the password prompt");
      WriteRaw(target_.password + "\r");
    }
  }
}

}  // namespace corvel::standin
