// The simulated host under load: a talk line fanned out to every user of a channel, in-process,
// and the same over loopback TCP with 200 clients reading every line.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/HostServer.h"
#include "host/HostSession.h"
#include "host/HostWorld.h"
#include "platform/FakeEventLoop.h"
#include "platform/PollEventLoop.h"

namespace {

using namespace corvel;

struct TCounter : host::THostOutput {
  size_t bytes = 0;
  void SendLine(std::string_view line) override { bytes += line.size() + 2; }
  void Close() override {}
};

std::string MemberId(int i) {
  char id[16];
  std::snprintf(id, sizeof id, "LLL%05d", i);
  return id;
}

void BM_ChannelFanOut(benchmark::State& state) {
  const int users = static_cast<int>(state.range(0));
  FakeEventLoop loop;
  host::THostConfig config;
  config.forums = host::DefaultForums();
  host::THostWorld world(loop, config);
  std::vector<std::unique_ptr<TCounter>> outs;
  std::vector<std::unique_ptr<host::THostSession>> sessions;
  for (int i = 0; i < users; ++i) {
    outs.push_back(std::make_unique<TCounter>());
    sessions.push_back(std::make_unique<host::THostSession>(world, *outs.back()));
    sessions.back()->Start();
    sessions.back()->OnLine(MemberId(i));
    sessions.back()->OnLine("x");
    sessions.back()->OnLine("do BANDA//9");
  }
  for (auto _ : state) sessions[0]->OnLine("hello everybody in the channel, how are you?");
  state.SetItemsProcessed(state.iterations());
  state.counters["deliveries/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * users, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChannelFanOut)->Arg(10)->Arg(200);

// A logged-on client in channel 9 that counts the talk lines of that channel it receives.
class TClient {
 public:
  TClient(int port, const std::string& id) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error("connect failed");
    Write(id + "\rx\rdo BANDA//9\r");
  }
  ~TClient() { close(fd_); }
  int Fd() const { return fd_; }
  void Write(const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
      ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) throw std::runtime_error("send failed");
      sent += static_cast<size_t>(n);
    }
  }
  // Reads what is there; counts talk lines and welcome banners.
  void Read() {
    char buffer[65536];
    ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) throw std::runtime_error("the host hung up");
    if (n < 0) return;
    pending_.append(buffer, static_cast<size_t>(n));
    size_t start = 0;
    for (size_t end; (end = pending_.find("\r\n", start)) != std::string::npos; start = end + 2) {
      if (pending_.compare(start, 3, "(9,") == 0) ++talk;
      if (pending_.compare(start, 9, "*Welcome ") == 0) welcomed = true;
    }
    pending_.erase(0, start);
  }
  size_t talk = 0;
  bool welcomed = false;

 private:
  int fd_ = -1;
  std::string pending_;
};

// Reads every client until each has `talk` lines (or its welcome when `talk` is 0).
void ReadUntil(std::vector<std::unique_ptr<TClient>>& clients, size_t talk) {
  std::vector<pollfd> fds;
  for (auto& c : clients) fds.push_back({c->Fd(), POLLIN, 0});
  for (;;) {
    bool done = true;
    for (auto& c : clients) done = done && (talk ? c->talk >= talk : c->welcomed);
    if (done) return;
    if (poll(fds.data(), fds.size(), 10000) <= 0) throw std::runtime_error("no progress");
    for (size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents) clients[i]->Read();
  }
}

// 200 clients in one channel; per iteration ten of them send one line each, and the iteration
// ends when every client has read all ten.
void BM_LoopbackChannel(benchmark::State& state) {
  const int kClients = 200, kSenders = 10;
  PollEventLoop loop;
  host::THostConfig config;
  config.forums = host::DefaultForums();
  host::THostWorld world(loop, config);
  host::THostServer server(loop, world);
  std::string error;
  if (!server.Listen("127.0.0.1", 0, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::thread thread([&] { loop.Run(); });
  {
    std::vector<std::unique_ptr<TClient>> clients;
    for (int i = 0; i < kClients; ++i)
      clients.push_back(std::make_unique<TClient>(server.Port(), MemberId(i)));
    ReadUntil(clients, 0);
    size_t lines = 0;
    for (auto _ : state) {
      for (int s = 0; s < kSenders; ++s) clients[s]->Write("line " + std::to_string(lines) + "\r");
      lines += kSenders;
      ReadUntil(clients, lines);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(lines));
    state.counters["deliveries/s"] =
        benchmark::Counter(static_cast<double>(lines) * kClients, benchmark::Counter::kIsRate);
  }
  loop.Post([&] { loop.Quit(); });
  thread.join();
}
BENCHMARK(BM_LoopbackChannel)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
