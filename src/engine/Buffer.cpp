#include "engine/Buffer.h"

#include "platform/Codec.h"

namespace corvel {

void TLineBuffer::Append(std::string_view text) {
  data_.reserve(data_.size() + text.size());
  for (char c : text)
    if (c != '\n') data_ += c;
}

std::string TLineBuffer::TakeLine() {
  auto cr = data_.find('\r');
  if (cr == std::string::npos || cr > kMaxLine) {
    if (data_.size() < kMaxLine) return {};
    // A piece of kMaxLine bytes, one less when that would split a character.
    size_t cut = 0;
    while (cut < kMaxLine) cut += IsLeadByte(data_[cut]) ? 2 : 1;
    if (cut > kMaxLine) cut -= 2;
    std::string piece = data_.substr(0, cut);
    data_.erase(0, cut);
    return piece;
  }
  std::string line = data_.substr(0, cr);
  data_.erase(0, cr + 1);
  return line;
}

}  // namespace corvel
