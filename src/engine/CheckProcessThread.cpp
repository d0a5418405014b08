#include "engine/CheckProcessThread.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace corvel {

TCheckProcessThread::TCheckProcessThread(TEventLoop& loop, TIpcHub& hub)
    : loop_(loop), hub_(hub), alive_(std::make_shared<bool>(true)) {}

TCheckProcessThread::~TCheckProcessThread() {
  *alive_ = false;
  if (thread_.joinable()) {
    char c = 1;
    ssize_t ignored = write(cancel_[1], &c, 1);
    (void)ignored;
    thread_.join();
  }
  for (int fd : {cancel_[0], cancel_[1], processFd_})
    if (fd >= 0) close(fd);
}

void TCheckProcessThread::Start(THwnd window, std::uint32_t message,
                                const TProcessHandle& process) {
  if (window == 0 || !process || thread_.joinable()) return;
  if (message == 0) message = kDefaultMessage;
  processFd_ = fcntl(process.Fd(), F_DUPFD_CLOEXEC, 0);
  if (processFd_ < 0 || pipe2(cancel_, O_CLOEXEC) != 0) return;
  std::weak_ptr<bool> alive = alive_;
  TEventLoop& loop = loop_;
  TIpcHub& hub = hub_;
  const int processFd = processFd_, cancelFd = cancel_[0];
  thread_ = std::thread([=, &loop, &hub] {
    pollfd fds[2] = {{processFd, POLLIN, 0}, {cancelFd, POLLIN, 0}};
    while (poll(fds, 2, -1) < 0) {
    }
    if (fds[1].revents != 0 || fds[0].revents == 0) return;
    // Post is the loop's one thread-safe entry; the message itself is posted from the loop.
    loop.Post([alive, &hub, window, message] {
      if (auto a = alive.lock(); a && *a) hub.Post(window, message, 0, 0);
    });
  });
}

}  // namespace corvel
