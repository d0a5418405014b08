#include "input/InputBox.h"

#include <algorithm>

#include "platform/Codec.h"

namespace corvel {

void TInputBox::SetText(std::string_view text) {
  const int start = selStart_, length = selLength_;
  const bool changed = text_ != text;
  text_ = std::string(text);
  Select(static_cast<int>(text_.size()), 0);
  Changed(changed, start, length);
}

int TInputBox::CharacterStart(int position) const {
  position = std::clamp(position, 0, static_cast<int>(text_.size()));
  int start = 0;
  while (start < position) {
    int next = start + (IsLeadByte(text_[start]) ? 2 : 1);
    if (next > position) break;
    start = next;
  }
  return start;
}

void TInputBox::Select(int start, int length) {
  selStart_ = CharacterStart(start);
  const int size = static_cast<int>(text_.size());
  int end = std::clamp(start, 0, size) + std::clamp(length, 0, size);
  // The end moves forward to a character boundary so a selected character stays whole.
  int endStart = CharacterStart(end);
  if (endStart < end) endStart = CharacterStart(endStart + 2);
  selLength_ = std::max(0, endStart - selStart_);
}

void TInputBox::SetSelection(int start, int length) {
  const int oldStart = selStart_, oldLength = selLength_;
  Select(start, length);
  Changed(false, oldStart, oldLength);
}

void TInputBox::ReplaceSelection(std::string_view text) {
  const int oldStart = selStart_, oldLength = selLength_;
  const bool changed = !text.empty() || selLength_ > 0;
  text_.replace(selStart_, selLength_, text);
  Select(selStart_ + static_cast<int>(text.size()), 0);
  Changed(changed, oldStart, oldLength);
}

void TInputBox::Changed(bool textChanged, int oldStart, int oldLength) {
  if (textChanged || oldStart != selStart_ || oldLength != selLength_) OnChange();
}

}  // namespace corvel
