// Loads and saves the forums, data sets, key maps and own IDs in the sections "Forum",
// "DataSet" (with one "DataSet\<name>" per data set), "KeyMap" (with one "KeyMap\<name>" per key
// map) and "ID".
#pragma once

#include "settings/DataSet.h"
#include "settings/DataSetPerForum.h"
#include "settings/DataSetPerID.h"
#include "settings/GenRegist.h"
#include "settings/KeyMaps.h"

namespace corvel {

struct TForumData {
  TDataSetPerForum forums;
  TDataSet dataSets;
  TKeyMaps keyMaps;
  TDataSetPerID ids;
};

class TForumStore {
 public:
  explicit TForumStore(TRegSettings& settings) : settings_(settings) {}

  // Replaces the containers' contents with what the settings hold. Missing or malformed values
  // give their defaults. Without any data set, "DataSet0" is made, and without any key map,
  // "KeyMap0" with the default slots. The data set and the own ID named by the current forum
  // become current.
  void Load(TForumData& data) const;
  // Writes every row and column in row order, with the counts and the current forum.
  void Save(const TForumData& data);
  // Deletes the four sections whole, so that a following Save rewrites them from scratch.
  void DeleteSections();

 private:
  void LoadForums(TDataSetPerForum& forums) const;
  void LoadDataSets(TDataSet& dataSets) const;
  void LoadKeyMaps(TKeyMaps& keyMaps) const;
  void LoadKeys(const std::string& name, TFunctionData& keys) const;
  void LoadIDs(TDataSetPerID& ids) const;
  void SaveForums(const TDataSetPerForum& forums);
  void SaveDataSets(const TDataSet& dataSets);
  void SaveKeyMaps(const TKeyMaps& keyMaps);
  void SaveIDs(const TDataSetPerID& ids);

  TRegSettings& settings_;
};

}  // namespace corvel
