// The receive line buffer: a byte stream in, whole lines (cut at carriage returns, line feeds
// dropped) out. A line longer than a terminal's line comes out in pieces of kMaxLine bytes
// (never cut inside a double-byte character), so that a host that never ends a line cannot
// fill the memory.
#pragma once

#include <string>
#include <string_view>

namespace corvel {

class TLineBuffer {
 public:
  // The engine stand-ins cut their lines at the same length.
  static constexpr size_t kMaxLine = 1024;

  // Appends every byte but line feeds.
  void Append(std::string_view text);
  // The bytes before the first carriage return, taken out with it; or the first piece of a line
  // of kMaxLine bytes or more; empty when there is neither.
  std::string TakeLine();
  bool HasNoLine() const {
    return data_.find('\r') == std::string::npos && data_.size() < kMaxLine;
  }
  void Clear() { data_.clear(); }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

}  // namespace corvel
