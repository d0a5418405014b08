// Text folding for accent and sound strings: letters to upper case, half-width katakana to
// full-width, full-width ASCII forms to ASCII. Byte-wise over Shift-JIS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel {

std::string FoldText(std::string_view text);

struct TFoldedText {
  std::string text;
  // map[i]: 0-based offset in the source of the character that produced folded byte i; one
  // final entry holds the source length.
  std::vector<int> map;
};
TFoldedText FoldTextWithMap(std::string_view text);

}  // namespace corvel
