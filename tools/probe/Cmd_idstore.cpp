// corvel-probe idstore DIR [--utf8]: a console for the ID record store with DIR as the program
// folder. One command a line; every message box is printed as "[box] TEXT" and answered with
// its default button; "exit" or the end of input destroys the store as the program's exit does.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ProbeIo.h"
#include "data/PickEngine.h"
#include "platform/PollEventLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedUiServices.h"

namespace corvel::probe {
namespace {
std::vector<std::string> SplitTabs(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t tab = text.find('\t', start);
    out.push_back(text.substr(start, tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

// "ID LETTER": the ID before the last blank, the word after it.
std::pair<std::string, std::string> SplitLastBlank(const std::string& text) {
  size_t blank = text.rfind(' ');
  if (blank == std::string::npos) return {text, ""};
  return {text.substr(0, blank), text.substr(blank + 1)};
}

std::string FieldAt(const std::vector<std::string>& fields, size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

char LetterOf(const std::string& text) {
  return text.empty() ? '\0' : text[0];
}

class TIdStoreConsole {
 public:
  TIdStoreConsole(TProbeArgs& args, TPickData& store) : args_(args), store_(store) {}

  // False at "exit".
  bool Run(const std::string& line) {
    size_t blank = line.find(' ');
    std::string command = line.substr(0, blank);
    std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (command == "exit") return false;
    if (command == "find") {
      Record(store_.FindData(rest));
    } else if (command == "add") {
      auto f = SplitTabs(rest);
      store_.AddData(FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3), FieldAt(f, 4),
                     FieldAt(f, 5) == "1", false, nullptr, false, nullptr);
    } else if (command == "memo2" || command == "profile") {
      auto f = SplitTabs(rest);
      std::string id = f.front();
      std::vector<std::string> lines(f.begin() + 1, f.end());
      if (command == "memo2")
        store_.CreateMemo2Data(id, lines);
      else
        store_.AddProfileData(id, lines);
    } else if (command == "update") {
      store_.UpdateDate(rest);
    } else if (command == "group") {
      auto [id, letter] = SplitLastBlank(rest);
      store_.ChangeGroup(id, letter);
    } else if (command == "pagestatus") {
      auto [id, status] = SplitLastBlank(rest);
      if (status != "0" && status != "1") return Error("pagestatus wants 0 or 1");
      store_.ChangePageStatus(id, status == "1");
    } else if (command == "all") {
      store_.FindNextData("");
      while (store_.FindNextData(" ")) Record(true);
    } else if (command == "search") {
      store_.FindNextData("");
      while (!rest.empty() && store_.FindNextData(rest)) Record(true);
    } else if (command == "count") {
      WriteRow({std::to_string(store_.GetDataCount())});
    } else if (command == "groupcount") {
      WriteRow({std::to_string(store_.GetGroupDataCount(LetterOf(rest)))});
    } else if (command == "groups") {
      for (const std::string& g : store_.GroupMgr().Lines()) WriteRow({Field(args_, g)});
    } else if (command == "addgroup" || command == "renamegroup") {
      auto f = SplitTabs(rest);
      char letter = LetterOf(FieldAt(f, 0));
      bool autoDelete = FieldAt(f, 2) == "D";
      TGroupMgr& groups = store_.GroupMgr();
      bool ok = command == "addgroup" ? groups.AddGroup(letter, FieldAt(f, 1), autoDelete)
                                      : groups.RenameGroupName(letter, FieldAt(f, 1), autoDelete);
      WriteRow({ok ? "true" : "false"});
    } else if (command == "delgroup") {
      WriteRow({store_.GroupMgr().DeleteGroup(LetterOf(rest)) ? "true" : "false"});
    } else {
      return Error(command.empty() ? "empty command" : "unknown command " + Field(args_, command));
    }
    std::fflush(stdout);
    return true;
  }

 private:
  void Record(bool found) {
    WriteRow({found ? "found" : "missing", Field(args_, store_.GetID()),
              Field(args_, store_.GetHandle()), Field(args_, store_.GetAlias()),
              Field(args_, store_.GetMemo()), Field(args_, store_.GetGroup()),
              store_.IsAutoRegist() ? "1" : "0", store_.HasProfile() ? "1" : "0",
              Field(args_, store_.GetRegistDate()), Field(args_, store_.GetUpdateDate())});
  }
  bool Error(const std::string& reason) {
    WriteRow({"error", reason});
    std::fflush(stdout);
    return true;
  }

  TProbeArgs& args_;
  TPickData& store_;
};
}  // namespace

int Cmd_idstore(TProbeArgs& args) {
  if (args.positional.empty()) {
    std::fprintf(stderr, "usage: corvel-probe idstore DIR [--utf8]\n");
    return 2;
  }
  TProgramFolder folder(args.positional[0]);
  if (!MakeFolders(folder.Path())) {
    std::fprintf(stderr, "corvel-probe idstore: cannot use the folder %s\n", folder.Path().c_str());
    return 1;
  }
  TScriptedUiServices ui;
  ui.SetObserver([&args](const TUiRecord& r) {
    if (r.kind != TUiRecord::Box) return;
    WriteRow({"[box] " + Field(args, r.text)});
    std::fflush(stdout);
  });
  PollEventLoop loop;
  auto store = std::make_unique<TPickData>(folder, ui, loop);
  TIdStoreConsole console(args, *store);
  while (auto line = ReadLine(args))
    if (!console.Run(*line)) break;
  store.reset();
  std::fflush(stdout);
  return 0;
}

}  // namespace corvel::probe
