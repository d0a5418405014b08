#include "views/CorvelViewLinks.h"

#include <cctype>
#include <cstring>

#include "platform/Codec.h"

namespace corvel {
namespace {

constexpr std::string_view kSchemes[] = {"http://", "ftp://", "telnet://"};

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
  return true;
}

bool EndsLink(char c) {
  return IsLeadByte(c) || IsWordDelimiter(c);
}

}  // namespace

bool IsWordDelimiter(char c) {
  switch (c) {
    case ' ':
    case '\'':
    case '(':
    case ')':
    case ',':
    case '<':
    case '>':
    case '[':
    case ']':
      return true;
    default:
      return false;
  }
}

std::vector<TLinkSpan> FindLinks(std::string_view e) {
  std::vector<TLinkSpan> links;
  const int n = static_cast<int>(e.size());
  int earliest = 0;  // where a mail address may start: after the last double-byte character
  int i = 0;
  while (i < n) {
    const char c = e[i];
    if (IsLeadByte(c)) {
      i += 2;
      earliest = i;
      continue;
    }
    if (c != 0 && std::strchr("FHTfht", c)) {
      bool found = false;
      for (std::string_view scheme : kSchemes) {
        if (!StartsWithNoCase(e.substr(i), scheme)) continue;
        int end = i + 6;
        while (end < n && !EndsLink(e[end])) ++end;
        links.push_back({i, end, lkUrl});
        i = end;
        found = true;
        break;
      }
      if (found) continue;
    } else if (c == '@') {
      int end = i + 1;
      bool dot = false;
      while (end < n && !EndsLink(e[end])) dot |= e[end++] == '.';
      if (dot) {
        int start = i;
        while (start > earliest && !IsWordDelimiter(e[start - 1])) --start;
        links.push_back({start, end, lkMailAddress});
        i = end;
        continue;
      }
    }
    ++i;
  }
  return links;
}

TWordSpan WordAt(std::string_view text, int at) {
  const int n = static_cast<int>(text.size());
  // Whether each byte is the second byte of a double-byte character.
  std::vector<bool> trail(n, false);
  for (int i = 0; i < n; ++i) {
    if (IsLeadByte(text[i]) && i + 1 < n) trail[++i] = true;
  }
  auto single = [&](int i) { return !trail[i] && !(IsLeadByte(text[i]) && i + 1 < n); };
  if (trail[at]) return {at - 1, at + 1};
  if (!single(at)) return {at, at + 2};
  if (IsWordDelimiter(text[at])) return {at, at + 1};
  int start = at, end = at + 1;
  while (start > 0 && single(start - 1) && !IsWordDelimiter(text[start - 1])) --start;
  while (end < n && single(end) && !IsWordDelimiter(text[end])) ++end;
  return {start, end};
}

TLinkKind LinkKindOfWord(std::string_view word) {
  for (std::string_view scheme : kSchemes)
    if (StartsWithNoCase(word, scheme)) return lkUrl;
  const size_t at = word.find('@');
  if (at != std::string_view::npos && at >= 1 && word.find('.', at + 1) != std::string_view::npos)
    return lkMailAddress;
  return lkNoLink;
}

}  // namespace corvel
