#include "data/LogQuery.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/Analysis.h"
#include "platform/Codec.h"
#include "platform/WideClones.h"


namespace corvel {
namespace {

// Which raw forms the normaliser turns into which characters, learnt from the normaliser itself
// once, so that the prefilters follow whatever it maps.
struct TPreimages {
  // The double-byte forms (lead, trail) that become the ASCII character.
  std::vector<std::pair<unsigned char, unsigned char>> ascii[128];
  // A double-byte form with a lead other than 0x81 or 0x82 becomes ASCII (the full-width scan
  // and the ASCII decoder know those two leads only).
  bool otherLeads = false;
  // The other raw forms (half-width kana with or without a sound mark, ...) of the double-byte
  // characters that have any, by lead << 8 | trail.
  std::unordered_map<unsigned, std::vector<std::string>> others;
  // A single byte other than a lower-case letter becomes something other than one double-byte
  // character (the prefilters would not know its forms).
  bool oddSingles = false;

  TPreimages() {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        const std::string raw{static_cast<char>(lead), static_cast<char>(trail)};
        const std::string n = ToHalfWidthUpper(raw);
        if (n.size() == 1 && static_cast<unsigned char>(n[0]) < 0x80) {
          ascii[static_cast<unsigned char>(n[0])].emplace_back(lead, trail);
          if (lead != 0x81 && lead != 0x82) otherLeads = true;
        } else if (n != raw) {
          Other(n, raw);
        }
      }
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
      if (IsLeadByte(static_cast<unsigned char>(b))) continue;
      const std::string one(1, static_cast<char>(b));
      const std::string n = ToHalfWidthUpper(one);
      if (n == one) continue;
      Other(n, one);
      for (char mark : {'\xde', '\xdf'}) {
        const std::string pair = one + mark;
        const std::string merged = ToHalfWidthUpper(pair);
        if (merged.size() == 2) Other(merged, pair);
      }
    }
  }
  void Other(const std::string& normalised, const std::string& raw) {
    if (normalised.size() != 2 || !IsLeadByte(normalised[0])) {
      oddSingles = true;
      return;
    }
    others[Key(normalised)].push_back(raw);
  }
  static unsigned Key(std::string_view ch) {
    return static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]);
  }
};

const TPreimages& Preimages() {
  static const TPreimages table;
  return table;
}

size_t CharLength(std::string_view s, size_t i) {
  return IsLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1;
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
bool Letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr size_t kBlock = 32;

// How often a byte turns up in CP932 chat, roughly: the rarer, the better a probe.
int Commonness(unsigned char b) {
  if (b >= 0x81 && b <= 0x83) return 9;  // the leads of marks, hiragana and katakana
  if (b == ' ' || b == '\r' || b == '\n') return 8;
  if ((b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA)) return 6;  // kanji leads
  if (Letter(b)) return 4;
  if (b >= 0x40) return 3;  // a trail byte, or half-width kana
  return 2;                 // digits and marks: never the second byte of a character
}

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

// Two probes of a needle: the bytes at two offsets.
struct TLogQuery::TProbePair {
  std::uint8_t offset1, value1, offset2, value2;
};

namespace {

typedef unsigned char TBytes __attribute__((vector_size(kBlock)));

// The positions of a block where a needle may start.
inline __attribute__((always_inline)) bool Lanes(TBytes mask, std::uint32_t& lanes) {
  std::uint64_t w[kBlock / 8];
  std::memcpy(w, &mask, sizeof w);
  std::uint64_t any = 0;
  for (std::uint64_t x : w) any |= x;
  if (!any) return false;
  lanes = 0;
  for (size_t k = 0; k < kBlock; ++k)
    if (mask[k]) lanes |= std::uint32_t{1} << k;
  return true;
}

// NextBlock for N needles, their probe bytes held in registers.
template <size_t N>
inline __attribute__((always_inline)) size_t NextBlockOf(const unsigned char* p, size_t i,
                                                         size_t end,
                                                         const TLogQuery::TProbePair* probes,
                                                         std::uint32_t& lanes) {
  TBytes first[N], second[N];
  for (size_t k = 0; k < N; ++k) {
    first[k] = TBytes{} + probes[k].value1;
    second[k] = TBytes{} + probes[k].value2;
  }
  for (; i < end; i += kBlock) {
    TBytes mask = {};
    for (size_t k = 0; k < N; ++k) {
      TBytes a, b;
      std::memcpy(&a, p + i + probes[k].offset1, sizeof a);
      std::memcpy(&b, p + i + probes[k].offset2, sizeof b);
      mask |= reinterpret_cast<TBytes>((a == first[k]) & (b == second[k]));
    }
    if (Lanes(mask, lanes)) return i;
  }
  return end;
}

// The first block of kBlock positions from `i` on (stepping by whole blocks, before `end`) where
// some needle's two probes both hold at some position, with those positions in `lanes`; `end`
// when there is none. A build for AVX2 runs where the processor has it.
CORVEL_WIDE_CLONES size_t NextBlock(const unsigned char* p, size_t i, size_t end,
                                    const TLogQuery::TProbePair* probes, size_t count,
                                    std::uint32_t& lanes) {
  switch (count) {
    case 1:
      return NextBlockOf<1>(p, i, end, probes, lanes);
    case 2:
      return NextBlockOf<2>(p, i, end, probes, lanes);
    case 3:
      return NextBlockOf<3>(p, i, end, probes, lanes);
    case 4:
      return NextBlockOf<4>(p, i, end, probes, lanes);
    default:
      break;
  }
  for (; i < end; i += kBlock) {
    TBytes mask = {};
    for (size_t k = 0; k < count; ++k) {
      TBytes a, b;
      std::memcpy(&a, p + i + probes[k].offset1, sizeof a);
      std::memcpy(&b, p + i + probes[k].offset2, sizeof b);
      mask |= reinterpret_cast<TBytes>((a == probes[k].value1) & (b == probes[k].value2));
    }
    if (Lanes(mask, lanes)) return i;
  }
  return end;
}

}  // namespace

bool TLogQuery::TNeedle::At(const unsigned char* p) const {
  return std::memcmp(p, bytes.data(), bytes.size()) == 0;
}

TLogQuery::TLogQuery(std::string_view text) : normalised_(ToHalfWidthUpper(text)) {
  const std::string& q = normalised_;
  if (q.empty()) return;
  const TPreimages& pre = Preimages();
  strategy_ = TStrategy::EveryLine;
  if (pre.oddSingles || q.find('\0') != std::string::npos) return;

  // The characters, and the longest run of those that only one raw form gives.
  std::vector<std::string_view> chars;
  bool ascii = true;
  size_t runStart = 0, bestStart = 0, bestLength = 0;
  for (size_t i = 0; i < q.size();) {
    const auto c = static_cast<unsigned char>(q[i]);
    const size_t length = CharLength(q, i);
    chars.push_back(std::string_view(q).substr(i, length));
    bool unique;
    if (c < 0x80) {
      unique = pre.ascii[c].empty() && !Letter(c);
    } else {
      ascii = false;
      if (length == 1) return;  // a lone byte: no forms to look for
      unique = !pre.others.count(TPreimages::Key(chars.back()));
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
    AddNeedle(q.substr(bestStart, bestLength));
    return;
  }

  // An ASCII query (an ID) is checked on lines decoded to ASCII, one byte a character.
  ascii_ = ascii && !pre.otherLeads;
  if (ascii_)
    for (int c = 1; c < 128; ++c)
      for (auto [lead, trail] : pre.ascii[c])
        wide_[lead - 0x81][trail] = static_cast<std::uint8_t>(c);

  // Every raw form of the two neighbouring characters with the fewest combined.
  auto formsOf = [&pre](std::string_view ch) {
    std::vector<std::string> forms{std::string(ch)};
    if (ch.size() == 1) {
      const auto c = static_cast<unsigned char>(ch[0]);
      if (Letter(c)) forms.push_back(std::string(1, static_cast<char>(c - 'A' + 'a')));
      for (auto [lead, trail] : pre.ascii[c])
        forms.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    } else if (auto it = pre.others.find(TPreimages::Key(ch)); it != pre.others.end()) {
      forms.insert(forms.end(), it->second.begin(), it->second.end());
    }
    return forms;
  };
  constexpr size_t kMostNeedles = 16;
  size_t best = 0, bestCount = SIZE_MAX;
  for (size_t j = 0; j + 1 < chars.size(); ++j) {
    const size_t count = formsOf(chars[j]).size() * formsOf(chars[j + 1]).size();
    if (count < bestCount) {
      best = j;
      bestCount = count;
    }
  }
  if (chars.size() == 1) {
    for (std::string& form : formsOf(chars[0])) AddNeedle(std::move(form));
  } else if (bestCount <= kMostNeedles) {
    pairIndex_ = best;
    for (const std::string& a : formsOf(chars[best]))
      for (const std::string& b : formsOf(chars[best + 1])) AddNeedle(a + b);
  } else {
    return;  // every line
  }
  strategy_ = TStrategy::Forms;
}

void TLogQuery::AddNeedle(std::string bytes) {
  TNeedle needle;
  needle.bytes = std::move(bytes);
  const std::string& s = needle.bytes;
  // The two rarest bytes, as far apart as they can be.
  auto rank = [&](size_t i) { return Commonness(static_cast<unsigned char>(s[i])); };
  size_t a = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (rank(i) < rank(a)) a = i;
  const auto distance = [a](size_t k) { return k > a ? k - a : a - k; };
  size_t b = a;
  for (size_t i = 0; i < s.size(); ++i)
    if (i != a &&
        (b == a || rank(i) < rank(b) || (rank(i) == rank(b) && distance(i) > distance(b))))
      b = i;
  needle.first = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(s[a])};
  needle.second = {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(s[b])};
  reach_ = std::max(reach_, s.size());
  needles_.push_back(std::move(needle));
}

void TLogQuery::ScanNeedles(std::string_view bytes, std::vector<size_t>& lines) const {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  // At k a needle is there: its line is taken and the scan goes on after it.
  auto atLine = [&](size_t k, size_t& next) {
    for (const TNeedle& needle : needles_)
      if (k + needle.bytes.size() <= n && p[k + needle.first.offset] == needle.first.value &&
          p[k + needle.second.offset] == needle.second.value && needle.At(p + k) &&
          (!ascii_ || strategy_ != TStrategy::Forms || AsciiNear(p, n, k))) {
        const TLineAt line = LineAround(bytes, k);
        lines.push_back(line.start);
        next = line.lineEnd + 1;
        return true;
      }
    return false;
  };
  std::vector<TProbePair> probes;
  for (const TNeedle& needle : needles_)
    probes.push_back(
        {needle.first.offset, needle.first.value, needle.second.offset, needle.second.value});
  size_t i = 0;
  // Blocks of kBlock positions, each with every probe inside the bytes.
  const size_t blocksEnd = n >= kBlock + reach_ ? n - kBlock - reach_ + 1 : 0;
  while (i < blocksEnd) {
    std::uint32_t lanes = 0;
    i = NextBlock(p, i, blocksEnd, probes.data(), probes.size(), lanes);
    if (i >= blocksEnd) break;
    size_t next = i + kBlock;
    for (; lanes; lanes &= lanes - 1)
      if (atLine(i + static_cast<size_t>(__builtin_ctz(lanes)), next)) break;
    i = next;
  }
  for (; i < n; ++i) {
    size_t next = 0;
    if (atLine(i, next)) i = next - 1;
  }
}

bool TLogQuery::AsciiAt(const unsigned char* p, size_t n, size_t pos) const {
  for (char key : normalised_) {
    if (pos >= n) return false;
    const unsigned char c = p[pos];
    if (c < 0x80) {
      if (Upper(c) != static_cast<unsigned char>(key)) return false;
      ++pos;
    } else if (c <= 0x82 && IsLeadByte(c) && pos + 1 < n) {
      if (wide_[c - 0x81][p[pos + 1]] != static_cast<unsigned char>(key)) return false;
      pos += 2;
    } else {
      return false;
    }
  }
  return true;
}

bool TLogQuery::AsciiNear(const unsigned char* p, size_t n, size_t k) const {
  // The characters before the pair take one or two bytes each.
  const size_t before = pairIndex_;
  for (size_t back = before; back <= 2 * before; ++back)
    if (back <= k && AsciiAt(p, n, k - back)) return true;
  return false;
}

bool TLogQuery::AsciiMatches(std::string_view line, std::string& buffer) const {
  // One byte per character: its ASCII form after normalising, or 0 for any other character.
  buffer.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      buffer.push_back(static_cast<char>(Upper(c)));
    } else if (IsLeadByte(c) && i + 1 < n) {
      const unsigned char t = p[++i];
      buffer.push_back(c <= 0x82 ? static_cast<char>(wide_[c - 0x81][t]) : '\0');
    } else {
      buffer.push_back('\0');  // half-width kana (with its sound mark) become full-width
      if (c >= 0xA1 && c <= 0xDF && i + 1 < n && (p[i + 1] == 0xDE || p[i + 1] == 0xDF)) ++i;
    }
  }
  return buffer.find(normalised_) != std::string::npos;
}

bool TLogQuery::Matches(std::string_view line) const {
  if (strategy_ == TStrategy::Empty) return false;
  if (ascii_) {
    std::string buffer;
    return AsciiMatches(line, buffer);
  }
  return FindAtBoundary(ToHalfWidthUpper(line), normalised_);
}

void TLogQuery::FindLines(std::string_view bytes, const THit& hit) const {
  if (strategy_ == TStrategy::Empty) return;
  auto check = [&](size_t start, std::string& buffer) {
    const TLineAt line = LineAround(bytes, start);
    const size_t end = TextEnd(bytes, line.start, line.lineEnd);
    const std::string_view text = bytes.substr(line.start, end - line.start);
    const bool match =
        ascii_ ? AsciiMatches(text, buffer) : FindAtBoundary(ToHalfWidthUpper(text), normalised_);
    return std::pair{match, line.lineEnd + 1};
  };
  std::string buffer;
  std::vector<size_t> lines;
  if (strategy_ == TStrategy::EveryLine) {
    for (size_t start = 0; start < bytes.size();) {
      auto [match, next] = check(start, buffer);
      if (match && !hit(start, TextEnd(bytes, start, next - 1))) return;
      start = next;
    }
    return;
  }
  ScanNeedles(bytes, lines);
  size_t done = 0;  // the lines before this are checked
  for (size_t start : lines) {
    if (start < done) continue;
    auto [match, next] = check(start, buffer);
    if (match && !hit(start, TextEnd(bytes, start, next - 1))) return;
    done = next;
  }
}

}  // namespace corvel
