#include "app/Config2Text.h"

#include "core/Analysis.h"
#include "core/Analysis2.h"

namespace corvel::navtext {

std::string DestinationCode(std::string_view forumText) {
  std::string code = TrimBlanks(ToHalfWidthUpper(forumText));
  const std::size_t semicolon = code.find(';', 1);
  if (semicolon != std::string::npos) code = TrimBlanks(code.substr(0, semicolon));
  return code;
}

std::string PlaceName(std::string_view target) {
  const std::string normal = ToHalfWidthUpper(target);
  return TrimBlanks(std::string_view(normal).substr(0, normal.find(';')));
}

std::string EscapeSlashes(std::string_view text) {
  // "/" is never the second byte of a double-byte character, so bytes can be replaced.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '/') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace corvel::navtext
