// The stand-in's line to the host: a TCP connection that passes Shift-JIS bytes through
// unchanged, refuses every telnet option the host asks for, answers the host's ID and password
// prompts when the target names them, and tells when the host hangs up.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "EngineLog.h"
#include "Targets.h"
#include "platform/EventLoop.h"

namespace corvel::standin {

class THostLine {
 public:
  static constexpr int kConnectTimeoutMs = 3000;
  THostLine(TEventLoop& loop, TEngineLog& log, std::function<void(std::string_view)> onData,
            std::function<void()> onClosed);
  ~THostLine();
  THostLine(const THostLine&) = delete;
  THostLine& operator=(const THostLine&) = delete;

  // Closes a line already open first; false (with a log line) when the host does not answer.
  // The loop runs while the host is being reached.
  bool Open(const TTarget& target);
  // Closed from this side: no closed notice.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool Send(std::string_view bytes);
  // Stops (true) or resumes reading from the host, so that a host sending faster than the
  // program takes waits for it.
  void SetPaused(bool paused);

  // A telnet sub-negotiation longer than this is no sub-negotiation: what follows is data.
  static constexpr int kMaxSubnegotiation = 256;

 private:
  void Readable();
  // Takes the telnet commands out of `in`, answering option requests.
  std::string Filter(std::string_view in);
  void WatchPrompts(std::string_view data);
  bool WriteRaw(std::string_view bytes);
  // Waits for a connection in progress, running the loop; false (errno set) when it failed or
  // `end` passed.
  bool AwaitConnected(int fd, std::chrono::steady_clock::time_point end);

  TEventLoop& loop_;
  TEngineLog& log_;
  std::function<void(std::string_view)> onData_;
  std::function<void()> onClosed_;
  int fd_ = -1;
  TEventLoop::WatchId watch_ = 0;
  TTarget target_;
  int telnetState_ = 0;  // 0 data, 1 after IAC, 2 option byte, 3 sub-negotiation, 4 IAC in it
  unsigned char telnetVerb_ = 0;
  int subnegotiation_ = 0;  // bytes of the sub-negotiation so far
  bool paused_ = false;
  bool afterCr_ = false;
  std::string promptLine_;
  bool answeredId_ = false, answeredPassword_ = false;
  bool opening_ = false;
};

}  // namespace corvel::standin
