// corvel-probe: a console front end to the logic, for scripting and checks.
//   corvel-probe SUBCOMMAND [options]
#include <cstdio>
#include <cstring>
#include <exception>

#include "ProbeIo.h"

namespace corvel::probe {
#define PROBE_COMMAND(name) int Cmd_##name(TProbeArgs& args);
#include "ProbeCommands.inc"
#undef PROBE_COMMAND
}  // namespace corvel::probe

int main(int argc, char** argv) {
  using namespace corvel::probe;
  struct Entry {
    const char* name;
    int (*run)(TProbeArgs&);
  };
  static const Entry commands[] = {
#define PROBE_COMMAND(name) {#name, &Cmd_##name},
#include "ProbeCommands.inc"
#undef PROBE_COMMAND
      {nullptr, nullptr}};
  TProbeArgs args = ParseArgs(argc, argv);
  for (const Entry* e = commands; e->name; ++e) {
    if (args.command != e->name) continue;
    if (!args.errors.empty()) {
      std::fprintf(stderr, "corvel-probe %s: %s\n", e->name, args.errors.front().c_str());
      return 2;
    }
    try {
      return e->run(args);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "corvel-probe %s: %s\n", e->name, ex.what());
      return 1;
    }
  }
  std::fprintf(stderr, "usage: corvel-probe SUBCOMMAND [options]\nsub-commands:");
  for (const Entry* e = commands; e->name; ++e) std::fprintf(stderr, " %s", e->name);
  std::fprintf(stderr, "\n");
  return 2;
}
