#include "settings/TolerantRead.h"

#include <algorithm>

#include "log/Trace.h"

namespace corvel {

std::string ReadTextOr(const TRegSettings& settings, std::string_view section,
                       std::string_view name, std::string_view def) {
  try {
    return settings.ReadRegString(section, name, def);
  } catch (const ERegistryError& e) {
    Tracer().TraceMessage('I', e.what());
    return std::string(def);
  }
}

int ReadIntegerOr(const TRegSettings& settings, std::string_view section, std::string_view name,
                  int def) {
  try {
    return settings.ReadRegInteger(section, name, def);
  } catch (const ERegistryError& e) {
    Tracer().TraceMessage('I', e.what());
    return def;
  }
}

int ReadRowCount(const TRegSettings& settings, std::string_view section, std::string_view name) {
  int count = ReadIntegerOr(settings, section, name, 0);
  std::string key(kRootKey);
  key += '\\';
  key += section;
  int values = static_cast<int>(settings.Hive().ValueNames(THiveRoot::CurrentUser, key).size());
  return std::clamp(count, 0, values);
}

}  // namespace corvel
