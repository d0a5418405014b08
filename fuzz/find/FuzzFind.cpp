// The normalised finder on arbitrary bytes: the first byte gives the length of the text looked
// for, the rest is the text searched (a log file's bytes, a chat view's lines). Matches lie in
// the text, in order, without overlapping, and the prefilter never rules out a text that holds
// one, with or without a sample to choose its probes by.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/NormalisedFind.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void Search(const corvel::TNormalisedPattern& pattern, std::string_view text) {
  std::size_t last = 0;
  bool any = false;
  pattern.Matches(text, [&](std::size_t start, std::size_t end) {
    Check(start >= last && start < end && end <= text.size());
    last = end;
    any = true;
    return true;
  });
  Check(pattern.Holds(text) == any);
  if (any) Check(pattern.MayHold(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t n = std::min<std::size_t>(data[0] % 16, size - 1);
  // Buffers of exactly their size, so that any read past them is caught.
  const std::vector<char> query(data + 1, data + 1 + n);
  const std::vector<char> text(data + 1 + n, data + size);
  const std::string_view q(query.data(), query.size()), t(text.data(), text.size());
  corvel::TNormalisedPattern pattern(q);
  if (pattern.Empty()) return 0;
  Search(pattern, t);
  pattern.ChooseFor(t.substr(0, t.size() / 2));
  Search(pattern, t);
  return 0;
}
