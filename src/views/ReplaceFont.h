// The font replacement list: double-byte characters drawn as another code in another font
// (the terminal window loads it from "Replace.txt").
#pragma once

#include <string>
#include <unordered_map>

namespace corvel {

struct TReplaceFont {
  int code = 0;        // lead byte * 256 + trail byte
  int substitute = 0;  // above 255 a double-byte code, else one byte; 0: no replacement
  std::string fontName;
};

class TReplaceFontList {
 public:
  // An entry for a code already present replaces that entry's fields.
  void Add(const TReplaceFont& entry);
  // A copy of the entry, or the code with substitute 0 and no font name.
  TReplaceFont Find(int code) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  // One entry a line: columns 1-5 the code, 7-11 the substitute (decimal), 13 on the font name.
  // Blank lines and lines whose numbers do not convert are skipped; a missing file leaves the
  // list empty. Replaces what was loaded before.
  void LoadFromFile(const std::string& path);

 private:
  std::unordered_map<int, TReplaceFont> entries_;
};

}  // namespace corvel
