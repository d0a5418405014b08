// The input window's edit box as state: its text, its selection and the caret at the
// selection's end. Positions are byte offsets and never fall inside a double-byte character.
#pragma once

#include <string>
#include <string_view>

#include "platform/Signal.h"

namespace corvel {

class TInputBox {
 public:
  const std::string& Text() const { return text_; }
  // Replaces the text; the caret goes to its end.
  void SetText(std::string_view text);
  void Clear() { SetText({}); }

  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  int Caret() const { return selStart_ + selLength_; }
  std::string SelText() const { return text_.substr(selStart_, selLength_); }
  // Selects `length` bytes from `start`, both kept inside the text and on character starts.
  void SetSelection(int start, int length);
  void SetCaret(int position) { SetSelection(position, 0); }
  void CaretToEnd() { SetCaret(static_cast<int>(text_.size())); }
  // Puts `text` in place of the selection; the caret follows the inserted text.
  void ReplaceSelection(std::string_view text);

  // The text or the selection has changed (once per operation, whoever made the change).
  TSignal<> OnChange;

 private:
  int CharacterStart(int position) const;
  void Select(int start, int length);
  // Raises OnChange when the text or the selection differs from what it was.
  void Changed(bool textChanged, int oldStart, int oldLength);

  std::string text_;
  int selStart_ = 0;
  int selLength_ = 0;
};

}  // namespace corvel
