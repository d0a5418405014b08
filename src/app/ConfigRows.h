// The named rows of a settings table (forums, data sets, IDs, key maps) checked against the rules
// of the container that keeps them: the edit is replayed on a container built from the rows shown,
// and what the container refuses is refused with its reason.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ConfigForm.h"

namespace corvel {

struct TRowRules {
  // Builds a container of the rows' names; false when one is refused (a name twice).
  std::function<bool(const std::vector<std::string>& names)> build;
  // Deletes from a container built of `names`; false when refused.
  std::function<bool(const std::vector<std::string>& names, const std::string& name)> remove;
  std::string emptyName;    // a row without a name
  std::string duplicate;    // %s: the name
  std::string undeletable;  // %s: the name
  // The reason a row's name may not go (deleted or renamed): in use; empty: it may.
  std::function<std::string(const TConfigForm& form, const std::string& name)> inUse;
};

std::string RowsRefusal(const TRowRules& rules, const TConfigForm& form, const TConfigRows& now,
                        const TConfigRows& next);

// The first cell of every row.
std::vector<std::string> RowNames(const TConfigRows& rows);

}  // namespace corvel
