#include "core/NormalisedFind.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "core/Analysis.h"
#include "platform/Codec.h"

namespace corvel {
namespace {

// The normalised form of one raw character: one or two bytes.
struct TForm {
  std::uint8_t size = 0;
  unsigned char bytes[2] = {};
  bool operator==(const TForm&) const = default;
};

constexpr int kLeads = 60;
constexpr int kMostPartners = 4;

// What the normaliser makes of each raw character, learnt from it once. A character is a lead
// byte and the byte after it, or a byte and the mark it takes (a half-width kana and its sound
// mark), or one byte.
struct TCharTable {
  std::int8_t leadIndex[256];
  TForm single[256];
  TForm pair[kLeads][256];
  // The bytes each non-lead byte joins with, and what the two become.
  std::uint8_t partners[256] = {};
  unsigned char partner[256][kMostPartners] = {};
  TForm joined[256][kMostPartners];
  // The normaliser does something else somewhere: texts are normalised whole to be compared.
  bool odd = false;

  TCharTable() {
    int leads = 0;
    for (int b = 0; b < 256; ++b)
      leadIndex[b] = IsLeadByte(static_cast<unsigned char>(b)) ? static_cast<std::int8_t>(leads++)
                                                               : std::int8_t{-1};
    if (leads != kLeads) {
      odd = true;
      return;
    }
    for (int b = 0; b < 256; ++b) {
      const char one[1] = {static_cast<char>(b)};
      single[b] = Learn({one, 1});
    }
    for (int b = 0; b < 256; ++b) {
      for (int t = 0; t < 256; ++t) {
        const char two[2] = {static_cast<char>(b), static_cast<char>(t)};
        if (leadIndex[b] >= 0) {
          pair[leadIndex[b]][t] = Learn({two, 2});
          continue;
        }
        char out[8];
        const std::size_t n = ToHalfWidthUpper({two, 2}, out);
        const TForm& a = single[b];
        const TForm& m = single[t];
        if (n == a.size + m.size && std::memcmp(out, a.bytes, a.size) == 0 &&
            std::memcmp(out + a.size, m.bytes, m.size) == 0)
          continue;  // two characters
        if (leadIndex[t] >= 0 || partners[b] == kMostPartners) {
          odd = true;
          continue;
        }
        partner[b][partners[b]] = static_cast<unsigned char>(t);
        joined[b][partners[b]++] = Learn({two, 2});
      }
    }
  }

  // The form of a whole character: one byte that is no lead, or a lead and another byte.
  TForm Learn(std::string_view raw) {
    char out[8];
    const std::size_t n = ToHalfWidthUpper(raw, out);
    TForm form;
    const bool shaped =
        (n == 1 && (raw.size() == 1 || !IsLeadByte(out[0]))) || (n == 2 && IsLeadByte(out[0]));
    if (!shaped) {
      odd = true;
      return form;
    }
    form.size = static_cast<std::uint8_t>(n);
    std::memcpy(form.bytes, out, n);
    return form;
  }

  // The character at `i` (a character start): its form and its length in `length`.
  const TForm& At(const unsigned char* p, std::size_t n, std::size_t i, std::size_t& length) const {
    const unsigned char c = p[i];
    if (i + 1 < n) {
      const unsigned char next = p[i + 1];
      if (leadIndex[c] >= 0) {
        length = 2;
        return pair[leadIndex[c]][next];
      }
      for (int k = 0; k < partners[c]; ++k)
        if (partner[c][k] == next) {
          length = 2;
          return joined[c][k];
        }
    }
    length = 1;
    return single[c];
  }
  std::size_t LengthAt(const unsigned char* p, std::size_t n, std::size_t i) const {
    std::size_t length;
    At(p, n, i, length);
    return length;
  }
  bool Joins(unsigned char a, unsigned char b) const {
    for (int k = 0; k < partners[a]; ++k)
      if (partner[a][k] == b) return true;
    return false;
  }

  // A character start at or before `pos`, at or after `low` (itself a character start).
  std::size_t StartAtOrBefore(const unsigned char* p, std::size_t n, std::size_t low,
                              std::size_t pos) const {
    // A byte that is no lead ends a character, unless it joins the byte after it: the bytes
    // after it start characters two by two.
    std::size_t q = pos;
    while (q > low && leadIndex[p[q - 1]] >= 0) --q;
    if (q == pos && q > low && Joins(p[q - 1], p[q])) {
      // A mark: its own character, unless the byte before starts one and takes it.
      const std::size_t before = StartAtOrBefore(p, n, low, q - 1);
      std::size_t i = before;
      while (i < q - 1) i += LengthAt(p, n, i);
      return i == q - 1 ? q - 1 : q;
    }
    return q;
  }

  // The raw forms of the normalised character `c`.
  std::vector<std::string> FormsOf(std::string_view c) const {
    std::vector<std::string> out;
    auto is = [&c](const TForm& f) {
      return f.size == c.size() && std::memcmp(f.bytes, c.data(), c.size()) == 0;
    };
    for (int b = 0; b < 256; ++b) {
      if (leadIndex[b] < 0 && is(single[b])) out.emplace_back(1, static_cast<char>(b));
      if (leadIndex[b] >= 0)
        for (int t = 0; t < 256; ++t)
          if (is(pair[leadIndex[b]][t]))
            out.push_back({static_cast<char>(b), static_cast<char>(t)});
      for (int k = 0; k < partners[b]; ++k)
        if (is(joined[b][k]))
          out.push_back({static_cast<char>(b), static_cast<char>(partner[b][k])});
    }
    return out;
  }
};

const TCharTable& Chars() {
  static const TCharTable table;
  return table;
}

constexpr std::size_t kBlock = 32;
constexpr std::size_t kMostStrings = 16;

bool Letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// How often a byte turns up in CP932 chat, roughly: the rarer, the better a probe.
int Commonness(unsigned char b) {
  if (b >= 0x81 && b <= 0x83) return 9;  // the leads of marks, hiragana and katakana
  if (b == ' ' || b == '\r' || b == '\n') return 8;
  if ((b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA)) return 6;  // kanji leads
  if (Letter(b)) return 4;
  if (b >= 0x40) return 3;  // a trail byte, or half-width kana
  return 2;                 // digits and marks: never the second byte of a character
}

typedef unsigned char TBytes __attribute__((vector_size(kBlock)));

// The positions of a block whose lanes are all ones.
inline __attribute__((always_inline)) std::uint32_t Lanes(const TBytes& mask) {
  std::uint64_t w[kBlock / 8];
  std::memcpy(w, &mask, sizeof w);
  std::uint32_t lanes = 0;
  for (std::size_t k = 0; k < kBlock / 8; ++k) {
    const std::uint64_t high = (w[k] & 0x8080808080808080u) >> 7;
    lanes |= static_cast<std::uint32_t>((high * 0x0102040810204080u) >> 56) << (8 * k);
  }
  return lanes;
}

struct TProbeBytes {
  const std::uint8_t *offset1, *value1, *offset2, *value2;
};

typedef long long TWords __attribute__((vector_size(kBlock)));

inline __attribute__((always_inline)) bool Any(const TBytes& mask) {
  const TWords w = reinterpret_cast<TWords>(mask);
  return (w[0] | w[1] | w[2] | w[3]) != 0;
}

template <std::size_t N>
inline __attribute__((always_inline)) std::size_t NextBlockOf(const unsigned char* p, std::size_t i,
                                                              std::size_t end,
                                                              const TProbeBytes& probes,
                                                              std::uint32_t& lanes) {
  TBytes first[N], second[N];
  std::size_t offset1[N], offset2[N];
#pragma GCC unroll 4
  for (std::size_t k = 0; k < N; ++k) {
    first[k] = TBytes{} + probes.value1[k];
    second[k] = TBytes{} + probes.value2[k];
    offset1[k] = probes.offset1[k];
    offset2[k] = probes.offset2[k];
  }
  for (; i < end; i += kBlock) {
    TBytes mask = {};
#pragma GCC unroll 4
    for (std::size_t k = 0; k < N; ++k) {
      TBytes a, b;
      std::memcpy(&a, p + i + offset1[k], sizeof a);
      std::memcpy(&b, p + i + offset2[k], sizeof b);
      mask |= reinterpret_cast<TBytes>((a == first[k]) & (b == second[k]));
    }
    if (Any(mask)) {
      lanes = Lanes(mask);
      return i;
    }
  }
  return end;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with AVX2: a movemask finds the positions at once.
template <std::size_t N>
__attribute__((target("avx2"))) std::size_t NextBlockWide(const unsigned char* p, std::size_t i,
                                                          std::size_t end,
                                                          const TProbeBytes& probes,
                                                          std::size_t count, std::uint32_t& lanes) {
  constexpr std::size_t kMost = N == 0 ? kMostStrings : N;
  const std::size_t n = N == 0 ? count : N;
  __m256i first[kMost], second[kMost];
  std::size_t offset1[kMost], offset2[kMost];
  for (std::size_t k = 0; k < n; ++k) {
    first[k] = _mm256_set1_epi8(static_cast<char>(probes.value1[k]));
    second[k] = _mm256_set1_epi8(static_cast<char>(probes.value2[k]));
    offset1[k] = probes.offset1[k];
    offset2[k] = probes.offset2[k];
  }
  for (; i < end; i += kBlock) {
    __m256i mask = _mm256_setzero_si256();
#pragma GCC unroll 8
    for (std::size_t k = 0; k < n; ++k) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + offset1[k]));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + offset2[k]));
      mask = _mm256_or_si256(
          mask, _mm256_and_si256(_mm256_cmpeq_epi8(a, first[k]), _mm256_cmpeq_epi8(b, second[k])));
    }
    if (const auto found = static_cast<std::uint32_t>(_mm256_movemask_epi8(mask))) {
      lanes = found;
      return i;
    }
  }
  return end;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The first block of kBlock positions from `i` on (whole blocks, before `end`) where both test
// bytes of some string are in place at some position, those positions in `lanes`; `end` when
// there is none. With AVX2 where the processor has it.
std::size_t NextBlock(const unsigned char* p, std::size_t i, std::size_t end,
                      const TProbeBytes& probes, std::size_t count, std::uint32_t& lanes) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasAvx2()) {
    switch (count) {
      case 1:
        return NextBlockWide<1>(p, i, end, probes, count, lanes);
      case 2:
        return NextBlockWide<2>(p, i, end, probes, count, lanes);
      case 3:
        return NextBlockWide<3>(p, i, end, probes, count, lanes);
      case 4:
        return NextBlockWide<4>(p, i, end, probes, count, lanes);
      case 6:
        return NextBlockWide<6>(p, i, end, probes, count, lanes);
      case 8:
        return NextBlockWide<8>(p, i, end, probes, count, lanes);
      default:
        return NextBlockWide<0>(p, i, end, probes, count, lanes);
    }
  }
#endif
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
    for (std::size_t k = 0; k < count; ++k) {
      TBytes a, b;
      std::memcpy(&a, p + i + probes.offset1[k], sizeof a);
      std::memcpy(&b, p + i + probes.offset2[k], sizeof b);
      mask |= reinterpret_cast<TBytes>((a == probes.value1[k]) & (b == probes.value2[k]));
    }
    if (Any(mask)) {
      lanes = Lanes(mask);
      return i;
    }
  }
  return end;
}

}  // namespace

TNormalisedPattern::TNormalisedPattern(std::string_view text) : needle_(ToHalfWidthUpper(text)) {
  const TCharTable& table = Chars();
  odd_ = table.odd;
  if (needle_.empty() || odd_) return;
  // The characters and their raw forms; a text ending in half a character is looked for in
  // every text.
  std::vector<std::vector<std::string>> forms;
  std::vector<std::size_t> shortest, longest;
  bool ascii = true;
  for (std::size_t i = 0; i < needle_.size();) {
    const std::size_t length = IsLeadByte(needle_[i]) && i + 1 < needle_.size() ? 2 : 1;
    if (length == 1 && IsLeadByte(needle_[i])) return;
    forms.push_back(table.FormsOf(std::string_view(needle_).substr(i, length)));
    if (forms.back().empty()) return;
    ascii = ascii && static_cast<unsigned char>(needle_[i]) < 0x80;
    std::size_t low = SIZE_MAX, high = 0;
    for (const std::string& f : forms.back()) {
      low = std::min(low, f.size());
      high = std::max(high, f.size());
    }
    shortest.push_back(low);
    longest.push_back(high);
    i += length;
  }
  const std::size_t count = forms.size();
  std::vector<std::size_t> minBefore(count + 1, 0), maxBefore(count + 1, 0);
  for (std::size_t j = 0; j < count; ++j) {
    minBefore[j + 1] = minBefore[j] + shortest[j];
    maxBefore[j + 1] = maxBefore[j] + longest[j];
  }
  // Runs of characters with one raw form each; each character's forms; each pair's forms.
  // The default choice: the longest run (of two or more, or one character past ASCII), else the
  // pair with the fewest forms, else the character with the fewest.
  int bestRun = -1, bestPair = -1, bestSingle = -1;
  std::size_t runLength = 0, bestRunLength = 0, bestPairCount = SIZE_MAX,
              bestSingleCount = SIZE_MAX;
  for (std::size_t j = 0; j < count; ++j) {
    if (forms[j].size() == 1) {
      ++runLength;
      if (runLength >= 2 || (!ascii && runLength >= 1)) {
        std::string run;
        for (std::size_t k = j + 1 - runLength; k <= j; ++k) run += forms[k][0];
        if (runLength > bestRunLength) {
          bestRunLength = runLength;
          bestRun = static_cast<int>(candidates_.size());
        }
        AddCandidate({run}, minBefore[j + 1 - runLength], maxBefore[j + 1 - runLength]);
      }
    } else {
      runLength = 0;
    }
    if (forms[j].size() <= kMostStrings) {
      if (forms[j].size() < bestSingleCount) {
        bestSingleCount = forms[j].size();
        bestSingle = static_cast<int>(candidates_.size());
      }
      AddCandidate(forms[j], minBefore[j], maxBefore[j]);
    }
    if (j + 1 < count && forms[j].size() * forms[j + 1].size() <= kMostStrings) {
      std::vector<std::string> pairs;
      for (const std::string& a : forms[j])
        for (const std::string& b : forms[j + 1]) pairs.push_back(a + b);
      if (pairs.size() < bestPairCount) {
        bestPairCount = pairs.size();
        bestPair = static_cast<int>(candidates_.size());
      }
      AddCandidate(std::move(pairs), minBefore[j], maxBefore[j]);
    }
  }
  chosen_ = bestRun >= 0 ? bestRun : bestPair >= 0 ? bestPair : bestSingle;
}

void TNormalisedPattern::AddCandidate(std::vector<std::string> strings, std::size_t minBefore,
                                      std::size_t maxBefore) {
  TProbes probes;
  probes.minBefore = minBefore;
  probes.maxBefore = maxBefore;
  for (const std::string& s : strings) {
    // The two rarest bytes, as far apart as they can be.
    auto rank = [&](std::size_t i) { return Commonness(static_cast<unsigned char>(s[i])); };
    std::size_t a = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      if (rank(i) < rank(a)) a = i;
    const auto distance = [a](std::size_t k) { return k > a ? k - a : a - k; };
    std::size_t b = a;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (i != a &&
          (b == a || rank(i) < rank(b) || (rank(i) == rank(b) && distance(i) > distance(b))))
        b = i;
    probes.offset1.push_back(static_cast<std::uint8_t>(a));
    probes.value1.push_back(static_cast<std::uint8_t>(s[a]));
    probes.offset2.push_back(static_cast<std::uint8_t>(b));
    probes.value2.push_back(static_cast<std::uint8_t>(s[b]));
    probes.reach = std::max(probes.reach, s.size());
  }
  probes.strings = std::move(strings);
  candidates_.push_back(std::move(probes));
}

std::size_t TNormalisedPattern::NextProbe(std::string_view bytes, std::size_t from) const {
  const std::size_t n = bytes.size();
  if (!Filtered()) return from < n ? from : n;
  const TProbes& probes = Chosen();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t count = probes.strings.size();
  auto at = [&](std::size_t pos) {
    for (std::size_t k = 0; k < count; ++k) {
      const std::string& s = probes.strings[k];
      if (pos + s.size() <= n && p[pos + probes.offset1[k]] == probes.value1[k] &&
          p[pos + probes.offset2[k]] == probes.value2[k] &&
          std::memcmp(p + pos, s.data(), s.size()) == 0)
        return true;
    }
    return false;
  };
  const TProbeBytes tests{probes.offset1.data(), probes.value1.data(), probes.offset2.data(),
                          probes.value2.data()};
  std::size_t i = from;
  // Blocks of kBlock positions, each with every test byte inside the bytes.
  const std::size_t blocksEnd = n >= kBlock + probes.reach ? n - kBlock - probes.reach + 1 : 0;
  while (i < blocksEnd) {
    std::uint32_t lanes = 0;
    i = NextBlock(p, i, blocksEnd, tests, count, lanes);
    if (i >= blocksEnd) break;
    for (; lanes; lanes &= lanes - 1) {
      const std::size_t pos = i + static_cast<std::size_t>(__builtin_ctz(lanes));
      if (at(pos)) return pos;
    }
    i += kBlock;
  }
  // The positions left over: one more block, ending where the last test bytes fit, for those
  // it covers.
  if (n >= kBlock + probes.reach && i < n) {
    const std::size_t last = n - kBlock - probes.reach;
    std::uint32_t lanes = 0;
    if (i < last + kBlock && NextBlock(p, last, last + 1, tests, count, lanes) == last) {
      if (i > last) lanes &= ~std::uint32_t{0} << (i - last);
      for (; lanes; lanes &= lanes - 1) {
        const std::size_t pos = last + static_cast<std::size_t>(__builtin_ctz(lanes));
        if (at(pos)) return pos;
      }
    }
    i = std::max(i, last + kBlock);
  }
  for (; i < n; ++i)
    if (at(i)) return i;
  return n;
}

void TNormalisedPattern::ChooseFor(std::string_view sample) {
  if (candidates_.empty() || sample.empty()) return;
  // Per byte searched: a test of each string in each block, and a compare of the characters
  // (worth many tests) at each probe found.
  constexpr double kCompareCost = 250;
  double best = 0;
  int choice = chosen_;
  for (std::size_t c = 0; c < candidates_.size(); ++c) {
    chosen_ = static_cast<int>(c);
    // Counted up to a bound: past it the candidate is poor anyway.
    const std::size_t most = sample.size() / 128 + 1;
    std::size_t hits = 0;
    for (std::size_t pos = NextProbe(sample, 0); pos < sample.size() && hits < most;
         pos = NextProbe(sample, pos + 1))
      ++hits;
    const double cost =
        static_cast<double>(candidates_[c].strings.size()) / kBlock +
        kCompareCost * static_cast<double>(hits) / static_cast<double>(sample.size());
    if (c == 0 || cost < best) {
      best = cost;
      choice = chosen_;
    }
  }
  chosen_ = choice;
}

bool TNormalisedPattern::MatchAt(const unsigned char* p, std::size_t n, std::size_t at,
                                 std::size_t& end, std::size_t& next) const {
  const TCharTable& table = Chars();
  const std::size_t size = needle_.size();
  std::size_t k = 0, i = at;
  while (k < size) {
    if (i >= n) return false;
    std::size_t length;
    const TForm& form = table.At(p, n, i, length);
    for (std::size_t j = 0; j < form.size; ++j) {
      if (k == size) {  // the text ends inside this character
        if (i == at) return false;  // a match holds at least one whole character
        end = i;
        next = i + length;
        return true;
      }
      if (form.bytes[j] != static_cast<unsigned char>(needle_[k++])) return false;
    }
    i += length;
  }
  end = next = i;
  return true;
}

void TNormalisedPattern::Matches(std::string_view text,
                                 const std::function<bool(std::size_t, std::size_t)>& hit) const {
  if (needle_.empty()) return;
  const std::size_t n = text.size();
  if (odd_) {
    // The text normalised whole, each byte knowing the character it came from.
    std::vector<char> normal(2 * n);
    std::vector<int> from(2 * n + 1);
    const std::size_t size = ToHalfWidthUpper(text, normal.data(), from.data());
    from[size] = static_cast<int>(n);
    const std::string_view t(normal.data(), size);
    std::size_t boundary = 0;
    for (std::size_t pos = t.find(needle_); pos != std::string_view::npos;
         pos = t.find(needle_, pos)) {
      while (boundary < pos) boundary += IsLeadByte(t[boundary]) && boundary + 1 < size ? 2 : 1;
      if (boundary != pos) {
        ++pos;
        continue;
      }
      if (!hit(static_cast<std::size_t>(from[pos]),
               static_cast<std::size_t>(from[pos + needle_.size()])))
        return;
      pos += needle_.size();
    }
    return;
  }
  const TCharTable& table = Chars();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t end = 0, next = 0;
  if (!Filtered()) {
    for (std::size_t i = 0; i < n;) {
      if (MatchAt(p, n, i, end, next)) {
        if (!hit(i, end)) return;
        i = next;
      } else {
        i += table.LengthAt(p, n, i);
      }
    }
    return;
  }
  // Each probe found: the character starts where a match holding it may begin.
  const TProbes& probes = Chosen();
  std::size_t cursor = 0;  // a character start; every start before it is tried
  for (std::size_t h = NextProbe(text, probes.minBefore); h < n;
       h = NextProbe(text, std::max(h + 1, cursor + probes.minBefore))) {
    const std::size_t low = h >= probes.maxBefore ? h - probes.maxBefore : 0;
    const std::size_t high = h - probes.minBefore;
    std::size_t i = cursor >= low ? cursor : table.StartAtOrBefore(p, n, cursor, low);
    while (i <= high && i < n) {
      if (MatchAt(p, n, i, end, next)) {
        if (!hit(i, end)) return;
        i = next;
      } else {
        i += table.LengthAt(p, n, i);
      }
    }
    cursor = i;
  }
}

bool TNormalisedPattern::Holds(std::string_view text) const {
  bool found = false;
  Matches(text, [&found](std::size_t, std::size_t) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace corvel
