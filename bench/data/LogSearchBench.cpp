// The search across the daily logs over a year of them: 365 daily logs of 1 MB of CP932 chat
// each, generated in a temporary folder, searched for an ID (typed in lower case), for a
// Japanese phrase and for a katakana name (which half-width kana can also spell). The peer is
// `grep -F -c -r` over the same files in the same run (spawned, wall time, the files already in
// the page cache): each benchmark reports grep's time and the ratio to it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Sjis.h"
#include "TempDir.h"
#include "data/LogSearch.h"
#include "platform/FileRead.h"

extern char** environ;

namespace corvel {
namespace {

using test::Sj;

constexpr int kDays = 365;
constexpr size_t kFileBytes = 1u << 20;

// A year of logs, made once for every benchmark.
struct TYearOfLogs {
  TYearOfLogs() {
    std::mt19937 random(20261225);
    const std::vector<std::string> handles = {Sj("はなこ"), Sj("たろう"), Sj("ｼﾞﾛｳ"),  Sj("さくら"),
                                              "Mike",       Sj("ケンタ"), Sj("みどり")};
    const std::vector<std::string> phrases = {
        Sj("こんにちは、今日はいい天気ですね。"),
        Sj("そろそろ寝ます。おやすみなさい～"),
        Sj("ＣＢの１２チャンネルに行きませんか？"),
        Sj("昨日の会議の資料、まだ読んでいません（笑）"),
        Sj("ﾃｽﾄ中です。ｶﾞﾝﾊﾞﾘﾏｽ"),
        Sj("それはすごい！どうやったの？"),
        "(^_^) ok, see you later",
        Sj("ＲＴの参加者は３０人くらいでした。"),
    };
    auto id = [&] {
      std::string s;
      for (int i = 0; i < 3; ++i) s += static_cast<char>('A' + random() % 26);
      char digits[8];
      std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(random() % 100000));
      return s + digits;
    };
    for (int day = 0; day < kDays; ++day) {
      std::string bytes =
          "\r\n" + Sj("   ========  Log開始 2025/01/01 20:00:00  ========") + "\r\n\r\n";
      int line = 0;
      while (bytes.size() < kFileBytes) {
        std::string text = phrases[random() % phrases.size()];
        // A few lines a day name the ID searched for, the phrase and the katakana name.
        if (++line % 5000 == 0) text = "QRS24680 " + Sj("待ち合わせは駅前で") + Sj("、タロウ");
        bytes += id() + " " + handles[random() % handles.size()] + " > " + text + "\r\n";
      }
      char name[32];
      // 28 days a month, twelve months of 2025 and the rest in 2024: one file a date.
      std::snprintf(name, sizeof name, "Nif%02d%02d%02d.log", 25 - day / 336, day / 28 % 12 + 1,
                    day % 28 + 1);
      test::WriteFile(dir.File(name), bytes);
      total += bytes.size();
    }
  }
  test::TTempDir dir;
  size_t total = 0;
};

TYearOfLogs& Logs() {
  static TYearOfLogs logs;
  return logs;
}

// grep -F -c -r over the folder, its output to /dev/null; the wall time in seconds.
double GrepSeconds(const std::string& bytes, const std::string& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"grep", "-F", "-c", "-r", "--", bytes, folder};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double>(end - start).count();
}

// `typed` as the user types it; `inFile` the bytes as the logs hold them, for grep.
void SearchVsGrep(benchmark::State& state, const char* typed, const char* inFile) {
  TYearOfLogs& logs = Logs();
  const std::string query = Sj(typed), grepBytes = Sj(inFile);
  GrepSeconds(grepBytes, logs.dir.Path());  // the files into the page cache
  double grepTotal = 0, searchTotal = 0;
  size_t hits = 0;
  for (auto _ : state) {
    grepTotal += GrepSeconds(grepBytes, logs.dir.Path());
    const auto start = std::chrono::steady_clock::now();
    TLogSearch search(logs.dir.Path(), "Nif", 2026);
    search.Run(query);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    searchTotal += seconds;
    hits = search.Hits().size();
    if (search.FilesSearched() != kDays) state.SkipWithError("not every file searched");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["grep_ms"] = grepTotal / n * 1000;
  state.counters["ratio_to_grep"] = searchTotal / grepTotal;
  state.SetBytesProcessed(static_cast<int64_t>(logs.total) * state.iterations());
}

void BM_LogSearchID(benchmark::State& state) {
  SearchVsGrep(state, "qrs24680", "QRS24680");
}
void BM_LogSearchPhrase(benchmark::State& state) {
  SearchVsGrep(state, "待ち合わせ", "待ち合わせ");
}
void BM_LogSearchKatakana(benchmark::State& state) {
  SearchVsGrep(state, "タロウ", "タロウ");
}

// The floor: reading the same files whole, searching nothing.
void BM_ReadOnly(benchmark::State& state) {
  TYearOfLogs& logs = Logs();
  TLogSearch list(logs.dir.Path(), "Nif", 2026);
  const std::vector<TLogFile> files = list.ListFiles();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const TLogFile& f : files)
      bytes += ReadRegularFile(f.path, TLogSearch::kMaxFileBytes).bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(logs.total) * state.iterations());
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LogSearchID)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LogSearchPhrase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LogSearchKatakana)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace corvel
