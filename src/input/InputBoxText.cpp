#include "input/InputBoxText.h"

#include <algorithm>
#include <cstdio>

#include "platform/Codec.h"

namespace corvel {
namespace {

void AppendUtf16(std::u16string& out, std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code points of UTF-16 text; a lone surrogate is kept as itself (and has no CP932 form).
std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool IsSurrogate(char32_t cp) {
  return cp >= 0xD800 && cp <= 0xDFFF;
}

}  // namespace

TInputBoxText::TInputBoxText(std::string_view sjis) {
  // The characters as the box counts them: a lead byte and the byte after it are one.
  for (size_t i = 0; i < sjis.size(); i += IsLeadByte(sjis[i]) && i + 1 < sjis.size() ? 2 : 1)
    bytes_.push_back(static_cast<int>(i));
  bytes_.push_back(static_cast<int>(sjis.size()));
  AppendUtf16(utf16_, SjisToUtf8(sjis));
  const size_t characters = bytes_.size() - 1;
  if (utf16_.size() == characters) {
    // Every character became one UTF-16 unit, as every valid CP932 character does.
    for (size_t k = 0; k < bytes_.size(); ++k) units_.push_back(static_cast<int>(k));
    return;
  }
  // An invalid byte decodes to more than one unit: decoded character by character, so that
  // each keeps its own units.
  utf16_.clear();
  for (size_t k = 0; k < characters; ++k) {
    units_.push_back(static_cast<int>(utf16_.size()));
    AppendUtf16(utf16_, SjisToUtf8(sjis.substr(bytes_[k], bytes_[k + 1] - bytes_[k])));
  }
  units_.push_back(static_cast<int>(utf16_.size()));
}

int TInputBoxText::ToUtf16(int byteOffset) const {
  const auto it = std::upper_bound(bytes_.begin(), bytes_.end(), byteOffset);
  return it == bytes_.begin() ? 0 : units_[it - bytes_.begin() - 1];
}

int TInputBoxText::ToBytes(int utf16Offset) const {
  const auto it = std::upper_bound(units_.begin(), units_.end(), utf16Offset);
  return it == units_.begin() ? 0 : bytes_[it - units_.begin() - 1];
}

std::optional<std::string> EncodeTyped(std::u16string_view text, std::string* refused) {
  const std::vector<char32_t> points = CodePoints(text);
  std::string utf8;
  utf8.reserve(text.size() * 3);
  bool surrogate = false;
  for (char32_t cp : points) {
    if (IsSurrogate(cp)) {
      surrogate = true;
      AppendUtf8(utf8, 0xFFFD);
    } else {
      AppendUtf8(utf8, cp);
    }
  }
  // A character without a CP932 form becomes the marker byte; only then is each looked at.
  constexpr char kMarker = '\x01';
  std::string sjis = Utf8ToSjis(utf8, kMarker);
  if (!surrogate && sjis.find(kMarker) == std::string::npos) return sjis;
  std::vector<char32_t> bad;
  for (char32_t cp : points) {
    if (cp == static_cast<char32_t>(kMarker) || std::find(bad.begin(), bad.end(), cp) != bad.end())
      continue;
    std::string one;
    AppendUtf8(one, cp);
    if (IsSurrogate(cp) || Utf8ToSjis(one, kMarker) == std::string(1, kMarker)) bad.push_back(cp);
  }
  if (bad.empty()) return sjis;  // the marker was typed itself
  if (refused) {
    refused->clear();
    for (char32_t cp : bad) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
      if (!refused->empty()) *refused += ' ';
      *refused += name;
    }
  }
  return std::nullopt;
}

}  // namespace corvel
