#include "views/FoldText.h"

#include <cstdint>

#include "platform/Codec.h"

namespace corvel {
namespace {

// Full-width CP932 codes of the half-width katakana 0xA1 to 0xDD (JIS X 0201 to JIS X 0208).
constexpr std::uint16_t kKanaFull[0xDD - 0xA1 + 1] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346,  // A1-AA
    0x8348, 0x8383, 0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347,  // AB-B4
    0x8349, 0x834A, 0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A,  // B5-BE
    0x835C, 0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C,  // BF-C8
    0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E, 0x8380, 0x8381,  // C9-D2
    0x8382, 0x8384, 0x8386, 0x8388, 0x8389, 0x838A, 0x838B, 0x838C, 0x838D, 0x838F,  // D3-DC
    0x8393,                                                                          // DD
};

// The voiced (0xDE) and semi-voiced (0xDF) forms, 0 where the kana has none.
std::uint16_t Voiced(unsigned char kana, unsigned char mark) {
  if (mark == 0xDE) {
    if (kana == 0xB3) return 0x8394;                                       // ｳﾞ
    if ((kana >= 0xB6 && kana <= 0xC4) || (kana >= 0xCA && kana <= 0xCE))  // ｶﾞ..ﾄﾞ, ﾊﾞ..ﾎﾞ
      return kKanaFull[kana - 0xA1] + 1;
  } else if (mark == 0xDF && kana >= 0xCA && kana <= 0xCE) {  // ﾊﾟ..ﾎﾟ
    return kKanaFull[kana - 0xA1] + 2;
  }
  return 0;
}

// The ASCII form of a full-width character, or 0.
char AsciiForm(std::uint16_t code) {
  if (code >= 0x824F && code <= 0x8258) return static_cast<char>('0' + (code - 0x824F));
  if (code >= 0x8260 && code <= 0x8279) return static_cast<char>('A' + (code - 0x8260));
  if (code >= 0x8281 && code <= 0x829A) return static_cast<char>('A' + (code - 0x8281));
  switch (code) {
    case 0x8140:
      return ' ';
    case 0x8143:
      return ',';
    case 0x8144:
      return '.';
    case 0x8146:
      return ':';
    case 0x8147:
      return ';';
    case 0x8148:
      return '?';
    case 0x8149:
      return '!';
    case 0x814F:
      return '^';
    case 0x815E:
      return '/';
    case 0x8160:
      return '~';
    case 0x8162:
      return '|';
    case 0x8165:
    case 0x8166:
    case 0x818C:
      return '\'';
    case 0x8167:
    case 0x8168:
    case 0x818D:
      return '"';
    case 0x8169:
      return '(';
    case 0x816A:
      return ')';
    case 0x816D:
      return '[';
    case 0x816E:
      return ']';
    case 0x816F:
      return '{';
    case 0x8170:
      return '}';
    case 0x817B:
      return '+';
    case 0x817C:
      return '-';
    case 0x8181:
    case 0x81AC:
      return '=';
    case 0x8183:
      return '<';
    case 0x8184:
      return '>';
    case 0x818F:
      return '\\';
    case 0x8190:
      return '$';
    case 0x8193:
      return '%';
    case 0x8194:
      return '#';
    case 0x8195:
      return '&';
    case 0x8196:
      return '*';
    case 0x8197:
      return '@';
    default:
      return 0;
  }
}

template <typename Emit>
void Fold(std::string_view s, Emit emit) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int at = static_cast<int>(i);
    if (IsLeadByte(c) && i + 1 < s.size()) {
      const auto code = static_cast<std::uint16_t>(c << 8 | static_cast<unsigned char>(s[i + 1]));
      if (char a = AsciiForm(code)) {
        emit(std::string_view(&a, 1), at);
      } else {
        emit(s.substr(i, 2), at);
      }
      i += 2;
    } else if (c >= 0xA1 && c <= 0xDD) {
      std::uint16_t full = kKanaFull[c - 0xA1];
      size_t used = 1;
      if (i + 1 < s.size()) {
        const auto mark = static_cast<unsigned char>(s[i + 1]);
        if (mark == 0xDE || mark == 0xDF) {
          if (std::uint16_t v = Voiced(c, mark)) full = v;
          used = 2;
        }
      }
      const char two[2] = {static_cast<char>(full >> 8), static_cast<char>(full & 0xFF)};
      emit(std::string_view(two, 2), at);
      i += used;
    } else {
      const char one = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : s[i];
      emit(std::string_view(&one, 1), at);
      ++i;
    }
  }
}

}  // namespace

std::string FoldText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Fold(text, [&](std::string_view bytes, int) { out.append(bytes); });
  return out;
}

TFoldedText FoldTextWithMap(std::string_view text) {
  TFoldedText r;
  r.text.reserve(text.size());
  r.map.reserve(text.size() + 1);
  Fold(text, [&](std::string_view bytes, int at) {
    r.text.append(bytes);
    r.map.insert(r.map.end(), bytes.size(), at);
  });
  r.map.push_back(static_cast<int>(text.size()));
  return r;
}

}  // namespace corvel
