// Pages, room listings and host lines of arbitrary bytes through the page list, the reply
// windows, the room selection and a running patrol script, one input line each; the first byte
// of a line chooses where it goes, the rest is split at tabs into job, ID, handle and text.
// Whatever arrives, the page list's count of rows without an ID matches its rows, and no ID
// has two partner rows.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/APForm.h"
#include "app/AutoPilot.h"
#include "input/SelectCHForm.h"
#include "pages/PageForm.h"
#include "pages/RePageMgr.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"

namespace {
using namespace corvel;

class TQuiet : public IPickListWindow,
               public IPageQueue,
               public IPageInput,
               public ISelectCHInput,
               public ILinkSender,
               public ILineSender,
               public IInputCommands {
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
  void Add(const std::string&, const std::string&, const std::string&,
           const std::string&) override {}
  void OnWhoAnswer(const std::string&, const std::string&) override {}
  void TouchActivity() override {}
  void ShowReplyTarget(const std::string&, int) override {}
  std::string PageHeader(bool) override { return "(%p:%h)"; }
  std::string PageFooter(bool) override { return ""; }
  bool UsePageforRT() const override { return true; }
  void FocusInputBox() override {}
  bool ViewPriority() const override { return false; }
  int CurrentChannel() const override { return channel; }
  void SetCurrentChannel(int c) override { channel = c; }
  void Command_C(const std::string&) override {}
  void SendLine(const std::string&) override {}
  void SendLine(const std::string&, bool) override {}
  void AddHistory(const std::string&) override {}
  void ExitCB() override {}
  int channel = 0;

 private:
  TListGrid all_{6};
};

struct TWorld {
  // The windows write their settings when they go: a folder in memory keeps that cheap. It
  // goes last, after everything that writes into it.
  struct TFolder {
    std::string path;
    ~TFolder() {
      std::error_code error;
      std::filesystem::remove_all(path, error);
    }
  } scratch{[] {
    char shm[] = "/dev/shm/fuzz-pages-XXXXXX";
    char tmp[] = "/tmp/fuzz-pages-XXXXXX";
    const char* made = mkdtemp(shm);
    return std::string(made ? made : mkdtemp(tmp));
  }()};
  const std::string& folder = scratch.path;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  THive hive{folder + "/registry.reg"};
  TRegSettings reg{hive};
  TProgramFolder programFolder{folder};
  TPickData data{programFolder, ui, loop};
  TQuiet quiet;
  TAutoPilot pilot;
  TRoomEntryPilot roomPilot{pilot, quiet};
  std::unique_ptr<TPageForm> pages;
  std::unique_ptr<TRePageManager> rePages;
  std::unique_ptr<TSelectCHForm> rooms;
  std::unique_ptr<TAutoPilotForm> patrol;

  TWorld() {
    data.AddData("ABC12345", "known", "", "", "A", false, false, nullptr, false, nullptr);
    Reset();
  }
  void Reset() {
    patrol.reset();
    pages = std::make_unique<TPageForm>(reg, loop, data, quiet);
    rePages = std::make_unique<TRePageManager>(reg, loop, quiet, quiet, 1024);
    rePages->MultiRePageForm = true;
    rooms = std::make_unique<TSelectCHForm>(quiet, quiet, roomPilot, ui, data);
    rooms->Open();
    patrol = std::make_unique<TAutoPilotForm>(pilot, quiet, reg);
    while (!patrol->Targets().empty()) patrol->DeleteTarget(0);
    for (const char* target : {"BANDA", "FCHAT"}) patrol->AddTarget(target);
    patrol->Ok();
  }
};

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> out(4);
  std::size_t field = 0;
  for (char c : text) {
    if (c == '\t' && field < 3) {
      ++field;
    } else {
      out[field] += c;
    }
  }
  return out;
}

void Check(TPageForm& pages) {
  const TListGrid& stack = pages.PageStackList();
  int empty = 0;
  for (int r = 0; r < stack.RowCount(); ++r)
    if (stack.Cell(r, TPageForm::scID).empty()) ++empty;
  if (empty != pages.RowsWithoutID()) std::abort();
  std::set<std::string> ids;
  const TListGrid& partners = pages.IDList();
  for (int r = 0; r < partners.RowCount(); ++r) {
    const std::string& id = partners.Cell(r, TPageForm::icID);
    if (!id.empty() && !ids.insert(id).second) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static TWorld world;
  world.Reset();
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const std::string rest = line.substr(1);
    const std::vector<std::string> f = Fields(rest);
    switch (static_cast<unsigned char>(line[0]) % 8) {
      case 0:
        world.pages->DrawLine(f[0], f[1], f[3], f[2]);
        break;
      case 1:
        world.pages->SentPages().DrawLine(f[0], f[1], f[3], f[2]);
        break;
      case 2:
        world.pages->SelectPartner(rest.empty() ? 0 : static_cast<unsigned char>(rest[0]) % 8);
        world.pages->DeletePartner();
        break;
      case 3:
        world.rePages->PostPendingPage(f[1], f[0], f[2], f[3]);
        world.loop.Advance(0);
        if (!world.rePages->Forms().empty()) {
          world.rePages->Forms().back()->InputBox = f[3];
          world.rePages->Forms().back()->Enter();
        }
        break;
      case 4:
        world.rooms->AddRow(rest);
        break;
      case 5:
        world.rooms->SetRegisteredOnly(!world.rooms->RegisteredOnly());
        world.rooms->Selected = 0;
        world.quiet.channel = rest.size() % 2;
        world.rooms->Enter();
        break;
      default:
        world.pilot.ProcessLine(rest);
        break;
    }
    Check(*world.pages);
  }
  return 0;
}
