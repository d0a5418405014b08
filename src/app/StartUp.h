// The start-up steps before any window: tracing as the switches ask, and the single instance.
#pragma once

#include <memory>

#include "app/CheckParam.h"
#include "log/Trace.h"
#include "platform/InstanceLock.h"
#include "platform/UiServices.h"

namespace corvel {

class TStartUp {
 public:
  static constexpr const char* kLockName = "Tav-Corvel";
  static constexpr const char* kDefaultCategories = "MPUTI";

  // Starts tracing for "-trace" / "-trace=LETTERS", sets timing for "-time", and takes the
  // single-instance lock unless "-nocheck". False when another copy runs: the user has been
  // told and the program must end without creating a window.
  bool Begin(const TCommandLine& cmd, TTracer& tracer, TUiServices& ui);
  // Releases the lock (after the loop has ended).
  void End() { lock_.reset(); }

 private:
  std::unique_ptr<TInstanceLock> lock_;
};

}  // namespace corvel
