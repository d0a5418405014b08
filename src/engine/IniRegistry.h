// The four registry routines of the engine layer: the current user's hive seen as an
// initialisation file, the section a sub-key of `key` and the identifier a value name.
#pragma once

#include <string>
#include <string_view>

#include "platform/Hive.h"

namespace corvel {

void RegWriteString(THive& hive, std::string_view key, std::string_view section,
                    std::string_view ident, std::string_view value);
void RegWriteInteger(THive& hive, std::string_view key, std::string_view section,
                     std::string_view ident, int value);
std::string RegReadString(const THive& hive, std::string_view key, std::string_view section,
                          std::string_view ident, std::string_view def);
// The default also when the value is not a decimal number.
int RegReadInteger(const THive& hive, std::string_view key, std::string_view section,
                   std::string_view ident, int def);

}  // namespace corvel
