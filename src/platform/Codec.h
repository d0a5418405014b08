// Shift-JIS (code page 932) text: the lead-byte test and conversion to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace corvel {

// True for a byte that starts a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
constexpr bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
inline bool IsLeadByte(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }

// CP932 to UTF-8. A byte that does not start a valid character becomes U+FFFD and decoding
// goes on with the next byte.
std::string SjisToUtf8(std::string_view sjis);

// UTF-8 to CP932. A character that CP932 cannot hold (and an invalid UTF-8 byte) becomes
// `replacement`.
std::string Utf8ToSjis(std::string_view utf8, char replacement = '?');

// Converts one CP932 text to UTF-8 and reports whether every byte was valid. Bytes that could
// not be converted are listed in `bad` as their offsets (for callers that escape them).
std::string SjisToUtf8Checked(std::string_view sjis, std::string* badOffsetsMask);

}  // namespace corvel
