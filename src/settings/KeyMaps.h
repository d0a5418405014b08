// The key maps: named function-key tables, one of which the input window uses at a time.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "settings/FunctionData.h"

namespace corvel {

class TKeyMaps {
 public:
  struct TKeyMap {
    std::string name;
    TFunctionData keys;
  };

  // Appends a key map with the default slots; refused when the name (in any letter case) is
  // present.
  bool Add(std::string_view name);
  // The key map of that name, or nullptr.
  TFunctionData* Find(std::string_view name);
  // The key map of that name, else the first one; nullptr when there is none.
  TFunctionData* FindOrFirst(std::string_view name);
  int GetCount() const { return static_cast<int>(maps_.size()); }
  const TKeyMap& operator[](int i) const { return maps_[i]; }
  TKeyMap& operator[](int i) { return maps_[i]; }
  void AssignNamesTo(std::vector<std::string>& names) const;
  void Clear() { maps_.clear(); }
  // Replaces every key map (the key-map editor's OK); whoever holds one takes it again.
  void Assign(std::vector<TKeyMap> maps) {
    maps_.assign(std::make_move_iterator(maps.begin()), std::make_move_iterator(maps.end()));
  }

 private:
  std::deque<TKeyMap> maps_;  // a key map stays where it is while others are added
};

}  // namespace corvel
