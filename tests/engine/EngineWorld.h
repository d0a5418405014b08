// A fresh world for engine tests: private runtime folder, registry, program and Windows
// folders, the real loop and endpoints, the installed stand-ins and a small TCP host.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/EngineEnv.h"
#include "platform/PollEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel::test {

// A host on 127.0.0.1 that takes one client at a time and keeps what it sends in lines.
class TTestHost {
 public:
  explicit TTestHost(TEventLoop& loop);
  ~TTestHost();
  int Port() const { return port_; }
  bool HasClient() const { return client_ >= 0; }
  void Write(const std::string& bytes);
  // Writes every byte, as fast as the engine reads them, from a thread of its own while the
  // loop may be stalled; Join waits for the end.
  void WriteInThread(std::string bytes);
  void Join();
  void HangUp();
  // Lines received, cut at CR (the CR dropped).
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::string& Raw() const { return raw_; }

 private:
  void Accept();
  void Read();
  TEventLoop& loop_;
  int listen_ = -1, client_ = -1, port_ = 0;
  TEventLoop::WatchId listenWatch_ = 0, clientWatch_ = 0;
  std::string raw_, pending_;
  std::vector<std::string> lines_;
  std::thread writer_;
};

class TEngineWorld {
 public:
  TEngineWorld();
  ~TEngineWorld();
  // Runs `corvel-engine install`; true when it succeeded.
  bool Install(const std::string& address, const std::string& id, const std::string& password);
  // Lets the loop run until `done` or `ms` pass; the result of `done`.
  bool WaitUntil(const std::function<bool()>& done, int ms = 10000);
  std::string EnginesFolder() const { return dir.File("engines"); }
  // Ends every process that has a window in the runtime folder, but this one.
  void KillEngines();

  TTempDir dir;
  PollEventLoop loop;
  TIpcHub hub;
  THive hive;
  TScriptedUiServices ui;
  TEngineEnv env;
};

}  // namespace corvel::test
