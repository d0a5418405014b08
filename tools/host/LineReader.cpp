#include "LineReader.h"

namespace corvel::host {

void TLineReader::Feed(std::string_view bytes, const LineHandler& onLine,
                       const OverlongHandler& onOverlong) {
  for (char c : bytes) {
    if (c == '\n' && afterCR_) {
      afterCR_ = false;
      continue;
    }
    afterCR_ = c == '\r';
    if (c == '\r' || c == '\n') {
      if (discarding_) {
        discarding_ = false;
      } else {
        std::string line;
        line.swap(buffer_);
        onLine(line);
      }
      continue;
    }
    if (discarding_) continue;
    if (buffer_.size() >= maxLine_) {
      buffer_.clear();
      buffer_.shrink_to_fit();
      discarding_ = true;
      onOverlong();
      continue;
    }
    buffer_ += c;
  }
}

std::string CleanLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == '\t') {
      out += ' ';
    } else if (u >= 0x20 && u != 0x7F && u != 0xFF) {
      out += c;
    }
  }
  return out;
}

}  // namespace corvel::host
