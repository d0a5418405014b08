#include "Password.h"

#include <crypt.h>

#include <memory>

namespace corvel::host {

bool CheckPassword(std::string_view hash, std::string_view password) {
  if (hash.empty() || hash[0] != '$') return false;
  auto data = std::make_unique<crypt_data>();
  const char* out = crypt_r(std::string(password).c_str(), std::string(hash).c_str(), data.get());
  if (!out || out[0] == '*') return false;
  std::string_view result(out);
  if (result.size() != hash.size()) return false;
  unsigned char diff = 0;  // compare every byte, whatever differs first
  for (size_t i = 0; i < hash.size(); ++i) diff |= static_cast<unsigned char>(result[i] ^ hash[i]);
  return diff == 0;
}

std::string HashPassword(std::string_view password) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$6$", 0, nullptr, 0, salt, sizeof salt)) return {};
  auto data = std::make_unique<crypt_data>();
  const char* out = crypt_r(std::string(password).c_str(), salt, data.get());
  if (!out || out[0] == '*') return {};
  return out;
}

}  // namespace corvel::host
