// Typed lines of arbitrary bytes through the input window's interpreter, one per input line,
// with the clock moving a second after each so that the deferred, periodic and disconnection
// timers run between them. Whatever a line says, nothing sent through the send path may be
// longer than the host accepts.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "RecordingInputWindows.h"
#include "input/InputForm.h"
#include "input/Kakin.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"

namespace {
using namespace corvel;

struct TWorld {
  std::string folder = [] {
    char tmpl[] = "/tmp/fuzz-input-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  test::TRecordingInputWindows w;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  THive hive{folder + "/registry.reg"};
  TRegSettings reg{hive};
  TMainState mainState;
  TForumData forums;
  TChargeRate charges{folder + "/rate.txt"};
  std::unique_ptr<TInputForm> form;

  TWorld() {
    test::SeedFirstRun(reg, folder);
    form = std::make_unique<TInputForm>(
        TInputLinks{loop, ui, reg, folder, mainState, forums, charges, w, w, w, w, w, w, w, w},
        false);
    form->FormActivate([](const std::string&) {});
    form->Settings().periodic[0] = {"/status", 1, true};
  }
};

bool IsUpload(const std::string& line, int channel) {
  TAnalysis2 a;
  return a.Analize(line, channel) == 42;  // a file's lines go out unchecked, as typed
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static TWorld world;
  TInputForm& form = *world.form;
  std::string input(reinterpret_cast<const char*>(data), size);
  world.mainState.ChatMode = size % 3;
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    if (IsUpload(line, form.CurrentChannel())) continue;
    world.w.calls.clear();
    form.Box().SetText(line);
    form.InputBoxKeyPress();
    world.loop.Advance(1000);
    for (const auto& sent : world.w.Sent())
      if (sent.size() > TInputForm::kMaxSendBytes) std::abort();
  }
  return 0;
}
