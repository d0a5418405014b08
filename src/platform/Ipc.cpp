#include "platform/Ipc.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace corvel {

namespace ipcframe {

std::string Encode(Kind kind, std::uint32_t msg, std::int64_t wparam, std::int64_t lparam,
                   std::string_view payload) {
  THeader h{kMagic, kind, msg, static_cast<std::uint32_t>(payload.size()), wparam, lparam};
  std::string out(kHeaderSize, '\0');
  std::memcpy(out.data(), &h.magic, 4);
  std::memcpy(out.data() + 4, &h.kind, 4);
  std::memcpy(out.data() + 8, &h.msg, 4);
  std::memcpy(out.data() + 12, &h.length, 4);
  std::memcpy(out.data() + 16, &h.wparam, 8);
  std::memcpy(out.data() + 24, &h.lparam, 8);
  out.append(payload);
  return out;
}

TParse Peek(std::string_view buffer, THeader& h, std::uint32_t maxPayload) {
  if (buffer.size() < 4) return TParse::NeedMore;
  std::memcpy(&h.magic, buffer.data(), 4);
  if (h.magic != kMagic) return TParse::Garbage;
  if (buffer.size() < kHeaderSize) return TParse::NeedMore;
  std::memcpy(&h.kind, buffer.data() + 4, 4);
  std::memcpy(&h.msg, buffer.data() + 8, 4);
  std::memcpy(&h.length, buffer.data() + 12, 4);
  std::memcpy(&h.wparam, buffer.data() + 16, 8);
  std::memcpy(&h.lparam, buffer.data() + 24, 8);
  if (h.kind != kSend && h.kind != kPost && h.kind != kReply) return TParse::Garbage;
  if (h.length > maxPayload) return TParse::TooLong;
  if (buffer.size() < kHeaderSize + h.length) return TParse::NeedMore;
  return TParse::Complete;
}

}  // namespace ipcframe

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

pid_t PidOf(THwnd h) {
  return static_cast<pid_t>(h >> 20);
}

std::string Hex(THwnd h) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

bool ParseHex(std::string_view s, THwnd& h) {
  if (s.size() != 16) return false;
  h = 0;
  for (char c : s) {
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    h = h * 16 + static_cast<THwnd>(d);
  }
  return h != 0;
}

// A process that has ended but not been reaped still answers kill(); its state says it.
bool ProcessAlive(pid_t pid) {
  if (pid <= 0) return false;
  if (kill(pid, 0) != 0 && errno != EPERM) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return true;
  char state = text[close + 2];
  return state != 'Z' && state != 'X';
}

bool PeerIsSameUser(int fd, pid_t* pid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  if (pid) *pid = cred.pid;
  return cred.uid == getuid();
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      ++i;
      out += s[i] == 'n' ? '\n' : s[i];
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

struct TIpcHub::TEndpoint {
  THwnd handle = 0;
  std::string className, title;
  THwnd parent = 0;
  std::int64_t created = 0;
  int listenFd = -1;
  TEventLoop::WatchId watch = 0;
  TIpcWindow::THandler handler;
};

struct TIpcHub::TInConn {
  int fd = -1;
  THwnd endpoint = 0;
  pid_t pid = 0;
  TEventLoop::WatchId watch = 0;
  std::string buffer;
  bool busy = false;
  bool closed = false;
  std::uint64_t serial = 0;        // order of acceptance
  std::string out;                 // the part of an answer the peer has not taken yet
  std::uint32_t outSince = 0;      // tick count when it began to wait
  TEventLoop::TimerId flush = 0;   // retries the answer while it waits
};

struct TIpcHub::TOutConn {
  int fd = -1;
  std::string buffer;
  bool busy = false;
};

TIpcWindow::~TIpcWindow() {
  hub_.DestroyWindow(handle_);
}

void TIpcWindow::SetTitle(std::string title) {
  hub_.SetWindowTitle(handle_, std::move(title));
}

TIpcHub::TIpcHub(TEventLoop& loop, std::string folder,
                 std::function<void(std::string_view)> onFault)
    : loop_(loop),
      folder_(std::move(folder)),
      onFault_(std::move(onFault)),
      alive_(std::make_shared<bool>(true)) {}

TIpcHub::~TIpcHub() {
  *alive_ = false;
  while (!endpoints_.empty()) DestroyWindow(endpoints_.begin()->first);
  for (auto& [h, conns] : outConns_)
    for (auto& c : conns) close(c->fd);
}

void TIpcHub::Fault(std::string_view text) const {
  if (onFault_) onFault_(text);
}

std::string TIpcHub::SocketPath(THwnd h) const {
  return folder_ + "/" + Hex(h) + ".sock";
}
std::string TIpcHub::InfoPath(THwnd h) const {
  return folder_ + "/" + Hex(h) + ".info";
}

bool TIpcHub::WriteInfo(const TEndpoint& ep) {
  std::string tmp = InfoPath(ep.handle) + ".tmp";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::string text = Escape(ep.className) + "\n" + Escape(ep.title) + "\n" + Hex(ep.parent) + "\n" +
                     std::to_string(ep.created) + "\n";
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok && rename(tmp.c_str(), InfoPath(ep.handle).c_str()) == 0;
}

std::unique_ptr<TIpcWindow> TIpcHub::CreateWindow(std::string className, std::string title,
                                                  TIpcWindow::THandler handler, THwnd parent) {
  if (folder_.empty()) return nullptr;
  auto ep = std::make_unique<TEndpoint>();
  ep->handle = (static_cast<THwnd>(getpid()) << 20) | (nextSerial_++ & 0xFFFFF);
  ep->className = std::move(className);
  ep->title = std::move(title);
  ep->parent = parent;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  ep->created = static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
  ep->handler = std::move(handler);

  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = SocketPath(ep->handle);
  if (path.size() >= sizeof addr.sun_path) {
    Fault("runtime folder path too long for an endpoint");
    return nullptr;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      chmod(path.c_str(), 0600) != 0 || listen(fd, 64) != 0) {
    close(fd);
    unlink(path.c_str());
    return nullptr;
  }
  ep->listenFd = fd;
  if (!WriteInfo(*ep)) {
    close(fd);
    unlink(path.c_str());
    return nullptr;
  }
  THwnd h = ep->handle;
  ep->watch = loop_.WatchReadable(fd, [this, h] { Accept(h); });
  endpoints_[h] = std::move(ep);
  return std::unique_ptr<TIpcWindow>(new TIpcWindow(*this, h));
}

void TIpcHub::DestroyWindow(THwnd handle) {
  auto it = endpoints_.find(handle);
  if (it == endpoints_.end()) return;
  loop_.Unwatch(it->second->watch);
  close(it->second->listenFd);
  unlink(InfoPath(handle).c_str());
  unlink(SocketPath(handle).c_str());
  endpoints_.erase(it);
  std::vector<std::shared_ptr<TInConn>> conns;
  for (auto& [fd, c] : inConns_)
    if (c->endpoint == handle) conns.push_back(c);
  for (auto& c : conns) CloseConn(c, {});
}

void TIpcHub::SetWindowTitle(THwnd handle, std::string title) {
  auto it = endpoints_.find(handle);
  if (it == endpoints_.end()) return;
  it->second->title = std::move(title);
  WriteInfo(*it->second);
}

std::optional<TWindowInfo> TIpcHub::WindowInfo(THwnd window) const {
  if (window == 0) return std::nullopt;
  if (auto it = endpoints_.find(window); it != endpoints_.end()) {
    const TEndpoint& ep = *it->second;
    return TWindowInfo{ep.handle, ep.className, ep.title, getpid(), ep.parent};
  }
  if (PidOf(window) == getpid()) return std::nullopt;  // one of ours that is gone
  std::ifstream in(InfoPath(window), std::ios::binary);
  if (!in) return std::nullopt;
  if (!ProcessAlive(PidOf(window))) {
    // The endpoint of an ended process: take its files away.
    unlink(InfoPath(window).c_str());
    unlink(SocketPath(window).c_str());
    return std::nullopt;
  }
  std::string cls, title, parent;
  if (!std::getline(in, cls) || !std::getline(in, title) || !std::getline(in, parent))
    return std::nullopt;
  TWindowInfo info{window, Unescape(cls), Unescape(title), PidOf(window), 0};
  ParseHex(parent, info.parent);
  return info;
}

std::vector<TWindowInfo> TIpcHub::EnumWindows() const {
  std::vector<std::pair<std::int64_t, TWindowInfo>> found;
  DIR* dir = opendir(folder_.c_str());
  if (!dir) return {};
  while (dirent* e = readdir(dir)) {
    std::string_view name = e->d_name;
    THwnd h;
    if (name.size() != 21 || name.substr(16) != ".info" || !ParseHex(name.substr(0, 16), h))
      continue;
    auto info = WindowInfo(h);
    if (!info) continue;
    std::int64_t created = 0;
    if (auto it = endpoints_.find(h); it != endpoints_.end()) {
      created = it->second->created;
    } else {
      std::ifstream in(InfoPath(h));
      std::string line;
      for (int i = 0; i < 4 && std::getline(in, line); ++i) {
      }
      created = std::atoll(line.c_str());
    }
    found.emplace_back(created, std::move(*info));
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.handle < b.second.handle;
  });
  std::vector<TWindowInfo> out;
  for (auto& [c, info] : found) out.push_back(std::move(info));
  return out;
}

THwnd TIpcHub::FindWindow(std::string_view className, std::optional<std::string_view> title) const {
  for (auto& w : EnumWindows())
    if (w.parent == 0 && w.className == className && (!title || w.title == *title)) return w.handle;
  return 0;
}

std::vector<TWindowInfo> TIpcHub::ChildWindows(THwnd parent) const {
  std::vector<TWindowInfo> out;
  for (auto& w : EnumWindows())
    if (w.parent == parent) out.push_back(std::move(w));
  return out;
}

void TIpcHub::Accept(THwnd endpoint) {
  auto it = endpoints_.find(endpoint);
  if (it == endpoints_.end()) return;
  int listenFd = it->second->listenFd;
  for (;;) {
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    pid_t pid = 0;
    if (!PeerIsSameUser(fd, &pid)) {
      close(fd);
      Fault("refused a connection from another user");
      continue;
    }
    // Connections are few in use: past the cap the oldest idle one goes, so that peers that
    // connect and never finish cannot hold the memory of their half frames.
    if (inConns_.size() >= kMaxConnections) {
      std::shared_ptr<TInConn> oldest;
      for (auto& [cfd, c] : inConns_)
        if (!c->busy && (!oldest || c->serial < oldest->serial)) oldest = c;
      if (oldest) CloseConn(oldest, "dropped the oldest peer: too many connections");
    }
    auto conn = std::make_shared<TInConn>();
    conn->fd = fd;
    conn->endpoint = endpoint;
    conn->pid = pid;
    conn->serial = nextConnSerial_++;
    inConns_[fd] = conn;
    WatchConn(conn);
    ServeConn(conn);  // what came with the connection
  }
}

void TIpcHub::WatchConn(const std::shared_ptr<TInConn>& conn) {
  std::weak_ptr<TInConn> weak = conn;
  conn->watch = loop_.WatchReadable(conn->fd, [this, weak] {
    if (auto c = weak.lock()) ServeConn(c);
  });
}

bool TIpcHub::FlushAnswer(const std::shared_ptr<TInConn>& conn) {
  while (!conn->out.empty()) {
    ssize_t n = send(conn->fd, conn->out.data(), conn->out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      conn->out.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    CloseConn(conn, "dropped a peer that does not take its answer");
    return false;
  }
  return true;
}

void TIpcHub::AwaitAnswerTaken(const std::shared_ptr<TInConn>& conn) {
  // Nothing more is read from this peer until it has taken its answer; the loop goes on.
  if (conn->watch) loop_.Unwatch(conn->watch);
  conn->watch = 0;
  conn->outSince = loop_.TickCount();
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<TInConn> weak = conn;
  conn->flush = loop_.StartTimer(kFlushRetryMs, [this, alive, weak] {
    auto a = alive.lock();
    auto c = weak.lock();
    if (!a || !*a || !c || c->closed) return;
    if (FlushAnswer(c)) {
      loop_.StopTimer(c->flush);
      c->flush = 0;
      WatchConn(c);
      ServeConn(c);  // the frames that came meanwhile
    } else if (!c->closed && loop_.TickCount() - c->outSince >= kDefaultSendTimeoutMs) {
      CloseConn(c, "dropped a peer that does not take its answer");
    }
  });
}

void TIpcHub::CloseConn(const std::shared_ptr<TInConn>& conn, std::string_view fault) {
  if (conn->closed) return;
  conn->closed = true;
  if (conn->watch) loop_.Unwatch(conn->watch);
  if (conn->flush) loop_.StopTimer(conn->flush);
  conn->flush = 0;
  close(conn->fd);
  inConns_.erase(conn->fd);
  if (!fault.empty()) Fault(fault);
}

TIpcReply TIpcHub::Dispatch(THwnd endpoint, TIpcMessage& m) {
  auto it = endpoints_.find(endpoint);
  if (it == endpoints_.end()) return {};
  auto handler = it->second->handler;  // the handler may destroy its window
  if (!handler) return {};
  try {
    return handler(m);
  } catch (const std::exception& e) {
    Fault(std::string("message handler failed: ") + e.what());
  } catch (...) {
    Fault("message handler failed");
  }
  return {};
}

void TIpcHub::ServeConn(const std::shared_ptr<TInConn>& conn) {
  if (conn->busy || conn->closed || !conn->out.empty()) return;
  bool eof = false;
  char chunk[65536];
  while (conn->buffer.size() < kMaxPayload + 2 * ipcframe::kHeaderSize) {
    ssize_t n = recv(conn->fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      conn->buffer.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) eof = true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  conn->busy = true;
  size_t used = 0;
  while (!conn->closed) {
    ipcframe::THeader h{};
    std::string_view rest = std::string_view(conn->buffer).substr(used);
    auto parse = ipcframe::Peek(rest, h, kMaxPayload);
    if (parse == ipcframe::TParse::NeedMore) break;
    if (parse == ipcframe::TParse::Garbage || h.kind == ipcframe::kReply) {
      CloseConn(conn, "dropped a peer that sent a frame that is not a message");
      break;
    }
    if (parse == ipcframe::TParse::TooLong) {
      CloseConn(conn, "dropped a peer that sent a frame longer than allowed");
      break;
    }
    TIpcMessage m;
    m.msg = h.msg;
    m.wparam = h.wparam;
    m.lparam = h.lparam;
    m.payload.assign(rest.substr(ipcframe::kHeaderSize, h.length));
    m.sent = h.kind == ipcframe::kSend;
    m.senderPid = conn->pid;
    used += ipcframe::kHeaderSize + h.length;
    TIpcReply reply = Dispatch(conn->endpoint, m);
    if (m.sent && !conn->closed) {
      conn->out = ipcframe::Encode(ipcframe::kReply, h.msg, reply.result, 0, reply.payload);
      if (!FlushAnswer(conn) && !conn->closed) {
        AwaitAnswerTaken(conn);
        break;
      }
    }
  }
  conn->busy = false;
  if (conn->closed) return;
  conn->buffer.erase(0, used);
  if (eof) CloseConn(conn, conn->buffer.empty() ? "" : "dropped a peer that hung up mid-frame");
}

bool TIpcHub::ServeOwnWhileWaiting(int extraFd, short extraEvents, int timeoutMs) {
  std::vector<pollfd> fds{{extraFd, extraEvents, 0}};
  std::vector<THwnd> listeners;
  std::vector<std::shared_ptr<TInConn>> conns;
  for (auto& [h, ep] : endpoints_) {
    fds.push_back({ep->listenFd, POLLIN, 0});
    listeners.push_back(h);
  }
  for (auto& [fd, c] : inConns_) {
    if (c->busy) continue;
    fds.push_back({fd, POLLIN, 0});
    conns.push_back(c);
  }
  int n = poll(fds.data(), fds.size(), timeoutMs);
  if (n <= 0) return false;
  if (fds[0].revents != 0) return true;
  for (size_t i = 0; i < listeners.size(); ++i)
    if (fds[1 + i].revents != 0) Accept(listeners[i]);
  for (size_t i = 0; i < conns.size(); ++i)
    if (fds[1 + listeners.size() + i].revents != 0) ServeConn(conns[i]);
  return false;
}

std::shared_ptr<TIpcHub::TOutConn> TIpcHub::OutConn(THwnd to, bool forPost) {
  auto& list = outConns_[to];
  if (!list.empty() && (forPost || !list.front()->busy)) return list.front();
  if (!forPost)
    for (auto& c : list)
      if (!c->busy) return c;
  std::string path = SocketPath(to);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return nullptr;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    if (list.empty()) outConns_.erase(to);
    return nullptr;
  }
  if (!PeerIsSameUser(fd, nullptr)) {
    close(fd);
    Fault("refused an endpoint of another user");
    return nullptr;
  }
  SetNonBlocking(fd);
  auto conn = std::make_shared<TOutConn>();
  conn->fd = fd;
  list.push_back(conn);
  return conn;
}

void TIpcHub::DropOutConn(THwnd to, const std::shared_ptr<TOutConn>& conn) {
  auto it = outConns_.find(to);
  if (it == outConns_.end()) return;
  auto& list = it->second;
  auto pos = std::find(list.begin(), list.end(), conn);
  if (pos == list.end()) return;
  close(conn->fd);
  list.erase(pos);
  if (list.empty()) outConns_.erase(it);
}

bool TIpcHub::WriteAll(TOutConn& conn, std::string_view bytes, int timeoutMs, bool* untouched) {
  auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t off = 0;
  bool extended = false;
  if (untouched) *untouched = false;
  while (off < bytes.size()) {
    ssize_t n = send(conn.fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
    if (n > 0) {
      off += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && RemainingMs(end) <= 0 && off > 0 && !extended) {
      // Half a frame would break the stream: the rest gets as long again.
      end = Clock::now() + std::chrono::milliseconds(timeoutMs);
      extended = true;
    }
    if (n < 0 && errno == EAGAIN && RemainingMs(end) > 0) {
      // The peer is slow to read: serve our own endpoints meanwhile (it may be sending to us).
      ServeOwnWhileWaiting(conn.fd, POLLOUT, RemainingMs(end));
      continue;
    }
    // Nothing of the frame went out when the peer was only slow: the connection is still whole.
    if (untouched) *untouched = off == 0 && n < 0 && errno == EAGAIN;
    return false;
  }
  return true;
}

std::optional<TIpcReply> TIpcHub::ReadReply(TOutConn& conn, int timeoutMs) {
  auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    ipcframe::THeader h{};
    auto parse = ipcframe::Peek(conn.buffer, h, kMaxPayload);
    if (parse == ipcframe::TParse::Complete) {
      if (h.kind != ipcframe::kReply) {
        Fault("dropped an endpoint that answered with a frame that is not an answer");
        return std::nullopt;
      }
      TIpcReply reply{h.wparam, conn.buffer.substr(ipcframe::kHeaderSize, h.length)};
      conn.buffer.erase(0, ipcframe::kHeaderSize + h.length);
      return reply;
    }
    if (parse != ipcframe::TParse::NeedMore) {
      Fault("dropped an endpoint that answered with a broken frame");
      return std::nullopt;
    }
    int left = RemainingMs(end);
    if (left <= 0) return std::nullopt;
    if (!ServeOwnWhileWaiting(conn.fd, POLLIN, left)) continue;
    char chunk[65536];
    ssize_t n = recv(conn.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      conn.buffer.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      if (!conn.buffer.empty()) Fault("dropped an endpoint that hung up mid-frame");
      return std::nullopt;
    }
  }
}

std::optional<TIpcReply> TIpcHub::Send(THwnd to, std::uint32_t msg, std::int64_t wparam,
                                       std::int64_t lparam, std::string_view payload,
                                       std::uint32_t timeoutMs) {
  if (payload.size() > kMaxPayload) return std::nullopt;
  if (endpoints_.count(to)) {
    TIpcMessage m{msg, wparam, lparam, std::string(payload), true, getpid()};
    return Dispatch(to, m);
  }
  if (to == 0 || PidOf(to) == getpid()) return std::nullopt;
  auto conn = OutConn(to, false);
  if (!conn) return std::nullopt;
  conn->busy = true;
  std::optional<TIpcReply> reply;
  if (WriteAll(*conn, ipcframe::Encode(ipcframe::kSend, msg, wparam, lparam, payload),
               static_cast<int>(timeoutMs)))
    reply = ReadReply(*conn, static_cast<int>(timeoutMs));
  conn->busy = false;
  // A connection that lost its answer cannot be used again: a late answer would be taken for
  // the next one's.
  if (!reply) DropOutConn(to, conn);
  return reply;
}

bool TIpcHub::Post(THwnd to, std::uint32_t msg, std::int64_t wparam, std::int64_t lparam,
                   std::string_view payload) {
  if (payload.size() > kMaxPayload) return false;
  if (endpoints_.count(to)) {
    std::weak_ptr<bool> alive = alive_;
    TIpcMessage m{msg, wparam, lparam, std::string(payload), false, getpid()};
    loop_.Post([this, alive, to, m]() mutable {
      if (auto a = alive.lock(); a && *a) Dispatch(to, m);
    });
    return true;
  }
  if (to == 0 || PidOf(to) == getpid()) return false;
  auto conn = OutConn(to, true);
  if (!conn) return false;
  bool untouched = false;
  if (WriteAll(*conn, ipcframe::Encode(ipcframe::kPost, msg, wparam, lparam, payload),
               static_cast<int>(kDefaultSendTimeoutMs), &untouched))
    return true;
  // A connection still whole is kept, so that the posts after this one cannot overtake those
  // still waiting in it.
  if (!untouched) DropOutConn(to, conn);
  return false;
}

}  // namespace corvel
