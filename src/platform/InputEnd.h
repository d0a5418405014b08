// Whether a watched descriptor's input has ended: the peer has hung up and nothing is left to
// read, or the descriptor is closed. The loops tell a watch's handler of the end once; a handler
// that keeps watching after that is not called again, so that a dead peer does not spin the loop.
#pragma once

namespace corvel {

bool InputHasEnded(int fd);

}  // namespace corvel
