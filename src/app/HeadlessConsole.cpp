#include "app/HeadlessConsole.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "platform/Codec.h"

namespace corvel {
namespace {

// What ":help" prints: the console's commands, then the input window's local commands (each
// may be abbreviated, "/c 5" for "/channel 5"), one line each in Japanese and English.
constexpr const char* kConsoleHelp[] = {
    ":help                     この一覧 / this list",
    ":wait MS                  MSミリ秒待つ / let the program run MS milliseconds",
    // clang-format off
    ":expect [Ns|MSms] TEXT    TEXTを含む行を待つ（既定10秒） / wait for a line holding TEXT (10 s unless given)",
    // clang-format on
    ":navigate KEY=VALUE ...   自動ナビゲーション / fill the navigation window and press Go",
    ":firstrun KEY=VALUE ...   初期設定 / answer the first-run configuration",
    ":engine INDEX [TARGET]    通信エンジンの選択 / choose the engine (0-3) and its target",
    ":fkey NAME                ファンクションキー / press a function key (F1, Shift+F3 ...)",
    ":state                    入力ウィンドウの状態 / the input window's state",
    ":users                    ユーザー一覧 / the user list's rows",
    ":picks                    PICKリスト / the main window's picked list",
    ":pages                    ページの相手と最後のページ / page partners and their last pages",
    ":quit                     終了 / end the program",
};
constexpr const char* kSlashHelp[] = {
    "/channel N (/tune, /change)  チャンネルを移動 / move to channel N",
    "/page JOB|ID TEXT (/send)    ページを送る / send a page (without TEXT: prepare it)",
    "/nopage [ID|OFF [ID]|LIST]   NOPAGE状態 / NOPAGE an ID, end it, or list the IDs",
    "/mchk                        /mchkを送る / send \"/mchk\"",
    "/break                       前のチャンネルへ / back to the previous channel",
    "/users [N|ALL|TALK]          ユーザー一覧 / list the users (of channel N)",
    "/exit (/top /go /off /bye)   会話から出る / leave the chat (passed on to the host)",
    "/job (/now)                  JOB番号 / ask for the job numbers",
    "/profile ID                  プロフィール / ask for an ID's profile",
    "/handle NAME (/name)         ハンドル変更 / change the handle",
    "/scramble CODE               スクランブル開始 / start a scramble",
    "/unscramble                  スクランブル解除 / end the scramble",
    "/mon N                       モニタ開始 / monitor channel N",
    "/unmon                       モニタ解除 / stop monitoring",
    "/talk                        TALKへ / go to TALK",
    "/id on|off                   ID表示 / show the IDs or not",
    "/start                       開始 / the start action (/echo off, /time)",
    "/iconize                     最小化 / minimise",
    "/connect                     通信ソフトと連動 / connect to the engine",
    "/be on|off                   離席モード / away mode",
    "/center TEXT                 中央寄せで送る / send TEXT centred",
    "/right TEXT                  右寄せで送る / send TEXT right-aligned",
    "/selfstatus                  ステータス表示 / show the status report",
    "/upload [FILE]               ファイル送信 / send a file's lines (50 at most)",
    "/view N                      ユーザー一覧の表示 / show channel N in the user list",
    "/clear                       チャンネル一覧の消去 / clear the user list's channels",
    "/cb, /rt, /cr                会話モード / chat mode CB, RT or CR",
    "/iam ID                      自分のID / use (or add) the data set of ID",
    "/ust2                        /ust2 / list the users of every channel",
};

// "30s" or "500ms": the time-out ":expect" may begin with.
bool ParseDuration(std::string_view word, std::uint32_t& ms) {
  long long value = 0;
  long long scale = 0;
  if (word.size() > 2 && word.substr(word.size() - 2) == "ms")
    scale = 1, word.remove_suffix(2);
  else if (word.size() > 1 && word.back() == 's')
    scale = 1000, word.remove_suffix(1);
  else
    return false;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || p != word.data() + word.size() || value < 0) return false;
  ms = static_cast<std::uint32_t>(std::min<long long>(value * scale, 0xffffffffLL));
  return true;
}

bool ParseNumber(std::string_view text, long long& value) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && p == text.data() + text.size();
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

bool ParseConsoleFields(std::string_view text, TConsoleFields& fields) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string key, value;
    while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
    if (i < text.size() && text[i] == '=') {
      ++i;
      if (i < text.size() && text[i] == '"') {
        size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        value = std::string(text.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') value += text[i++];
      }
    }
    fields.emplace_back(std::move(key), std::move(value));
  }
  return true;
}

void THeadlessConsole::Feed(std::string_view bytes, bool end) {
  if (stopping_) return;
  pending_.append(bytes);
  size_t start = 0;
  for (size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string line = pending_.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(utf8_ ? Utf8ToSjis(line) : line);
  }
  pending_.erase(0, start);
  if (end) {
    if (!pending_.empty()) {
      std::string line = std::move(pending_);
      if (line.back() == '\r') line.pop_back();
      lines_.push_back(utf8_ ? Utf8ToSjis(line) : line);
      pending_.clear();
    }
    ended_ = true;
  }
  Drain();
}

void THeadlessConsole::Stop() {
  if (finished_) return;
  stopping_ = true;
  lines_.clear();
  next_ = 0;
  ended_ = true;
  Drain();  // inside a running command this only marks the end; the command then returns
}

void THeadlessConsole::Attach(int fd) {
  fd_ = fd;
  watch_ = loop_.WatchReadable(fd, [this] {
    char buf[4096];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      Feed(std::string_view(buf, static_cast<size_t>(n)));
    } else {
      loop_.Unwatch(watch_);
      watch_ = 0;
      Feed({}, true);
    }
  });
}

// Lines are handled in order; a line that lets the program run (":wait", ":expect") runs the
// loop, during which further input is only collected. A line whose handling fails goes to the
// application's error handler, and the console goes on with the next.
void THeadlessConsole::Drain() {
  if (draining_) return;
  draining_ = true;
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{draining_};
  while (!finished_ && next_ < lines_.size()) {
    const std::string line = lines_[next_++];  // lines_ may grow while it is handled
    loop_.Guard([&] { HandleLine(line); });
  }
  if (next_ == lines_.size()) {
    lines_.clear();
    next_ = 0;
  }
  if (ended_ && !finished_ && lines_.empty()) loop_.Guard([&] { HandleLine(":quit"); });
  // A ":quit" whose close request failed still ends the console.
  if (ended_ && !finished_ && lines_.empty()) Finish();
}

void THeadlessConsole::HandleLine(const std::string& line) {
  if (finished_) return;
  if (line.empty() || line[0] != ':') {
    Report(program_.TypeLine(line));
    loop_.ProcessPending();
    if (OnSettled) OnSettled();
    return;
  }
  const size_t blank = line.find(' ');
  const std::string name = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
  const std::string rest = blank == std::string::npos ? "" : Trim(line.substr(blank + 1));
  Command(name, rest);
  if (OnSettled) OnSettled();
}

void THeadlessConsole::Report(const std::string& error) {
  if (!error.empty()) out_.Print("console", error);
}

void THeadlessConsole::Command(const std::string& name, const std::string& rest) {
  long long number = 0;
  if (name == "wait") {
    if (!ParseNumber(rest, number) || number < 0)
      return Report(":wait needs a number of milliseconds");
    Wait(static_cast<std::uint32_t>(std::min<long long>(number, 0xffffffffLL)));
  } else if (name == "expect") {
    Expect(rest);
  } else if (name == "navigate" || name == "firstrun") {
    TConsoleFields fields;
    if (!ParseConsoleFields(rest, fields)) return Report(":" + name + ": a quote is not closed");
    Report(name == "navigate" ? program_.Navigate(fields) : program_.FirstRun(fields));
    loop_.ProcessPending();
  } else if (name == "engine") {
    TConsoleFields words;
    if (!ParseConsoleFields(rest, words) || words.empty() || !ParseNumber(words[0].first, number))
      return Report(":engine needs an engine number");
    std::string target;
    if (words.size() > 1) {
      // The target is the rest of the line after the number, as typed.
      target = Trim(rest.substr(words[0].first.size()));
      if (target.size() >= 2 && target.front() == '"' && target.back() == '"')
        target = target.substr(1, target.size() - 2);
    }
    Report(program_.ChooseEngine(static_cast<int>(number), target));
    loop_.ProcessPending();
  } else if (name == "fkey") {
    Report(program_.PressKey(rest));
    loop_.ProcessPending();
  } else if (name == "state") {
    for (const auto& [key, value] : program_.InterpreterState()) out_.Print("", key + "=" + value);
    out_.PrintMarker("state end");
  } else if (name == "help") {
    Help();
  } else if (name == "users") {
    PrintList(TConsoleList::Users, "users");
  } else if (name == "picks") {
    PrintList(TConsoleList::Picks, "picks");
  } else if (name == "pages") {
    PrintList(TConsoleList::Pages, "pages");
  } else if (name == "quit") {
    program_.CloseRequest();
    loop_.ProcessPending();
    Finish();
  } else {
    Report("unknown console command :" + name + " (:help lists them)");
  }
}

void THeadlessConsole::Finish() {
  finished_ = true;
  if (watch_) {
    loop_.Unwatch(watch_);
    watch_ = 0;
  }
}

void THeadlessConsole::Wait(std::uint32_t ms) {
  const std::uint32_t start = loop_.TickCount();
  for (std::uint32_t elapsed = 0; elapsed < ms && !stopping_;
       elapsed = loop_.TickCount() - start)
    loop_.Wait(std::min<std::uint32_t>(20, ms - elapsed));
}

void THeadlessConsole::Expect(const std::string& rest) {
  std::uint32_t limit = kExpectLimitMs;
  std::string text = rest;
  const size_t blank = rest.find(' ');
  if (blank != std::string::npos && ParseDuration(std::string_view(rest).substr(0, blank), limit))
    text = Trim(rest.substr(blank + 1));
  const std::uint32_t start = loop_.TickCount();
  while (!out_.Consume(text) && !stopping_) {
    const std::uint32_t elapsed = loop_.TickCount() - start;
    if (elapsed >= limit) {
      expectTimedOut_ = true;
      out_.Print("expect-timeout", text);
      return;
    }
    loop_.Wait(std::min<std::uint32_t>(20, limit - elapsed));
  }
}

void THeadlessConsole::Help() {
  for (const char* line : kConsoleHelp) out_.Print("help", Utf8ToSjis(line));
  for (const char* line : kSlashHelp) out_.Print("help", Utf8ToSjis(line));
  out_.PrintMarker("help end");
}

void THeadlessConsole::PrintList(TConsoleList list, const char* tag) {
  for (const auto& row : program_.ListRows(list)) out_.PrintRow(tag, row);
  out_.PrintMarker(std::string(tag) + " end");
}

}  // namespace corvel
