// The assembled program's line to the simulated host in process: what either side sends
// arrives from the loop, one line at a time, as it does through an engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/CorvelApp.h"
#include "host/HostSession.h"
#include "host/HostWorld.h"
#include "platform/FakeEventLoop.h"

namespace corvel::test {

// The program's line to the host: each side's lines arrive from the loop, one at a time.
class TProgramHostLine : public host::THostOutput {
 public:
  TProgramHostLine(FakeEventLoop& loop, host::THostWorld& world, TCorvelApp& app)
      : loop_(loop), app_(app), session_(world, *this) {}
  void SendLine(std::string_view line) override {
    loop_.Post([this, l = std::string(line)] {
      received.push_back(l);
      app_.Link().OnReceive(l);
    });
  }
  void Close() override {}
  void FromProgram(const std::string& text) {
    loop_.Post([this, text] { session_.OnLine(text); });
  }
  // Logs on, and walks `path` when one is given ("BANDA//3").
  void LogOn(const std::string& id, const std::string& path = "") {
    session_.Start();
    session_.OnLine(id);
    session_.OnLine("secret");
    if (!path.empty()) session_.OnLine("do " + path);
  }
  host::THostSession& Session() { return session_; }
  std::vector<std::string> received;

 private:
  FakeEventLoop& loop_;
  TCorvelApp& app_;
  host::THostSession session_;
};

}  // namespace corvel::test
