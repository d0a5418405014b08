// The input window's send path as the page queue uses it.
#pragma once

#include <cstddef>
#include <string>

namespace corvel {

class IPageSendPath {
 public:
  // The longest line that AddHistory sends; it refuses a longer one with a notice.
  static constexpr size_t kMaxLineBytes = 254;

  virtual ~IPageSendPath() = default;
  // One host line with the length limit and the command log.
  virtual void AddHistory(const std::string& text) = 0;
  // One host line straight through the engine link.
  virtual void SendLine(const std::string& text) = 0;
  virtual int CurrentChannel() const = 0;
  virtual void SetWhoReplyWindow(int lines) = 0;
  // A line for the terminal window's auxiliary view (kind 4: a notice).
  virtual void EtcViewerAddLine(const std::string& text, int kind) = 0;
};

}  // namespace corvel
