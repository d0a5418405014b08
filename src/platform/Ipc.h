// Window endpoints between the program and the engines: a "window" is a Unix-domain socket
// (mode 0600) in the user's private runtime folder (mode 0700) with a class name, a title, its
// process id and an optional parent. Find by class, enumerate, send (waits for the result) and
// post (does not) carry a message number, two integer parameters and a byte payload; the
// payload is how the text of a shared-memory block travels. Peers of another user are refused
// on every connection. While a send waits for its result, what is sent to this process's own
// endpoints is still served, as window messages are, so two programs sending to each other
// never deadlock.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventLoop.h"

namespace corvel {

using THwnd = std::uint64_t;  // 0 is no window

// Message numbers of the platform that the engines' protocols use.
constexpr std::uint32_t kWmSetText = 0x000C;
constexpr std::uint32_t kWmChar = 0x0102;
constexpr std::uint32_t kWmSysCommand = 0x0112;
constexpr std::int64_t kScMinimize = 0xF020;
constexpr std::uint32_t kWmUser = 0x0400;

struct TIpcMessage {
  std::uint32_t msg = 0;
  std::int64_t wparam = 0;
  std::int64_t lparam = 0;
  std::string payload;
  bool sent = false;  // sent (the sender waits for the result) rather than posted
  pid_t senderPid = 0;
};

struct TIpcReply {
  std::int64_t result = 0;
  std::string payload;
};

struct TWindowInfo {
  THwnd handle = 0;
  std::string className;
  std::string title;
  pid_t pid = 0;
  THwnd parent = 0;
};

class TIpcHub;

// An endpoint of this process; it disappears with the object.
class TIpcWindow {
 public:
  using THandler = std::function<TIpcReply(const TIpcMessage&)>;
  ~TIpcWindow();
  TIpcWindow(const TIpcWindow&) = delete;
  TIpcWindow& operator=(const TIpcWindow&) = delete;

  THwnd Handle() const { return handle_; }
  void SetTitle(std::string title);

 private:
  friend class TIpcHub;
  TIpcWindow(TIpcHub& hub, THwnd handle) : hub_(hub), handle_(handle) {}
  TIpcHub& hub_;
  THwnd handle_;
};

class TIpcHub {
 public:
  static constexpr std::uint32_t kMaxPayload = 1u << 20;
  static constexpr std::uint32_t kDefaultSendTimeoutMs = 5000;
  // Connections to this process's endpoints at most; past it the oldest idle one is dropped.
  static constexpr std::size_t kMaxConnections = 64;
  static constexpr std::uint32_t kFlushRetryMs = 10;

  // `folder` is the private runtime folder (PrivateRuntimeFolder()); `onFault` hears every
  // refused peer and dropped frame (the program traces it).
  TIpcHub(TEventLoop& loop, std::string folder, std::function<void(std::string_view)> onFault = {});
  ~TIpcHub();
  TIpcHub(const TIpcHub&) = delete;
  TIpcHub& operator=(const TIpcHub&) = delete;

  const std::string& Folder() const { return folder_; }

  // Nothing when the endpoint cannot be made (no folder, socket failure).
  std::unique_ptr<TIpcWindow> CreateWindow(std::string className, std::string title,
                                           TIpcWindow::THandler handler, THwnd parent = 0);

  // Every live window of the user, oldest first.
  std::vector<TWindowInfo> EnumWindows() const;
  // The first top-level window of the class (and title, when given); 0 when none.
  THwnd FindWindow(std::string_view className,
                   std::optional<std::string_view> title = std::nullopt) const;
  std::vector<TWindowInfo> ChildWindows(THwnd parent) const;
  std::optional<TWindowInfo> WindowInfo(THwnd window) const;
  bool IsWindow(THwnd window) const { return WindowInfo(window).has_value(); }

  // Nothing when the window is gone, refused the connection, broke it or did not answer in time.
  std::optional<TIpcReply> Send(THwnd to, std::uint32_t msg, std::int64_t wparam,
                                std::int64_t lparam, std::string_view payload = {},
                                std::uint32_t timeoutMs = kDefaultSendTimeoutMs);
  // Posted messages to one window arrive in the order posted. False when it could not be handed
  // over.
  bool Post(THwnd to, std::uint32_t msg, std::int64_t wparam, std::int64_t lparam,
            std::string_view payload = {});

 private:
  friend class TIpcWindow;
  struct TEndpoint;
  struct TInConn;
  struct TOutConn;

  void DestroyWindow(THwnd handle);
  void SetWindowTitle(THwnd handle, std::string title);
  bool WriteInfo(const TEndpoint& ep);
  std::string SocketPath(THwnd h) const;
  std::string InfoPath(THwnd h) const;

  void Accept(THwnd endpoint);
  void ServeConn(const std::shared_ptr<TInConn>& conn);
  void WatchConn(const std::shared_ptr<TInConn>& conn);
  // Hands on what the peer has not taken of its answer, without waiting; true when all went.
  bool FlushAnswer(const std::shared_ptr<TInConn>& conn);
  // The peer is slow to take its answer: retried on a timer, and the peer dropped when it has
  // not taken it within kDefaultSendTimeoutMs.
  void AwaitAnswerTaken(const std::shared_ptr<TInConn>& conn);
  void CloseConn(const std::shared_ptr<TInConn>& conn, std::string_view fault);
  TIpcReply Dispatch(THwnd endpoint, TIpcMessage& m);
  // Serves this process's own endpoints that are ready, waiting at most `timeoutMs` for one
  // of them or for `extraFd` to become ready; true when `extraFd` is ready.
  bool ServeOwnWhileWaiting(int extraFd, short extraEvents, int timeoutMs);

  std::shared_ptr<TOutConn> OutConn(THwnd to, bool forPost);
  void DropOutConn(THwnd to, const std::shared_ptr<TOutConn>& conn);
  // `untouched`, when given, tells whether a failed write left the connection whole.
  bool WriteAll(TOutConn& conn, std::string_view bytes, int timeoutMs, bool* untouched = nullptr);
  std::optional<TIpcReply> ReadReply(TOutConn& conn, int timeoutMs);
  void Fault(std::string_view text) const;

  TEventLoop& loop_;
  std::string folder_;
  std::function<void(std::string_view)> onFault_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nextConnSerial_ = 1;
  std::map<THwnd, std::unique_ptr<TEndpoint>> endpoints_;
  std::map<int, std::shared_ptr<TInConn>> inConns_;  // by fd
  std::map<THwnd, std::vector<std::shared_ptr<TOutConn>>> outConns_;
  std::shared_ptr<bool> alive_;
};

// Frame layout shared by both ends (exposed for the fuzzer): a fixed header, then the payload.
namespace ipcframe {
constexpr std::uint32_t kMagic = 0x31575643;  // "CVW1"
enum Kind : std::uint32_t { kSend = 1, kPost = 2, kReply = 3 };
constexpr size_t kHeaderSize = 32;
struct THeader {
  std::uint32_t magic, kind, msg, length;
  std::int64_t wparam, lparam;
};
std::string Encode(Kind kind, std::uint32_t msg, std::int64_t wparam, std::int64_t lparam,
                   std::string_view payload);
enum class TParse { Complete, NeedMore, Garbage, TooLong };
// Looks at the front of `buffer`; with Complete, `header` holds the header and the frame takes
// kHeaderSize + header.length bytes.
TParse Peek(std::string_view buffer, THeader& header, std::uint32_t maxPayload);
}  // namespace ipcframe

}  // namespace corvel
