#include "pages/PageQueue.h"

#include "log/Trace.h"

namespace corvel {

namespace {
constexpr std::string_view kEtc = "Etc";
constexpr int kNoticeKind = 4;
// "☆PAGE送信がTimeOut(", "s)しました。[", "宛て]"
constexpr std::string_view kTimeoutHead =
    "\x81\x99\x50\x41\x47\x45\x91\x97\x90\x4d\x82\xaa\x54\x69\x6d\x65\x4f\x75\x74\x28";
constexpr std::string_view kTimeoutMiddle = "\x73\x29\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\x5b";
constexpr std::string_view kTimeoutTail = "\x88\xb6\x82\xc4\x5d";
}  // namespace

TPageQueue::TPageQueue(TEventLoop& loop, IPageSendPath& send, IChatLog& log, IPageList& pageList)
    : loop_(loop), send_(send), log_(log), pageList_(pageList) {}

TPageQueue::~TPageQueue() {
  if (timer_ != 0) loop_.StopTimer(timer_);
}

void TPageQueue::LoadSettings(const TRegSettings& settings) {
  try {
    Enabled = settings.ReadRegBool(kEtc, "PageQueue", true);
    TimeoutSeconds = settings.ReadRegInteger(kEtc, "PageQueueInterval", kDefaultTimeoutSeconds);
  } catch (const ERegistryError&) {
    Enabled = true;
    TimeoutSeconds = kDefaultTimeoutSeconds;
  }
  // A time-out that is not positive would drop every held page at once.
  if (TimeoutSeconds <= 0) TimeoutSeconds = kDefaultTimeoutSeconds;
}

void TPageQueue::SaveSettings(TRegSettings& settings) const {
  settings.WriteRegBool(kEtc, "PageQueue", Enabled);
  settings.WriteRegInteger(kEtc, "PageQueueInterval", TimeoutSeconds);
}

void TPageQueue::Add(const std::string& job, const std::string& id, const std::string& message,
                     const std::string& label) {
  TTraceScope trace('I', "TPageQueue", "Add");
  if (!Enabled || id.empty() || job.empty()) {
    SendNow(job, id, message);
    return;
  }
  auto [it, first] = waiting_.try_emplace(id);
  if (first) it->second.entry = pending_.insert(pending_.end(), {id, label, loop_.TickCount()});
  it->second.messages.push_back(messages_.insert(messages_.end(), {id, message}));
  if (timer_ == 0) timer_ = loop_.StartTimer(1000, [this] { Tick(); });
  send_.SendLine("/who " + id);
  send_.SetWhoReplyWindow(5);
}

void TPageQueue::SendNow(const std::string& job, const std::string& id,
                         const std::string& message) {
  std::string line;
  if (!job.empty())
    line = "/page " + job + " " + message;
  else
    line = (send_.CurrentChannel() != 0 ? "/send " : "send ") + id + " " + message;
  if (!Fits(line)) {
    send_.AddHistory(line);  // refused there, with its notice
    return;
  }
  pageList_.DrawLine(job, id, message, "");
  send_.AddHistory(line);
  log_.WritePageLog(line);
}

// A page that the send path refuses is neither logged nor listed as sent.
bool TPageQueue::Fits(const std::string& line) {
  return line.size() <= IPageSendPath::kMaxLineBytes;
}

void TPageQueue::OnWhoAnswer(const std::string& job, const std::string& id) {
  auto it = waiting_.find(id);
  if (it == waiting_.end() || job.empty()) return;
  TTraceScope trace('I', "TPageQueue", "OnWhoAnswer");
  // The texts are taken out first: a box shown while sending serves the loop, whose tick may
  // drop the entry.
  std::vector<std::string> held;
  for (auto m : it->second.messages) held.push_back(std::move(m->text));
  for (const std::string& text : held) {
    const std::string line = "/page " + job + " " + text;
    send_.AddHistory(line);
    if (!Fits(line)) continue;
    log_.WritePageLog(line);
    pageList_.DrawLine(job, id, text, "");
  }
  Remove(id);
}

void TPageQueue::Remove(const std::string& id) {
  TTraceScope trace('I', "TPageQueue", "Remove");
  auto it = waiting_.find(id);
  if (it != waiting_.end()) {
    for (auto m : it->second.messages) messages_.erase(m);
    pending_.erase(it->second.entry);
    waiting_.erase(it);
  }
  StopTimerIfIdle();
}

void TPageQueue::StopTimerIfIdle() {
  if (pending_.empty() && timer_ != 0) {
    loop_.StopTimer(timer_);
    timer_ = 0;
  }
}

void TPageQueue::Tick() {
  TTraceScope trace('I', "TPageQueue", "Tick");
  const std::uint32_t now = loop_.TickCount();
  const std::uint32_t limit = static_cast<std::uint32_t>(TimeoutSeconds) * 1000u;
  // From the last entry to the first; the unsigned difference is right across the wrap of the
  // tick count.
  std::vector<TPending> expired;
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
    if (now - it->created > limit) expired.push_back(*it);
  for (const TPending& p : expired) {
    if (!waiting_.count(p.id)) continue;
    std::string notice(kTimeoutHead);
    notice += std::to_string(TimeoutSeconds);
    notice += kTimeoutMiddle;
    notice += p.id + ":" + p.label;
    notice += kTimeoutTail;
    send_.EtcViewerAddLine(notice, kNoticeKind);
    Remove(p.id);
  }
}

}  // namespace corvel
