// The receive path from the host's socket to the engine link's OnReceive, through each adapter
// and its engine stand-in process: lines per second with the host writing batches of 80-byte
// lines, and the time from one line written to its arrival.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EngineWorld.h"
#include "engine/LinkEngine.h"

namespace corvel {
namespace {

using Clock = std::chrono::steady_clock;

const char* const kSelect[] = {"NIFTY-Serve.Emt", "NIFTY-Serve", "NIFTY-Serve", "NIFTY-Serve.ap"};
const char* const kName[] = {"EmTerm", "HideTerm", "MopTerm", "Tessaro"};

// 80 bytes of Shift-JIS talk text.
std::string LineText(int i) {
  std::string s = "(12,ABC12345,\x82\xbd\x82\xeb\x82\xa4) ";  // (12,ABC12345,たろう)
  s += std::to_string(i);
  while (s.size() < 80) s += "\x82\xa0";
  s.resize(80);
  return s;
}

// One engine linked to a host socket of this process; the loop is pumped without sleeping.
class TBenchLine {
 public:
  explicit TBenchLine(int index) { error_ = Start(index); }
  // Empty when the engine is linked and its line reached the host.
  std::string Start(int index) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listen_, 4) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return "no host socket";
    if (!world_.Install("127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), "", ""))
      return "corvel-engine install failed";
    link_ = std::make_unique<TEngineLink>(world_.env);
    link_->SetRegRoot("Software\\Tav\\Corvel");
    link_->SetEngineIndex(index);
    link_->SetSelect(kSelect[index]);
    link_->OnReceive = [this](const std::string&) { ++received_; };
    if (!link_->ExecuteEngine()) return "the engine did not start";
    if (index == 0 && !Pump([&] { return link_->CoonnectEngine(); }))
      return "EmTerm's windows did not appear";
    if (!Pump([&] {
          client_ = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
          return client_ >= 0;
        }))
      return "the engine did not reach the host";
    return {};
  }
  ~TBenchLine() {
    link_.reset();
    if (client_ >= 0) close(client_);
    close(listen_);
  }
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  std::uint64_t Received() const { return received_; }

  // Writes every byte, letting the loop run while the socket is full.
  void Write(const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
      ssize_t n = send(client_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
      if (n > 0)
        off += static_cast<size_t>(n);
      else
        world_.loop.ProcessPending();
    }
  }
  bool WaitForReceived(std::uint64_t n) {
    return Pump([&] { return received_ >= n; });
  }

 private:
  bool Pump(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (Clock::now() > end) return false;
      world_.loop.ProcessPending();
    }
    return true;
  }

  test::TEngineWorld world_;
  std::unique_ptr<TEngineLink> link_;
  int listen_ = -1, client_ = -1;
  std::uint64_t received_ = 0;
  std::string error_;
};

void BM_ReceiveThroughput(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  TBenchLine line(index);
  if (!line.Ok()) return state.SkipWithError(line.Error().c_str());
  constexpr int kBatch = 2000;
  std::string batch;
  for (int i = 0; i < kBatch; ++i) batch += LineText(i) + "\r\n";
  std::uint64_t lines = 0;
  for (auto _ : state) {
    line.Write(batch);
    lines += kBatch;
    if (!line.WaitForReceived(lines)) return state.SkipWithError("lines lost");
  }
  state.SetLabel(kName[index]);
  state.SetItemsProcessed(static_cast<std::int64_t>(lines));
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

void BM_ReceiveLatency(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  TBenchLine line(index);
  if (!line.Ok()) return state.SkipWithError(line.Error().c_str());
  std::vector<double> us;
  std::uint64_t lines = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    line.Write(LineText(static_cast<int>(lines)) + "\r\n");
    if (!line.WaitForReceived(++lines)) return state.SkipWithError("line lost");
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.SetLabel(kName[index]);
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
}

BENCHMARK(BM_ReceiveThroughput)
    ->DenseRange(0, 3)
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveLatency)
    ->DenseRange(0, 3)
    ->Iterations(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvel

BENCHMARK_MAIN();
