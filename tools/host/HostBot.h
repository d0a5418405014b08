// A scripted user of the host: logs on as its ID, walks to its place with a navigation path,
// talks at intervals, now and then changes its handle, pages the members there, answers their
// pages, and leaves and comes back later (with whatever job number is free then). All its
// timing comes from the event loop and one random sequence seeded per bot, so with the same
// seed and clock it does the same things.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "HostConfig.h"
#include "HostSession.h"
#include "HostWorld.h"

namespace corvel::host {

// True for a page text that a program sent on its own (an away reply, a remote-control answer).
bool IsAutomaticReply(std::string_view text);

class THostBot : public THostOutput {
 public:
  static constexpr std::uint32_t kAnswerQuietMs = 60000;

  THostBot(THostWorld& world, const TBotDef& def, std::uint64_t seed);
  ~THostBot() override;
  THostBot(const THostBot&) = delete;
  THostBot& operator=(const THostBot&) = delete;

  // Schedules the first log-on.
  void Start();
  bool Online() const { return session_ && session_->LoggedOn(); }
  int Job() const { return Online() ? session_->Job() : 0; }

  void SendLine(std::string_view) override {}  // what the host shows a bot is not read
  void Close() override;
  void OnPrivateMessage(const TPrivateMessage& message) override;

 private:
  void LogOn();
  void Feed(const std::string& line);
  std::string PathToPlace() const;
  void Speak();
  void PageSomeone();
  void Leave();
  void After(std::uint32_t ms, void (THostBot::*step)());
  void StopTimers();
  std::uint32_t Pick(const TRange& r);
  size_t PickIndex(size_t count);

  THostWorld& world_;
  TBotDef def_;
  std::mt19937_64 random_;
  std::unique_ptr<THostSession> session_;
  std::set<TEventLoop::TimerId> timers_;
  std::shared_ptr<bool> alive_;
  std::map<std::string, std::uint32_t> answered_;  // member ID -> when last answered (tick)
};

}  // namespace corvel::host
