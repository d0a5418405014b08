// The chat commands: what a user can do at the top prompt and inside a place.
#include <algorithm>
#include <string>

#include "HostForms.h"
#include "HostSession.h"
#include "HostText.h"
#include "TalkRouter.h"

namespace corvel::host {
namespace {

// A job number or channel: decimal digits only, 1 to `max`; 0 otherwise.
int Number(std::string_view s, int max) {
  if (s.empty() || s.size() > 3) return 0;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= max ? v : 0;
}

std::string Join(std::string_view a, std::string_view b) {
  return std::string(a) + std::string(b);
}

}  // namespace

void THostSession::OnPlaceLine(const std::string& line) {
  std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty()) return;
  bool slash = trimmed[0] == '/' || (trimmed.size() >= 2 && trimmed.substr(0, 2) == "\x81\x5E");
  if (slash) {
    RunCommand(ParseCommandLine(line));
    return;
  }
  RouteTalk(world_, *this, line);
}

void THostSession::RunCommand(const TCommandLine& c) {
  const bool inPlace = place_.InPlace();
  auto needsPlace = [&] {
    if (!inPlace) Send(text::kNotInPlace);
    return inPlace;
  };
  switch (c.command) {
    case THostCommand::None:
      Send(text::kInputError);
      break;
    case THostCommand::Channel:
      if (c.arg.empty()) {
        Send(text::kNeedParameter);
      } else if (needsPlace()) {
        ChangeChannel(c);
      }
      break;
    case THostCommand::Help:
      Send(text::kHelp1);
      Send(text::kHelp2);
      Send(text::kHelp3);
      break;
    case THostCommand::Page:
      SendPage(c);
      break;
    case THostCommand::Send:
      SendToId(c);
      break;
    case THostCommand::NoPage:
      Toggle(c, noPage_, text::kNoPageOn, text::kNoPageOff);
      break;
    case THostCommand::NoSend:
      Toggle(c, noSend_, text::kNoSendOn, text::kNoSendOff);
      break;
    case THostCommand::Exit:
      if (inPlace) {
        LeavePlace();
        Send(text::kLeftPlace);
        TopPrompt();
      }
      break;
    case THostCommand::Status:
      Send(Join(text::kStatusPrefix, std::to_string(job_)) + "  " + id_ + "  " + handle_);
      break;
    case THostCommand::Mchk:
      if (size_t n = world_.Mail().Count(id_)) {
        Send(Join(text::kMailCountPrefix, std::to_string(n)) + std::string(text::kMailCountTail));
      } else {
        Send(text::kMailNone);
      }
      break;
    case THostCommand::Break:
      Break();
      break;
    case THostCommand::Users:
      Users(c);
      break;
    case THostCommand::Who:
      Who(c);
      break;
    case THostCommand::Job:
      // Outside a place there is no channel a user listing row could name: the ID listing form.
      if (inPlace) {
        ShowListing(ListingHeader(), {RowOf(*this)});
      } else {
        Send(text::kWhoHeader);
        Send(WhoRow(id_, handle_, TakesSends()));
      }
      break;
    case THostCommand::Information:
      Send(text::kInformation);
      break;
    case THostCommand::Go:
      if (c.arg.empty()) {
        Send(text::kNeedParameter);
      } else {
        GoTo(c.arg);
      }
      break;
    case THostCommand::Off:
      Off();
      break;
    case THostCommand::Profile:
      Profile(c);
      break;
    case THostCommand::Handle:
      if (TrimBlanks(c.all).empty()) {
        Send(text::kNeedParameter);
      } else {
        SetHandle(c.all);
        Send(Join(text::kHandleChanged, handle_));
      }
      break;
    case THostCommand::Scramble:
      if (TrimBlanks(c.all).empty()) {
        Send(text::kNeedParameter);
      } else if (needsPlace()) {
        scramble_ = FitBytes(TrimBlanks(c.all), 16);
        Send(text::kScrambleOn);
      }
      break;
    case THostCommand::Unscramble:
      if (needsPlace()) {
        scramble_.clear();
        Send(text::kScrambleOff);
      }
      break;
    case THostCommand::Squelch: {
      int job = Number(c.arg, THostWorld::kMaxJobs);
      if (c.arg.empty()) {
        Send(text::kNeedParameter);
      } else if (job == 0) {
        Send(text::kInputError);
      } else if (squelched_.erase(job)) {
        Send(Join(text::kSquelchOff, std::to_string(job)) + "\x81\x7C");  // －
      } else {
        squelched_.insert(job);
        Send(Join(text::kSquelchOn, std::to_string(job)) + "\x81\x7C");
      }
      break;
    }
    case THostCommand::Mon:
      Monitor(c);
      break;
    case THostCommand::Unmon:
      if (needsPlace()) {
        monitor_ = 0;
        Send(text::kMonitorOff);
      }
      break;
    case THostCommand::Talk:
      Talk(c);
      break;
    case THostCommand::List:
      if (place_.kind == TPlaceKind::Cr || place_.kind == TPlaceKind::Rt) {
        ConferenceList();
      } else {
        Send(text::kInputError);
      }
      break;
    case THostCommand::Hello:
      Hello();
      break;
    case THostCommand::Mail:
      LeavePlace();
      MailMenu();
      break;
    case THostCommand::Id:
    case THostCommand::Echo: {
      bool& flag = c.command == THostCommand::Id ? idMode_ : echo_;
      if (c.arg.empty()) {
        Send(text::kNeedParameter);
      } else if (c.arg == "ON" || c.arg == "OFF") {
        flag = c.arg == "ON";
        if (c.command == THostCommand::Id) {
          Send(flag ? text::kIdOn : text::kIdOff);
        } else {
          Send(flag ? text::kEchoOn : text::kEchoOff);
        }
      } else {
        Send(text::kInputError);
      }
      break;
    }
    case THostCommand::Ust:
    case THostCommand::Ust2:
      IdListing(place_);
      break;
    case THostCommand::Time:
      UsageTime();
      break;
    case THostCommand::Do:
      if (TrimBlanks(c.all).empty()) {
        Send(text::kNeedParameter);
      } else {
        Navigate(c.all);
      }
      break;
  }
}

void THostSession::ChangeChannel(const TCommandLine& c) {
  if (place_.kind == TPlaceKind::Cr) {
    int room = Number(c.arg, 999);
    if (room == 0 || !world_.Room(room)) {
      Send(text::kNoSuchRoom);
      return;
    }
    if (room == place_.channel) return;
    if (world_.RoomCount(room) >= world_.Room(room)->capacity) {
      Send(text::kRoomFull);
      return;
    }
    LeavePlace();
    JoinRoom(room);
    return;
  }
  int max = place_.kind == TPlaceKind::Cb ? kCbChannels : kRtChannels;
  int channel = Number(c.arg, max);
  if (channel == 0) {
    Send(text::kBadChannel);
    return;
  }
  if (place_.channel == kTalkChannel) talkPartner_ = 0;
  place_.channel = channel;
  previousChannel_ = channel;
  Send(Join(text::kChannelMoved, std::to_string(channel)));
}

void THostSession::SendPage(const TCommandLine& c) {
  if (c.arg.empty() || c.rest.empty()) {
    Send(text::kNeedParameter);
    return;
  }
  THostSession* to = world_.ByJob(Number(c.arg, THostWorld::kMaxJobs));
  if (!to) {
    Send(text::kNoSuchJob);
  } else if (!to->TakesPages()) {
    Send(text::kRecipientNoPage);
  } else {
    to->ReceiveMessage(*this, c.rest, true);
    Send(text::kSent);
  }
}

void THostSession::SendToId(const TCommandLine& c) {
  if (c.arg.empty() || c.rest.empty()) {
    Send(text::kNeedParameter);
    return;
  }
  std::vector<THostSession*> to = world_.ById(c.arg);
  if (to.empty()) {
    Send(text::kNoSuchUser);
    return;
  }
  bool delivered = false;
  for (THostSession* s : to) {
    if (!s->TakesSends()) continue;
    s->ReceiveMessage(*this, c.rest, false);
    delivered = true;
  }
  Send(delivered ? text::kSent : text::kRecipientNoPage);
}

void THostSession::ReceiveMessage(const THostSession& from, std::string_view message, bool byJob) {
  if (from.Place().kind == TPlaceKind::Cr && !byJob) {
    Send(RoomMessage(from.Place().channel, message, from.Id()));
  } else {
    Send(byJob ? JobPageHeader(from.Job(), from.Id(), from.Handle()) : SendHeader(from.Id()));
    Send(message);
  }
  out_.OnPrivateMessage({from.Job(), from.Id(), from.Handle(), std::string(message), byJob});
}

std::string THostSession::ListingHeader() const {
  return std::string(place_.kind == TPlaceKind::Cr ? text::kUserHeaderCr : text::kUserHeaderCb);
}

std::string THostSession::RowOf(const THostSession& s) const {
  std::string channel = ChannelText(s.Place().channel, s.Scrambled());
  if (place_.kind == TPlaceKind::Cr) return RoomUserRow(s.Job(), channel, s.Id(), s.Handle());
  return UserRow(s.Job(), channel, s.Id(), s.Handle());
}

void THostSession::ShowListing(std::string_view header, std::vector<std::string> rows) {
  Send(header);
  SendAll(pager_.Start(std::move(rows)));
}

void THostSession::Users(const TCommandLine& c) {
  // Which users: by default the whole band or conference, the current room in the chat rooms,
  // everyone in a place at the top prompt.
  int channel = 0;
  bool all = c.arg.empty() || c.arg == "ALL";
  if (place_.kind == TPlaceKind::Cr && c.arg.empty()) {
    all = false;
    channel = place_.channel;
  } else if (!all) {
    if (c.arg == "TALK" && place_.kind == TPlaceKind::Cb) {
      channel = kTalkChannel;
    } else {
      int max = place_.kind == TPlaceKind::Cb   ? kCbChannels
                : place_.kind == TPlaceKind::Rt ? kRtChannels
                                                : 999;
      channel = Number(c.arg, max);
      if (channel == 0 || !place_.InPlace()) {
        Send(text::kInputError);
        return;
      }
    }
  }
  std::vector<std::string> rows;
  for (const auto& [job, s] : world_.Sessions()) {
    const TPlace& p = s->Place();
    if (!p.InPlace()) continue;
    if (place_.InPlace() && !p.SameArea(place_)) continue;
    if (!all && p.channel != channel) continue;
    rows.push_back(RowOf(*s));
  }
  ShowListing(ListingHeader(), std::move(rows));
}

void THostSession::Who(const TCommandLine& c) {
  if (c.arg.empty()) {
    Send(text::kNeedParameter);
    return;
  }
  std::vector<THostSession*> found = world_.ById(c.arg);
  if (found.empty()) {
    if (THostSession* s = world_.ByJob(Number(c.arg, THostWorld::kMaxJobs))) found.push_back(s);
  }
  // Someone outside every place has no channel a user listing could name: an ID listing row.
  std::vector<std::string> listed, outside;
  for (THostSession* s : found) {
    if (s->Place().InPlace()) {
      listed.push_back(RowOf(*s));
    } else {
      outside.push_back(WhoRow(s->Id(), s->Handle(), s->TakesSends()));
    }
  }
  if (found.empty()) {
    Send(text::kNoSuchUser);
    return;
  }
  if (!listed.empty()) ShowListing(ListingHeader(), std::move(listed));
  if (!outside.empty()) {
    Send(text::kWhoHeader);
    SendAll(outside);
  }
}

void THostSession::IdListing(const TPlace& area) {
  std::vector<std::string> rows;
  for (const auto& [job, s] : world_.Sessions()) {
    if (area.InPlace() && !s->Place().SameArea(area)) continue;
    rows.push_back(WhoRow(s->Id(), s->Handle(), s->TakesSends()));
  }
  ShowListing(text::kWhoHeader, std::move(rows));
}

void THostSession::ConferenceList() {
  Send(text::kConferenceHeader);
  std::vector<std::string> rows;
  if (place_.kind == TPlaceKind::Rt) {
    const TForumDef* forum = world_.Config().Forum(place_.name);
    for (int channel = 1; channel <= kRtChannels; ++channel) {
      const THostSession* first = nullptr;
      int count = 0;
      for (const auto& [job, s] : world_.Sessions()) {
        if (!(s->Place() == TPlace{TPlaceKind::Rt, place_.name, channel})) continue;
        if (!first) first = s;
        ++count;
      }
      if (first)
        rows.push_back(ConferenceRow(channel, first->EnteredAt(), first->Id(),
                                     forum ? forum->title : place_.name, count));
    }
  } else {
    for (const auto& [number, room] : world_.Rooms()) {
      int count = 0;
      bool mine = false;
      for (const auto& [job, s] : world_.Sessions()) {
        if (s->Place().kind == TPlaceKind::Cr && s->Place().channel == number) {
          ++count;
          mine = mine || s == this;
        }
      }
      if (room.listed || mine)
        rows.push_back(ConferenceRow(number, room.opened, room.creator, room.title, count));
    }
  }
  if (rows.empty()) Send(text::kNoRooms);
  SendAll(rows);
}

void THostSession::Profile(const TCommandLine& c) {
  if (c.arg.empty()) {
    Send(text::kNeedParameter);
    return;
  }
  if (const std::vector<std::string>* lines = world_.Profile(c.arg)) {
    SendAll(*lines);
  } else {
    Send(text::kNoProfile);
  }
}

void THostSession::Talk(const TCommandLine& c) {
  if (c.arg.empty()) {
    Send(text::kNeedParameter);
    return;
  }
  if (place_.kind != TPlaceKind::Cb) {
    Send(place_.InPlace() ? text::kInputError : text::kNotInPlace);
    return;
  }
  int job = Number(c.arg, THostWorld::kMaxJobs);
  THostSession* partner = world_.ByJob(job);
  if (!partner || partner == this || !partner->Place().SameArea(place_)) {
    Send(text::kNoSuchJob);
    return;
  }
  if (place_.channel != kTalkChannel) previousChannel_ = place_.channel;
  place_.channel = kTalkChannel;
  talkPartner_ = job;
  if (partner->TalkPartner() == job_ && partner->Place().channel == kTalkChannel) {
    Send(Join(text::kTalkStarted, std::to_string(job)) + "\x81\x7C");
    partner->Deliver(Join(text::kTalkStarted, std::to_string(job_)) + "\x81\x7C");
  } else {
    Send(Join(text::kTalkWaiting, std::to_string(job)) + "\x81\x7C");
    partner->Deliver(Join(text::kTalkRequestPrefix, std::to_string(job_)) + "\x81\x7C");
  }
}

void THostSession::Break() {
  if (place_.channel != kTalkChannel) {
    Send(text::kNotInTalk);
    return;
  }
  if (THostSession* partner = world_.ByJob(talkPartner_);
      partner && partner->TalkPartner() == job_ && partner->Place().channel == kTalkChannel)
    partner->Deliver(text::kTalkPartnerLeft);
  talkPartner_ = 0;
  place_.channel = previousChannel_ >= 1 ? previousChannel_ : 1;
  Send(text::kBreakBack);
}

void THostSession::Monitor(const TCommandLine& c) {
  if (c.arg.empty()) {
    Send(text::kNeedParameter);
    return;
  }
  if (place_.kind != TPlaceKind::Cb && place_.kind != TPlaceKind::Rt) {
    Send(place_.InPlace() ? text::kInputError : text::kNotInPlace);
    return;
  }
  int channel = Number(c.arg, place_.kind == TPlaceKind::Cb ? kCbChannels : kRtChannels);
  if (channel == 0) {
    Send(text::kBadChannel);
    return;
  }
  monitor_ = channel;
  Send(Join(text::kMonitorOn, std::to_string(channel)) + "\x81\x7C");
}

void THostSession::Toggle(const TCommandLine& c, bool& flag, std::string_view onText,
                          std::string_view offText) {
  if (c.arg.empty()) {
    flag = !flag;
  } else if (c.arg == "ON" || c.arg == "OFF") {
    flag = c.arg == "ON";
  } else {
    Send(text::kInputError);
    return;
  }
  Send(flag ? onText : offText);
}

void THostSession::UsageTime() {
  std::uint32_t seconds = (world_.Loop().TickCount() - logonTick_) / 1000;
  Send(host::UsageTime(seconds / 60, static_cast<int>(seconds % 60)));
}

void THostSession::ChargePage() {
  std::uint32_t seconds = (world_.Loop().TickCount() - logonTick_) / 1000;
  long long minutes = (seconds + 59) / 60;
  long long connection = minutes * world_.Config().yenPerMinute;
  long long extra = minutes * world_.Config().extraYenPerMinute;
  Send(text::kChargeTitle);
  Send(ChargeRow(text::kChargeMinutes, 0, minutes, minutes, text::kMinute));
  Send(ChargeRow(text::kChargeConnection, 0, connection, connection, text::kYen));
  Send(ChargeRow(text::kChargeExtra, 0, extra, extra, text::kYen));
}

}  // namespace corvel::host
