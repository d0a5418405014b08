#include "data/NumberForm.h"

#include <cstdio>

#include "data/DataFormTexts.h"

namespace corvel {

std::string TNumberForm::Caption() {
  return formtext::kNumberCaption;
}

std::vector<std::string> TNumberForm::Lines() const {
  std::vector<std::string> lines;
  char buf[160];
  std::snprintf(buf, sizeof buf, formtext::kTotalFormat, ids_.GetDataCount());
  lines.emplace_back(buf);
  const TGroupMgr& groups = ids_.GroupMgr();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (groups.IndexOfGroup(letter) < 0) continue;
    std::string name = groups.GetGroupName(letter);
    char text[8] = {letter, 0};
    std::snprintf(buf, sizeof buf, formtext::kGroupCountFormat, ids_.GetGroupDataCount(letter),
                  text, name.c_str());
    lines.emplace_back(buf);
  }
  return lines;
}

}  // namespace corvel
