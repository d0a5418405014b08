// A window that a finished script closes (the auto-pilot's "window to close").
#pragma once

namespace corvel {

class IClosableWindow {
 public:
  virtual ~IClosableWindow() = default;
  virtual void Close() = 0;
};

}  // namespace corvel
