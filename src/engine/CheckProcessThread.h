// Waits, on a thread of its own, for an engine's process to end, then posts one message to a
// window through the loop. The only thread of the system besides the user-interface thread.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "platform/EventLoop.h"
#include "platform/Ipc.h"
#include "platform/Process.h"

namespace corvel {

class TCheckProcessThread {
 public:
  static constexpr std::uint32_t kDefaultMessage = 0x464;  // WM_USER+100

  TCheckProcessThread(TEventLoop& loop, TIpcHub& hub);
  // Stops waiting; a message not yet delivered is dropped.
  ~TCheckProcessThread();
  TCheckProcessThread(const TCheckProcessThread&) = delete;
  TCheckProcessThread& operator=(const TCheckProcessThread&) = delete;

  // Does nothing when `window` is 0 or `process` is empty; `message` 0 means WM_USER+100.
  void Start(THwnd window, std::uint32_t message, const TProcessHandle& process);
  bool Running() const { return thread_.joinable(); }

 private:
  TEventLoop& loop_;
  TIpcHub& hub_;
  int cancel_[2] = {-1, -1};
  int processFd_ = -1;
  std::shared_ptr<bool> alive_;
  std::thread thread_;
};

}  // namespace corvel
