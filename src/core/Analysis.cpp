#include "core/Analysis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "log/Trace.h"
#include "platform/Codec.h"

namespace corvel {
namespace {

using sv = std::string_view;

// The host's fixed texts, in CP932.
constexpr sv kSendPhrase =
    "\x82\xCC\x83\x86\x81[\x83U\x81[\x82\xA9\x82\xE7\x82\xCC\x83\x81\x83\x62\x83Z\x81[\x83W\x82\xC5"
    "\x82\xB7\x81|";                  // のユーザーからのメッセージです－
constexpr sv kPrefixGt = "\x81\x84";  // ＞
constexpr sv kPrefixForum = "FORUM>";
constexpr sv kRoomPrefix = "\x81| No.";  // － No.
constexpr sv kOpenBracket = "\x81u";     // 「
constexpr sv kEnteredTail =
    ")\x81v\x82\xAA\x93\xFC\x8E\xBA\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // )」が入室しました－
constexpr sv kLeftTail =
    ")\x81v\x82\xAA\x91\xDE\x8E\xBA\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81|";  // )」が退室しました－
constexpr sv kListHeaderB = " JOB   CH  ID       HANDLE";
constexpr sv kListHeaderA = "No.   Rm  ID       Name";
constexpr sv kNeedParameter =
    "\x81\x9F\x82\xB1\x82\xCC\x83R\x83}\x83\x93\x83h\x82\xCD\x83p\x83\x89\x83\x81\x81[\x83^\x81["
    "\x82\xAA\x95K\x97v\x82\xC5\x82\xB7\x81\x9F";  // ◆このコマンドはパラメーターが必要です◆
constexpr sv kInputError =
    "\x81\x9F\x93\xFC\x97\xCD\x83\x66\x81[\x83^\x83G\x83\x89\x81[\x81\x9F";  // ◆入力データエラー◆
constexpr sv kUsageTime = "\x82\xB2\x97\x98\x97p\x8E\x9E\x8A\xD4";  // ご利用時間
constexpr sv kMinute = "\x95\xAA";                                  // 分
constexpr sv kSecond = "\x95\x62";                                  // 秒
constexpr sv kWelcome = "*Welcome to CB Band ";
constexpr sv kWelcomeColon = "\x81\x46*Welcome to CB Band ";  // ：*Welcome to CB Band
constexpr sv kConferenceStart =
    "\x81|\x83\x8A\x83\x41\x83\x8B\x83^\x83\x43\x83\x80\x89\xEF\x8B\x63\x8AJ\x8En (\x8FI\x97\xB9:/"
    "E)\x81|";  // －リアルタイム会議開始 (終了:/E)－
constexpr sv kConferenceStartColon =
    "\x81\x46\x81|\x83\x8A\x83\x41\x83\x8B\x83^\x83\x43\x83\x80\x89\xEF\x8B\x63\x8AJ\x8En (\x8FI"
    "\x97\xB9:/E)\x81|";  // ：－リアルタイム会議開始 (終了:/E)－
constexpr sv kEnteredRoomTail =
    "\x81v\x82\xC9\x93\xFC\x82\xE8\x82\xDC\x82\xB5\x82\xBD";  // 」に入りました
constexpr sv kWhoHeader = "ID        Name (handle)    Send";
constexpr sv kConferenceListHeader =
    "\x94\xD4\x8D\x86\x81@\x81@\x8AJ\x8En\x93\xFA\x8E\x9E\x81@ID\x81@\x81@\x81@\x81@"
    "\x91\xE8\x96\xBC"
    "\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x81@\x90l\x90\x94";
// 番号　　開始日時　ID　　　　題名　　　　　　　　　　　　　　　人数
constexpr sv kMorePrompt =
    "\x91\xB1\x82\xAB (\x89\xFC\x8Ds\x82\xC5\x95\x5C\x8E\xA6\x81@E:\x8FI\x97\xB9)";  // 続き
                                                                                     // (改行で表示　E:終了)
constexpr sv kChargeMinutes = "\x97\x98\x97p\x95\xAA\x90\x94";        // 利用分数
constexpr sv kChargeConnection = "\x90\xDA\x91\xB1\x97\xBF\x8B\xE0";  // 接続料金
constexpr sv kChargeExtra =
    "\x8Eg\x97p\x8C\xA0\x91\xCE\x8F\xDB\x92\xC7\x89\xC1\x97\xBF\x8B\xE0";  // 使用権対象追加料金

// ---- width normaliser -------------------------------------------------------------------------

// Full-width katakana for the half-width bytes 0xA1..0xDD (JIS X 0201 -> JIS X 0208), with the
// trail byte of the voiced and half-voiced forms where they exist (0: none).
struct TKana {
  unsigned char lead, trail, voiced, halfVoiced;
};
constexpr TKana kKana[] = {
    {0x81, 0x42, 0, 0},       {0x81, 0x75, 0, 0},       {0x81, 0x76, 0, 0},        // ｡ ｢ ｣
    {0x81, 0x41, 0, 0},       {0x81, 0x45, 0, 0},       {0x83, 0x92, 0, 0},        // ､ ･ ｦ
    {0x83, 0x40, 0, 0},       {0x83, 0x42, 0, 0},       {0x83, 0x44, 0, 0},        // ｧ ｨ ｩ
    {0x83, 0x46, 0, 0},       {0x83, 0x48, 0, 0},       {0x83, 0x83, 0, 0},        // ｪ ｫ ｬ
    {0x83, 0x85, 0, 0},       {0x83, 0x87, 0, 0},       {0x83, 0x62, 0, 0},        // ｭ ｮ ｯ
    {0x81, 0x5B, 0, 0},       {0x83, 0x41, 0, 0},       {0x83, 0x43, 0, 0},        // ｰ ｱ ｲ
    {0x83, 0x45, 0x94, 0},    {0x83, 0x47, 0, 0},       {0x83, 0x49, 0, 0},        // ｳ ｴ ｵ
    {0x83, 0x4A, 0x4B, 0},    {0x83, 0x4C, 0x4D, 0},    {0x83, 0x4E, 0x4F, 0},     // ｶ ｷ ｸ
    {0x83, 0x50, 0x51, 0},    {0x83, 0x52, 0x53, 0},    {0x83, 0x54, 0x55, 0},     // ｹ ｺ ｻ
    {0x83, 0x56, 0x57, 0},    {0x83, 0x58, 0x59, 0},    {0x83, 0x5A, 0x5B, 0},     // ｼ ｽ ｾ
    {0x83, 0x5C, 0x5D, 0},    {0x83, 0x5E, 0x5F, 0},    {0x83, 0x60, 0x61, 0},     // ｿ ﾀ ﾁ
    {0x83, 0x63, 0x64, 0},    {0x83, 0x65, 0x66, 0},    {0x83, 0x67, 0x68, 0},     // ﾂ ﾃ ﾄ
    {0x83, 0x69, 0, 0},       {0x83, 0x6A, 0, 0},       {0x83, 0x6B, 0, 0},        // ﾅ ﾆ ﾇ
    {0x83, 0x6C, 0, 0},       {0x83, 0x6D, 0, 0},                                  // ﾈ ﾉ
    {0x83, 0x6E, 0x6F, 0x70}, {0x83, 0x71, 0x72, 0x73}, {0x83, 0x74, 0x75, 0x76},  // ﾊ ﾋ ﾌ
    {0x83, 0x77, 0x78, 0x79}, {0x83, 0x7A, 0x7B, 0x7C},                            // ﾍ ﾎ
    {0x83, 0x7D, 0, 0},       {0x83, 0x7E, 0, 0},       {0x83, 0x80, 0, 0},        // ﾏ ﾐ ﾑ
    {0x83, 0x81, 0, 0},       {0x83, 0x82, 0, 0},       {0x83, 0x84, 0, 0},        // ﾒ ﾓ ﾔ
    {0x83, 0x86, 0, 0},       {0x83, 0x88, 0, 0},       {0x83, 0x89, 0, 0},        // ﾕ ﾖ ﾗ
    {0x83, 0x8A, 0, 0},       {0x83, 0x8B, 0, 0},       {0x83, 0x8C, 0, 0},        // ﾘ ﾙ ﾚ
    {0x83, 0x8D, 0, 0},       {0x83, 0x8F, 0, 0},       {0x83, 0x93, 0, 0},        // ﾛ ﾜ ﾝ
};
static_assert(sizeof kKana / sizeof kKana[0] == 0xDD - 0xA1 + 1);

// ASCII counterparts of the full-width marks whose lead byte is 0x81, by trail byte (0: none).
constexpr std::array<char, 256> MakeMarks() {
  std::array<char, 256> m{};
  m[0x40] = ' ';   // 　
  m[0x43] = ',';   // ，
  m[0x44] = '.';   // ．
  m[0x46] = ':';   // ：
  m[0x47] = ';';   // ；
  m[0x48] = '?';   // ？
  m[0x49] = '!';   // ！
  m[0x4F] = '^';   // ＾
  m[0x5E] = '/';   // ／
  m[0x60] = '~';   // ～
  m[0x62] = '|';   // ｜
  m[0x65] = '\'';  // ‘
  m[0x66] = '\'';  // ’
  m[0x67] = '"';   // “
  m[0x68] = '"';   // ”
  m[0x69] = '(';   // （
  m[0x6A] = ')';   // ）
  m[0x6D] = '[';   // ［
  m[0x6E] = ']';   // ］
  m[0x6F] = '{';   // ｛
  m[0x70] = '}';   // ｝
  m[0x7B] = '+';   // ＋
  m[0x7C] = '-';   // －
  m[0x81] = '=';   // ＝
  m[0x83] = '<';   // ＜
  m[0x84] = '>';   // ＞
  m[0x8C] = '\'';  // ′
  m[0x8D] = '"';   // ″
  m[0x8F] = '\\';  // ￥
  m[0x90] = '$';   // ＄
  m[0x93] = '%';   // ％
  m[0x94] = '#';   // ＃
  m[0x95] = '&';   // ＆
  m[0x96] = '*';   // ＊
  m[0x97] = '@';   // ＠
  return m;
}
constexpr std::array<char, 256> kMarks = MakeMarks();

// The single byte a double-byte character becomes, or 0 when it stays as it is.
constexpr char HalfWidthOf(unsigned char lead, unsigned char trail) {
  if (lead == 0x82) {
    if (trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + (trail - 0x4F));  // ０-９
    if (trail >= 0x60 && trail <= 0x79) return static_cast<char>('A' + (trail - 0x60));  // Ａ-Ｚ
    if (trail >= 0x81 && trail <= 0x9A) return static_cast<char>('A' + (trail - 0x81));  // ａ-ｚ
    return 0;
  }
  if (lead == 0x81) return kMarks[trail];
  return 0;
}

// Writes the normalised form of `s` through `put(char, from)`, `from` the offset of the
// character of `s` that produced the byte; at most 2 bytes per input byte.
template <class Put>
void Normalise(sv s, Put&& put) {
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t from = i;
    const auto c = static_cast<unsigned char>(s[i]);
    if (IsLeadByte(c) && i + 1 < n) {
      const auto t = static_cast<unsigned char>(s[++i]);
      if (char h = HalfWidthOf(c, t)) {
        put(h, from);
      } else {
        put(static_cast<char>(c), from);
        put(static_cast<char>(t), from);
      }
    } else if (c >= 'a' && c <= 'z') {
      put(static_cast<char>(c - 'a' + 'A'), from);
    } else if (c >= 0xA1 && c <= 0xDD) {
      const TKana& k = kKana[c - 0xA1];
      unsigned char trail = k.trail;
      const auto mark = i + 1 < n ? static_cast<unsigned char>(s[i + 1]) : 0;
      if (mark == 0xDE && k.voiced) {
        trail = k.voiced;
        ++i;
      } else if (mark == 0xDF && k.halfVoiced) {
        trail = k.halfVoiced;
        ++i;
      }
      put(static_cast<char>(k.lead), from);
      put(static_cast<char>(trail), from);
    } else {
      put(static_cast<char>(c), from);
    }
  }
}

void AppendNormalised(std::string& out, sv s) {
  Normalise(s, [&out](char c, size_t) { out.push_back(c); });
}

bool IsDigitByte(char c) {
  return c >= '0' && c <= '9';
}

// Spaces and control characters at both ends removed.
sv Trim(sv s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The normalised and trimmed form of a text: on the stack for the short texts of host lines.
class TNormalised {
 public:
  explicit TNormalised(sv s) {
    if (s.size() * 2 <= sizeof buf_) {
      size_t n = 0;
      Normalise(s, [this, &n](char c, size_t) { buf_[n++] = c; });
      view_ = Trim(sv(buf_, n));
    } else {
      AppendNormalised(heap_, s);
      view_ = Trim(heap_);
    }
  }
  TNormalised(const TNormalised&) = delete;
  TNormalised& operator=(const TNormalised&) = delete;
  sv View() const { return view_; }

 private:
  char buf_[64];
  std::string heap_;
  sv view_;
};

// Only bytes below 0x80: normalising such a text only upper-cases its letters.
bool IsPlainAscii(sv s) {
  unsigned char any = 0;
  for (char c : s) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// False when `s` holds a double-byte character that normalises to neither a letter, a digit
// nor a blank: only the full-width space, digits and letters can be part of a user ID.
bool MayBeUserID(sv s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) continue;
    if (i + 1 == s.size()) return false;
    const auto t = static_cast<unsigned char>(s[++i]);
    const bool kept = (c == 0x81 && t == 0x40) ||
                      (c == 0x82 && ((t >= 0x4F && t <= 0x58) || (t >= 0x60 && t <= 0x79) ||
                                     (t >= 0x81 && t <= 0x9A)));
    if (!kept) return false;
  }
  return true;
}

// Eight bytes, first byte lowest.
inline std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// Three letters and five digits; `anyCase` for a text not yet upper-cased. All eight bytes at
// once: a byte is out of its range [lo, hi] when it has the high bit, lies above hi (adding
// 0x7F - hi carries into the high bit) or below lo (subtracting lo from it with the high bit
// set clears that bit).
inline bool IsUserIDForm(sv v, bool anyCase) {
  if (v.size() != 8) return false;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t c = Load8(v.data()) | (anyCase ? 0x202020ull : 0);  // letters folded
  const std::uint64_t lo = anyCase ? 0x3030303030616161ull : 0x3030303030414141ull;
  const std::uint64_t hi = anyCase ? 0x39393939397A7A7Aull : 0x39393939395A5A5Aull;
  const std::uint64_t above = (c & ~kHigh) + (~kHigh - hi);
  const std::uint64_t notBelow = (c | kHigh) - lo;
  return ((c | above | ~notBelow) & kHigh) == 0;
}

// 1..999 without error, after dropping the trailing S of a scrambled channel.
bool ChannelDigits(sv s, long long& value) {
  if (s.size() > 1 && (s.back() == 'S' || s.back() == 's')) s.remove_suffix(1);
  return ParseDecimal(s, value) && value >= 1 && value <= 999;
}

inline bool UserID(sv s) {
  if (s.size() < 8) return false;
  if (IsUserIDForm(s, true)) return true;  // the usual form, as the host writes IDs
  // Eight bytes of another form never pass: trimming or a double-byte character shortens them.
  if (s.size() == 8) return false;
  if (IsPlainAscii(s)) return IsUserIDForm(Trim(s), true);
  if (!MayBeUserID(s)) return false;
  TNormalised norm(s);
  return IsUserIDForm(norm.View(), false);
}

// One to three digits.
bool IsJobForm(sv v) {
  if (v.empty() || v.size() > 3) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// False when `s` holds a character that normalises to neither a digit nor a blank: only ASCII
// digits and blanks, the full-width space and the full-width digits can be part of a job number.
bool MayBeJobNumber(sv s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c <= ' ' || (c >= '0' && c <= '9')) continue;
    if (i + 1 == s.size()) return false;
    const auto t = static_cast<unsigned char>(s[++i]);
    if (!((c == 0x81 && t == 0x40) || (c == 0x82 && t >= 0x4F && t <= 0x58))) return false;
  }
  return true;
}

inline bool JobNumber(sv s) {
  // The host's form in one pass: blanks around one to three ASCII digits.
  sv v = Trim(s);
  bool plain = true;
  for (char c : v) {
    if (IsDigitByte(c)) continue;
    if (static_cast<unsigned char>(c) < 0x80) return false;
    plain = false;
    break;
  }
  if (plain) return !v.empty() && v.size() <= 3;
  if (!MayBeJobNumber(s)) return false;
  TNormalised norm(s);
  return IsJobForm(norm.View());
}

// ---- line helpers -----------------------------------------------------------------------------

// `len` bytes from the 1-based column `col`, clipped to the line; empty when out of it.
inline sv Cols(sv line, long col, long len) {
  if (len <= 0 || col < 1 || static_cast<size_t>(col) > line.size()) return {};
  return line.substr(static_cast<size_t>(col - 1), static_cast<size_t>(len));
}

// Equal bytes, eight at a time, in place (the fixed texts are short).
inline bool SameBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  for (; n > 0; --n)
    if (*a++ != *b++) return false;
  return true;
}

// Byte comparisons with the host's fixed texts; the first byte turns away almost every line.
inline bool At(sv line, long col, sv text) {
  const auto i = static_cast<size_t>(col - 1);
  if (line.size() < i + text.size() || line[i] != text[0]) return false;
  if (text.size() > 1 && line[i + 1] != text[1]) return false;
  return SameBytes(line.data() + i, text.data(), text.size());
}
bool Starts(sv line, sv text) {
  return At(line, 1, text);
}
bool Ends(sv line, sv text) {
  return line.size() >= text.size() &&
         At(line, static_cast<long>(line.size() - text.size() + 1), text);
}

// 1-based column of the first double-byte character `ch` (walking whole characters) that starts
// at column `last` or before, 0 if none.
long Find(sv line, sv ch, size_t last = sv::npos) {
  const size_t n = std::min(line.size(), last);
  for (size_t i = 0; i < n; ++i) {
    if (line[i] == ch[0] && i + 1 < line.size() && line[i + 1] == ch[1])
      return static_cast<long>(i + 1);
    if (IsLeadByte(line[i])) ++i;
  }
  return 0;
}

// Made fields follow the line's bytes in the classifier's copy: a job number of up to 12
// bytes (six normalised, or a charge row's two groups of digits), then the channel "Page" or
// "Send".
constexpr size_t kMadeJob = 0;
constexpr size_t kMadeChannel = 12;
constexpr size_t kMadeSize = 16;

using TSpan = TAnalysis::TSpan;

// The fields of one line as they are found: parts of the line, or bytes made for them.
struct TOut {
  const char* line;  // the line's first byte
  size_t size;       // the line's length: where the made bytes go in the copy
  char* made;        // kMadeSize bytes for them now
  TAnalysis::TFields& f;

  void Put(TSpan& field, sv part) const {
    field = {part.empty() ? 0 : static_cast<size_t>(part.data() - line), part.size()};
  }
  // The normalised form of `digits` (at most six bytes) as the job.
  void PutNormalisedJob(sv digits) {
    size_t k = 0;
    Normalise(digits, [this, &k](char c, size_t) { made[kMadeJob + k++] = c; });
    f.job = {size + kMadeJob, k};
  }
  sv PutJob(sv high, sv low) {
    std::memcpy(made + kMadeJob, high.data(), high.size());
    std::memcpy(made + kMadeJob + high.size(), low.data(), low.size());
    f.job = {size + kMadeJob, high.size() + low.size()};
    return {made + kMadeJob, f.job.size};
  }
  void PutChannel(const char (&name)[5]) {
    std::memcpy(made + kMadeChannel, name, 4);
    f.channel = {size + kMadeChannel, 4};
  }
};

// Index of the first ')' from `from` on, or the line's length: eight bytes at a time.
inline size_t FindClose(sv line, size_t from) {
  const char* p = line.data();
  const size_t n = line.size();
  size_t i = from;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    const std::uint64_t x = w ^ 0x2929292929292929ull;  // a ')' byte becomes 0
    const std::uint64_t zero = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
    if (zero) return i + static_cast<size_t>(__builtin_ctzll(zero) >> 3);
  }
  for (; i < n; ++i)
    if (p[i] == ')') return i;
  return n;
}

bool IsFirstDigit(char c) {
  return c >= '1' && c <= '9';
}

// (12,ABC12345,handle)  (TALK,handle)
inline TLineKind TalkLine(sv line, TOut& o) {
  const size_t n = line.size();
  size_t c = 0;  // 1-based column of the comma after the channel
  if (At(line, 2, "TALK,")) {
    c = 6;
  } else if (n > 3 && IsFirstDigit(line[1])) {
    if (line[2] == ',') {
      c = 3;
    } else if (IsDigitByte(line[2]) && line[3] == ',') {
      c = 4;
    } else if (n > 4 && IsDigitByte(line[2]) && IsDigitByte(line[3]) && line[4] == ',') {
      c = 5;
    }
  }
  if (c == 0) return lkNone;
  o.f.channel = {1, c - 2};
  TLineKind kind = lkTalkNoID;
  if (n >= c + 9 && line[c + 8] == ',' && IsUserIDForm({line.data() + c, 8}, true)) {
    o.f.id = {c, 8};
    c += 9;
    kind = lkTalk;
  }
  // The handle runs to the first ")"; no byte before it can be one. A line cut before its ")"
  // keeps the rest as the handle.
  const size_t close = FindClose(line, c);
  if (close > c) o.f.text = {c, close - c};
  return kind;
}

// Listing row: job at `col`, channel at col+4 (5 bytes), ID at col+10, handle at col+19.
TLineKind ListRow(sv line, long col, TOut& o) {
  sv job = Cols(line, col, 3);
  if (!JobNumber(job)) return lkNone;
  o.Put(o.f.job, job);
  sv channel = Trim(Cols(line, col + 4, 5));
  if (!IsChannel(channel)) return lkNone;
  o.Put(o.f.channel, channel);
  sv id = Cols(line, col + 10, 8);
  if (!UserID(id)) return lkNone;
  o.Put(o.f.id, id);
  o.Put(o.f.text, Cols(line, col + 19, 40));
  return lkUserListRow;
}

TLineKind JobPage(sv line, TOut& o) {
  if (!At(line, 4, "JOB") || line[2] == ',') return lkNone;
  static constexpr struct { long idCol, digits; } kPlaces[] = {{28, 6}, {26, 4}, {24, 2}};
  for (const auto& p : kPlaces) {
    sv id = Cols(line, p.idCol, 8);
    if (!UserID(id)) continue;
    o.PutNormalisedJob(Cols(line, 11, p.digits));
    o.PutChannel("Page");
    o.Put(o.f.id, id);
    return lkPage;
  }
  return lkNone;
}

TLineKind SendNotice(sv line, int currentChannel, TOut& o) {
  long idCol = 0;
  if (At(line, 13, kSendPhrase)) {
    idCol = 3;
  } else if (currentChannel < 1 && Starts(line, kPrefixGt) && At(line, 15, kSendPhrase)) {
    idCol = 5;
  } else if (currentChannel < 1 && Starts(line, kPrefixForum) && At(line, 19, kSendPhrase)) {
    idCol = 9;
  }
  if (idCol == 0) return lkNone;
  sv id = Cols(line, idCol, 8);
  o.Put(o.f.id, id);
  if (!UserID(id)) return lkNone;
  o.PutChannel("Send");
  return lkPage;
}

// Column of the "「" after a room number of one to three full-width digits, or 0.
long RoomBracket(sv line) {
  const long p = Find(line, kOpenBracket, 13);
  return p == 9 || p == 11 || p == 13 ? p : 0;
}

// － No.１「text(ABC12345)」... : the ID `idBack` bytes before the end, the text `textLess`
// bytes shorter than the line less its fixed parts.
bool RoomNotice(sv line, long idBack, long textLess, TOut& o) {
  const long n = static_cast<long>(line.size());
  sv id = Cols(line, n - idBack, 8);
  o.Put(o.f.id, id);
  const long p = RoomBracket(line);
  if (p == 0 || !UserID(id)) return false;
  o.Put(o.f.text, Cols(line, p + 2, n - textLess - (p - 9)));
  o.f.channel = {};
  o.PutNormalisedJob(Cols(line, 7, p - 7));
  return true;
}

TLineKind RoomMessage(sv line, TOut& o) {
  const long n = static_cast<long>(line.size());
  sv id = Cols(line, n - 32, 8);
  o.Put(o.f.id, id);
  const long p = RoomBracket(line);
  if (p == 0 || !UserID(id)) return lkNone;
  o.Put(o.f.text, Cols(line, p + 2, n - 44 - (p - 9)));
  o.PutChannel("Send");
  return lkPage;
}

TLineKind UsageTime(sv line, TOut& o) {
  const long m = Find(line, kMinute);
  sv minutes = Trim(Cols(line, 13, m - 13));
  o.Put(o.f.id, minutes);
  long long value = 0;
  if (!ParseDecimal(minutes, value)) return lkNone;
  const long s = Find(line, kSecond);
  sv seconds = Trim(s >= 3 ? Cols(line, s - 2, 2) : sv());
  o.Put(o.f.text, seconds);
  if (!ParseDecimal(seconds, value)) return lkNone;
  return lkUsageTime;
}

TLineKind WhoRow(sv line, TOut& o) {
  sv id = Cols(line, 1, 8);
  if (!UserID(id)) return lkNone;
  o.Put(o.f.id, id);
  sv handle = Cols(line, 11, 16);
  while (!handle.empty() && handle.back() == ' ') handle.remove_suffix(1);
  o.Put(o.f.text, handle);
  return lkWhoRow;
}

TLineKind ConferenceRow(sv line, TOut& o) {
  sv channel = Cols(line, 1, 4);
  o.Put(o.f.channel, channel);
  sv id = Cols(line, 19, 8);
  if (!IsChannel(channel) || !UserID(id)) return lkNone;
  o.Put(o.f.id, id);
  return lkConferenceListRow;
}

TLineKind ChargeRow(sv line, TOut& o) {
  if (line[25] != '|' || line[43] != '|' || line[61] != '|') return lkNone;
  sv job = o.PutJob(Cols(line, 70, 3), Cols(line, 74, 3));
  TLineKind kind = lkNone;
  if (Starts(line, kChargeMinutes))
    kind = lkChargeMinutes;
  else if (Starts(line, kChargeConnection))
    kind = lkChargeConnection;
  else if (Starts(line, kChargeExtra))
    kind = lkChargeExtra;
  long long value = 0;
  if (kind == lkNone || !ParseDecimal(job, value) || value < 0) return lkNone;
  return kind;
}

// False when the three bytes from `i` cannot begin a job number: it begins with a digit or a
// blank, half- or full-width. Nothing is written for a line turned away here.
inline bool MayStartJob(sv line, size_t i) {
  const auto b = static_cast<unsigned char>(line[i]);
  if (b <= ' ' || (b >= '0' && b <= '9')) return true;
  const auto t = static_cast<unsigned char>(line[i + 1]);
  return (b == 0x81 && t == 0x40) || (b == 0x82 && t >= 0x4F && t <= 0x58);
}

// Eight bytes pass IsUserID only in the form three letters, five digits.
inline bool IsLetter(char c) {
  return static_cast<unsigned char>((static_cast<unsigned char>(c) | 0x20) - 'a') < 26;
}

// Each step for a line that is no talk line, in order; a step is skipped only where the bytes
// it looks at first rule it out before it writes a field.
[[gnu::noinline]] TLineKind OtherLine(sv line, int currentChannel, TOut& o) {
  const size_t n = line.size();
  TLineKind kind = lkNone;
  if (n > 18 && MayStartJob(line, 0) && (kind = ListRow(line, 1, o))) return kind;
  if (n > 19 && MayStartJob(line, 1) && (kind = ListRow(line, 2, o))) return kind;
  if (n > 6 && line[3] == 'J' && (kind = JobPage(line, o))) return kind;
  if (n > 15 && (kind = SendNotice(line, currentChannel, o))) return kind;
  const bool room = n > 36 && Starts(line, kRoomPrefix);
  if (room && n > 43 && (kind = RoomMessage(line, o))) return kind;
  if (n > 22 && (Starts(line, kListHeaderB) || Starts(line, kListHeaderA))) return lkUserListHeader;
  if (room) {
    if (RoomNotice(line, 26, 38, o)) {
      if (Ends(line, kEnteredTail)) return lkRoomEnter;
      if (Ends(line, kLeftTail)) return lkRoomLeave;
    }
    if (n > 38 && RoomNotice(line, 26, 44, o)) return lkRoomEnter;
  }
  if (n > 3 && Starts(line, kNeedParameter)) return lkNeedParameter;
  if (n > 19 && Starts(line, kInputError)) return lkInputError;
  if (n > 12 && At(line, 3, kUsageTime) && (kind = UsageTime(line, o))) return kind;
  if (n > 15) {
    if (Starts(line, kWelcome) || Starts(line, kWelcomeColon)) return lkWelcome;
    if (line == kConferenceStart || line == kConferenceStartColon) return lkConferenceStart;
    if (Starts(line, kOpenBracket) && Ends(line, kEnteredRoomTail)) return lkEnteredRoom;
  }
  if (n > 10 && n < 32 && IsLetter(line[0]) && (kind = WhoRow(line, o))) return kind;
  if (n > 30 && Starts(line, kWhoHeader)) return lkWhoHeader;
  if (n == 66) {
    if (Starts(line, kConferenceListHeader)) return lkConferenceListHeader;
    return ConferenceRow(line, o);
  }
  if (n == 25 && Starts(line, kMorePrompt)) return lkMorePrompt;
  if (n > 77) return ChargeRow(line, o);
  return lkNone;
}

// `n` bytes to a place they do not overlap; the short runs of host lines without a call.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n > 16 && n <= 32) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n > 32 && n <= 64) {
    std::memcpy(to, from, 32);
    std::memcpy(to + n - 32, from + n - 32, 32);
  } else if (n > 0) {
    std::memcpy(to, from, n);
  }
}

}  // namespace

const char* LineKindName(TLineKind kind) {
  switch (kind) {
    case lkNone:
      return "lkNone";
    case lkUserListRow:
      return "lkUserListRow";
    case lkPage:
      return "lkPage";
    case lkUserListHeader:
      return "lkUserListHeader";
    case lkTalkNoID:
      return "lkTalkNoID";
    case lkTalk:
      return "lkTalk";
    case lkWelcome:
      return "lkWelcome";
    case lkConferenceStart:
      return "lkConferenceStart";
    case lkEnteredRoom:
      return "lkEnteredRoom";
    case lkProfileText:
      return "lkProfileText";
    case lkNeedParameter:
      return "lkNeedParameter";
    case lkUsageTime:
      return "lkUsageTime";
    case lkInputError:
      return "lkInputError";
    case lkWhoRow:
      return "lkWhoRow";
    case lkWhoHeader:
      return "lkWhoHeader";
    case lkRoomEnter:
      return "lkRoomEnter";
    case lkRoomLeave:
      return "lkRoomLeave";
    case lkChargeMinutes:
      return "lkChargeMinutes";
    case lkChargeConnection:
      return "lkChargeConnection";
    case lkChargeExtra:
      return "lkChargeExtra";
    case lkConferenceListHeader:
      return "lkConferenceListHeader";
    case lkConferenceListRow:
      return "lkConferenceListRow";
    case lkMorePrompt:
      return "lkMorePrompt";
  }
  return "lkNone";
}

// The system's integers are 32-bit: a longer digit string is a conversion error.
bool ParseDecimal(std::string_view s, long long& value) {
  constexpr long long kMax = 2147483647;
  if (s.empty()) return false;
  long long v = 0;
  for (char c : s) {
    if (!IsDigitByte(c)) return false;
    v = v * 10 + (c - '0');
    if (v > kMax) return false;
  }
  value = v;
  return true;
}

std::string ToHalfWidthUpper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendNormalised(out, s);
  return out;
}

std::size_t ToHalfWidthUpper(std::string_view s, char* out) {
  char* p = out;
  Normalise(s, [&p](char c, size_t) { *p++ = c; });
  return static_cast<std::size_t>(p - out);
}

std::size_t ToHalfWidthUpper(std::string_view s, char* out, int* from) {
  char* p = out;
  Normalise(s, [&p, &from](char c, size_t at) {
    *p++ = c;
    *from++ = static_cast<int>(at);
  });
  return static_cast<std::size_t>(p - out);
}

bool IsUserID(std::string_view s) {
  return UserID(s);
}

bool IsJobNumber(std::string_view s) {
  return JobNumber(s);
}

bool IsChannel(std::string_view s) {
  sv v = Trim(s);
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (v.size() == 4 && upper(v[0]) == 'T' && upper(v[1]) == 'A' && upper(v[2]) == 'L' &&
      upper(v[3]) == 'K')
    return true;
  long long value = 0;
  return ChannelDigits(v, value);
}

int ChannelNumber(std::string_view s) {
  TNormalised norm(s);
  sv v = norm.View();
  if (v.starts_with("TALK")) return kChannelTalk;
  if (v == "C") return kChannelC;
  if (v.starts_with("ALL")) return kChannelAll;
  if (v.starts_with("ID")) return kChannelID;
  long long value = 0;
  return ChannelDigits(v, value) ? static_cast<int>(value) : kChannelNone;
}

void TAnalysis::Grow(std::size_t size) {
  bytes_.resize(std::max({size, 2 * bytes_.size(), size_t{128}}));
}

inline TLineKind TAnalysis::Fill(std::string_view line, int currentChannel) {
  fields_ = {};
  const size_t n = line.size();
  if (bytes_.size() < n + kMadeSize) Grow(n + kMadeSize);
  TOut o{line.data(), n, bytes_.data() + n, fields_};
  const TLineKind kind = n == 0           ? lkNone
                         : line[0] == '(' ? TalkLine(line, o)
                                          : OtherLine(line, currentChannel, o);
  if (kind == lkNone) {
    fields_ = {};
    return kind;
  }
  // The line's bytes up to the end of the last field taken from it; made fields end past it.
  auto end = [](TSpan s) { return s.at + s.size; };
  const TFields& f = fields_;
  const size_t copied = std::min(n, std::max({end(f.id), end(f.text), end(f.job), end(f.channel)}));
  CopyBytes(bytes_.data(), line.data(), copied);
  return kind;
}

TLineKind TAnalysis::SetString(std::string_view line, int currentChannel) {
  TTracer& tracer = Tracer();
  if (tracer.PassLeaf("TAnalysis")) return Classify(line, currentChannel);
  tracer.Enter('A', "TAnalysis", "SetString");
  struct TLeave {
    TTracer& t;
    ~TLeave() { t.Leave('A'); }
  } leave{tracer};
  tracer.TraceValue('A', line);
  return Classify(line, currentChannel);
}

inline TLineKind TAnalysis::Classify(std::string_view line, int currentChannel) {
  // A line that is one of this classifier's own fields is classified from a copy of it.
  const std::less<const char*> before;
  if (!before(line.data(), bytes_.data()) && before(line.data(), bytes_.data() + bytes_.size()))
    return Fill(std::string(line), currentChannel);
  return Fill(line, currentChannel);
}

}  // namespace corvel
