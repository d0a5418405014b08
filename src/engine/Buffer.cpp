#include "engine/Buffer.h"

namespace corvel {

void TLineBuffer::Append(std::string_view text) {
  data_.reserve(data_.size() + text.size());
  for (char c : text)
    if (c != '\n') data_ += c;
}

std::string TLineBuffer::TakeLine() {
  auto cr = data_.find('\r');
  if (cr == std::string::npos) return {};
  std::string line = data_.substr(0, cr);
  data_.erase(0, cr + 1);
  return line;
}

}  // namespace corvel
