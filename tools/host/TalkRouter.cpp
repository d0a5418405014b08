#include "TalkRouter.h"

#include "HostForms.h"
#include "HostSession.h"
#include "HostWorld.h"
#include "platform/Codec.h"

namespace corvel::host {

std::string Scrambled(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (IsLeadByte(text[i]) && i + 1 < text.size()) {
      out += "\x81\x96";  // ＊
      i += 2;
    } else {
      out += text[i] == ' ' ? ' ' : '*';
      ++i;
    }
  }
  return out;
}

namespace {

bool Hears(const THostSession& listener, const THostSession& from) {
  const TPlace& a = listener.Place();
  const TPlace& b = from.Place();
  if (&listener == &from) return true;
  if (!a.SameArea(b) || listener.Squelches(from.Job())) return false;
  if (b.channel == kTalkChannel)
    return a.channel == kTalkChannel && from.TalkPartner() == listener.Job() &&
           listener.TalkPartner() == from.Job();
  return a.channel == b.channel || listener.Monitor() == b.channel;
}

}  // namespace

void RouteTalk(const THostWorld& world, const THostSession& from, std::string_view text) {
  std::string channel = ChannelText(from.Place().channel, false);
  std::string garbled;
  for (const auto& [job, listener] : world.Sessions()) {
    if (!Hears(*listener, from)) continue;
    bool readable = !from.Scrambled() || listener->ScrambleCode() == from.ScrambleCode();
    if (!readable && garbled.empty()) garbled = Scrambled(text);
    listener->Deliver(TalkLine(channel, from.Id(), from.Handle(), readable ? text : garbled,
                               listener->ShowsIds()));
  }
}

}  // namespace corvel::host
