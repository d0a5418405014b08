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
  // A name that went: one row deleted, or a row renamed in place.
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (std::find(after.begin(), after.end(), before[i]) != after.end()) continue;
    const bool deleted = after.size() < before.size();
    if (deleted && !rules.remove(before, before[i])) return Format(rules.undeletable, before[i]);
    if (rules.inUse) {
      std::string reason = rules.inUse(form, before[i]);
      if (!reason.empty()) return reason;
    }
    if (deleted) break;
  }
  return {};
}

}  // namespace corvel
