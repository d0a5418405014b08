// corvel-engine: started under an engine's file name it is that engine; "install" places the
// four names and writes what the adapters read.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "Sides.h"
#include "platform/InstanceLock.h"
#include "platform/PollEventLoop.h"

using namespace corvel;
using namespace corvel::standin;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string SelfPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

int Usage() {
  std::fprintf(stderr,
               "usage: corvel-engine install DIR [--host ADDRESS:PORT] [--id ID] "
               "[--password PASSWORD|-]\n"
               "Started as Emterm.exe, HideTerm.exe, MopTerm.exe or Tessaro.exe it is that "
               "engine.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string path = argv[0];
  std::string name = path.substr(path.rfind('/') + 1);
  std::string lower = Lower(name);
  int (*side)(TSideContext&) = nullptr;
  std::string exeName;
  if (lower == "emterm.exe") side = RunEmTerm, exeName = "Emterm.exe";
  else if (lower == "hideterm.exe") side = RunHideTerm, exeName = "HideTerm.exe";
  else if (lower == "mopterm.exe") side = RunMopTerm, exeName = "MopTerm.exe";
  else if (lower == "tessaro.exe") side = RunTessaro, exeName = "Tessaro.exe";

  if (!side) {
    if (!args.empty() && args[0] == "install") return Install(SelfPath(), args);
    return Usage();
  }
  std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
  std::string stem = exeName.substr(0, exeName.size() - 4);
  TEngineLog log(exeName, folder + "/" + stem + ".log");
  std::string runtime = PrivateRuntimeFolder();
  if (runtime.empty()) {
    log.Write("no private runtime folder: cannot make the engine's windows");
    return 1;
  }
  PollEventLoop loop;
  TIpcHub hub(loop, runtime, [&log](std::string_view f) { log.Write(std::string(f)); });
  THive hive(THive::DefaultPath());
  // The engine ends with the session: when its runtime folder goes, so does it.
  loop.StartTimer(1000, [&] {
    struct stat st{};
    if (stat(runtime.c_str(), &st) != 0) loop.Quit();
  });
  TSideContext ctx{loop, hub, hive, log, folder, args};
  return side(ctx);
}
