// The four engines' sides of their protocols. Each runs on the loop until the process ends.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineLog.h"
#include "platform/Codec.h"
#include "platform/EventLoop.h"
#include "platform/Hive.h"
#include "platform/Ipc.h"

namespace corvel::standin {

struct TSideContext {
  TEventLoop& loop;
  TIpcHub& hub;
  THive& hive;
  TEngineLog& log;
  std::string exeFolder;
  std::vector<std::string> args;  // the command line after the program
};

// The longest line the engines hand on, as a terminal's line length: a longer one comes in
// pieces of this length (never cut inside a double-byte character). It is more than the 240
// bytes the program's auto-pilot matches, and far less than a message carries.
inline constexpr size_t kMaxLineBytes = 1024;  // TLineBuffer::kMaxLine of the program

// Cuts a byte stream at carriage returns, and a line too long at kMaxLineBytes; the line feed
// after a carriage return stays at the front of the next piece, as the engines hand it on.
class TCrSplitter {
 public:
  template <typename F>
  void Feed(std::string_view data, F&& onPiece) {
    for (char c : data) {
      if (c == '\r') {
        onPiece(pending_);
        pending_.clear();
        lead_ = false;
        continue;
      }
      pending_ += c;
      lead_ = !lead_ && IsLeadByte(c);  // a lead byte waits for its trail byte
      if (pending_.size() >= kMaxLineBytes) {
        // A lead byte at the end moves on to the next piece with its trail byte.
        std::string rest = lead_ ? std::string(1, pending_.back()) : std::string();
        if (lead_) pending_.pop_back();
        onPiece(pending_);
        pending_ = std::move(rest);
      }
    }
  }
  void Clear() {
    pending_.clear();
    lead_ = false;
  }

 private:
  std::string pending_;
  bool lead_ = false;
};

// Lines on their way to the program, in order. A line the program does not take now (it is
// busy, stalled, or not there yet) stays first and is offered again shortly; while many wait,
// the line to the host is not read (the host's TCP window fills and it waits in turn). Only a
// program that takes nothing for kMaxPauseMs lets lines be dropped, the oldest first beyond
// kMaxWaiting, and how many is logged.
class TDeliveryQueue {
 public:
  static constexpr size_t kPauseAt = 2000, kMaxWaiting = 100000;
  static constexpr int kRetryMs = 20, kMaxPauseMs = 60000;

  // `deliver` hands one line to the program, false when it was not taken; `pause` stops (true)
  // and resumes (false) reading from the host.
  TDeliveryQueue(TEventLoop& loop, TEngineLog& log, std::function<bool(const std::string&)> deliver,
                 std::function<void(bool)> pause)
      : loop_(loop), log_(log), deliver_(std::move(deliver)), pause_(std::move(pause)) {}
  ~TDeliveryQueue() {
    if (retry_) loop_.StopTimer(retry_);
  }
  TDeliveryQueue(const TDeliveryQueue&) = delete;
  TDeliveryQueue& operator=(const TDeliveryQueue&) = delete;

  void Push(std::string line) {
    waiting_.push_back(std::move(line));
    if (waiting_.size() > kMaxWaiting) {
      waiting_.pop_front();
      ++dropped_;
    }
    Flush();
  }
  void Clear() { waiting_.clear(); }
  size_t Waiting() const { return waiting_.size(); }

 private:
  void Flush() {
    while (!waiting_.empty() && deliver_(waiting_.front())) {
      waiting_.pop_front();
      stalled_ = false;
    }
    if (waiting_.empty()) {
      if (dropped_ > 0) {
        log_.Write("dropped " + std::to_string(dropped_) +
                   " received lines that the program did not take");
        dropped_ = 0;
      }
    } else {
      if (!stalled_) {
        stalled_ = true;
        stalledSince_ = loop_.TickCount();
      }
      if (retry_ == 0)
        retry_ = loop_.SingleShot(kRetryMs, [this] {
          retry_ = 0;
          Flush();
        });
    }
    const bool stalledLong =
        stalled_ && loop_.TickCount() - stalledSince_ >= static_cast<std::uint32_t>(kMaxPauseMs);
    const bool pause = waiting_.size() >= kPauseAt && !stalledLong;
    if (pause != paused_ && (pause || waiting_.size() < kPauseAt / 2 || stalledLong)) {
      paused_ = pause;
      pause_(pause);
    }
  }

  TEventLoop& loop_;
  TEngineLog& log_;
  std::function<bool(const std::string&)> deliver_;
  std::function<void(bool)> pause_;
  std::deque<std::string> waiting_;
  size_t dropped_ = 0;
  bool paused_ = false;
  bool stalled_ = false;  // the first line has not been taken since stalledSince_
  std::uint32_t stalledSince_ = 0;
  TEventLoop::TimerId retry_ = 0;
};

inline std::string WithoutLeadingLf(std::string s) {
  if (!s.empty() && s.front() == '\n') s.erase(0, 1);
  return s;
}

// The text and its terminating zero: the block a message carries.
inline std::string Block(std::string_view text) {
  std::string b(text);
  b += '\0';
  return b;
}

inline std::string BlockText(std::string_view block) {
  auto zero = block.find('\0');
  return std::string(zero == std::string_view::npos ? block : block.substr(0, zero));
}

int RunEmTerm(TSideContext& ctx);
int RunHideTerm(TSideContext& ctx);
int RunMopTerm(TSideContext& ctx);
int RunTessaro(TSideContext& ctx);

// `corvel-engine install DIR [--host ADDRESS:PORT] [--id ID] [--password PASSWORD]`
int Install(const std::string& self, const std::vector<std::string>& args);

}  // namespace corvel::standin
