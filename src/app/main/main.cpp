// corvel: reads the command line and runs the program with its windows, or with "--headless"
// in the console. Both front ends assemble the same application.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main/FrontEnds.h"
#include "platform/ProgramFolder.h"

using namespace corvel;

int main(int argc, char** argv) {
  SetProgramName(argv[0]);
  const TProgramOptions options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "corvel: %s\n%s", options.error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options.headless) return RunHeadless(options);
  return RunWindowed(options, argc, argv);
}
