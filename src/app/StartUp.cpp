#include "app/StartUp.h"

namespace corvel {
namespace {
// すでに「コルベル」が起動されています。
constexpr const char* kAlreadyRunning =
    "\x82\xb7\x82\xc5\x82\xc9\x81u\x83R\x83\x8b\x83x\x83\x8b\x81v\x82\xaa\x8bN\x93\xae\x82\xb3"
    "\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81"
    "B";
// コルベル
constexpr const char* kAppTitle = "\x83R\x83\x8b\x83x\x83\x8b";
}  // namespace

bool TStartUp::Begin(const TCommandLine& cmd, TTracer& tracer, TUiServices& ui) {
  if (cmd.SwitchPresent("-trace")) {
    tracer.StartTrace(kDefaultCategories);
  } else if (const std::string letters = cmd.SwitchValue("-trace"); !letters.empty()) {
    tracer.StartTrace(letters);
  }
  if (cmd.SwitchPresent("-time")) tracer.SetTiming(true);
  if (cmd.SwitchPresent("-nocheck")) return true;

  lock_ = std::make_unique<TInstanceLock>(kLockName);
  if (lock_->HeldElsewhere()) {
    lock_.reset();
    ui.MessageBox(kAlreadyRunning, kAppTitle, TMsgButtons::Ok, TMsgIcon::Warning);
    return false;
  }
  // A lock that could not be opened at all does not keep the user from working.
  if (!lock_->Held()) tracer.TraceMessage('A', "single-instance lock unavailable");
  return true;
}

}  // namespace corvel
