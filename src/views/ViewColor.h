// Colours as the system keeps them: 0x00BBGGRR, or a system colour (0x80000000 plus its index).
#pragma once

#include <cstdint>

namespace corvel {

using TColor = std::int32_t;

constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index));
}
constexpr bool IsSystemColor(TColor c) {
  return c < 0;
}
constexpr int SystemColorIndex(TColor c) {
  return static_cast<int>(c & 0xFF);
}
constexpr TColor RGBColor(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}

constexpr TColor clBlack = 0;
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);

}  // namespace corvel
