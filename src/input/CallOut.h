// The call-out that addresses someone in the chat: the handle header, the handle and the handle
// footer ("＞" + handle + "さん" by default), without the footer after a handle that ends in one of
// the ignored suffixes (honorifics and the like, from "IgnoreSuf.txt").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class TCallOut {
 public:
  TCallOut();

  void SetFrame(std::string_view header, std::string_view footer);
  const std::string& Header() const { return header_; }
  const std::string& Footer() const { return footer_; }
  void SetIgnoredSuffixes(std::vector<std::string> suffixes) { suffixes_ = std::move(suffixes); }
  const std::vector<std::string>& IgnoredSuffixes() const { return suffixes_; }

  std::string For(std::string_view handle) const;
  // The text with the call-out toggled at its end: a trailing call-out becomes the bare handle,
  // a trailing bare handle becomes the call-out, otherwise the call-out is appended.
  std::string Toggle(std::string_view text, std::string_view handle) const;
  // The text before the last place where "＞", ">" or the header begins; empty when none does.
  std::string Remove(std::string_view text) const;

 private:
  std::string header_;
  std::string footer_;
  std::vector<std::string> suffixes_;
};

// True when `text` ends with `tail` and the tail starts on a character of its own.
bool EndsWithCharacters(std::string_view text, std::string_view tail);

// The lines of "IgnoreSuf.txt"; empty lines are skipped, and a missing or unreadable file gives
// none.
std::vector<std::string> LoadIgnoredSuffixes(const std::string& path);

}  // namespace corvel
