// A user list window over a scratch registry and ID store, with a main window that holds an
// all-users grid and records the actions handed to it, and a recording input window.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Sjis.h"
#include "TempDir.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"
#include "views/UserForm.h"

namespace corvel::test {

struct TRecordingUserMain : IUserFormMain {
  TListGrid all{6};
  std::set<char> hiddenGroups;
  int mode = 0;
  bool mainVisible = true;
  int doubleClick = 0, enter = 6, space = 1;
  std::vector<std::string> actions;  // "tag:ID"
  std::vector<std::string> updated;
  int invalidated = 0, visibleUsers = 0, terminated = 0;
  std::optional<bool> userFormVisible;
  const TListGrid& AllViewer() const override { return all; }
  bool GroupVisible(char letter) const override { return !hiddenGroups.count(letter); }
  int ChatMode() const override { return mode; }
  std::string PlaceName() const override { return mode == 2 ? "Room" : "Ch"; }
  void PerformUserAction(int tag, TListGrid& grid, int row) override {
    actions.push_back(std::to_string(tag) + ":" + grid.Cell(row, ucID));
  }
  int DoubleClickAction() const override { return doubleClick; }
  int EnterAction() const override { return enter; }
  int SpaceAction() const override { return space; }
  bool MainFormVisible() const override { return mainVisible; }
  void SetUserFormVisible(bool checked) override { userFormVisible = checked; }
  void EnableVisibleUsers() override { ++visibleUsers; }
  void UpdateByChangeGroup(const std::string& id) override { updated.push_back(id); }
  void InvalidateAll() override { ++invalidated; }
  bool PassLockedMove(int, int) override { return false; }
  void Terminate() override { ++terminated; }
  void MinimizeApplication() override {}
  std::string ApplicationTitle() const override { return title; }
  std::string title = Sj("コルベル");
};

struct TRecordingUserInput : IUserFormInput {
  std::vector<std::string> calls;
  void RequestUsers(int code) override { calls.push_back("users " + std::to_string(code)); }
  void TuneChannel(int c) override { calls.push_back("tune " + std::to_string(c)); }
  void MonitorChannel(int c) override { calls.push_back("mon " + std::to_string(c)); }
  void EndMonitor() override { calls.push_back("unmon"); }
  void EnterScramble(const std::string& code) override { calls.push_back("scramble " + code); }
  void LeaveScramble() override { calls.push_back("unscramble"); }
  void RequestRoomList() override { calls.push_back("rooms"); }
  void SendCommand(const std::string& line) override { calls.push_back(line); }
  void SelectID(const std::string& id) override { calls.push_back("select " + id); }
  void FocusInput() override { calls.push_back("focus"); }
};

class UserFormTest : public ::testing::Test {
 protected:
  UserFormTest() : hive(dir.File("registry.reg")), settings(hive) {
    ids = std::make_unique<TPickData>(folder, ui, loop);
  }

  TUserForm& Make() {
    form.reset();
    form = std::make_unique<TUserForm>(
        TUserFormLinks{settings, loop, ui, *ids, main, input, nullptr});
    return *form;
  }
  void Register(const std::string& id, const std::string& handle, const std::string& group) {
    ids->AddData(id, handle, "", "", group, false, false, nullptr, false, nullptr);
  }
  // A row of the main window's all-users list, passed on as the main window does.
  void Arrive(const std::string& job, const std::string& channel, const std::string& id,
              const std::string& group = " ", const std::string& handle = "h",
              bool jobReplaced = false, bool idReplaced = false) {
    idReplaced = main.all.DeleteRowsByCell(ucID, id) > 0 || idReplaced;
    main.all.AddRow({job, channel, id, group, handle, ""});
    form->UserListAddLine(id, handle, false, jobReplaced, idReplaced, "", group, job, channel);
  }
  std::vector<std::string> IDs() const {
    std::vector<std::string> out;
    for (int r = 0; r < form->UserList().RowCount(); ++r)
      out.push_back(form->UserList().Cell(r, ucID));
    return out;
  }

  TTempDir dir;
  TProgramFolder folder{dir.Path()};
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  std::unique_ptr<TPickData> ids;
  TRecordingUserMain main;
  TRecordingUserInput input;
  std::unique_ptr<TUserForm> form;
};

}  // namespace corvel::test
