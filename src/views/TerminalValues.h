// What the terminal window keeps its views' fonts and colours under, view by view (main, log,
// monitor, auxiliary), with the defaults of an empty store.
#pragma once

#include <string_view>

#include "views/ViewColor.h"

namespace corvel::terminal_values {

inline constexpr std::string_view kFontSections[4] = {"MainTerminal", "LogTerminal",
                                                      "MonitorTerminal", "EtcTerminal"};
inline constexpr std::string_view kBackNames[4] = {"TT-Color", "TL-Color", "TM-Color", "TE-Color"};
inline constexpr TColor kBackDefaults[4] = {clWhite, 0xC0C0C0, clWhite, clWhite};
// Main, log and monitor.
inline constexpr std::string_view kNoticeNames[3] = {"MNotice-Color", "LNotice-Color",
                                                     "NNotice-Color"};
inline constexpr TColor kNoticeDefault = 0xFF00FF;
inline constexpr std::string_view kHandleNames[3] = {"MainH-Color", "LogH-Color", "MonitorH-Color"};
inline constexpr TColor kHandleDefault = 0x0000FF;
// The auxiliary view's kinds 1 to 5 (0 is its font colour).
inline constexpr std::string_view kKindNames[6] = {
    "", "Who-Color", "Page-Color", "Command-Color", "Notice-Color", "Profile-Color"};
inline constexpr TColor kKindDefaults[6] = {0, 0x0000FF, 0xA00000, 0x80FF00, 0xFF00FF, 0x008080};
inline constexpr TColor kAccentDefault = 0x000000, kAccentBackDefault = 0x00FFFF;
inline constexpr TColor kMailDefault = 0x408000, kUrlDefault = 0xFF0000;

}  // namespace corvel::terminal_values
