#include "HostBot.h"

#include "HostForms.h"

namespace corvel::host {
namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '/') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

THostBot::THostBot(THostWorld& world, const TBotDef& def, std::uint64_t seed)
    : world_(world), def_(def), random_(seed), alive_(std::make_shared<bool>(true)) {}

THostBot::~THostBot() {
  alive_.reset();
  StopTimers();
  session_.reset();
}

void THostBot::StopTimers() {
  for (auto id : timers_) world_.Loop().StopTimer(id);
  timers_.clear();
}

std::uint32_t THostBot::Pick(const TRange& r) {
  if (r.maxMs <= r.minMs) return r.minMs;
  return r.minMs + static_cast<std::uint32_t>(random_() % (r.maxMs - r.minMs + 1));
}

size_t THostBot::PickIndex(size_t count) {
  return count ? random_() % count : 0;
}

void THostBot::After(std::uint32_t ms, void (THostBot::*step)()) {
  auto id = std::make_shared<TEventLoop::TimerId>(0);
  std::weak_ptr<bool> alive = alive_;
  *id = world_.Loop().SingleShot(ms, [this, alive, id, step] {
    if (alive.expired()) return;
    timers_.erase(*id);
    (this->*step)();
  });
  timers_.insert(*id);
}

void THostBot::Start() {
  After(Pick({500, 5000}), &THostBot::LogOn);
}

void THostBot::Feed(const std::string& line) {
  if (session_ && !session_->Ended()) session_->OnLine(line);
}

std::string THostBot::PathToPlace() const {
  std::string handle = Escaped(def_.handle);
  if (def_.place == "BANDA" || def_.place == "BANDB" || def_.place == "BANDC")
    return def_.place + "/" + handle + "/" + std::to_string(std::min(def_.channel, kCbChannels));
  if (def_.place == "CR") {
    for (const auto& [number, room] : world_.Rooms())
      if (room.title == def_.room || (def_.room.empty() && number == def_.channel))
        return "CR/2/1/" + std::to_string(number) + "/" + handle + "/";
    std::string title = def_.room.empty() ? def_.handle : def_.room;
    return "CR/2/2/" + Escaped(FitBytes(title, 34)) + "/1/1/" + handle + "/";
  }
  const TForumDef* forum = world_.Config().Forum(def_.place);
  bool staff = forum && forum->staff.count(def_.id);
  return def_.place + "/rtc/" + (staff ? "3/" : "") +
         std::to_string(std::min(def_.channel, kRtChannels));
}

void THostBot::LogOn() {
  session_ = std::make_unique<THostSession>(world_, *this, true);
  session_->Start();
  Feed(def_.id);
  Feed("-");
  if (!Online()) {
    // A host without a free job number ended the session; Close brings the bot back later.
    if (!session_->Ended()) {
      session_.reset();
      After(Pick(def_.away), &THostBot::LogOn);
    }
    return;
  }
  Feed("/echo off");
  Feed("do " + PathToPlace());
  if (!def_.says.empty()) After(Pick(def_.talk), &THostBot::Speak);
  if (def_.page.maxMs > 0 && !def_.pages.empty()) After(Pick(def_.page), &THostBot::PageSomeone);
  After(Pick(def_.stay), &THostBot::Leave);
}

void THostBot::Speak() {
  if (!Online()) return;
  if (!def_.handles.empty() && PickIndex(6) == 0) {
    Feed("/handle " + def_.handles[PickIndex(def_.handles.size())]);
  } else {
    Feed(def_.says[PickIndex(def_.says.size())]);
  }
  After(Pick(def_.talk), &THostBot::Speak);
}

void THostBot::PageSomeone() {
  if (!Online()) return;
  std::vector<const THostSession*> members;
  for (const auto& [job, s] : world_.Sessions())
    if (!s->Trusted() && s->Place().SameArea(session_->Place())) members.push_back(s);
  if (!members.empty()) {
    const THostSession* to = members[PickIndex(members.size())];
    const std::string& text = def_.pages[PickIndex(def_.pages.size())];
    if (session_->Place().kind == TPlaceKind::Cb) {
      Feed("/page " + std::to_string(to->Job()) + " " + text);
    } else {
      Feed("/send " + to->Id() + " " + text);
    }
  }
  After(Pick(def_.page), &THostBot::PageSomeone);
}

// What a program sends on its own: a bot does not answer it, or two would answer each other
// without end.
bool IsAutomaticReply(std::string_view text) {
  // "【コルベルより】", "自動返信", "自動応答"
  for (std::string_view mark :
       {std::string_view("\x81\x79\x83\x52\x83\x8b\x83\x78\x83\x8b\x82\xe6\x82\xe8\x81\x7a"),
        std::string_view("\x8e\xa9\x93\xae\x95\xd4\x90\x4d"),
        std::string_view("\x8e\xa9\x93\xae\x89\x9e\x93\x9a")})
    if (text.find(mark) != std::string_view::npos) return true;
  return false;
}

void THostBot::OnPrivateMessage(const TPrivateMessage& message) {
  if (def_.replies.empty() || IsAutomaticReply(message.text)) return;
  THostSession* from = world_.ByJob(message.fromJob);
  if (!from || from->Trusted() || from->Id() != message.fromId) return;  // bots do not chat alone
  // One answer a minute to one member, whatever the member keeps sending.
  const std::uint32_t now = world_.Loop().TickCount();
  std::erase_if(answered_, [now](const auto& e) { return now - e.second >= kAnswerQuietMs; });
  if (!answered_.emplace(message.fromId, now).second) return;
  std::string reply = def_.replies[PickIndex(def_.replies.size())];
  std::string line = message.byJob ? "/page " + std::to_string(message.fromJob) + " " + reply
                                   : "/send " + message.fromId + " " + reply;
  std::weak_ptr<bool> alive = alive_;
  auto id = std::make_shared<TEventLoop::TimerId>(0);
  *id = world_.Loop().SingleShot(Pick({1500, 4000}), [this, alive, id, line] {
    if (alive.expired()) return;
    timers_.erase(*id);
    Feed(line);
  });
  timers_.insert(*id);
}

void THostBot::Leave() {
  StopTimers();
  Feed("/off");
}

// The session ended ("/off", or the host turned it away): it is let go on the next round and
// the bot comes back after a while.
void THostBot::Close() {
  StopTimers();
  std::weak_ptr<bool> alive = alive_;
  world_.Loop().Post([this, alive] {
    if (alive.expired()) return;
    session_.reset();
    After(Pick(def_.away), &THostBot::LogOn);
  });
}

}  // namespace corvel::host
