// Members' passwords are kept as crypt(3) hashes, never in the clear.
#pragma once

#include <string>
#include <string_view>

namespace corvel::host {

// True when `password` matches `hash` (a crypt(3) string such as "$y$..." or "$6$...").
bool CheckPassword(std::string_view hash, std::string_view password);
// A new hash of `password` with a random salt; empty when the system cannot make one.
std::string HashPassword(std::string_view password);

}  // namespace corvel::host
