// A long listing shown a part at a time: after each part of `pageRows` rows that is not the
// last, the "more" prompt; an empty line shows the next part.
#pragma once

#include <string>
#include <vector>

namespace corvel::host {

class TListingPager {
 public:
  explicit TListingPager(int pageRows) : pageRows_(pageRows < 1 ? 1 : pageRows) {}

  // Starts a listing; returns the lines of its first part.
  std::vector<std::string> Start(std::vector<std::string> rows);
  // The lines of the next part (nothing when the listing is over).
  std::vector<std::string> Next();
  // Waiting at the "more" prompt.
  bool Active() const { return position_ < rows_.size(); }
  void Stop();

 private:
  size_t pageRows_;
  std::vector<std::string> rows_;
  size_t position_ = 0;
};

}  // namespace corvel::host
