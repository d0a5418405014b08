// The list windows drawn: a 1,000-row user listing arriving while 10,000 users are present, in
// chat-room mode (where job numbers displace no rows), through the real widgets of the main
// window, the user list window (showing the listed room) and the page list window, on Qt's own
// loop; and a header click sorting 10,000 rows. The peer in the same run: a QTableWidget filled
// with the same rows and sorted by a column.
//
// Rows come as the engine delivers them: the host writes a listing a page at a time (20 rows
// before its "more" prompt), the engine hands the program every line it read at once, and the
// program's loop runs the receive for each of them before Qt paints once for all that changed.
// So a pass here is `range(0)` rows followed by one run of the loop (timers, posted work, the
// paints); 20 is a listing page as delivered, 1 a paint after every row.
// The figures that matter: the time per listing row (counter "per_row"), "max_block_ms" the
// longest the UI thread was held by one pass (the end of the user list's 200 ms batch
// included), and the time of one header click.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "data/PickEngine.h"
#include "pages/PageFormWidget.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/QtEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"
#include "views/ListGridWidget.h"
#include "views/MainFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel {
namespace {

constexpr int kPresent = 10000;
constexpr int kListing = 1000;
constexpr int kRoom = 12;

std::string Id(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "ABC%05d", i);
  return buf;
}

std::string Job(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d", n);
  return buf;
}

void Settle() {
  QApplication::processEvents();
}

struct TNoInput : IUserFormInput {
  void RequestUsers(int) override {}
  void TuneChannel(int) override {}
  void MonitorChannel(int) override {}
  void EndMonitor() override {}
  void EnterScramble(const std::string&) override {}
  void LeaveScramble() override {}
  void RequestRoomList() override {}
  void SendCommand(const std::string&) override {}
  void SelectID(const std::string&) override {}
  void FocusInput() override {}
};

// A program folder whose store registers every third user in group A; the three windows over
// their models, shown.
class TWindows {
 public:
  // `newOnTop`: the pick lists sorted by ID downwards, so that every new user comes in at the top
  // of the shown rows and moves them all (by default the new rows sort in below them).
  TWindows(int invalidateTime, bool newOnTop) {
    char pattern[] = "/tmp/bench_listwidgets_XXXXXX";
    path_ = mkdtemp(pattern);
    folder_ = std::make_unique<TProgramFolder>(path_);
    hive_ = std::make_unique<THive>(path_ + "/registry.reg");
    settings_ = std::make_unique<TRegSettings>(*hive_);
    settings_->WriteRegBool("View", "MainForm", true);
    settings_->WriteRegBool("View", "PageForm", true);
    settings_->WriteRegBool("Etc", "UserFormButton", true);
    settings_->WriteRegInteger("Etc", "ChatMode", 2);
    settings_->WriteRegInteger("Etc", "InvalidateTime", invalidateTime);
    if (newOnTop)
      for (const char* list : {"A-", "P-"}) {
        settings_->WriteRegInteger("Etc", std::string(list) + "SortColumn", 2);
        settings_->WriteRegInteger("Etc", std::string(list) + "SortDir", -1);
      }
    ids_ = std::make_unique<TPickData>(*folder_, ui_, loop_);
    for (int i = 0; i < kPresent + kListing; i += 3)
      ids_->AddData(Id(i), "registered", "", "", "A", false, false, nullptr, false, nullptr);
    main_ = std::make_unique<TMainForm>(*settings_, ui_, loop_, *ids_);
    users_ = std::make_unique<TUserForm>(
        TUserFormLinks{*settings_, loop_, ui_, *ids_, *main_, input_, nullptr});
    pages_ = std::make_unique<TPageForm>(*settings_, loop_, *ids_, *main_);
    main_->SetWindows({users_.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    users_->SetChatMode(2);
    for (int i = 0; i < kPresent; ++i) Row(i);
    loop_.Wait(TUserForm::kWhoInterval + 20);  // the user list's batch of the present users ends
    users_->ChangeChannelView(kRoom);
    mainFrame_ = std::make_unique<MainFormWidget>(*main_, loop_);
    userFrame_ = std::make_unique<UserFormWidget>(*users_, *main_, loop_);
    pageFrame_ = std::make_unique<PageFormWidget>(*pages_, *main_, loop_);
    mainFrame_->resize(400, 500);
    userFrame_->resize(400, 500);
    for (int i = 0; i < 5; ++i) Settle();
  }
  ~TWindows() {
    pageFrame_.reset();
    userFrame_.reset();
    mainFrame_.reset();
    main_->SetWindows({});
    pages_.reset();
    users_.reset();
    main_.reset();
    ids_.reset();
    std::filesystem::remove_all(path_);
  }
  void Row(int i) {
    const std::string group = i % 3 == 0 ? "A" : " ";
    main_->DrawLine(Id(i), Job(i % 50 + 1), false, " " + std::to_string(kRoom), group, "handle",
                    group == "A" ? "registered" : "");
  }
  QtEventLoop& Loop() { return loop_; }

 private:
  std::string path_;
  TScriptedUiServices ui_;
  QtEventLoop loop_;
  TNoInput input_;
  std::unique_ptr<TProgramFolder> folder_;
  std::unique_ptr<THive> hive_;
  std::unique_ptr<TRegSettings> settings_;
  std::unique_ptr<TPickData> ids_;
  std::unique_ptr<TMainForm> main_;
  std::unique_ptr<TUserForm> users_;
  std::unique_ptr<TPageForm> pages_;
  std::unique_ptr<MainFormWidget> mainFrame_;
  std::unique_ptr<UserFormWidget> userFrame_;
  std::unique_ptr<PageFormWidget> pageFrame_;
};

using TClock = std::chrono::steady_clock;

double Ms(TClock::time_point since) {
  return std::chrono::duration<double, std::milli>(TClock::now() - since).count();
}

// New users listed: each pass delivers `range(0)` rows to the models (and through their signals
// to the three windows), then Qt's loop runs once: the timers that are due, the posted work and
// the paints. After the listing the user list's 200 ms batch ends on its timer (the wait for it
// is not timed, its work is). `range(1)` is the main window's repaint interval (InvalidateTime):
// 0 tells the lists' views every row at once, 100 the changes of 100 ms as one. `range(2)` 1: the
// new rows come in at the top of the pick lists' shown rows (the worst case for their paints).
// The time per row of the listings run, and the longest single block of the UI thread.
void ReportListing(benchmark::State& state, double longestMs) {
  state.SetItemsProcessed(state.iterations() * kListing);
  state.counters["per_row"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kListing),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["max_block_ms"] = longestMs;
}

void BM_ListingThroughTheWindows(benchmark::State& state) {
  const int perPass = static_cast<int>(state.range(0));
  const int invalidateTime = static_cast<int>(state.range(1));
  const bool newOnTop = state.range(2) != 0;
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto windows = std::make_unique<TWindows>(invalidateTime, newOnTop);
    state.ResumeTiming();
    for (int k = 0; k < kListing; k += perPass) {
      const auto start = TClock::now();
      for (int n = k; n < k + perPass && n < kListing; ++n) windows->Row(kPresent + n);
      Settle();
      longest = std::max(longest, Ms(start));
    }
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(TUserForm::kWhoInterval + 20));
    state.ResumeTiming();
    const auto start = TClock::now();
    Settle();  // the batch ends: the user list shows its new rows
    longest = std::max(longest, Ms(start));
    state.PauseTiming();
    windows.reset();
    state.ResumeTiming();
  }
  ReportListing(state, longest);
}
BENCHMARK(BM_ListingThroughTheWindows)
    ->Args({20, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({20, 100, 0})
    ->Args({20, 0, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The peer: the same rows into a QTableWidget holding 10,000, in the same passes, each followed
// by one run of the loop (its repaint).
void BM_PeerQTableWidgetListing(benchmark::State& state) {
  const int perPass = static_cast<int>(state.range(0));
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<QTableWidget>(0, 6);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(16);
    table->resize(400, 500);
    table->show();
    auto add = [&](int i) {
      const int row = table->rowCount();
      table->insertRow(row);
      const std::string cells[6] = {Job(i % 50 + 1),        " 12",    Id(i),
                                    i % 3 == 0 ? "A" : " ", "handle", "registered"};
      for (int c = 0; c < 6; ++c)
        table->setItem(row, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
    };
    for (int i = 0; i < kPresent; ++i) add(i);
    Settle();
    state.ResumeTiming();
    for (int k = 0; k < kListing; k += perPass) {
      const auto start = TClock::now();
      for (int n = k; n < k + perPass && n < kListing; ++n) add(kPresent + n);
      Settle();
      longest = std::max(longest, Ms(start));
    }
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  ReportListing(state, longest);
}
BENCHMARK(BM_PeerQTableWidgetListing)
    ->Arg(20)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// A header click on a list of 10,000 rows: the grid sorts and the view shows the new order.
void BM_HeaderClickSorting10000(benchmark::State& state) {
  FakeEventLoop loop;
  TListGrid grid(6);
  for (int i = 0; i < kPresent; ++i)
    grid.AddRow({Job(i % 999 + 1), " 12", Id((i * 7919) % kPresent), i % 3 ? " " : "A",
                 "handle" + std::to_string(i % 97), ""});
  ListGridWidget view(grid, loop);
  view.resize(400, 500);
  view.show();
  Settle();
  QHeaderView* header = view.horizontalHeader();
  int column = 0;
  for (auto _ : state) {
    column = column == 2 ? 4 : 2;         // a new column each time: a real sort
    emit header->sectionClicked(column);  // as a click on the section
    Settle();
    if (grid.SortColumn() != column) state.SkipWithError("the click did not sort");
  }
}
BENCHMARK(BM_HeaderClickSorting10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerQTableWidgetSorting10000(benchmark::State& state) {
  QTableWidget table(kPresent, 6);
  for (int i = 0; i < kPresent; ++i) {
    const std::string cells[6] = {Job(i % 999 + 1),
                                  " 12",
                                  Id((i * 7919) % kPresent),
                                  i % 3 ? " " : "A",
                                  "handle" + std::to_string(i % 97),
                                  ""};
    for (int c = 0; c < 6; ++c)
      table.setItem(i, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
  }
  table.resize(400, 500);
  table.show();
  Settle();
  int column = 0;
  for (auto _ : state) {
    column = column == 2 ? 4 : 2;
    table.sortItems(column);
    Settle();
  }
}
BENCHMARK(BM_PeerQTableWidgetSorting10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
