// A program folder with an ID store and a settings hive, for the tests of the lists and the data
// windows.
#pragma once

#include <memory>
#include <string>

#include "Sjis.h"
#include "TempDir.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"

namespace corvel::test {

class TListsFolder {
 public:
  TListsFolder() { ids = std::make_unique<TPickData>(folder, ui, loop); }

  // A record in the store: handle, group letter, alias and memo.
  void Put(const std::string& id, const std::string& handle, const std::string& group,
           const std::string& alias = "", const std::string& memo = "") {
    ids->AddData(id, handle, alias, memo, group, false, false, nullptr, false, nullptr);
  }
  std::string GroupOf(const std::string& id) {
    return ids->FindData(id) ? ids->GetGroup() : "(none)";
  }
  // The message boxes shown since the last call, in UTF-8.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const std::string& t : ui.BoxTexts()) texts.push_back(Utf(t));
    ui.ClearRecords();
    return texts;
  }

  TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
  THive hive{dir.File("registry.reg")};
  TRegSettings settings{hive};
  std::unique_ptr<TPickData> ids;
};

}  // namespace corvel::test
