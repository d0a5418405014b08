// The start-up steps before any window: tracing as the switches ask, and the single instance.
#pragma once

#include <memory>
#include <string>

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
  // single-instance lock, in the private runtime folder (the mutex of the user's session) and
  // in `programFolder` (so that copies with different runtime folders still do not share one
  // program folder). Every copy holds both; unless "-nocheck", a copy is refused while another
  // holds either. False when the program must end without creating a window: another copy
  // runs, or one of the folders cannot be used; the user has been told.
  bool Begin(const TCommandLine& cmd, TTracer& tracer, TUiServices& ui,
             const std::string& programFolder);
  // Releases the locks (after the loop has ended).
  void End() {
    folderLock_.reset();
    lock_.reset();
  }

 private:
  std::unique_ptr<TInstanceLock> lock_;
  std::unique_ptr<TInstanceLock> folderLock_;
};

}  // namespace corvel
