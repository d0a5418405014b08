#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "app/main/FrontEnds.h"

namespace corvel {

namespace {

// The write end of the pipe: a signal handler can reach nothing else.
int terminationPipe = -1;

extern "C" void OnTermination(int) {
  const char byte = 1;
  const ssize_t ignored = write(terminationPipe, &byte, 1);
  (void)ignored;
}

}  // namespace

int CatchTermination() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  terminationPipe = fds[1];
  struct sigaction action {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  return fds[0];
}

void DrainTermination(int fd) {
  char bytes[16];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace corvel
