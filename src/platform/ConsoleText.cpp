#include "platform/ConsoleText.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/Codec.h"

namespace corvel {

bool CodesetSpeaksUtf8(std::string_view codeset) {
  std::string name;
  for (unsigned char c : codeset)
    if (std::isalnum(c)) name += static_cast<char>(std::toupper(c));
  static constexpr std::array<std::string_view, 6> kShiftJis = {
      "SHIFTJIS", "SJIS", "CP932", "WINDOWS31J", "MSKANJI", "IBM943"};
  return std::find(kShiftJis.begin(), kShiftJis.end(), name) == kShiftJis.end();
}

bool LocaleSpeaksUtf8() {
  // Asked of a locale object of its own: the program's locale stays "C".
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return true;
  const bool utf8 = CodesetSpeaksUtf8(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return utf8;
}

std::optional<std::string> ReadConsoleLine(std::FILE* in, bool utf8) {
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(in)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return utf8 ? Utf8ToSjis(line) : line;
}

namespace {
void AppendEscaped(std::string& out, unsigned char c) {
  static const char hex[] = "0123456789ABCDEF";
  out += "\\x";
  out += hex[c >> 4];
  out += hex[c & 15];
}
bool MustEscape(unsigned char c) { return c == '\t' || c == '\r' || c == '\n' || c == 0; }
}  // namespace

std::string ConsoleField(std::string_view text, bool utf8) {
  std::string out;
  if (!utf8) {
    for (unsigned char c : text) {
      if (MustEscape(c)) AppendEscaped(out, c);
      else out += static_cast<char>(c);
    }
    return out;
  }
  // Convert piece by piece so that each byte that cannot be converted is escaped on its own.
  std::string mask;
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end > start) out += SjisToUtf8(text.substr(start, end - start));
  };
  SjisToUtf8Checked(text, &mask);
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = text[i];
    bool bad = mask[i] != 0;
    if (bad || MustEscape(c)) {
      flush(i);
      AppendEscaped(out, c);
      start = i + 1;
    } else if (IsLeadByte(c) && i + 1 < text.size()) {
      ++i;  // the pair converts as one character
    }
  }
  flush(text.size());
  return out;
}

}  // namespace corvel
