// The main window's pick lists driven by arbitrary bytes: listing rows, talk lines and pages of
// a few users with job and channel texts good and bad, users leaving, channels cleared, chat
// modes, group visibility, group changes, sorting and per-user actions, two bytes each. After
// every step the all-users list holds one row per ID of its order list, the picked list only
// rows of visible groups, and outside chat rooms no job number is held by two rows.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "views/MainForm.h"

namespace {
using namespace corvel;

const char* const kIds[] = {"AAA00001", "BBB00002", "CCC00003", "DDD00004",
                            "EEE00005", "abc00006", "",         "HANDLE"};
const char* const kJobs[] = {"", "  1", "  2", "  3", "999", "abc", "  0", "1000", "-2"};
const char* const kChannels[] = {" 12", "12S", "TALK", "Page", "", "  3", "ALL", "C"};
const char* const kGroups[] = {" ", "A", "B", "E", "Q", "", "C", "@"};

struct TWorld {
  TWorld() {
    char pattern[] = "/tmp/fuzz_lists_XXXXXX";
    path = mkdtemp(pattern);
    folder = std::make_unique<TProgramFolder>(path);
    hive = std::make_unique<THive>(path + "/registry.reg");
    settings = std::make_unique<TRegSettings>(*hive);
    ids = std::make_unique<TPickData>(*folder, ui, loop);
    ids->AddData("CCC00003", "c", "", "", "C", false, false, nullptr, false, nullptr);
    ids->AddData("DDD00004", "d", "", "", "A", true, false, nullptr, false, nullptr);
    form = std::make_unique<TMainForm>(*settings, ui, loop, *ids);
  }
  std::string path;
  TScriptedUiServices ui;
  FakeEventLoop loop;
  std::unique_ptr<TProgramFolder> folder;
  std::unique_ptr<THive> hive;
  std::unique_ptr<TRegSettings> settings;
  std::unique_ptr<TPickData> ids;
  std::unique_ptr<TMainForm> form;  // kept: its settings are written only when it goes
};

void Check(TMainForm& form, TPickData& ids, bool wasCR) {
  const TListGrid& all = form.AllViewer();
  std::multiset<std::string> rows;
  std::map<int, int> jobs;
  for (int r = 0; r < all.RowCount(); ++r) {
    rows.insert(all.Cell(r, TMainForm::ccID));
    long long job = 0;
    if (ParseDecimal(TrimBlanks(all.Cell(r, TMainForm::ccJob)), job) && job >= 1 && job <= 999)
      ++jobs[static_cast<int>(job)];
  }
  std::vector<std::string> order = form.IDOrder();
  if (std::multiset<std::string>(order.begin(), order.end()) != rows) abort();
  if (std::set<std::string>(order.begin(), order.end()).size() != order.size()) abort();
  // Outside chat rooms a job number is held by one row once it is owned again.
  if (form.State().ChatMode != 2)
    for (auto [job, count] : jobs)
      if (count > 1 && form.JobOwned(job) && !wasCR) abort();
  const TListGrid& picked = form.PickedViewer();
  for (int r = 0; r < picked.RowCount(); ++r) {
    const std::string& group = picked.Cell(r, TMainForm::ccGroup);
    if (!ids.GroupMgr().GroupExists(group) || !form.GroupVisible(group[0])) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static TWorld world;
  TMainForm& form = *world.form;
  form.SetChatMode(0);
  form.ClearAllViewer();
  for (char g = 'A'; g <= 'E'; ++g) form.SetGroupVisible(g, true);
  bool wasCR = false;  // rows listed in chat rooms may share job numbers afterwards
  for (size_t i = 0; i + 1 < size; i += 2) {
    std::uint8_t op = data[i] % 9, arg = data[i + 1];
    const char* id = kIds[arg % 8];
    switch (op) {
      case 0:
      case 1:
        form.DrawLine(id, kJobs[(arg / 8) % 9], false, kChannels[(arg / 3) % 8],
                      kGroups[(arg / 5) % 8], "handle", "");
        break;
      case 2:
        form.ClearUser(id);
        break;
      case 3:
        form.ClearChannelUser(ChannelNumber(kChannels[arg % 8]));
        break;
      case 4:
        form.SetChatMode(arg % 3);
        wasCR = wasCR || arg % 3 == 2;
        break;
      case 5:
        form.SetGroupVisible(static_cast<char>('A' + arg % 5), arg & 0x80);
        break;
      case 6:
        form.AllViewer().ClearSelection();
        form.AllViewer().SetSelected(arg % (form.AllViewer().RowCount() + 1), true);
        form.ChangeGroupViewer(TMainForm::TList::All, static_cast<char>('A' + (arg / 16) % 5));
        break;
      case 7:
        form.AllViewer().ClickHeader(arg % 6);
        form.PickedViewer().ClickHeader((arg / 6) % 6);
        break;
      case 8:
        form.PerformUserAction(9 + arg % 20, form.AllViewer(), arg % 4, TUserColumns{});
        break;
    }
    Check(form, *world.ids, wasCR);
  }
  return 0;
}
