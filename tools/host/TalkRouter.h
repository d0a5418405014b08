// Who hears a talk line: the users of the same channel (in TALK, the two partners), the users
// monitoring that channel, and the speaker, whatever its echo. Each gets the form it chose (with
// or without IDs); a scrambled speaker is readable only with the same code.
#pragma once

#include <string>
#include <string_view>

namespace corvel::host {

class THostWorld;
class THostSession;

void RouteTalk(const THostWorld& world, const THostSession& from, std::string_view text);

// What a listener without the scramble code sees of `text`.
std::string Scrambled(std::string_view text);

}  // namespace corvel::host
