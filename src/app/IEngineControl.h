// The engine link as the navigation window needs it: the connection target the engine is set
// to, starting the engine, and its settings dialog.
#pragma once

#include <string>

namespace corvel {

class IEngineControl {
 public:
  virtual ~IEngineControl() = default;
  // The target shown after "接続先："; empty when none is set.
  virtual std::string ConnectionTarget() const = 0;
  virtual void CoonnectEngine() = 0;
  virtual void OpenEngineSettings() = 0;
};

}  // namespace corvel
