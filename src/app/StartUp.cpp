#include "app/StartUp.h"

#include "platform/Codec.h"

namespace corvel {
namespace {
// すでに「コルベル」が起動されています。
constexpr const char* kAlreadyRunning =
    "\x82\xb7\x82\xc5\x82\xc9\x81u\x83R\x83\x8b\x83x\x83\x8b\x81v\x82\xaa\x8bN\x93\xae\x82\xb3"
    "\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81"
    "B";
// コルベル
constexpr const char* kAppTitle = "\x83R\x83\x8b\x83x\x83\x8b";
// "フォルダ「" + folder + "」を使用できません。" + a line with the reason
constexpr const char* kFolderHead = "\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x75";
constexpr const char* kFolderTail =
    "\x81\x76\x82\xf0\x8e\x67\x97\x70\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";
// 他のユーザーのものです。
constexpr const char* kOtherOwner =
    "\x91\xbc\x82\xcc\x83\x86\x81\x5b\x83\x55\x81\x5b\x82\xcc\x82\xe0\x82\xcc\x82\xc5\x82\xb7\x81"
    "\x42";
// フォルダではありません。
constexpr const char* kNotAFolder =
    "\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81"
    "\x42";
// 作成できません。
constexpr const char* kCannotCreate =
    "\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";
// 書き込めません。
constexpr const char* kCannotWrite =
    "\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81\x42";

void FolderUnusable(TUiServices& ui, const std::string& folder, const char* reason) {
  ui.MessageBox(std::string(kFolderHead) + Utf8ToSjis(folder) + kFolderTail + "\n" + reason,
                kAppTitle, TMsgButtons::Ok, TMsgIcon::Error);
}
}  // namespace

bool TStartUp::Begin(const TCommandLine& cmd, TTracer& tracer, TUiServices& ui,
                     const std::string& programFolder) {
  if (cmd.SwitchPresent("-trace")) {
    tracer.StartTrace(kDefaultCategories);
  } else if (const std::string letters = cmd.SwitchValue("-trace"); !letters.empty()) {
    tracer.StartTrace(letters);
  }
  if (cmd.SwitchPresent("-time")) tracer.SetTiming(true);

  // The engines' windows live in the runtime folder: without it nothing can be reached.
  std::string runtimePath;
  TFolderProblem problem = TFolderProblem::None;
  const std::string runtime = PrivateRuntimeFolder(&runtimePath, &problem);
  if (runtime.empty()) {
    FolderUnusable(ui, runtimePath,
                   problem == TFolderProblem::OtherOwner   ? kOtherOwner
                   : problem == TFolderProblem::NotAFolder ? kNotAFolder
                                                           : kCannotCreate);
    return false;
  }

  // "-nocheck" skips the test only: the locks are taken and held in every case.
  const bool check = !cmd.SwitchPresent("-nocheck");
  lock_ = std::make_unique<TInstanceLock>(kLockName, check, runtime);
  folderLock_ = std::make_unique<TInstanceLock>(kLockName, check, programFolder);
  if (lock_->HeldElsewhere() || folderLock_->HeldElsewhere()) {
    End();
    ui.MessageBox(kAlreadyRunning, kAppTitle, TMsgButtons::Ok, TMsgIcon::Warning);
    return false;
  }
  if (!folderLock_->Held()) {
    End();
    FolderUnusable(ui, programFolder, kCannotWrite);
    return false;
  }
  // A lock that could not be opened at all does not keep the user from working.
  if (!lock_->Held()) tracer.TraceMessage('A', "single-instance lock unavailable");
  return true;
}

}  // namespace corvel
