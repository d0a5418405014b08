// Splits the bytes a client sends into lines. A line ends with CR, CR LF or LF. A line that
// grows past the limit without an end is reported once as overlong and its bytes are dropped
// up to its end, so the buffer never holds more than the limit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvel::host {

class TLineReader {
 public:
  using LineHandler = std::function<void(std::string_view line)>;
  using OverlongHandler = std::function<void()>;

  explicit TLineReader(size_t maxLine) : maxLine_(maxLine) {}

  void Feed(std::string_view bytes, const LineHandler& onLine, const OverlongHandler& onOverlong);
  // Bytes held of a line not yet ended.
  size_t Pending() const { return buffer_.size(); }

 private:
  size_t maxLine_;
  std::string buffer_;
  bool afterCR_ = false;     // the previous byte was CR: a following LF ends nothing
  bool discarding_ = false;  // inside an overlong line
};

// Removes control bytes (a tab becomes a blank) so that no client can put them before others,
// and 0xFF, which is no Shift-JIS byte and which a terminal on a telnet line takes for the start
// of a command (IAC): relayed in a talk line, it would swallow what the others receive next.
std::string CleanLine(std::string_view line);

}  // namespace corvel::host
