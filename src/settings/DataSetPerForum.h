// The forum entries: each place the user chats in names its key map, its data set and the own ID
// used there.
#pragma once

#include <string>
#include <string_view>

#include "settings/KeyedRows.h"

namespace corvel {

constexpr std::string_view kDefaultKeyMapName = "KeyMap0";

struct TForumRow {
  std::string key;
  std::string keyMap{kDefaultKeyMapName};
  std::string dataSet{"DataSet0"};
  std::string id;
};

class TDataSetPerForum : public TKeyedRows<TForumRow> {
 public:
  // Appends a forum with the default key map and data set; refused when the name is present.
  bool AddRow(std::string_view name);
  // The first forum and an absent name are refused; the cursor then goes to row 0.
  bool DeleteRow(std::string_view name);
  // An absent name leaves the cursor where it is.
  bool SelectRow(std::string_view name);
  // A row outside the list answers false and leaves the cursor on no row (-1).
  bool SetIndex(int row);
  void Assign(const TDataSetPerForum& other);

  bool SetName(std::string_view name) { return Rename(name); }
  const std::string& KeyMapName() const { return Get(&TForumRow::keyMap); }
  void SetKeyMapName(std::string_view text) { Set(&TForumRow::keyMap, text); }
  const std::string& DataSetName() const { return Get(&TForumRow::dataSet); }
  void SetDataSetName(std::string_view text) { Set(&TForumRow::dataSet, text); }
  const std::string& ID() const { return Get(&TForumRow::id); }
  void SetID(std::string_view text) { Set(&TForumRow::id, text); }
};

}  // namespace corvel
