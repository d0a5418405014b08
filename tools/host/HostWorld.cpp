#include "HostWorld.h"

#include "HostSession.h"

namespace corvel::host {

int THostWorld::Join(THostSession& session) {
  int job = 1;
  for (const auto& [taken, s] : sessions_) {
    if (taken != job) break;
    ++job;
  }
  if (job > kMaxJobs) return 0;
  sessions_[job] = &session;
  return job;
}

void THostWorld::Leave(int job) {
  sessions_.erase(job);
}

THostSession* THostWorld::ByJob(int job) const {
  auto it = sessions_.find(job);
  return it == sessions_.end() ? nullptr : it->second;
}

std::vector<THostSession*> THostWorld::ById(std::string_view id) const {
  std::vector<THostSession*> out;
  for (const auto& [job, s] : sessions_)
    if (s->Id() == id) out.push_back(s);
  return out;
}

int THostWorld::OpenRoom(TRoom room) {
  int number = 1;
  for (const auto& [taken, r] : rooms_) {
    if (taken != number) break;
    ++number;
  }
  if (number > 999) return 0;
  rooms_[number] = std::move(room);
  return number;
}

const TRoom* THostWorld::Room(int number) const {
  auto it = rooms_.find(number);
  return it == rooms_.end() ? nullptr : &it->second;
}

int THostWorld::RoomCount(int number) const {
  int count = 0;
  for (const auto& [job, s] : sessions_)
    if (s->Place().kind == TPlaceKind::Cr && s->Place().channel == number) ++count;
  return count;
}

const std::vector<std::string>* THostWorld::Profile(std::string_view id) const {
  if (const TUserDef* u = config_.User(id); u && !u->profile.empty()) return &u->profile;
  for (const auto& b : config_.bots)
    if (b.id == id && !b.profile.empty()) return &b.profile;
  return nullptr;
}

}  // namespace corvel::host
