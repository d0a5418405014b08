// A navigation path ("do " + path): the answers to the prompts on the way, one per "/".
// "\/" is a slash inside an answer. The path is read character by character, so the second
// byte of a double-byte character is never taken for a backslash or a slash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel::host {

// "BANDA//12" gives {"BANDA", "", "12"}; "CR/2/2/a\/b/1/1//" gives {"CR", "2", "2", "a/b", "1",
// "1", ""}. A trailing "/" ends the last answer; it does not start an empty one.
std::vector<std::string> SplitNavPath(std::string_view path);

}  // namespace corvel::host
