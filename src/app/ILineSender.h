// The engine link as the navigation sends through it: one host line, queued for the engine. A
// secret line (a password) is sent like any other but never appears in the trace, a log or
// the console.
#pragma once

#include <string>

namespace corvel {

class ILineSender {
 public:
  virtual ~ILineSender() = default;
  virtual void SendLine(const std::string& text, bool secret) = 0;
};

}  // namespace corvel
