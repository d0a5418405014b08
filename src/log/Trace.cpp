#include "log/Trace.h"

#include <sys/stat.h>

#include <ctime>

#include "platform/ProgramFolder.h"

namespace corvel {
namespace {

std::uint32_t RealTick() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000 +
                                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000);
}

TLocalTime RealNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  return TLocalTime{tm.tm_year + 1900,
                    tm.tm_mon + 1,
                    tm.tm_mday,
                    tm.tm_hour,
                    tm.tm_min,
                    tm.tm_sec,
                    static_cast<int>(ts.tv_nsec / 1000000),
                    tm.tm_wday};
}

}  // namespace

TTracer::TTracer() : tick_(RealTick), now_(RealNow) {
  stack_.reserve(64);
  SetCategories(categories_);
}

void TTracer::SetCategories(std::string_view categories) {
  categories_ = std::string(categories);
  on_.fill(false);
  on_[0] = true;
  for (char c : categories_) on_[static_cast<unsigned char>(c)] = true;
}

TTracer::~TTracer() {
  CloseFile();
}

void TTracer::SetClock(std::function<std::uint32_t()> tick, std::function<TLocalTime()> now) {
  tick_ = std::move(tick);
  now_ = std::move(now);
}

void TTracer::CloseFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  Replain();
}

void TTracer::StartTrace(std::string_view categories) {
  stack_.clear();
  unwound_ = 0;
  Replain();
  messageLimit_ = 20;
  SetCategories(categories);
  const bool reopening = file_ != nullptr;
  CloseFile();

  std::string folder = (programFolder_.empty() ? std::string(".") : programFolder_) + "/Trace";
  MakeFolders(folder);
  // The program's base name without its extension, when it has one.
  std::string base = ProgramName();
  if (auto dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
  TLocalTime t = now_();
  char stamp[8];
  std::snprintf(stamp, sizeof stamp, "%02d%02d", t.month % 100, t.day % 100);
  filePath_ = folder + "/" + base + stamp + ".trc";
  file_ = OpenPrivateFile(filePath_, true);
  Replain();
  if (!file_) return;
  if (!reopening) {
    char line[64];
    std::snprintf(line, sizeof line, "--------Start Tracing(%02d:%02d:%02d)--------", t.hour,
                  t.minute, t.second);
    WriteLine(line);
  }
}

void TTracer::WriteLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fwrite("\r\n", 1, 2, file_);
  std::fflush(file_);
}

void TTracer::Push(const char* className, const char* operation) {
  stack_.push_back({className, operation, timing_ ? tick_() : 0});
  if (!file_) return;
  std::string line(stack_.size() - 1, ' ');
  line += "Enter ";
  line += className;
  line += '.';
  line += operation;
  WriteLine(line);
}

void TTracer::Pop() {
  if (stack_.empty()) {
    if (file_) WriteLine("-- Internal error.... this is incorrect tracing  --");
    return;
  }
  if (file_) {
    const TEntry& top = stack_.back();
    std::string line(stack_.size() - 1, ' ');
    line += "Leave ";
    line += top.className;
    line += '.';
    line += top.operation;
    if (timing_) {
      line += '(';
      line += std::to_string(tick_() - top.enteredAt);
      line += ')';
    }
    WriteLine(line);
  }
  stack_.pop_back();
}

void TTracer::WriteValue(std::string_view text) {
  std::string line = " (";
  line += text;
  line += ')';
  WriteLine(line);
}

void TTracer::AddMessage(std::string_view text) {
  messages_.emplace_back(text);
  while (messages_.size() > messageLimit_) messages_.pop_front();
  if (file_) {
    std::string line = " ==>";
    line += text;
    WriteLine(line);
  }
}

std::vector<std::string> TTracer::CallStack() const {
  std::vector<std::string> out;
  for (auto& e : stack_) out.push_back(std::string(e.className) + "." + e.operation);
  return out;
}

}  // namespace corvel
