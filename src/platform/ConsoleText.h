// Text at a console's edge: lines read from a stream and fields written to one. With utf8 the
// console speaks UTF-8 and the text inside stays CP932; otherwise bytes pass unchanged.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace corvel {

// Whether a console speaks UTF-8 when no option says: it does unless its locale's character set
// (LC_ALL, LC_CTYPE, LANG) is a Shift-JIS one, whose bytes pass unchanged. UTF-8 is also what a
// locale of any other character set gets, the C locale included.
bool LocaleSpeaksUtf8();
// The same for a named character set ("UTF-8", "SHIFT_JIS", "CP932", ...).
bool CodesetSpeaksUtf8(std::string_view codeset);

// One line without its LF and one trailing CR; nothing at the end of input. With utf8 the line
// is converted to CP932, "?" standing for what CP932 cannot hold.
std::optional<std::string> ReadConsoleLine(std::FILE* in, bool utf8);

// A CP932 text for the console: with utf8 converted to UTF-8; TAB, CR, LF, NUL and any byte that
// cannot be converted written as \xHH (upper-case hexadecimal).
std::string ConsoleField(std::string_view text, bool utf8);

}  // namespace corvel
