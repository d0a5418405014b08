// Sessions of the simulated host driven in-process on the fake clock: a client records what
// the host sends it, and an optional wait/send script answers the lines as they arrive, the
// way the program's auto-pilot does (its sends are queued and typed one after the other).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Sjis.h"
#include "core/Analysis.h"
#include "host/HostConfig.h"
#include "host/HostSession.h"
#include "host/HostWorld.h"
#include "platform/FakeEventLoop.h"

namespace corvel::test {

// One line as the classifier reads it.
struct TClassified {
  std::string line;
  TLineKind kind;
  std::string id, text, job, channel;
};
TClassified Classify(std::string_view line, int currentChannel = 0);

struct TScriptStep {
  std::string wait;     // CP932; empty: any line
  std::string send;     // CP932; lines separated by CR go one after the other
  bool action = false;  // sends nothing (the program acts on its own)
};

class TTestClient : public host::THostOutput {
 public:
  TTestClient(host::THostWorld& world, bool trusted = false);

  void SendLine(std::string_view line) override;
  void Close() override { closed_ = true; }
  void OnPrivateMessage(const host::TPrivateMessage& m) override { messages_.push_back(m); }

  // Types one line (UTF-8 text, converted), then whatever the script queued meanwhile.
  void Type(std::string_view utf8);
  void TypeRaw(std::string_view sjis);
  // Logs on as `id` with any password; returns the job number.
  int LogOn(std::string_view id);
  // Logs on and walks `path` ("BANDA//12").
  int Enter(std::string_view id, std::string_view path);

  // The lines received since the last Take (CP932).
  std::vector<std::string> Take();
  const std::vector<std::string>& All() const { return lines_; }
  // Received lines since the last Take, classified with `channel` as current channel.
  std::vector<TClassified> TakeClassified(int channel = 0);
  bool Closed() const { return closed_; }
  const std::vector<host::TPrivateMessage>& Messages() const { return messages_; }
  host::THostSession& Session() { return *session_; }

  // Plays `steps` against the lines that arrive from now on.
  void RunScript(std::vector<TScriptStep> steps);
  size_t StepsLeft() const { return steps_.size() - step_; }

 private:
  void Pump();

  std::unique_ptr<host::THostSession> session_;
  std::vector<std::string> lines_;
  size_t taken_ = 0;
  bool closed_ = false;
  std::vector<host::TPrivateMessage> messages_;
  std::vector<TScriptStep> steps_;
  size_t step_ = 0;
  std::deque<std::string> queued_;
  bool pumping_ = false;
};

// A host world on the fake clock with the default forums.
struct TTestHost {
  TTestHost();
  FakeEventLoop loop;
  host::THostConfig config;
  std::unique_ptr<host::THostWorld> world;
  std::vector<std::unique_ptr<TTestClient>> clients;

  // Builds the world (after the test changed `config`).
  void Open();
  TTestClient& Connect(bool trusted = false);
};

// Index of the first line that starts with `prefix` (CP932), or -1.
int Find(const std::vector<std::string>& lines, std::string_view prefix);
// Rows of a given kind among classified lines.
std::vector<TClassified> OfKind(const std::vector<TClassified>& lines, TLineKind kind);
// A line for failure messages.
std::string Dump(const std::vector<std::string>& lines);

}  // namespace corvel::test
