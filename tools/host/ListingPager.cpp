#include "ListingPager.h"

#include <algorithm>

#include "HostText.h"

namespace corvel::host {

std::vector<std::string> TListingPager::Start(std::vector<std::string> rows) {
  rows_ = std::move(rows);
  position_ = 0;
  return Next();
}

std::vector<std::string> TListingPager::Next() {
  std::vector<std::string> out;
  size_t end = std::min(rows_.size(), position_ + pageRows_);
  for (; position_ < end; ++position_) out.push_back(std::move(rows_[position_]));
  if (position_ < rows_.size()) {
    out.emplace_back(text::kMorePrompt);
  } else {
    Stop();
  }
  return out;
}

void TListingPager::Stop() {
  rows_.clear();
  position_ = 0;
}

}  // namespace corvel::host
