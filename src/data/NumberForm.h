// The count window "データの登録数": the number of records, then one line per defined group.
#pragma once

#include <string>
#include <vector>

#include "data/PickEngine.h"

namespace corvel {

class TNumberForm {
 public:
  explicit TNumberForm(const TPickData& ids) : ids_(ids) {}
  static std::string Caption();
  // "全登録数 ＝ %d", then "%5d：(%s)%s" per group in letter order.
  std::vector<std::string> Lines() const;

 private:
  const TPickData& ids_;
};

}  // namespace corvel
