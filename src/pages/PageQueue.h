// The queue of outgoing pages. A page to a job number whose ID is known is held while the host
// is asked "/who " + ID, and sent to the job number the answer reports, so that it cannot reach
// whoever has taken the job number over; with no answer within the time-out it is dropped with a
// notice. Pages by ID, and job pages without a known ID, go at once.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DispatchTargets.h"
#include "input/PageSendPath.h"
#include "log/Log.h"
#include "platform/EventLoop.h"
#include "settings/GenRegist.h"

namespace corvel {

class TPageQueue : public IPageQueue {
 public:
  static constexpr int kDefaultTimeoutSeconds = 120;

  struct TPending {
    std::string id;
    std::string label;
    std::uint32_t created = 0;  // tick count
  };
  struct TMessage {
    std::string id;
    std::string text;
  };

  // `pageList` records every page sent.
  TPageQueue(TEventLoop& loop, IPageSendPath& send, IChatLog& log, IPageList& pageList);
  ~TPageQueue() override;
  TPageQueue(const TPageQueue&) = delete;
  TPageQueue& operator=(const TPageQueue&) = delete;

  // The values PageQueue and PageQueueInterval of section "Etc".
  void LoadSettings(const TRegSettings& settings);
  void SaveSettings(TRegSettings& settings) const;

  void Add(const std::string& job, const std::string& id, const std::string& message,
           const std::string& label) override;
  void OnWhoAnswer(const std::string& job, const std::string& id) override;
  void Remove(const std::string& id);

  bool Enabled = true;
  int TimeoutSeconds = kDefaultTimeoutSeconds;

  // In the order of their first page.
  const std::list<TPending>& Pending() const { return pending_; }
  // In arrival order.
  const std::list<TMessage>& Messages() const { return messages_; }
  bool TimerActive() const { return timer_ != 0; }

 private:
  void Tick();
  void SendNow(const std::string& job, const std::string& id, const std::string& message);
  static bool Fits(const std::string& line);
  void StopTimerIfIdle();

  TEventLoop& loop_;
  IPageSendPath& send_;
  IChatLog& log_;
  IPageList& pageList_;
  // A pending ID's entry and held messages, so that an answer or a removal costs no search.
  struct TWaiting {
    std::list<TPending>::iterator entry;
    std::vector<std::list<TMessage>::iterator> messages;  // in arrival order
  };

  std::list<TPending> pending_;
  std::list<TMessage> messages_;
  std::unordered_map<std::string, TWaiting> waiting_;
  TEventLoop::TimerId timer_ = 0;
};

}  // namespace corvel
