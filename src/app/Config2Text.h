// Small text rules of the navigation windows: the destination code of a forum entry, the place
// name of a patrol target and the escaping of slashes in a navigation path.
#pragma once

#include <string>
#include <string_view>

namespace corvel::navtext {

// The destination code of a forum entry as the navigation reads it: normalised to half-width
// upper case and trimmed; a comment after a ";" (not the first character) is dropped.
std::string DestinationCode(std::string_view forumText);

// The place name of a patrol target: the normalised text before its first ";", trimmed.
std::string PlaceName(std::string_view target);

// Each "/" becomes a backslash and "/", so a handle or title cannot end a path element.
std::string EscapeSlashes(std::string_view text);

}  // namespace corvel::navtext
