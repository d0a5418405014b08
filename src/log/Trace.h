// The diagnostic trace: Enter/Leave brackets around public operations, values and events in
// between, written to Trace/<program><mmdd>.trc when tracing was started. The call stack and the
// last few event messages are always kept, for the error log. The one global of the system.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EventLoop.h"

namespace corvel {

class TTracer {
 public:
  struct TEntry {
    const char* className;
    const char* operation;
    std::uint32_t enteredAt;
  };

  TTracer();
  ~TTracer();
  TTracer(const TTracer&) = delete;
  TTracer& operator=(const TTracer&) = delete;

  // Where the folder "Trace" is made (the program folder); set before StartTrace.
  void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
  // The clock used for tick counts and the file's date (the real clock until set).
  void SetClock(std::function<std::uint32_t()> tick, std::function<TLocalTime()> now);
  void SetTiming(bool on) {
    timing_ = on;
    Replain();
  }
  bool Timing() const { return timing_; }

  void StartTrace(std::string_view categories);
  bool FileOpen() const { return file_ != nullptr; }
  const std::string& FilePath() const { return filePath_; }
  const std::string& Categories() const { return categories_; }

  // Without a file or timing a bracket only pushes and pops its stack entry, inline.
  void Enter(char category, const char* className, const char* operation) {
    lastObject_ = className;
    if (depth_++ == 0) outerObject_ = className;
    if (!IsOn(category)) return;
    if (plain_) {
      stack_.push_back({className, operation, 0});
      return;
    }
    if (unwound_) DropUnwound();
    if (file_ || timing_)
      Push(className, operation);
    else
      stack_.push_back({className, operation, 0});
  }
  void Leave(char category) {
    if (depth_ > 0 && --depth_ == 0) outerObject_ = "";
    if (!IsOn(category)) return;
    if (plain_ && !stack_.empty()) {
      stack_.pop_back();
      return;
    }
    if (unwound_) DropUnwound();
    if (file_ || stack_.empty())
      Pop();
    else
      stack_.pop_back();
  }
  // The bracket of an operation that reaches no traced code and no reader of the tracer while
  // it runs. When nothing is written (no file, no timing, nothing unwound) its Enter and Leave
  // would push and pop one entry and leave only the last object behind, and, outermost, no
  // outer object: this does just that and returns true; otherwise it does nothing and returns
  // false, and the operation brackets itself with Enter and Leave.
  bool PassLeaf(const char* className) {
    if (!plain_) return false;
    lastObject_ = className;
    if (depth_ == 0) outerObject_ = "";
    return true;
  }
  // An operation left by an exception keeps its entry on the stack, so that the error handler
  // still sees where the program was; the next Enter or Leave, or DropUnwound, removes it.
  void LeaveUnwinding(char category) {
    if (depth_ > 0) --depth_;
    if (IsOn(category) && unwound_ < stack_.size()) ++unwound_;
    Replain();
  }
  void DropUnwound() {
    stack_.resize(stack_.size() - unwound_);
    unwound_ = 0;
    Replain();
  }
  void TraceValue(char category, std::string_view text) {
    if (file_ && IsOn(category)) WriteValue(text);
  }
  void TraceMessage(char category, std::string_view text) {
    if (IsOn(category)) AddMessage(text);
  }

  bool IsOn(char category) const { return on_[static_cast<unsigned char>(category)]; }

  // "Class.Operation" entries, outermost first.
  std::vector<std::string> CallStack() const;
  // The recent messages, oldest first.
  std::vector<std::string> RecentMessages() const { return {messages_.begin(), messages_.end()}; }
  const char* LastObject() const { return lastObject_; }
  // The class whose operation, entered from the loop, an exception has left (the sender of
  // the failure), of any category; "" when the last such operation returned normally. Taking
  // it forgets it.
  const char* TakeFailedObject() {
    const char* failed = depth_ == 0 ? outerObject_ : "";
    outerObject_ = "";
    return failed;
  }
  // Closes the file (the error handler reopens it with StartTrace).
  void CloseFile();

 private:
  void Push(const char* className, const char* operation);
  void Pop();
  void WriteValue(std::string_view text);
  void AddMessage(std::string_view text);
  void WriteLine(std::string_view line);
  void SetCategories(std::string_view categories);
  void Replain() { plain_ = !file_ && !timing_ && unwound_ == 0; }

  std::string programFolder_;
  std::string categories_ = "A";
  std::vector<TEntry> stack_;
  size_t unwound_ = 0;  // entries on top of the stack whose operations an exception has left
  std::deque<std::string> messages_;
  size_t messageLimit_ = 5;
  bool timing_ = false;
  std::array<bool, 256> on_{};  // by category byte: category 0 and those of categories_
  const char* lastObject_ = "";
  size_t depth_ = 0;  // operations entered and not yet left, of every category
  const char* outerObject_ = "";
  std::FILE* file_ = nullptr;
  // No file, no timing, nothing unwound: a bracket only pushes and pops its entry.
  bool plain_ = true;
  std::string filePath_;
  std::function<std::uint32_t()> tick_;
  std::function<TLocalTime()> now_;
};

// The tracer; created on first use, which main makes the first thing it does.
inline TTracer& Tracer() {
  static TTracer tracer;
  return tracer;
}

// Enter on construction, Leave on destruction.
class TTraceScope {
 public:
  TTraceScope(char category, const char* className, const char* operation)
      : category_(category), exceptions_(std::uncaught_exceptions()) {
    Tracer().Enter(category, className, operation);
  }
  ~TTraceScope() {
    if (std::uncaught_exceptions() > exceptions_)
      Tracer().LeaveUnwinding(category_);
    else
      Tracer().Leave(category_);
  }
  TTraceScope(const TTraceScope&) = delete;
  TTraceScope& operator=(const TTraceScope&) = delete;

 private:
  char category_;
  int exceptions_;
};

}  // namespace corvel
