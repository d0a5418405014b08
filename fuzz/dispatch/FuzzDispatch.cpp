// The receive path with the dispatcher, driven by arbitrary lines in arbitrary states: the first
// bytes set the input window's and the main window's state, the rest are host lines separated by
// LF, each possibly preceded by a byte that changes the state again. The ID store is the real
// one, in a folder of its own, and the daily log is on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/PickDataIds.h"
#include "QuietWindows.h"
#include "core/CorvelProc.h"
#include "data/PickEngine.h"
#include "log/Log.h"
#include "platform/FakeEventLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedUiServices.h"

namespace {
using namespace corvel;

const std::string& Folder() {
  static const std::string path = [] {
    // In memory where there is a tmpfs: no disk behind the store's flushes.
    char shm[] = "/dev/shm/fuzz-dispatch-XXXXXX";
    if (const char* made = mkdtemp(shm)) return std::string(made);
    char tmp[] = "/tmp/fuzz-dispatch-XXXXXX";
    return std::string(mkdtemp(tmp));
  }();
  return path;
}

// What a run leaves behind (data, group, side and log files) goes before the next.
void RemoveFiles() {
  std::error_code error;
  std::filesystem::remove_all(Folder(), error);
  std::filesystem::create_directory(Folder(), error);
}

// One byte of state: which of the input window's fields it sets is chosen by its high bits.
void ApplyState(std::uint8_t b, TInputState& in, TMainState& main, test::TQuietWindows& w) {
  const int v = b & 0x1F;
  switch (b >> 5) {
    case 0:
      in.CurrentChannel = v < 24 ? v : -(v - 24);  // 0..23 and the special codes down to -7
      break;
    case 1:
      in.MonitorChannel = v;
      in.ListingState = v % 5;
      break;
    case 2:
      in.UsersReplyWindow = v & 7;
      in.CommandReplyWindow = (v >> 3) * 5;
      break;
    case 3:
      in.WhoReplyWindow = v & 7;
      in.ExitGuardWindow = v >> 3;
      break;
    case 4:
      in.ProfileWanted = v & 1;
      in.UsersRunning = v & 2;
      in.AwayMode = v & 4;
      in.AutoPageWho = v & 8;
      in.NoViewWho = v & 16;
      break;
    case 5:
      in.NoPageNotice = v & 1;
      in.Randomized = v & 2;
      in.AutoOffEnabled = v & 4;
      in.AutoOffMinutes = (v >> 3) * 3;
      break;
    case 6:
      main.ChatMode = v % 3;
      main.AutoGet = v & 4;
      main.AutoReplyPage = v & 8;
      main.AutoGetGroup = std::string(1, static_cast<char>('A' + (v & 16 ? 4 : 1)));
      break;
    default:
      w.retrievePageAnswer = v & 1;
      w.autoPilot = v & 2;
      w.selectionExists = v & 4;
      w.own = v & 8 ? "ABC12345" : "AAA00001";
      break;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 4) return 0;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TProgramFolder folder(Folder());
  {
    auto store = std::make_unique<TPickData>(folder, ui, loop);
    store->AddData("ABC12345", "hana", "nick", "", "A", true, false, nullptr, false, nullptr);
    store->AddData("XYZ00001", "momo", "", "", "E", false, false, nullptr, false, nullptr);
    TPickDataIds ids(*store);

    TInputState input;
    TMainState mainState;
    input.NoPageList = {"XYZ00001"};
    input.AutoPageMessages = {"away", "", "later"};
    input.AutoOpenMessages = {"back soon", "x"};
    input.OwnHandle = "hana";
    input.ProfileID = "ABC12345";
    test::TQuietWindows w;
    w.input = &input;
    w.main = &mainState;
    w.ownIDs = {"ABC12345", "DEF00002"};
    for (size_t i = 0; i < 4; ++i) ApplyState(data[i], input, mainState, w);

    TLogSettings logSettings;
    logSettings.Active = logSettings.user = logSettings.etc = logSettings.page = true;
    logSettings.command = data[0] & 1;
    TLog log(logSettings, Folder(), loop, ui, w);
    VIEWER viewer(w, [&] { return input.CurrentChannel; });
    TCorvelWndProc wnd(loop, w);
    viewer.NotifyWindow = &wnd;
    unsigned seed = data[1];
    TCorvelProc proc(
        {input,
         mainState,
         w,
         w,
         ids,
         w,
         w,
         w,
         w,
         w,
         w,
         w,
         w,
         w,
         log,
         w,
         ui,
         loop,
         [&seed](int n) { return static_cast<int>((seed = seed * 1103515245u + 12345u) % n); },
         "CVL00001"});
    viewer.SetDispatcher(&proc);

    std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    while (!rest.empty()) {
      size_t end = rest.find('\n');
      std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      // A line that begins with 0x01 carries a state byte first.
      if (line.size() >= 2 && line[0] == '\x01') {
        ApplyState(static_cast<std::uint8_t>(line[1]), input, mainState, w);
        line.remove_prefix(2);
      }
      viewer.Process(line);
      loop.Advance(1000);
      if (viewer.EtcLines.size() != viewer.EtcKinds.size()) __builtin_trap();
    }
  }
  RemoveFiles();
  return 0;
}
