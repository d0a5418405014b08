// What the users of the host share: who is logged on under which job number, the open chat
// rooms, the mailboxes and the profiles.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "HostConfig.h"
#include "Mailbox.h"
#include "platform/EventLoop.h"

namespace corvel::host {

class THostSession;

struct TRoom {
  std::string title;
  std::string creator;
  TLocalTime opened;
  bool listed = true;
  int capacity = 10;
};

class THostWorld {
 public:
  static constexpr int kMaxJobs = 999;

  THostWorld(TEventLoop& loop, const THostConfig& config) : loop_(loop), config_(config) {}
  THostWorld(const THostWorld&) = delete;
  THostWorld& operator=(const THostWorld&) = delete;

  TEventLoop& Loop() const { return loop_; }
  const THostConfig& Config() const { return config_; }

  // The lowest free job number for a user who logs on; 0 when all are taken.
  int Join(THostSession& session);
  void Leave(int job);
  THostSession* ByJob(int job) const;
  std::vector<THostSession*> ById(std::string_view id) const;
  // Every logged-on user by job number.
  const std::map<int, THostSession*>& Sessions() const { return sessions_; }

  // Opens a room under the lowest free number (0 when 999 are open).
  int OpenRoom(TRoom room);
  const TRoom* Room(int number) const;
  void CloseRoom(int number) { rooms_.erase(number); }
  // The users in room `number`.
  int RoomCount(int number) const;
  const std::map<int, TRoom>& Rooms() const { return rooms_; }

  TMailbox& Mail() { return mailbox_; }

  // The profile lines kept for a member or a scripted user; nullptr when there are none.
  const std::vector<std::string>* Profile(std::string_view id) const;

 private:
  TEventLoop& loop_;
  const THostConfig& config_;
  std::map<int, THostSession*> sessions_;
  std::map<int, TRoom> rooms_;
  TMailbox mailbox_;
};

}  // namespace corvel::host
