// The lines entered in the input window, oldest first, at most 101, browsed with Up and Down;
// with a search text, browsing skips to the lines that contain it (both normalised).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvel {

class TInputHistory {
 public:
  static constexpr size_t kMaxLines = 101;

  // Appends a line; when more than 100 are held, the oldest goes first. The index goes past the
  // end.
  void Add(const std::string& line);
  // The previous (or next) line, skipping to one that contains `search` when it is not empty;
  // nothing when there is none. Past the last line Next gives the empty text.
  std::optional<std::string> Previous(const std::string& search);
  std::optional<std::string> Next(const std::string& search);

  const std::vector<std::string>& Lines() const { return lines_; }
  int Index() const { return index_; }
  void ResetIndex() { index_ = static_cast<int>(lines_.size()); }

 private:
  bool Matches(int i, const std::string& key) const;
  std::vector<std::string> lines_;
  int index_ = 0;
};

// Browses the lines of a list the same way (a chat view in copy mode): `index` is the position,
// `count` the number of lines, `line` reads one.
template <typename LineAt>
std::optional<std::string> BrowseLines(int& index, int count, bool up, const std::string& search,
                                       LineAt line);

// Whether `line` contains `key` once both are normalised (half-width, upper case).
bool HistoryMatch(const std::string& line, const std::string& key);

template <typename LineAt>
std::optional<std::string> BrowseLines(int& index, int count, bool up, const std::string& search,
                                       LineAt line) {
  if (index > count) index = count;
  if (up) {
    for (int i = index - 1; i >= 0; --i) {
      if (!search.empty() && !HistoryMatch(line(i), search)) continue;
      index = i;
      return line(i);
    }
    return std::nullopt;
  }
  for (int i = index + 1; i < count; ++i) {
    if (!search.empty() && !HistoryMatch(line(i), search)) continue;
    index = i;
    return line(i);
  }
  if (!search.empty()) return std::nullopt;
  index = count;
  return std::string();
}

}  // namespace corvel
