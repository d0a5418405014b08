#include "app/Config2Data.h"

namespace corvel {

std::vector<std::string> TConfig2Data::ForumNames() const {
  std::vector<std::string> names;
  data_.forums.AssignNamesTo(names);
  return names;
}

std::vector<std::string> TConfig2Data::IDs() const {
  std::vector<std::string> names;
  data_.ids.AssignNamesTo(names);
  return names;
}

TForumDefaults TConfig2Data::ForumDefaults(std::string_view forum) const {
  TForumDefaults d;
  const int row = data_.forums.IndexOf(forum);
  if (row < 0) return d;
  // Read through the cursors, then put them back where they were.
  const int forumCursor = data_.forums.Index();
  const int dataSetCursor = data_.dataSets.Index();
  data_.forums.SetIndex(row);
  d.id = data_.forums.ID();
  if (data_.dataSets.SelectRow(data_.forums.DataSetName())) {
    d.scrambleCode = data_.dataSets.AutoScrambleCode();
    d.channel = data_.dataSets.StartChannel();
    d.handle = data_.dataSets.DefaultHandle();
  }
  data_.forums.SetIndex(forumCursor);
  data_.dataSets.SetIndex(dataSetCursor);
  return d;
}

void TConfig2Data::SelectID(std::string_view id) {
  if (!data_.ids.Exists(id)) data_.ids.AddRow(id, 0, fsNone);
  data_.ids.SelectRow(id);
}

void TConfig2Data::SelectForum(std::string_view forum) {
  if (!data_.forums.Exists(forum)) {
    const std::string dataSet = data_.dataSets.Name();
    data_.forums.AddRow(forum);
    if (!dataSet.empty()) data_.forums.SetDataSetName(dataSet);
  }
  data_.forums.SelectRow(forum);
  data_.dataSets.SelectRow(data_.forums.DataSetName());
}

bool TConfig2Data::IsStaff(std::string_view id) const {
  const int row = data_.ids.IndexOf(id);
  if (row < 0) return false;
  const int cursor = data_.ids.Index();
  data_.ids.SetIndex(row);
  const bool staff = data_.ids.ForumStaff() != fsNone;
  data_.ids.SetIndex(cursor);
  return staff;
}

}  // namespace corvel
