#include "settings/ForumStore.h"

#include <cstdio>

#include "log/Trace.h"
#include "settings/TolerantRead.h"

namespace corvel {

namespace {
constexpr std::string_view kForum = "Forum";
constexpr std::string_view kDataSet = "DataSet";
constexpr std::string_view kKeyMap = "KeyMap";
constexpr std::string_view kID = "ID";

std::string Numbered(std::string_view name, int i) {
  return std::string(name) + std::to_string(i);
}
std::string Below(std::string_view section, std::string_view name) {
  return std::string(section) + '\\' + std::string(name);
}
std::string SlotValueName(int slot, const char* what) {
  char name[16];
  std::snprintf(name, sizeof name, "F%d-%s", slot + 1, what);
  return name;
}
}  // namespace

void TForumStore::Load(TForumData& data) const {
  TTraceScope trace('I', "TForumStore", "Load");
  LoadForums(data.forums);
  LoadDataSets(data.dataSets);
  // A forum that names no stored data set works with the first one.
  data.dataSets.SetIndex(0);
  data.dataSets.SelectRow(data.forums.DataSetName());
  LoadKeyMaps(data.keyMaps);
  LoadIDs(data.ids);
  data.ids.SelectRow(data.forums.ID());
}

void TForumStore::LoadForums(TDataSetPerForum& forums) const {
  forums.Clear();
  const int count = ReadRowCount(settings_, kForum, "ForumCount");
  for (int i = 0; i < count; ++i) {
    // A name given twice keeps its first row; the second must not overwrite it.
    if (!forums.AddRow(ReadTextOr(settings_, kForum, Numbered("Name", i), ""))) continue;
    forums.SetKeyMapName(ReadTextOr(settings_, kForum, Numbered("KeyMap", i), kDefaultKeyMapName));
    forums.SetDataSetName(
        ReadTextOr(settings_, kForum, Numbered("DataSet", i), kDefaultDataSetName));
    forums.SetID(ReadTextOr(settings_, kForum, Numbered("ID", i), ""));
  }
  forums.SetIndex(ReadIntegerOr(settings_, kForum, "ForumPos", 0));
}

void TForumStore::LoadDataSets(TDataSet& dataSets) const {
  dataSets.Clear();
  const int count = ReadRowCount(settings_, kDataSet, "DataSetCount");
  if (count == 0) dataSets.AddRow(kDefaultDataSetName, kDefaultStartChannel, "", "");
  for (int i = 0; i < count; ++i)
    dataSets.AddRow(ReadTextOr(settings_, kDataSet, Numbered("Name", i), ""), kDefaultStartChannel,
                    "", "");
  for (int row = 0; row < dataSets.GetCount(); ++row) {
    dataSets.SetIndex(row);
    const std::string section = Below(kDataSet, dataSets.Name());
    dataSets.SetPHeader(ReadTextOr(settings_, section, "PHeader", kDefaultPHeader));
    dataSets.SetPFooter(ReadTextOr(settings_, section, "PFooter", ""));
    dataSets.SetHHeader(ReadTextOr(settings_, section, "HHeader", kDefaultHHeader));
    dataSets.SetHFooter(ReadTextOr(settings_, section, "HFooter", kDefaultHFooter));
    dataSets.SetStartChannel(
        ReadIntegerOr(settings_, section, "StartChannel", kDefaultStartChannel));
    dataSets.SetAutoScrambleCode(ReadTextOr(settings_, section, "AutoScrambleCode", ""));
    dataSets.SetDefaultHandle(ReadTextOr(settings_, section, "DefaultHandle", ""));
  }
}

void TForumStore::LoadKeyMaps(TKeyMaps& keyMaps) const {
  keyMaps.Clear();
  const int count = ReadRowCount(settings_, kKeyMap, "MapCount");
  for (int i = 0; i < count; ++i) {
    const std::string name = ReadTextOr(settings_, kKeyMap, Numbered("Name", i), "");
    if (keyMaps.Add(name)) LoadKeys(name, *keyMaps.Find(name));
  }
  if (keyMaps.GetCount() == 0) keyMaps.Add(kDefaultKeyMapName);
}

void TForumStore::LoadKeys(const std::string& name, TFunctionData& keys) const {
  const std::string section = Below(kKeyMap, name);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    int type = ReadIntegerOr(settings_, section, SlotValueName(slot, "Type"),
                             static_cast<int>(TFunctionData::DefaultType(slot)));
    if (!TFunctionData::IsSlotType(type)) type = static_cast<int>(TFunctionData::DefaultType(slot));
    keys.Assign(slot, static_cast<TSlotType>(type),
                ReadTextOr(settings_, section, SlotValueName(slot, "Value"),
                           TFunctionData::DefaultValue(slot)));
  }
}

void TForumStore::LoadIDs(TDataSetPerID& ids) const {
  ids.Clear();
  const int count = ReadRowCount(settings_, kID, "IDCount");
  for (int i = 0; i < count; ++i)
    ids.AddRow(ReadTextOr(settings_, kID, Numbered("ID", i), ""),
               ReadIntegerOr(settings_, kID, Numbered("ChargeType", i), 0),
               ReadIntegerOr(settings_, kID, Numbered("ForumStaff", i), fsNone));
}

void TForumStore::Save(const TForumData& data) {
  TTraceScope trace('I', "TForumStore", "Save");
  settings_.Hive().BeginUpdate();
  SaveForums(data.forums);
  SaveDataSets(data.dataSets);
  SaveKeyMaps(data.keyMaps);
  SaveIDs(data.ids);
  settings_.Hive().EndUpdate();
}

void TForumStore::SaveForums(const TDataSetPerForum& forums) {
  TDataSetPerForum rows;
  rows.Assign(forums);
  settings_.WriteRegInteger(kForum, "ForumCount", rows.GetCount());
  settings_.WriteRegInteger(kForum, "ForumPos", rows.Index());
  for (int i = 0; i < rows.GetCount(); ++i) {
    rows.SetIndex(i);
    settings_.WriteRegString(kForum, Numbered("Name", i), rows.Name());
    settings_.WriteRegString(kForum, Numbered("KeyMap", i), rows.KeyMapName());
    settings_.WriteRegString(kForum, Numbered("DataSet", i), rows.DataSetName());
    settings_.WriteRegString(kForum, Numbered("ID", i), rows.ID());
  }
}

void TForumStore::SaveDataSets(const TDataSet& dataSets) {
  TDataSet rows;
  rows.Assign(dataSets);
  settings_.WriteRegInteger(kDataSet, "DataSetCount", rows.GetCount());
  for (int i = 0; i < rows.GetCount(); ++i) {
    rows.SetIndex(i);
    settings_.WriteRegString(kDataSet, Numbered("Name", i), rows.Name());
    const std::string section = Below(kDataSet, rows.Name());
    settings_.WriteRegString(section, "PHeader", rows.PHeader());
    settings_.WriteRegString(section, "PFooter", rows.PFooter());
    settings_.WriteRegString(section, "HHeader", rows.HHeader());
    settings_.WriteRegString(section, "HFooter", rows.HFooter());
    settings_.WriteRegInteger(section, "StartChannel", rows.StartChannel());
    settings_.WriteRegString(section, "AutoScrambleCode", rows.AutoScrambleCode());
    settings_.WriteRegString(section, "DefaultHandle", rows.DefaultHandle());
  }
}

void TForumStore::SaveKeyMaps(const TKeyMaps& keyMaps) {
  settings_.WriteRegInteger(kKeyMap, "MapCount", keyMaps.GetCount());
  for (int i = 0; i < keyMaps.GetCount(); ++i) {
    settings_.WriteRegString(kKeyMap, Numbered("Name", i), keyMaps[i].name);
    const std::string section = Below(kKeyMap, keyMaps[i].name);
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const TFunctionSlot& s = keyMaps[i].keys[slot];
      settings_.WriteRegInteger(section, SlotValueName(slot, "Type"), static_cast<int>(s.type));
      settings_.WriteRegString(section, SlotValueName(slot, "Value"), s.value);
    }
  }
}

void TForumStore::SaveIDs(const TDataSetPerID& ids) {
  TDataSetPerID rows;
  rows.Assign(ids);
  settings_.WriteRegInteger(kID, "IDCount", rows.GetCount());
  for (int i = 0; i < rows.GetCount(); ++i) {
    rows.SetIndex(i);
    settings_.WriteRegString(kID, Numbered("ID", i), rows.ID());
    settings_.WriteRegInteger(kID, Numbered("ChargeType", i), rows.ChargeType());
    settings_.WriteRegInteger(kID, Numbered("ForumStaff", i), rows.ForumStaff());
  }
}

void TForumStore::DeleteSections() {
  TTraceScope trace('I', "TForumStore", "DeleteSections");
  // Not batched: a batch of the hive keeps only what it writes, not what it deletes.
  for (std::string_view section : {kForum, kDataSet, kKeyMap, kID})
    settings_.DeleteRegSection(section);
}

}  // namespace corvel
