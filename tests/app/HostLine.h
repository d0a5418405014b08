// The line between the program and the simulated host, in process on the fake clock: what either
// side sends is delivered one line at a time from the loop, as the engine does, never from inside
// the sender. Received lines go to the auto-pilot; the engine's start logs on as its macro does.
#pragma once

#include <string>
#include <vector>

#include "NavigationFakes.h"
#include "Sjis.h"
#include "app/AutoPilot.h"
#include "host/HostSession.h"
#include "host/HostWorld.h"
#include "platform/FakeEventLoop.h"

namespace corvel::test {

class THostLine : public host::THostOutput, public TNavigationRecorder {
 public:
  THostLine(FakeEventLoop& loop, host::THostWorld& world, TAutoPilot& pilot)
      : loop_(loop), pilot_(pilot), session_(world, *this) {}
  // From the host.
  void SendLine(std::string_view line) override { Deliver(std::string(line), true); }
  void Close() override {}
  // From the program.
  void AddHistory(const std::string& text) override {
    TNavigationRecorder::AddHistory(text);
    Deliver(text, false);
  }
  void SendLine(const std::string& text, bool secret) override {
    TNavigationRecorder::SendLine(text, secret);
    Deliver(text, false);
  }
  // The engine starts and logs on with the user's ID and password.
  void CoonnectEngine() override {
    TNavigationRecorder::CoonnectEngine();
    session_.Start();
    Deliver(logOnID, false);
    Deliver("secret", false);
  }

  host::THostSession& Session() { return session_; }
  // Logs on and walks `path`, as a user who is already somewhere.
  void EnterDirectly(const std::string& id, const std::string& path) {
    session_.Start();
    session_.OnLine(id);
    session_.OnLine("secret");
    if (!path.empty()) session_.OnLine("do " + path);
    loop_.Advance(100);
  }
  // Every received line, for failure messages.
  std::string Seen() const {
    std::string seen;
    for (const std::string& l : received) seen += Utf(l) + "\n";
    return seen;
  }

  std::string logOnID = "ABC12345";
  std::vector<std::string> received;

 private:
  void Deliver(std::string text, bool toProgram) {
    loop_.Post([this, text = std::move(text), toProgram] {
      if (toProgram) {
        received.push_back(text);
        pilot_.ProcessLine(text);
      } else {
        session_.OnLine(text);
      }
    });
  }
  FakeEventLoop& loop_;
  TAutoPilot& pilot_;
  host::THostSession session_;
};

}  // namespace corvel::test
