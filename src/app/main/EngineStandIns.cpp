// An installed program's engine stand-ins: the engines live in the user's program folder (they
// keep their logs, macros and connection targets beside them), so the first start places them
// there from the installed corvel-engine, as "corvel-engine install" does. A build run from its
// tree has no installed stand-in; scripts/run.sh places them there.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main/FrontEnds.h"

namespace corvel {

namespace {

std::string ProgramDir() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  const std::string self(buf, static_cast<size_t>(n));
  return self.substr(0, self.rfind('/'));
}

bool Executable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

}  // namespace

void PlaceEngineStandIns(const std::string& programFolder) {
  const std::string engines = programFolder + "/engines";
  bool missing = false;
  for (const char* exe : {"/EmTerm/Emterm.exe", "/HideTerm/HideTerm.exe", "/MopTerm/MopTerm.exe",
                          "/Tessaro/Tessaro.exe"})
    missing = missing || !Executable(engines + exe);
  if (!missing) return;
  const std::string dir = ProgramDir();
  if (dir.empty()) return;
  const std::string standIn = dir + "/" CORVEL_ENGINE_FROM_BIN;
  if (!Executable(standIn)) return;

  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("corvel: cannot start corvel-engine install");
    return;
  }
  if (pid == 0) {
    // Its report goes to standard error: the console's output stays the program's own.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    std::vector<std::string> args{standIn, "install", engines};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(standIn.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::fprintf(stderr, "corvel: the engine stand-ins could not be placed in %s\n",
                 engines.c_str());
}

}  // namespace corvel
