// The receive line buffer: a byte stream in, whole lines (cut at carriage returns, line feeds
// dropped) out.
#pragma once

#include <string>
#include <string_view>

namespace corvel {

class TLineBuffer {
 public:
  // Appends every byte but line feeds.
  void Append(std::string_view text);
  // The bytes before the first carriage return, taken out with it; empty when there is none.
  std::string TakeLine();
  bool HasNoLine() const { return data_.find('\r') == std::string::npos; }
  void Clear() { data_.clear(); }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

}  // namespace corvel
