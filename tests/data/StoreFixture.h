// A program folder with the ID record store's files, for the store's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Sjis.h"
#include "TempDir.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel::test {

// The four lines of a record as the data file holds them.
inline std::string Rec(const std::string& id, const std::string& handleLine,
                       const std::string& memo, const std::string& attribute) {
  return id + "\r\n" + handleLine + "\r\n" + memo + "\r\n" + attribute + "\r\n";
}

// A handle line: the handle padded to 40, then the alias.
inline std::string HandleLine(std::string handle, const std::string& alias) {
  if (handle.size() < 40) handle.resize(40, ' ');
  return handle + alias;
}

class TStoreFolder {
 public:
  std::unique_ptr<TPickData> Open() { return std::make_unique<TPickData>(folder, ui, loop); }
  std::string File(const std::string& name) const { return dir.File(name); }
  std::string Read(const std::string& name) const { return ReadFile(dir.File(name)); }
  void Write(const std::string& name, const std::string& bytes) {
    WriteFile(dir.File(name), bytes);
  }
  bool Exists(const std::string& name) const { return FileExists(dir.File(name)); }

  TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop{{2026, 12, 24, 10, 5, 9, 0, 4}};
};

}  // namespace corvel::test
