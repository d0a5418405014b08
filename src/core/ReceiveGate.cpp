#include "core/ReceiveGate.h"

#include <utility>

#include "log/Trace.h"

namespace corvel {

TReceiveGate::TReceiveGate(TEventLoop& loop, std::function<void(const std::string&)> process)
    : loop_(loop), process_(std::move(process)) {}

void TReceiveGate::Receive(const std::string& line) {
  pending_.push_back(line);
  if (busy_ || holds_ > 0) {
    Tracer().TraceValue('A', "TReceiveGate: line waits its turn");
    return;
  }
  Drain();
}

void TReceiveGate::Release() {
  if (holds_ > 0 && --holds_ == 0 && !pending_.empty() && !busy_) PostDrain();
}

void TReceiveGate::Drain() {
  busy_ = true;
  struct TDone {
    TReceiveGate& gate;
    ~TDone() {
      gate.busy_ = false;
      // A line that failed leaves the others to run after the error has been handled.
      if (!gate.pending_.empty() && gate.holds_ == 0) gate.PostDrain();
    }
  } done{*this};
  while (!pending_.empty() && holds_ == 0) {
    std::string line = std::move(pending_.front());
    pending_.pop_front();
    process_(line);
  }
}

void TReceiveGate::PostDrain() {
  if (drainPosted_) return;
  drainPosted_ = true;
  loop_.Post([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    drainPosted_ = false;
    if (!busy_ && holds_ == 0 && !pending_.empty()) Drain();
  });
}

}  // namespace corvel
