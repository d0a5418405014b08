// The current data set and own ID as the receive dispatcher reads them.
#pragma once

#include "core/DispatchTargets.h"
#include "settings/ForumStore.h"

namespace corvel {

class TInputDataSets : public IDataSets {
 public:
  explicit TInputDataSets(TForumData& data) : data_(data) {}
  const std::string& CurrentID() const override { return data_.ids.ID(); }
  bool HoldsID(const std::string& id) const override { return data_.ids.Exists(id); }
  void SelectID(const std::string& id) override { data_.ids.SelectRow(id); }
  int ChargeType() const override { return data_.ids.ChargeType(); }
  const std::string& PHeader() const override { return data_.dataSets.PHeader(); }
  const std::string& PFooter() const override { return data_.dataSets.PFooter(); }
  const std::string& HHeader() const override { return data_.dataSets.HHeader(); }
  const std::string& HFooter() const override { return data_.dataSets.HFooter(); }

 private:
  TForumData& data_;
};

}  // namespace corvel
