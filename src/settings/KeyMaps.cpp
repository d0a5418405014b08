#include "settings/KeyMaps.h"

#include "settings/KeyedRows.h"

namespace corvel {

bool TKeyMaps::Add(std::string_view name) {
  if (Find(name)) return false;
  maps_.push_back({std::string(name), TFunctionData()});
  return true;
}

TFunctionData* TKeyMaps::Find(std::string_view name) {
  for (auto& map : maps_)
    if (SameKeyText(map.name, name)) return &map.keys;
  return nullptr;
}

TFunctionData* TKeyMaps::FindOrFirst(std::string_view name) {
  if (TFunctionData* map = Find(name)) return map;
  return maps_.empty() ? nullptr : &maps_.front().keys;
}

void TKeyMaps::AssignNamesTo(std::vector<std::string>& names) const {
  names.clear();
  for (const auto& map : maps_) names.push_back(map.name);
}

}  // namespace corvel
