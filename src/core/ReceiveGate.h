// Received lines, one at a time and in order. A line that arrives while another is being
// processed (a message box or a wait inside the processing serves the loop) waits its turn, so
// that the dispatcher is never re-entered; while the gate is held (a modal box, the navigation's
// pause) lines wait too, and run after the last hold is released.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventLoop.h"

namespace corvel {

class TReceiveGate {
 public:
  TReceiveGate(TEventLoop& loop, std::function<void(const std::string&)> process);
  TReceiveGate(const TReceiveGate&) = delete;
  TReceiveGate& operator=(const TReceiveGate&) = delete;

  void Receive(const std::string& line);
  void Hold() { ++holds_; }
  // The last release lets the waiting lines run, from the loop.
  void Release();
  bool Held() const { return holds_ > 0; }
  std::size_t Waiting() const { return pending_.size(); }

  // Holds the gate for its lifetime.
  class THold {
   public:
    explicit THold(TReceiveGate& gate) : gate_(gate) { gate_.Hold(); }
    ~THold() { gate_.Release(); }
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

   private:
    TReceiveGate& gate_;
  };

 private:
  void Drain();
  void PostDrain();

  TEventLoop& loop_;
  std::function<void(const std::string&)> process_;
  std::deque<std::string> pending_;
  bool busy_ = false;
  int holds_ = 0;
  bool drainPosted_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for the posted drain
};

}  // namespace corvel
