// corvel's two front ends over the one application assembly: the console and the windows.
#pragma once

#include <string>

#include "app/ProgramOptions.h"

namespace corvel {

int RunHeadless(const TProgramOptions& options);
// argc/argv go to Qt as well.
int RunWindowed(const TProgramOptions& options, int& argc, char** argv);

// SIGINT, SIGTERM and SIGHUP end the program as closing it does, so that it saves everything:
// each signal writes a byte to a pipe whose read end is returned (-1 when none could be made),
// for the loop to watch.
int CatchTermination();
// Empties the pipe after a signal.
void DrainTermination(int fd);

// An installed program places the engine stand-ins in the program folder ("engines") when they
// are not there yet, from the corvel-engine installed with it; otherwise nothing happens.
void PlaceEngineStandIns(const std::string& programFolder);

}  // namespace corvel
