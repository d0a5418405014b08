// The ID store as the dispatcher reaches it: a lookup makes the record current; a record it adds
// (automatic registration) has every flag off.
#pragma once

#include "core/DispatchTargets.h"
#include "data/PickEngine.h"

namespace corvel {

class TPickDataIds : public IIdDatabase {
 public:
  explicit TPickDataIds(TPickData& store) : store_(store) {}
  bool FindData(std::string_view id) override { return store_.FindData(id); }
  std::string GetHandle() const override { return store_.GetHandle(); }
  std::string GetAlias() const override { return store_.GetAlias(); }
  std::string GetMemo() const override { return store_.GetMemo(); }
  std::string GetGroup() const override { return store_.GetGroup(); }
  bool IsAutoRegist() const override { return store_.IsAutoRegist(); }
  bool HasProfile() const override { return store_.HasProfile(); }
  void AddData(std::string_view id, std::string_view handle, std::string_view group) override {
    store_.AddData(id, handle, "", "", group, false, false, nullptr, false, nullptr);
  }
  void UpdateDate(std::string_view id) override { store_.UpdateDate(id); }
  void AddProfileData(std::string_view id, std::vector<std::string>& lines) override {
    store_.AddProfileData(id, lines);
  }

 private:
  TPickData& store_;
};

}  // namespace corvel
