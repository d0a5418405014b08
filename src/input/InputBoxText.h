// The input box's text as the screen shows it: the model's CP932 bytes as UTF-16 with the
// positions of each in the other, and typed UTF-16 text back to CP932, refusing the characters
// that code page 932 cannot hold. The one place where byte offsets meet screen characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class TInputBoxText {
 public:
  explicit TInputBoxText(std::string_view sjis);

  const std::u16string& Utf16() const { return utf16_; }
  // The UTF-16 offset of a byte offset; one inside a character counts as its start.
  int ToUtf16(int byteOffset) const;
  // The byte offset of a UTF-16 offset; one inside a character counts as its start.
  int ToBytes(int utf16Offset) const;

 private:
  std::u16string utf16_;
  // The byte and UTF-16 offsets of every character start, and of the end.
  std::vector<int> bytes_;
  std::vector<int> units_;
};

// `text` in CP932; nothing when some character has no CP932 form, and then `refused` names
// those characters ("U+20AC U+1F600", each once).
std::optional<std::string> EncodeTyped(std::u16string_view text, std::string* refused);

}  // namespace corvel
