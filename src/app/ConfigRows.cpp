#include "app/ConfigRows.h"

#include <algorithm>

#include "settings/KeyedRows.h"

namespace corvel {

namespace {

std::string Format(const std::string& pattern, const std::string& name) {
  std::string text = pattern;
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

std::vector<std::string> RowNames(const TConfigRows& rows) {
  std::vector<std::string> names;
  for (const auto& row : rows) names.push_back(row.empty() ? std::string() : row.front());
  return names;
}

std::string RowsRefusal(const TRowRules& rules, const TConfigForm& form, const TConfigRows& now,
                        const TConfigRows& next) {
  const std::vector<std::string> before = RowNames(now), after = RowNames(next);
  for (const std::string& name : after)
    if (name.empty()) return rules.emptyName;
  if (!rules.build(after)) {
    for (std::size_t i = 0; i < after.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (SameKeyText(after[i], after[j])) return Format(rules.duplicate, after[i]);
    return Format(rules.duplicate, after.back());
  }
  // The names that went, deleted one after the other or renamed in place.
  const bool deleting = after.size() < before.size();
  std::vector<std::string> remaining = before;
  for (const std::string& name : before) {
    if (std::find(after.begin(), after.end(), name) != after.end()) continue;
    if (deleting) {
      if (!rules.remove(remaining, name)) return Format(rules.undeletable, name);
      remaining.erase(std::find(remaining.begin(), remaining.end(), name));
    }
    if (rules.inUse) {
      std::string reason = rules.inUse(form, name);
      if (!reason.empty()) return reason;
    }
  }
  return {};
}

}  // namespace corvel
