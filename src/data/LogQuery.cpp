#include "data/LogQuery.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/Analysis.h"
#include "platform/Codec.h"

namespace corvel {
namespace {

// Which raw forms the normaliser turns into which characters, learnt from the normaliser itself
// once, so that the prefilters follow it whatever it maps.
struct TPreimages {
  // The double-byte forms (lead, trail) that become the ASCII character.
  std::vector<std::pair<unsigned char, unsigned char>> ascii[128];
  // A double-byte form with a lead other than 0x81 or 0x82 becomes ASCII (the full-width scan
  // looks at those two leads only).
  bool otherLeads = false;
  // Double-byte characters that some other raw form becomes (half-width kana and their
  // sound marks, for one).
  std::bitset<65536> reached;
  // A single byte other than a lower-case letter becomes something else.
  bool oddSingles = false;

  TPreimages() {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        const char raw[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::string n = ToHalfWidthUpper(std::string_view(raw, 2));
        if (n.size() == 1 && static_cast<unsigned char>(n[0]) < 0x80) {
          ascii[static_cast<unsigned char>(n[0])].emplace_back(lead, trail);
          if (lead != 0x81 && lead != 0x82) otherLeads = true;
        } else if (n != std::string_view(raw, 2)) {
          Reach(n);
        }
      }
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
      if (IsLeadByte(static_cast<unsigned char>(b))) continue;
      const char one = static_cast<char>(b);
      const std::string n = ToHalfWidthUpper(std::string_view(&one, 1));
      if (n == std::string_view(&one, 1)) continue;
      if (n.size() != 2) oddSingles = true;
      Reach(n);
      for (char mark : {'\xde', '\xdf'}) {
        const char pair[2] = {one, mark};
        Reach(ToHalfWidthUpper(std::string_view(pair, 2)));
      }
    }
  }
  void Reach(const std::string& n) {
    // Every double-byte character of what a raw form becomes.
    for (size_t i = 0; i + 1 < n.size();) {
      if (IsLeadByte(static_cast<unsigned char>(n[i]))) {
        reached.set(static_cast<unsigned char>(n[i]) << 8 | static_cast<unsigned char>(n[i + 1]));
        i += 2;
      } else {
        ++i;
      }
    }
  }
};

const TPreimages& Preimages() {
  static const TPreimages table;
  return table;
}

size_t CharLength(std::string_view s, size_t i) {
  return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Whether `text` holds `key` starting at a character boundary.
bool FindAtBoundary(std::string_view text, std::string_view key) {
  size_t boundary = 0;
  for (size_t pos = text.find(key); pos != std::string_view::npos; pos = text.find(key, pos + 1)) {
    while (boundary < pos) boundary += CharLength(text, boundary);
    if (boundary == pos) return true;
  }
  return false;
}

unsigned char Upper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The line around position `pos`: [start, lineEnd), lineEnd at the LF or the end.
struct TLineAt {
  size_t start, lineEnd;
};
TLineAt LineAround(std::string_view bytes, size_t pos) {
  const char* p = bytes.data();
  size_t start = pos;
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

TLogQuery::TLogQuery(std::string_view text) : normalised_(ToHalfWidthUpper(text)) {
  const std::string& q = normalised_;
  if (q.empty()) return;
  const TPreimages& pre = Preimages();
  if (pre.oddSingles) {
    strategy_ = TStrategy::EveryLine;
    return;
  }
  // The longest run of characters that only one raw form gives.
  bool ascii = true;
  size_t runStart = 0, bestStart = 0, bestLength = 0;
  for (size_t i = 0; i < q.size();) {
    const auto c = static_cast<unsigned char>(q[i]);
    const size_t length = CharLength(q, i);
    bool unique;
    if (c < 0x80) {
      unique = pre.ascii[c].empty() && !(c >= 'A' && c <= 'Z');
    } else {
      ascii = false;
      unique = length == 2 &&
               !pre.reached.test(c << 8 | static_cast<unsigned char>(q[i + 1]));
    }
    i += length;
    if (!unique) {
      runStart = i;
    } else if (i - runStart > bestLength) {
      bestStart = runStart;
      bestLength = i - runStart;
    }
  }
  if (bestLength >= 2 || (bestLength == 1 && !ascii)) {
    strategy_ = TStrategy::Anchor;
    anchor_ = q.substr(bestStart, bestLength);
    return;
  }
  if (!ascii || pre.otherLeads) {
    strategy_ = TStrategy::EveryLine;
    return;
  }
  strategy_ = TStrategy::AsciiFold;
  // The full-width forms of the query's characters, by lead, as trail ranges.
  for (unsigned char c : q)
    for (auto [lead, trail] : pre.ascii[c]) pairs_[lead - 0x81][trail] = true;
  auto build = [this](bool exact) {
    rangeCount_ = 0;
    for (int l = 0; l < 2; ++l) {
      int first = -1, last = -1;
      for (int t = 0; t <= 256; ++t) {
        const bool on = t < 256 && pairs_[l][t];
        if (on && first < 0) first = t;
        if (on) last = t;
        if (first >= 0 && (t == 256 || (!on && exact))) {
          if (rangeCount_ == 8) return false;
          ranges_[rangeCount_++] = {static_cast<unsigned char>(0x81 + l),
                                    static_cast<unsigned char>(first),
                                    static_cast<unsigned char>(last)};
          first = -1;
        }
      }
    }
    return true;
  };
  if (!build(true)) build(false);  // one range per lead: wider, never narrower
}

bool TLogQuery::Matches(std::string_view line) const {
  if (Empty()) return false;
  return FindAtBoundary(ToHalfWidthUpper(line), normalised_);
}

void TLogQuery::FindLines(std::string_view bytes, const THit& hit) const {
  switch (strategy_) {
    case TStrategy::Empty: return;
    case TStrategy::Anchor: FindByAnchor(bytes, hit); return;
    case TStrategy::AsciiFold: FindAsciiFold(bytes, hit); return;
    case TStrategy::EveryLine: FindEveryLine(bytes, hit); return;
  }
}

void TLogQuery::FindByAnchor(std::string_view bytes, const THit& hit) const {
  const char* p = bytes.data();
  size_t pos = 0;
  while (pos < bytes.size()) {
    const void* found = memmem(p + pos, bytes.size() - pos, anchor_.data(), anchor_.size());
    if (!found) return;
    const TLineAt line = LineAround(bytes, static_cast<size_t>(static_cast<const char*>(found) - p));
    const size_t end = TextEnd(bytes, line.start, line.lineEnd);
    if (Matches(bytes.substr(line.start, end - line.start)) && !hit(line.start, end)) return;
    pos = line.lineEnd + 1;
  }
}

void TLogQuery::FindAsciiFold(std::string_view bytes, const THit& hit) const {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  const std::string& q = normalised_;
  const size_t m = q.size();
  // Lines holding the query in ASCII, case-folded (Horspool on folded bytes) ...
  std::vector<size_t> lines;
  if (m <= n) {
    size_t skip[256];
    std::fill(std::begin(skip), std::end(skip), m);
    for (size_t j = 0; j + 1 < m; ++j) {
      const auto c = static_cast<unsigned char>(q[j]);
      skip[c] = m - 1 - j;
      if (c >= 'A' && c <= 'Z') skip[c - 'A' + 'a'] = m - 1 - j;
    }
    const auto lastKey = static_cast<unsigned char>(q[m - 1]);
    size_t pos = 0;
    while (pos + m <= n) {
      const unsigned char last = p[pos + m - 1];
      if (Upper(last) == lastKey) {
        size_t j = 0;
        while (j + 1 < m && Upper(p[pos + j]) == static_cast<unsigned char>(q[j])) ++j;
        if (j + 1 >= m) {
          const TLineAt line = LineAround(bytes, pos);
          lines.push_back(line.start);
          pos = line.lineEnd + 1;
          continue;
        }
      }
      pos += skip[last];
    }
  }
  // ... and lines holding a full-width form of one of its characters.
  typedef unsigned char TBytes16 __attribute__((vector_size(16)));
  std::vector<size_t> wide;
  size_t i = 0;
  auto pairAt = [&](size_t k) {
    return (p[k] == 0x81 || p[k] == 0x82) && pairs_[p[k] - 0x81][p[k + 1]];
  };
  auto take = [&](size_t k) {
    const TLineAt line = LineAround(bytes, k);
    wide.push_back(line.start);
    return line.lineEnd + 1;
  };
  while (i + 17 <= n) {
    TBytes16 a, b;
    std::memcpy(&a, p + i, 16);
    std::memcpy(&b, p + i + 1, 16);
    TBytes16 mask = {};
    for (int r = 0; r < rangeCount_; ++r) {
      const TRange& g = ranges_[r];
      mask |= reinterpret_cast<TBytes16>((a == g.lead) & (b >= g.first) & (b <= g.last));
    }
    std::uint64_t w[2];
    std::memcpy(w, &mask, sizeof w);
    size_t next = i + 16;
    if (w[0] | w[1]) {
      for (size_t k = 0; k < 16; ++k)
        if (mask[k] && pairAt(i + k)) {
          next = take(i + k);
          break;
        }
    }
    i = next;
  }
  while (i + 1 < n) i = pairAt(i) ? take(i) : i + 1;

  std::vector<size_t> all;
  all.reserve(lines.size() + wide.size());
  std::merge(lines.begin(), lines.end(), wide.begin(), wide.end(), std::back_inserter(all));
  size_t done = 0;  // lines before this are checked
  for (size_t start : all) {
    if (start < done) continue;
    const TLineAt line = LineAround(bytes, start);
    const size_t end = TextEnd(bytes, line.start, line.lineEnd);
    if (Matches(bytes.substr(line.start, end - line.start)) && !hit(line.start, end)) return;
    done = line.lineEnd + 1;
  }
}

void TLogQuery::FindEveryLine(std::string_view bytes, const THit& hit) const {
  size_t start = 0;
  while (start < bytes.size()) {
    const TLineAt line = LineAround(bytes, start);
    const size_t end = TextEnd(bytes, line.start, line.lineEnd);
    if (Matches(bytes.substr(line.start, end - line.start)) && !hit(line.start, end)) return;
    start = line.lineEnd + 1;
  }
}

}  // namespace corvel
