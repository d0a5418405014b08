// Reads for lists the user may have edited by hand: a value that is missing, not a number, or not
// a string at all gives the default.
#pragma once

#include <string>
#include <string_view>

#include "settings/GenRegist.h"

namespace corvel {

std::string ReadTextOr(const TRegSettings& settings, std::string_view section,
                       std::string_view name, std::string_view def);
int ReadIntegerOr(const TRegSettings& settings, std::string_view section, std::string_view name,
                  int def);
// A stored row count, never below 0 nor above the number of values the section holds (each row
// has at least one value), so a damaged count cannot make a long loop.
int ReadRowCount(const TRegSettings& settings, std::string_view section, std::string_view name);

}  // namespace corvel
