// A build without Qt has no windows: the console is the program.
#include <cstdio>

#include "app/main/FrontEnds.h"

namespace corvel {

int RunWindowed(const TProgramOptions&, int&, char**) {
  std::fputs("corvel: this build has no windows: run it with --headless\n", stderr);
  return 2;
}

}  // namespace corvel
