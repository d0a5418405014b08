// What every engine adapter is given: the loop (timers, waits, posted work), the window
// endpoints, the registry hive, the user-interface services and the Windows folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/EventLoop.h"
#include "platform/Hive.h"
#include "platform/Ipc.h"
#include "platform/UiServices.h"

namespace corvel {

struct TEngineEnv {
  TEventLoop& loop;
  TIpcHub& hub;
  THive& hive;
  TUiServices& ui;
  std::string windowsFolder;
};

// The program's hearing of the window endpoints' faults (a refused peer, a dropped frame):
// a trace line under the engine link's category. Given to TIpcHub as its onFault.
void TraceIpcFault(std::string_view text);

}  // namespace corvel
