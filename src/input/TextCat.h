// Joins texts of any string kind into one std::string.
#pragma once

#include <string>
#include <string_view>

namespace corvel {

template <typename... T>
std::string Cat(const T&... parts) {
  std::string s;
  (s.append(std::string_view(parts)), ...);
  return s;
}

}  // namespace corvel
