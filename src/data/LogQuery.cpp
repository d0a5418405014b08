#include "data/LogQuery.h"

#include <cstring>

namespace corvel {
namespace {

// The line around position `pos`: [start, lineEnd), lineEnd at the LF or the end.
struct TLineAt {
  size_t start, lineEnd;
};
TLineAt LineAround(std::string_view bytes, size_t pos) {
  const char* p = bytes.data();
  size_t start = 0;
  if (pos > 0) {
    const void* lf = memrchr(p, '\n', pos);
    start = lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) + 1 : 0;
  }
  const void* lf = std::memchr(p + pos, '\n', bytes.size() - pos);
  const size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) : bytes.size();
  return {start, end};
}

size_t TextEnd(std::string_view bytes, size_t start, size_t lineEnd) {
  return lineEnd > start && bytes[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
}

}  // namespace

TLogQuery::TLogQuery(std::string_view text) : pattern_(text) {}

TLogQuery::TStrategy TLogQuery::Strategy() const {
  if (pattern_.Empty()) return TStrategy::Empty;
  if (!pattern_.Filtered()) return TStrategy::EveryLine;
  return pattern_.ProbeCount() == 1 ? TStrategy::Anchor : TStrategy::Forms;
}

void TLogQuery::FindLines(std::string_view bytes,
                          const std::function<bool(size_t, size_t)>& hit) const {
  if (pattern_.Empty()) return;
  // Each line holding a probe (every line, without a prefilter) is compared; the scan goes on
  // after it.
  const bool every = !pattern_.Filtered();
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t at = every ? pos : pattern_.NextProbe(bytes, pos);
    if (at >= bytes.size()) return;
    const TLineAt line = LineAround(bytes, at);
    const size_t end = TextEnd(bytes, line.start, line.lineEnd);
    if (pattern_.Holds(bytes.substr(line.start, end - line.start)) && !hit(line.start, end)) return;
    pos = line.lineEnd + 1;
  }
}

}  // namespace corvel
