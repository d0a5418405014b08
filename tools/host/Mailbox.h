// Mail posted on the host and kept for members until they read it (in memory, for the life
// of the host). Mail for addresses that are no member's ID leaves the host and is not kept.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvel::host {

struct TMail {
  std::string fromId;    // the member who posted it, as logged on
  std::string fromName;  // the name the mail's "from:" line gave, if any
  std::string subject;
  std::vector<std::string> body;
};

class TMailbox {
 public:
  static constexpr size_t kMaxPerMember = 100;

  // False when the member's box is full (the mail is refused, nothing is dropped).
  bool Post(const std::string& to, TMail mail);
  size_t Count(std::string_view id) const;
  // Hands over and removes the member's mail, oldest first.
  std::vector<TMail> Take(std::string_view id);

 private:
  std::map<std::string, std::vector<TMail>, std::less<>> boxes_;
};

}  // namespace corvel::host
