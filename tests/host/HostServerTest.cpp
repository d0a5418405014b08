// The host on real loopback TCP: a server on its own poll loop thread, raw socket clients.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "HostTestSupport.h"
#include "host/HostServer.h"
#include "platform/FakeEventLoop.h"
#include "platform/PollEventLoop.h"

namespace corvel::test {
namespace {

class TRealHost {
 public:
  explicit TRealHost(host::THostLimits limits = {}) {
    config_.forums = host::DefaultForums();
    world_ = std::make_unique<host::THostWorld>(loop_, config_);
    server_ = std::make_unique<host::THostServer>(loop_, *world_, limits);
    std::string error;
    if (!server_->Listen("127.0.0.1", 0, error)) throw std::runtime_error(error);
    thread_ = std::thread([this] { loop_.Run(); });
  }
  ~TRealHost() { Stop(); }
  void Stop() {
    if (!thread_.joinable()) return;
    loop_.Post([this] { loop_.Quit(); });
    thread_.join();
  }
  int Port() const { return server_->Port(); }
  host::THostServer& Server() { return *server_; }

 private:
  PollEventLoop loop_;
  host::THostConfig config_;
  std::unique_ptr<host::THostWorld> world_;
  std::unique_ptr<host::THostServer> server_;
  std::thread thread_;
};

// A raw client; every wait is bounded (a guard against hanging, not a timing check).
class TRawClient {
 public:
  explicit TRawClient(int port, int receiveBuffer = 0) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error("connect failed");
  }
  ~TRawClient() { Close(); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  int Fd() const { return fd_; }
  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }
  void Line(std::string_view utf8) { Write(Sj(utf8) + "\r"); }
  // Reads what is there within `ms`; false at the end of the stream.
  bool ReadSome(int ms) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buffer[65536];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    pending_.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = pending_.find("\r\n")) != std::string::npos;) {
      lines_.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 2);
    }
    return true;
  }
  // Reads until a line starts with `prefix` (CP932); true when it came.
  bool WaitFor(std::string_view prefix, int limitMs = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
      for (; seen_ < lines_.size(); ++seen_)
        if (lines_[seen_].rfind(prefix, 0) == 0) {
          ++seen_;
          return true;
        }
      if (eof_ || std::chrono::steady_clock::now() > end) return false;
      ReadSome(100);
    }
  }
  bool WaitForEnd(int limitMs = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!eof_ && std::chrono::steady_clock::now() < end) ReadSome(100);
    return eof_;
  }
  std::vector<std::string>& Lines() { return lines_; }
  // Lines looked at by the waits so far.
  size_t Seen() const { return seen_; }

 private:
  int fd_ = -1;
  std::string pending_;
  std::vector<std::string> lines_;
  size_t seen_ = 0;
  bool eof_ = false;
};

TEST(HostServer, TypedAheadLogOnNavigationAndOffOverTcp) {
  TRealHost host;
  TRawClient c(host.Port());
  // Everything in one packet, before any prompt was read; CR, LF, CR LF and a telnet client's
  // CR NUL line ends.
  c.Write(std::string("abc12345\rpassword\ndo BANDA//4\r\n/time\r\0/job\r", 43));
  ASSERT_TRUE(c.WaitFor("*Welcome to CB Band "));
  ASSERT_TRUE(c.WaitFor(Sj("　ご利用時間")));
  ASSERT_TRUE(c.WaitFor(" JOB   CH  ID       HANDLE"));
  ASSERT_TRUE(c.WaitFor("   1     4 ABC12345"));
  c.Line("/off");
  EXPECT_TRUE(c.WaitForEnd());
}

TEST(HostServer, TwoUsersPageEachOtherAndAJobIsReused) {
  TRealHost host;
  TRawClient a(host.Port()), b(host.Port());
  a.Write("AAA00001\rx\rdo BANDA//1\r");
  ASSERT_TRUE(a.WaitFor("*Welcome"));
  b.Write("BBB00002\rx\rdo BANDA//1\r");
  ASSERT_TRUE(b.WaitFor("*Welcome"));
  a.Line("/page 2 hello b");
  ASSERT_TRUE(b.WaitFor("** JOB No."));
  ASSERT_TRUE(b.WaitFor("hello b"));
  b.Line("/page 1 hello a");
  ASSERT_TRUE(a.WaitFor("hello a"));
  a.Close();
  TRawClient c(host.Port());
  c.Write("CCC00003\rx\r");
  ASSERT_TRUE(c.WaitFor(Sj("ログオンしました  JOB 1")));
}

TEST(HostServer, BadInputNeverDisturbsTheOthers) {
  TRealHost host({1 << 20, 4096, 0, 1000});
  TRawClient good(host.Port());
  good.Write("GGG00001\rx\rdo BANDA//1\r");
  ASSERT_TRUE(good.WaitFor("*Welcome"));
  {
    TRawClient garbage(host.Port());
    garbage.Write("QQQ00001\rx\rdo BANDA//2\r");
    ASSERT_TRUE(garbage.WaitFor("*Welcome"));
    garbage.Write(std::string("/\x01\x02\xFF\xFE\x80 nonsense\r", 17));
    ASSERT_TRUE(garbage.WaitFor(Sj("◆入力データエラー◆")));
    garbage.Write(std::string(1 << 20, 'x'));  // a 1 MB line without an end
    ASSERT_TRUE(garbage.WaitFor(Sj("◆入力データエラー◆")));
    garbage.Write("\r/time\r");
    ASSERT_TRUE(garbage.WaitFor(Sj("　ご利用時間")));
    garbage.Write("half a li");  // and hangs up mid-line
  }
  good.Line("/users");
  ASSERT_TRUE(good.WaitFor(" JOB   CH  ID       HANDLE"));
  good.Line("still here");
  EXPECT_TRUE(good.WaitFor("(1,GGG00001) still here"));
}

TEST(HostServer, ClientsPastTheLimitAreToldAndLetGo) {
  TRealHost host({1 << 20, 4096, 0, 2});
  TRawClient a(host.Port()), b(host.Port());
  a.Write("AAA00001\rx\r");
  b.Write("BBB00002\rx\r");
  ASSERT_TRUE(a.WaitFor(Sj("ログオンしました")));
  ASSERT_TRUE(b.WaitFor(Sj("ログオンしました")));
  TRawClient c(host.Port());
  EXPECT_TRUE(c.WaitFor(Sj("只今混雑しております。")));
  EXPECT_TRUE(c.WaitForEnd());
  // Once b's ID listing no longer names a, its connection is gone and its place free.
  a.Close();
  bool gone = false;
  for (int tries = 0; tries < 50 && !gone; ++tries) {
    b.Line("/ust2");
    ASSERT_TRUE(b.WaitFor("ID        Name (handle)    Send"));
    size_t rows = b.Seen();
    ASSERT_TRUE(b.WaitFor(Sj("＞")));
    gone = std::none_of(b.Lines().begin() + static_cast<long>(rows),
                        b.Lines().begin() + static_cast<long>(b.Seen()),
                        [](const std::string& l) { return l.rfind("AAA00001", 0) == 0; });
  }
  ASSERT_TRUE(gone);
  TRawClient d(host.Port());
  ASSERT_TRUE(d.WaitFor(" Enter User-ID  --->"));
  d.Write("DDD00004\rx\r");
  EXPECT_TRUE(d.WaitFor(Sj("ログオンしました")));
}

TEST(HostServer, ClientThatStopsReadingIsDisconnected) {
  TRealHost host({64 * 1024, 4096, 4096, 1000});
  TRawClient stalled(host.Port(), 4096);
  stalled.Write("SSS00001\rx\rdo BANDA//1\r");
  ASSERT_TRUE(stalled.WaitFor("*Welcome"));
  TRawClient talker(host.Port());
  talker.Write("TTT00001\rx\rdo BANDA//1\r");
  ASSERT_TRUE(talker.WaitFor("*Welcome"));
  // The talker reads its echo after every hundred lines, so only the stalled client's output
  // grows: about 160 KB of talk against a bound of 64 KB.
  for (int chunk = 0; chunk < 40; ++chunk) {
    std::string burst;
    for (int i = chunk * 100; i < (chunk + 1) * 100; ++i)
      burst += "flooding the channel with line " + std::to_string(i) + "\r";
    talker.Write(burst);
    // The talker waits while the host waits for the stalled client, until it gives up on it.
    ASSERT_TRUE(talker.WaitFor("(1,TTT00001) flooding the channel with line " +
                                   std::to_string(chunk * 100 + 99),
                               30000))
        << "chunk " << chunk;
  }
  EXPECT_EQ(host.Server().Overflows(), 1u);
  // Gone from the channel: the listing that "/ec o" ends names only the talker.
  talker.Line("/users");
  talker.Line("/ec o");
  ASSERT_TRUE(talker.WaitFor(" JOB   CH  ID       HANDLE"));
  size_t header = talker.Seen();
  ASSERT_TRUE(talker.WaitFor(Sj("◆入力データエラー◆")));
  std::vector<std::string> rows(talker.Lines().begin() + static_cast<long>(header),
                                talker.Lines().begin() + static_cast<long>(talker.Seen()) - 1);
  EXPECT_EQ(rows, std::vector<std::string>{"   2     1 TTT00001 TTT00001"});
  EXPECT_TRUE(stalled.WaitForEnd(30000));
}

// 200 clients in one channel; a fixed number of talk lines; every client must receive every
// line, all in the same order. The rate is measured by the host benchmark.
TEST(HostServer, LoadTwoHundredClientsInOneChannel) {
  constexpr int kClients = 200, kSenders = 10, kLinesEach = 100;
  TRealHost host;
  std::vector<std::unique_ptr<TRawClient>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<TRawClient>(host.Port()));
    char id[16];
    std::snprintf(id, sizeof id, "LLL%05d", i);
    clients.back()->Write(std::string(id) + "\rx\r/id on\rdo BANDA//9\r");
  }
  for (auto& c : clients) ASSERT_TRUE(c->WaitFor("*Welcome"));
  auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kLinesEach; ++n)
    for (int s = 0; s < kSenders; ++s) clients[s]->Write("line " + std::to_string(n) + "\r");
  const size_t expected = kSenders * kLinesEach;
  std::vector<std::vector<std::string>> talk(kClients);
  auto deadline = start + std::chrono::seconds(60);
  for (;;) {
    std::vector<pollfd> fds;
    for (auto& c : clients) fds.push_back({c->Fd(), POLLIN, 0});
    poll(fds.data(), fds.size(), 100);
    bool done = true;
    for (int i = 0; i < kClients; ++i) {
      if (fds[i].revents) clients[i]->ReadSome(0);
      auto& lines = clients[i]->Lines();
      for (auto& l : lines)
        if (l.rfind("(9,", 0) == 0) talk[i].push_back(l);
      lines.clear();
      done = done && talk[i].size() >= expected;
    }
    if (done || std::chrono::steady_clock::now() > deadline) break;
  }
  for (int i = 0; i < kClients; ++i) {
    ASSERT_EQ(talk[i].size(), expected) << "client " << i;
    EXPECT_EQ(talk[i], talk[0]) << "client " << i;
  }
  // Each sender's lines arrive in the order it sent them.
  std::map<std::string, int> next;
  for (const auto& l : talk[0]) {
    std::string who = l.substr(3, 8);
    int n = std::stoi(l.substr(l.rfind(' ') + 1));
    EXPECT_EQ(n, next[who]++) << l;
  }
}

// Everybody sends a burst at once while everybody reads: the senders are slowed down, no reader
// is dropped and every line reaches everyone.
TEST(HostServer, ABurstFromEveryClientSlowsTheSendersAndDropsNoReader) {
  constexpr int kClients = 60, kLinesEach = 100;
  host::THostLimits limits;
  limits.maxOutput = 32 * 1024;
  TRealHost host(limits);
  std::vector<std::unique_ptr<TRawClient>> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(std::make_unique<TRawClient>(host.Port()));
    char id[16];
    std::snprintf(id, sizeof id, "BBB%05d", i);
    clients.back()->Write(std::string(id) + "\rx\r/id on\rdo BANDA//9\r");
  }
  for (auto& c : clients) ASSERT_TRUE(c->WaitFor("*Welcome"));
  std::string burst;
  for (int n = 0; n < kLinesEach; ++n) burst += "line " + std::to_string(n) + "\r";
  std::thread writer([&] {
    for (auto& c : clients) c->Write(burst);  // blocks while the host holds the senders up
  });
  const size_t expected = static_cast<size_t>(kClients) * kLinesEach;
  std::vector<size_t> talk(kClients);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (;;) {
    std::vector<pollfd> fds;
    for (auto& c : clients) fds.push_back({c->Fd(), POLLIN, 0});
    poll(fds.data(), fds.size(), 100);
    bool done = true;
    for (int i = 0; i < kClients; ++i) {
      if (fds[i].revents) clients[i]->ReadSome(0);
      auto& lines = clients[i]->Lines();
      for (auto& l : lines)
        if (l.rfind("(9,", 0) == 0) ++talk[i];
      lines.clear();
      done = done && talk[i] >= expected;
    }
    if (done || std::chrono::steady_clock::now() > deadline) break;
  }
  writer.join();
  EXPECT_EQ(host.Server().Overflows(), 0u);
  for (int i = 0; i < kClients; ++i) EXPECT_EQ(talk[i], expected) << "client " << i;
}

// Connections that never log on: closed after a minute, and only so many at once; a member who
// has logged on is never counted among them.
TEST(HostServer, ConnectionsThatDoNotLogOnAreBoundedAndClosedAfterAMinute) {
  FakeEventLoop loop;
  host::THostConfig config;
  config.forums = host::DefaultForums();
  host::THostWorld world(loop, config);
  host::THostLimits limits;
  limits.maxLoggingOn = 3;
  host::THostServer server(loop, world, limits);
  std::string error;
  ASSERT_TRUE(server.Listen("127.0.0.1", 0, error)) << error;
  auto pump = [&](TRawClient& c, std::string_view prefix) {
    for (int i = 0; i < 50; ++i) {
      loop.ProcessPending();
      c.ReadSome(10);
      for (auto& l : c.Lines())
        if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
  };
  std::vector<std::unique_ptr<TRawClient>> idle;
  for (int i = 0; i < 3; ++i) {
    idle.push_back(std::make_unique<TRawClient>(server.Port()));
    ASSERT_TRUE(pump(*idle.back(), " Enter User-ID  --->"));
  }
  TRawClient waiting(server.Port());  // stays in the listen queue meanwhile
  EXPECT_FALSE(pump(waiting, " Enter User-ID  --->"));
  idle[0]->Write("AAA00001\rx\r");
  ASSERT_TRUE(pump(*idle[0], Sj("ログオンしました")));
  ASSERT_TRUE(pump(waiting, " Enter User-ID  --->"));

  loop.Advance(60000);
  for (size_t i = 1; i < idle.size(); ++i) {
    loop.ProcessPending();
    EXPECT_TRUE(idle[i]->WaitForEnd(1000)) << "idle " << i;
  }
  idle[0]->Line("/ust2");
  EXPECT_TRUE(pump(*idle[0], "ID        Name (handle)    Send")) << "the member stays";
}

// The program itself, started as a process and stopped by its process id.
TEST(HostProgram, ListensTakesALogOnAndStopsOnSignal) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> args = {NIFTY_HOST_PROGRAM, "--listen", "127.0.0.1:0",
                                   "--no-bots",        "--config", NIFTY_HOST_CONFIG};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string line;
  char ch = 0;
  pollfd p{pipeFds[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0 &&
         read(pipeFds[0], &ch, 1) == 1)
    line += ch;
  close(pipeFds[0]);
  size_t colon = line.rfind(':', line.find(" ("));
  ASSERT_NE(colon, std::string::npos) << line;
  int port = std::stoi(line.substr(colon + 1));
  {
    TRawClient c(port);
    c.Write("abc12345\rx\rdo FCORVEL/rtc//\r");
    EXPECT_TRUE(c.WaitFor(Sj("－リアルタイム会議開始 (終了:/E)－")));
    c.Line("/off");
    EXPECT_TRUE(c.WaitForEnd());
  }
  kill(pid, SIGTERM);
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace corvel::test
