#include "platform/InputEnd.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace corvel {

bool InputHasEnded(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;  // nothing pending: still waiting for input
  if (p.revents & POLLNVAL) return true;
  if (!(p.revents & POLLIN)) return (p.revents & (POLLHUP | POLLERR)) != 0;
  // Readable: data, or the end of a stream socket. A pipe (not a socket) with POLLIN has data;
  // a listening socket has a connection waiting.
  char c;
  const ssize_t n = recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) return false;
  if (n == 0) {
    int type = 0;
    socklen_t len = sizeof type;
    // A datagram socket can carry a message of no bytes; only a stream ends with a zero read.
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) == 0 && type == SOCK_STREAM;
  }
  return errno == ECONNRESET || errno == ETIMEDOUT || errno == EPIPE || errno == ECONNABORTED;
}

}  // namespace corvel
