#include "Mailbox.h"

namespace corvel::host {

bool TMailbox::Post(const std::string& to, TMail mail) {
  auto& box = boxes_[to];
  if (box.size() >= kMaxPerMember) return false;
  box.push_back(std::move(mail));
  return true;
}

size_t TMailbox::Count(std::string_view id) const {
  auto it = boxes_.find(id);
  return it == boxes_.end() ? 0 : it->second.size();
}

std::vector<TMail> TMailbox::Take(std::string_view id) {
  auto it = boxes_.find(id);
  if (it == boxes_.end()) return {};
  std::vector<TMail> out = std::move(it->second);
  boxes_.erase(it);
  return out;
}

}  // namespace corvel::host
