// Where a user is: the CB simulator's bands, a forum's real-time conference or the chat rooms,
// and the channel (or room number) inside it.
#pragma once

#include <string>

namespace corvel::host {

enum class TPlaceKind { None, Cb, Rt, Cr };

constexpr int kTalkChannel = -5;  // the CB simulator's TALK channel
constexpr int kCbChannels = 30;
constexpr int kRtChannels = 2;

struct TPlace {
  TPlaceKind kind = TPlaceKind::None;
  std::string name;  // "BANDA", the forum code, "CR"
  int channel = 0;   // 1..30 or kTalkChannel in a band, 1..2 in a conference, the room number

  bool InPlace() const { return kind != TPlaceKind::None; }
  bool SameArea(const TPlace& o) const { return kind == o.kind && name == o.name && InPlace(); }
  bool operator==(const TPlace& o) const { return SameArea(o) && channel == o.channel; }
};

}  // namespace corvel::host
