// The main window's pick lists with 10,000 users present: a host listing of 1,000 rows that
// re-lists known users under other job numbers (every row replaces the user's row and displaces
// the job's owner), the same with the user list window showing the channel, a listing of 1,000
// users not yet present, and the rebuild of the picked list.
// The figure that matters is the time per listing row.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"
#include "views/MainForm.h"
#include "views/UserForm.h"

namespace corvel {
namespace {

constexpr int kPresent = 10000;
constexpr int kListing = 1000;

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

// A program folder with a store in which every third user is registered in group A.
class TWorld {
 public:
  TWorld() {
    char pattern[] = "/tmp/bench_lists_XXXXXX";
    path_ = mkdtemp(pattern);
    folder_ = std::make_unique<TProgramFolder>(path_);
    hive_ = std::make_unique<THive>(path_ + "/registry.reg");
    settings_ = std::make_unique<TRegSettings>(*hive_);
    ids_ = std::make_unique<TPickData>(*folder_, ui_, loop_);
    for (int i = 0; i < kPresent + kListing; i += 3)
      ids_->AddData(Id(i), "registered", "", "", "A", false, false, nullptr, false, nullptr);
  }
  ~TWorld() {
    ids_.reset();
    std::filesystem::remove_all(path_);
  }
  TRegSettings& Settings() { return *settings_; }
  TPickData& Ids() { return *ids_; }
  TEventLoop& Loop() { return loop_; }
  TUiServices& Ui() { return ui_; }

  // A main window holding 10,000 users: 999 listed with their job numbers, the rest seen in
  // talk lines (without one).
  std::unique_ptr<TMainForm> Form() {
    auto form = std::make_unique<TMainForm>(*settings_, ui_, loop_, *ids_);
    for (int i = 0; i < kPresent; ++i) {
      std::string group = i % 3 == 0 ? "A" : " ";
      form->DrawLine(Id(i), i < 999 ? Job(i + 1) : "", false, " 12", group, "handle",
                     group == "A" ? "registered" : "");
    }
    return form;
  }

 private:
  std::string path_;
  TScriptedUiServices ui_;
  FakeEventLoop loop_;
  std::unique_ptr<TProgramFolder> folder_;
  std::unique_ptr<THive> hive_;
  std::unique_ptr<TRegSettings> settings_;
  std::unique_ptr<TPickData> ids_;
};

TWorld& World() {
  static TWorld world;
  return world;
}

void BM_ListingWithJobReplacement(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = World().Form();
    state.ResumeTiming();
    for (int k = 0; k < kListing; ++k) {
      int i = 999 + k * 7;  // a user seen in talk, listed now under a job someone else holds
      form->DrawLine(Id(i), Job(k % 999 + 1), false, " 12", i % 3 == 0 ? "A" : " ", "handle", "");
    }
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kListing);
}
BENCHMARK(BM_ListingWithJobReplacement)->Unit(benchmark::kMillisecond);

void BM_ListingOfNewUsers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = World().Form();
    form->SetChatMode(2);  // room numbers: no job ownership, every row is added
    state.ResumeTiming();
    for (int k = 0; k < kListing; ++k) {
      int i = kPresent + k;
      form->DrawLine(Id(i), Job(k % 50 + 1), false, " 12", i % 3 == 0 ? "A" : " ", "handle", "");
    }
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kListing);
}
BENCHMARK(BM_ListingOfNewUsers)->Unit(benchmark::kMillisecond);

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

// The same listing with the user list window attached and showing the listed channel.
void BM_ListingWithUserList(benchmark::State& state) {
  TWorld& w = World();
  TNoInput input;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = w.Form();
    auto user = std::make_unique<TUserForm>(
        TUserFormLinks{w.Settings(), w.Loop(), w.Ui(), w.Ids(), *form, input, nullptr});
    form->SetWindows({user.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    user->ChangeChannelView(12);
    state.ResumeTiming();
    for (int k = 0; k < kListing; ++k) {
      int i = 999 + k * 7;
      form->DrawLine(Id(i), Job(k % 999 + 1), false, " 12", i % 3 == 0 ? "A" : " ", "handle", "");
    }
    state.PauseTiming();
    user.reset();
    form.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kListing);
}
BENCHMARK(BM_ListingWithUserList)->Unit(benchmark::kMillisecond);

void BM_RebuildPickedViewer(benchmark::State& state) {
  auto form = World().Form();
  for (auto _ : state) form->UpdatePickedView();
  state.counters["picked"] = form->PickedViewer().RowCount();
  state.counters["all"] = form->AllViewer().RowCount();
}
BENCHMARK(BM_RebuildPickedViewer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvel

BENCHMARK_MAIN();
