// Tests write their Japanese literals in UTF-8; these turn them into the CP932 bytes the
// system works with, and back for messages.
#pragma once

#include <string>
#include <string_view>

#include "platform/Codec.h"

namespace corvel::test {

// UTF-8 literal to CP932 bytes.
inline std::string Sj(std::string_view utf8) { return Utf8ToSjis(utf8); }
// CP932 bytes to UTF-8, for failure messages.
inline std::string Utf(std::string_view sjis) { return SjisToUtf8(sjis); }

}  // namespace corvel::test
