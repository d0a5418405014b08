// The main window's pick lists as a page window reaches them, answering and doing nothing: for
// tests and benchmarks of the page windows without a main window.
#pragma once

#include <string>

#include "views/ListGrid.h"
#include "views/MainFormLinks.h"

namespace corvel::test {

class TQuietPickListWindow : public IPickListWindow {
 public:
  void PerformUserAction(int, const TListGrid&, int, const TUserColumns&) override {}
  void PerformUserEvent(TUserEvent, const TListGrid&, int, const TUserColumns&) override {}
  const TListGrid& AllViewerGrid() const override { return all_; }
  bool GroupVisible(char) const override { return true; }
  int ChatMode() const override { return 0; }
  void UpdateByChangeGroup(const std::string&) override {}
  void InvalidateAll() override {}
  bool MainFormShown() const override { return true; }
  void UserFormHidden() override {}
  void WindowMoved(TLockedWindow, int, int) override {}
  bool WindowLocked() const override { return false; }

 private:
  TListGrid all_{6};
};

}  // namespace corvel::test
