// The patrol window "自動巡回によるﾕｰｻﾞｰチェック": a list of CB bands and forums that the
// auto-pilot visits one after the other, asking each for its user list. The list is kept in the
// settings section "AutoPilot".
#pragma once

#include <string>
#include <vector>

#include "app/AutoPilot.h"
#include "app/IClosableWindow.h"
#include "app/IInputCommands.h"
#include "platform/Signal.h"
#include "settings/GenRegist.h"

namespace corvel {

class TAutoPilotForm : public IClosableWindow {
 public:
  // Reads the target list.
  TAutoPilotForm(TAutoPilot& pilot, IInputCommands& commands, TRegSettings& settings);
  // Writes the target list back; a script still running forgets this window.
  ~TAutoPilotForm() override;
  TAutoPilotForm(const TAutoPilotForm&) = delete;
  TAutoPilotForm& operator=(const TAutoPilotForm&) = delete;

  static std::string Caption();

  // The forum names offered to choose from.
  void SetForumNames(std::vector<std::string> names) { forumNames_ = std::move(names); }
  const std::vector<std::string>& ForumNames() const { return forumNames_; }

  const std::vector<std::string>& Targets() const { return targets_; }
  // A blank name is not added.
  void AddTarget(const std::string& name);
  void DeleteTarget(int index);
  // Moves a target to another place (drag and drop); out-of-range indexes do nothing.
  void MoveTarget(int from, int to);
  void MoveUp(int index) { MoveTarget(index, index - 1); }
  void MoveDown(int index) { MoveTarget(index, index + 1); }

  void LoadTargets();
  void SaveTargets();

  // OK: builds the patrol script and starts it; without targets nothing starts.
  void Ok();
  void Close() override {
    visible_ = false;
    OnChange();
  }
  bool Visible() const { return visible_; }
  void Show() {
    visible_ = true;
    OnChange();
  }

  // The targets or the shown state changed.
  TSignal<> OnChange;

 private:
  TAutoPilot& pilot_;
  IInputCommands& commands_;
  TRegSettings& settings_;
  std::vector<std::string> forumNames_;
  std::vector<std::string> targets_;
  bool visible_ = false;
};

}  // namespace corvel
