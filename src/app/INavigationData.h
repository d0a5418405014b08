// The forums, data sets and own IDs as the navigation window reads and extends them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel {

// A forum's stored entry defaults, from its data set and its forum row.
struct TForumDefaults {
  std::string scrambleCode;
  int channel = 0;  // the data set's start channel
  std::string handle;
  std::string id;
};

class INavigationData {
 public:
  virtual ~INavigationData() = default;
  virtual std::vector<std::string> ForumNames() const = 0;
  virtual std::vector<std::string> IDs() const = 0;
  virtual std::string CurrentForum() const = 0;
  virtual std::string CurrentID() const = 0;
  // The defaults of a registered forum; all empty for another name.
  virtual TForumDefaults ForumDefaults(std::string_view forum) const = 0;
  // Make current; an ID not yet registered is registered first.
  virtual void SelectID(std::string_view id) = 0;
  // Make current; a forum not yet registered is registered with the current data set.
  virtual void SelectForum(std::string_view forum) = 0;
  // True when the ID is a sub-operator or operator of the forums.
  virtual bool IsStaff(std::string_view id) const = 0;
};

}  // namespace corvel
