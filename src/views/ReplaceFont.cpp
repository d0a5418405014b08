#include "views/ReplaceFont.h"

#include <string_view>

#include "platform/FileRead.h"

namespace corvel {
namespace {

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Decimal digits only, between optional spaces.
bool ParseColumn(std::string_view s, int& value) {
  s = TrimSpaces(s);
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

}  // namespace

void TReplaceFontList::Add(const TReplaceFont& entry) {
  entries_[entry.code] = entry;
}

TReplaceFont TReplaceFontList::Find(int code) const {
  auto it = entries_.find(code);
  if (it != entries_.end()) return it->second;
  return TReplaceFont{code, 0, {}};
}

void TReplaceFontList::LoadFromFile(const std::string& path) {
  entries_.clear();
  TFileRead file = ReadRegularFile(path, kMaxListFileBytes);
  for (const std::string& line : SplitTextLines(file.bytes)) {
    if (TrimSpaces(line).empty() || line.size() < 11) continue;
    TReplaceFont entry;
    if (!ParseColumn(std::string_view(line).substr(0, 5), entry.code)) continue;
    if (!ParseColumn(std::string_view(line).substr(6, 5), entry.substitute)) continue;
    entry.fontName = line.size() > 12 ? line.substr(12) : std::string();
    Add(entry);
  }
}

}  // namespace corvel
