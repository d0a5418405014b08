// nifty-host: the simulated chat host on TCP.
//   nifty-host [--listen ADDRESS:PORT] [--config FILE] [--users FILE] [--seed N] [--no-bots]
//              [--max-output BYTES]
//   nifty-host --hash-password      (reads a password on standard input, prints its hash)
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/HostBot.h"
#include "host/HostConfig.h"
#include "host/HostServer.h"
#include "host/HostWorld.h"
#include "host/Password.h"
#include "platform/PollEventLoop.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
  stopRequested = 1;
}

int Usage(const std::string& message) {
  if (!message.empty()) std::cerr << "nifty-host: " << message << "\n";
  std::cerr << "usage: nifty-host [--listen ADDRESS:PORT] [--config FILE] [--users FILE]\n"
               "                  [--seed N] [--no-bots] [--max-output BYTES]\n"
               "       nifty-host --hash-password\n";
  return 2;
}

bool ReadNumber(const std::string& s, unsigned long long& v) {
  if (s.empty() || s.size() > 19) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned long long>(c - '0');
  }
  return true;
}

// The configuration shipped beside the program, or in the share folder of an installed one,
// when it is there.
std::string ShippedConfig() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string dir(self, static_cast<size_t>(n));
  dir = dir.substr(0, dir.rfind('/') + 1);
  for (const std::string& path : {dir + "nifty-host.conf", dir + "../share/corvel/nifty-host.conf"})
    if (access(path.c_str(), R_OK) == 0) return path;
  return {};
}

bool LoadFile(const std::string& path, bool users, corvel::host::THostConfig& config) {
  std::string text, error;
  if (!corvel::host::ReadTextFile(path, text, error)) {
    std::cerr << "nifty-host: " << error << "\n";
    return false;
  }
  std::vector<std::string> errors;
  bool ok = users ? corvel::host::ParseUsers(text, config, errors)
                  : corvel::host::ParseHostConfig(text, config, errors);
  for (const auto& e : errors) std::cerr << "nifty-host: " << path << ":" << e << "\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corvel::host;
  std::string listen = "127.0.0.1:8023", configPath, usersPath;
  unsigned long long seed = static_cast<unsigned long long>(getpid()) ^ 0x9E3779B97F4A7C15ull;
  bool bots = true;
  THostLimits limits;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    unsigned long long n = 0;
    if (a == "--hash-password") {
      std::string password;
      std::getline(std::cin, password);
      if (!password.empty() && password.back() == '\r') password.pop_back();
      std::string hash = HashPassword(password);
      if (hash.empty()) return Usage("cannot hash a password on this system");
      std::cout << hash << "\n";
      return 0;
    } else if (a == "--listen" && value(listen)) {
    } else if (a == "--config" && value(configPath)) {
    } else if (a == "--users" && value(usersPath)) {
    } else if (a == "--seed" && value(v) && ReadNumber(v, seed)) {
    } else if (a == "--max-output" && value(v) && ReadNumber(v, n) && n >= 1024) {
      limits.maxOutput = static_cast<size_t>(n);
    } else if (a == "--no-bots") {
      bots = false;
    } else if (a == "--help" || a == "-h") {
      return Usage("");
    } else {
      return Usage("cannot read the argument " + a);
    }
  }
  std::string address;
  int port = 0;
  if (!ParseListenAddress(listen, address, port)) return Usage("--listen wants ADDRESS:PORT");

  THostConfig config;
  config.forums = DefaultForums();
  if (configPath.empty()) configPath = ShippedConfig();
  if (!configPath.empty() && !LoadFile(configPath, false, config)) return 2;
  if (!usersPath.empty() && !LoadFile(usersPath, true, config)) return 2;

  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  corvel::PollEventLoop loop;
  THostWorld world(loop, config);
  THostServer server(loop, world, limits);
  std::string error;
  if (!server.Listen(address, port, error)) {
    std::cerr << "nifty-host: " << error << "\n";
    return 1;
  }
  std::vector<std::unique_ptr<THostBot>> scripted;
  if (bots) {
    for (size_t i = 0; i < config.bots.size(); ++i) {
      scripted.push_back(std::make_unique<THostBot>(world, config.bots[i], seed * 1000003 + i));
      scripted.back()->Start();
    }
  }
  loop.StartTimer(200, [&] {
    if (stopRequested) loop.Quit();
  });
  std::printf("nifty-host: listening on %s:%d (%zu bots)\n", address.c_str(), server.Port(),
              scripted.size());
  std::fflush(stdout);
  loop.Run();
  scripted.clear();
  return 0;
}
