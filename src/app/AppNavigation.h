// The bindings of the navigation, the room selection and the receive pipeline's posted requests
// to the windows they reach.
#pragma once

#include <functional>
#include <string>

#include "app/AppBindings.h"
#include "app/AutoPilot.h"
#include "app/Config2.h"
#include "app/Config2Mail.h"
#include "app/IInputCommands.h"
#include "app/INavigationInput.h"
#include "core/ViewThread.h"
#include "input/SelectCHForm.h"

namespace corvel {

// The navigation's own state and the windows it opens, as the application holds them.
struct TNavigationWindows {
  TAutoPilot* pilot = nullptr;
  TConfig2Form* navigation = nullptr;
  TSelectCHForm* selectCH = nullptr;
  TPickData* ids = nullptr;
  // The first-run configuration, modal (the console or a widget runs it).
  std::function<void()> showFirstRun;
  // Whether an engine is connected (the start from the engine is then not offered).
  std::function<bool()> engineConnected;
};

// The input window as the navigation's scripts use it.
class TNavigationCommandsBinding : public IInputCommands {
 public:
  explicit TNavigationCommandsBinding(const TAppWindows& w) : w_(w) {}
  int CurrentChannel() const override { return w_.input ? w_.input->CurrentChannel() : 0; }
  void AddHistory(const std::string& text) override {
    if (w_.input) w_.input->AddHistory(text);
  }
  void ExitCB() override {
    if (w_.input) w_.input->ExitCB();
  }

 private:
  const TAppWindows& w_;
};

// The input window as the navigation window hands its values to it.
class TNavigationInputBinding : public INavigationInput {
 public:
  TNavigationInputBinding(const TAppWindows& w, const TNavigationWindows& n) : w_(w), n_(n) {}
  void SetNavigating(bool navigating) override { navigating_ = navigating; }
  // At work from "Go" until the host confirms the entry it started (or it is cancelled).
  bool Navigating() const override {
    return navigating_ && (!w_.input || w_.input->NavigationEntryPending());
  }
  void SetNavigationValues(const TNavigationValues& values) override {
    values_ = values;
    if (w_.input)
      w_.input->SetNavigationEntry(
          {values.scrambleCode, values.handle, values.channel, values.userCheck});
  }
  std::string UserCheckGroup() const override { return values_.userCheck; }
  void SwitchCBMode(int mode) override {
    if (w_.main) w_.main->State().ChatMode = mode;
    if (w_.input) w_.input->SwitchCBMode();
  }
  void OpenRoomSelection() override {
    if (n_.selectCH && !n_.selectCH->Exists()) n_.selectCH->Open();
  }
  void SetRoomSelectionHandle(const std::string& handle) override {
    if (n_.selectCH) n_.selectCH->SetHandle(handle);
  }
  void BringToFront() override {}

 private:
  const TAppWindows& w_;
  const TNavigationWindows& n_;
  bool navigating_ = false;
  TNavigationValues values_;
};

// The navigation as the input window reaches it.
class TInputNavigationBinding : public IInputNavigation {
 public:
  TInputNavigationBinding(const TNavigationWindows& n, const INavigationInput& state)
      : n_(n), state_(state) {}
  bool AutoPilotRunning() const override { return n_.pilot && n_.pilot->Enabled(); }
  bool NavigationAtWork() const override { return state_.Navigating(); }
  void ShowNavigation() override;
  void ShowFirstRun() override {
    if (n_.showFirstRun) n_.showFirstRun();
  }

 private:
  const TNavigationWindows& n_;
  const INavigationInput& state_;
};

// The input window as the room selection window uses it.
class TSelectCHInputBinding : public ISelectCHInput {
 public:
  explicit TSelectCHInputBinding(const TAppWindows& w) : w_(w) {}
  int CurrentChannel() const override { return w_.input ? w_.input->CurrentChannel() : 0; }
  void SetCurrentChannel(int channel) override {
    if (w_.input) w_.input->State().CurrentChannel = channel;
  }
  void Command_C(const std::string& channel) override;

 private:
  const TAppWindows& w_;
};

// The mail dialog of the error log: a confirmation of the prepared mail.
class TErrorMailBinding : public IErrorMailDialog {
 public:
  explicit TErrorMailBinding(TUiServices& ui) : ui_(ui) {}
  bool Execute(TErrorMail& mail) override;

 private:
  TUiServices& ui_;
};

// What the receive pipeline's four posted messages do.
class TWndTargetsBinding : public ICorvelWndTargets {
 public:
  TWndTargetsBinding(const TAppWindows& w, const TNavigationWindows& n) : w_(w), n_(n) {}
  void RestoreRequested() override;
  void UserListRefreshRequested() override;
  void EnterChatRequested() override;
  void ChannelSelectRequested() override;

 private:
  const TAppWindows& w_;
  const TNavigationWindows& n_;
};

}  // namespace corvel
