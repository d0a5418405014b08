#include "engine/IniRegistry.h"

#include "settings/GenRegist.h"

namespace corvel {
namespace {

std::string Path(std::string_view key, std::string_view section) {
  std::string p(key);
  if (!section.empty()) {
    p += '\\';
    p += section;
  }
  return p;
}

}  // namespace

void RegWriteString(THive& hive, std::string_view key, std::string_view section,
                    std::string_view ident, std::string_view value) {
  hive.WriteString(THiveRoot::CurrentUser, Path(key, section), ident, value);
}

void RegWriteInteger(THive& hive, std::string_view key, std::string_view section,
                     std::string_view ident, int value) {
  RegWriteString(hive, key, section, ident, std::to_string(value));
}

std::string RegReadString(const THive& hive, std::string_view key, std::string_view section,
                          std::string_view ident, std::string_view def) {
  auto v = hive.ReadValue(THiveRoot::CurrentUser, Path(key, section), ident);
  if (!v || v->type != THiveValue::String) return std::string(def);
  return v->data;
}

int RegReadInteger(const THive& hive, std::string_view key, std::string_view section,
                   std::string_view ident, int def) {
  auto v = hive.ReadValue(THiveRoot::CurrentUser, Path(key, section), ident);
  if (v && v->type == THiveValue::Dword) return static_cast<int>(v->dword);
  int value = 0;
  if (!v || v->type != THiveValue::String || !ParseSettingInteger(v->data, value)) return def;
  return value;
}

}  // namespace corvel
