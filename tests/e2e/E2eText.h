// Small helpers over what the program printed.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "E2eWorld.h"

namespace corvel::e2e {

// The value of NAME in the last ":state" printed.
inline std::string StateValue(const TCorvelRun& c, const std::string& name) {
  const auto& lines = c.Lines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->rfind(name + "=", 0) == 0) return it->substr(name.size() + 1);
  return "(none)";
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace corvel::e2e
