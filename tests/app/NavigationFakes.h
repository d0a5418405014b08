// The input window, lists, engine, data sets and mail dialog as the navigation windows see them,
// recording every call in one ordered transcript ("AddHistory:/e", "Mode:0", ...).
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Config2Mail.h"
#include "app/IEngineControl.h"
#include "app/IInputCommands.h"
#include "app/ILineSender.h"
#include "app/INavigationData.h"
#include "app/INavigationInput.h"
#include "app/INavigationLists.h"

namespace corvel::test {

class TNavigationRecorder : public IInputCommands,
                            public INavigationInput,
                            public INavigationLists,
                            public IEngineControl,
                            public ILineSender,
                            public IErrorMailDialog {
 public:
  // IInputCommands
  int CurrentChannel() const override { return channel; }
  void AddHistory(const std::string& text) override { Log("AddHistory:" + text); }
  void ExitCB() override {
    channel = 0;
    Log("ExitCB");
  }
  // INavigationInput
  void SetNavigating(bool on) override {
    navigating = on;
    Log(on ? "Navigating:on" : "Navigating:off");
  }
  bool Navigating() const override { return navigating; }
  void SetNavigationValues(const TNavigationValues& v) override { values = v; }
  std::string UserCheckGroup() const override { return storedUserCheck; }
  void SwitchCBMode(int mode) override { Log("Mode:" + std::to_string(mode)); }
  void OpenRoomSelection() override { Log("OpenRoomSelection"); }
  void SetRoomSelectionHandle(const std::string& h) override { Log("RoomHandle:" + h); }
  void BringToFront() override {}
  // INavigationLists
  void ClearUserList() override {}
  void ClearPickLists() override {}
  void ShowUserListChannel(int ch) override { Log("ShowChannel:" + std::to_string(ch)); }
  // IEngineControl
  std::string ConnectionTarget() const override { return target; }
  void CoonnectEngine() override { Log("CoonnectEngine"); }
  void OpenEngineSettings() override { Log("OpenEngineSettings"); }
  // ILineSender
  void SendLine(const std::string& text, bool secret) override {
    Log((secret ? "SecretLine:" : "SendLine:") + text);
  }
  // IErrorMailDialog
  bool Execute(TErrorMail& mail) override {
    shownMail = mail;
    Log("MailDialog");
    mail.comment = mailComment;
    return confirmMail;
  }

  void Log(std::string entry) { log.push_back(std::move(entry)); }
  // The entries that begin with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

  int channel = 0;
  bool navigating = false;
  TNavigationValues values;
  std::string storedUserCheck = " ";
  std::string target = "NIFTY";
  bool confirmMail = true;
  std::vector<std::string> mailComment;
  TErrorMail shownMail;
  std::vector<std::string> log;
};

// Registered forums and IDs in memory.
class TNavigationDataFake : public INavigationData {
 public:
  struct TForum {
    std::string name;
    TForumDefaults defaults;
  };
  std::vector<std::string> ForumNames() const override {
    std::vector<std::string> names;
    for (const auto& f : forums) names.push_back(f.name);
    return names;
  }
  std::vector<std::string> IDs() const override { return ids; }
  std::string CurrentForum() const override { return currentForum; }
  std::string CurrentID() const override { return currentID; }
  TForumDefaults ForumDefaults(std::string_view forum) const override {
    for (const auto& f : forums)
      if (f.name == forum) return f.defaults;
    return {};
  }
  void SelectID(std::string_view id) override {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
    currentID = id;
  }
  void SelectForum(std::string_view forum) override {
    const auto names = ForumNames();
    if (std::find(names.begin(), names.end(), forum) == names.end())
      forums.push_back({std::string(forum), {}});
    currentForum = forum;
  }
  bool IsStaff(std::string_view id) const override {
    return std::find(staff.begin(), staff.end(), id) != staff.end();
  }

  std::vector<TForum> forums;
  std::vector<std::string> ids;
  std::vector<std::string> staff;
  std::string currentForum, currentID;
};

}  // namespace corvel::test
