// The text of a shared-memory block handed to an engine: zero-terminated, at most the block's
// size. A text that does not fit is refused whole, never cut.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvel {

class TSharedBlock {
 public:
  explicit TSharedBlock(size_t size) : size_(size) {}
  size_t Size() const { return size_; }
  // The block's bytes for `text` (the text and its terminating zero), or nothing.
  std::optional<std::string> Fill(std::string_view text) const;
  // The zero-terminated text of a block received.
  static std::string Read(std::string_view block);

 private:
  size_t size_;
};

}  // namespace corvel
