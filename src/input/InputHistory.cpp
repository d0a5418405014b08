#include "input/InputHistory.h"

#include "core/Analysis.h"

namespace corvel {

bool HistoryMatch(const std::string& line, const std::string& key) {
  return ToHalfWidthUpper(line).find(ToHalfWidthUpper(key)) != std::string::npos;
}

void TInputHistory::Add(const std::string& line) {
  if (lines_.size() > kMaxLines - 1) lines_.erase(lines_.begin());
  lines_.push_back(line);
  ResetIndex();
}

std::optional<std::string> TInputHistory::Previous(const std::string& search) {
  return BrowseLines(index_, static_cast<int>(lines_.size()), true, search,
                     [this](int i) { return lines_[i]; });
}

std::optional<std::string> TInputHistory::Next(const std::string& search) {
  return BrowseLines(index_, static_cast<int>(lines_.size()), false, search,
                     [this](int i) { return lines_[i]; });
}

}  // namespace corvel
