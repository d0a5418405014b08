// The navigation window's view of the forums, data sets and own IDs that the input window holds.
#pragma once

#include "app/INavigationData.h"
#include "settings/ForumStore.h"

namespace corvel {

class TConfig2Data : public INavigationData {
 public:
  explicit TConfig2Data(TForumData& data) : data_(data) {}

  std::vector<std::string> ForumNames() const override;
  std::vector<std::string> IDs() const override;
  std::string CurrentForum() const override { return data_.forums.Name(); }
  std::string CurrentID() const override { return data_.ids.ID(); }
  TForumDefaults ForumDefaults(std::string_view forum) const override;
  void SelectID(std::string_view id) override;
  void SelectForum(std::string_view forum) override;
  bool IsStaff(std::string_view id) const override;

 private:
  TForumData& data_;
};

}  // namespace corvel
