#include "views/ChannelText.h"

#include <string>

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "views/FoldText.h"

namespace corvel {

int ChannelViewCode(std::string_view text) {
  std::string t = TrimBlanks(FoldText(text));
  std::string_view v(t);
  if (v.starts_with("TALK")) return kChannelTalk;
  if (v == "C") return kChannelC;
  if (v.starts_with("ALL")) return kChannelAll;
  if (v.starts_with("ID")) return kChannelID;
  if (v.ends_with('S')) v.remove_suffix(1);
  long long n = 0;
  if (!ParseDecimal(v, n) || n < 1 || n > 999) return kChannelNone;
  return static_cast<int>(n);
}

}  // namespace corvel
