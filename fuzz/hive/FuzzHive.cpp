// The hive file reader on arbitrary text: what it reads without damage is written and read back
// to the same keys.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Hive.h"

namespace {

bool SameKeys(const corvel::THive::TKeys& a, const corvel::THive::TKeys& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || ia->second.name != ib->second.name ||
        ia->second.values != ib->second.values)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bool damaged = false;
  const corvel::THive::TKeys keys = corvel::THive::Parse(text, &damaged);
  if (damaged) return 0;
  bool damagedAgain = false;
  const corvel::THive::TKeys again =
      corvel::THive::Parse(corvel::THive::Serialize(keys), &damagedAgain);
  if (damagedAgain || !SameKeys(keys, again)) std::abort();
  return 0;
}
