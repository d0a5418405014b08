#include "engine/SharedBlock.h"

namespace corvel {

std::optional<std::string> TSharedBlock::Fill(std::string_view text) const {
  if (text.size() + 1 > size_) return std::nullopt;
  std::string block(text);
  block += '\0';
  return block;
}

std::string TSharedBlock::Read(std::string_view block) {
  auto zero = block.find('\0');
  return std::string(zero == std::string_view::npos ? block : block.substr(0, zero));
}

}  // namespace corvel
