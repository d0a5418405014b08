// A terminal window over a scratch registry, the fake loop and scripted UI services, with
// recording stand-ins for the main window, the input window and the engine link.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"
#include "views/TerminalForm.h"
#include "views/TextMeasure.h"

namespace corvel::test {

struct TRecordingTerminalMain : ITerminalMainWindow {
  bool visible = true, autoScrollMonitor = true, autoScrollEtc = false, locked = false;
  std::optional<bool> motionEnable, openLogViewer;
  int closed = 0;
  std::vector<std::pair<int, int>> moves;
  std::vector<std::string> edited;
  bool TerminalFormVisible() const override { return visible; }
  bool AutoScrollMonitor() const override { return autoScrollMonitor; }
  bool AutoScrollEtc() const override { return autoScrollEtc; }
  void SetMotionEnable(bool checked) override { motionEnable = checked; }
  void SetOpenLogViewer(bool checked) override { openLogViewer = checked; }
  void TerminalFormClosed() override {
    ++closed;
    visible = false;
  }
  bool PassLockedMove(int dx, int dy) override {
    if (locked) moves.emplace_back(dx, dy);
    return locked;
  }
  void EditData(const std::string& id) override { edited.push_back(id); }
};

struct TRecordingTerminalInput : ITerminalInput {
  std::string autoAccent;
  std::vector<std::string> profiles;
  int endMonitor = 0, fronted = 0;
  std::string AutoAccentText() const override { return autoAccent; }
  void ShowProfile(const std::string& id) override { profiles.push_back(id); }
  void EndMonitor() override { ++endMonitor; }
  void BringToFront() override { ++fronted; }
};

// An engine that takes 8-bit mode only when it can.
struct TRecordingEngine : ITerminalEngine {
  bool canBin = true, bin = false;
  std::vector<std::string> sent;
  bool BinMode() const override { return bin; }
  void SetBinMode(bool on) override { bin = on && canBin; }
  void SendLine(const std::string& line) override { sent.push_back(line); }
};

class TerminalFormTest : public ::testing::Test {
 protected:
  TerminalFormTest() : hive(dir.File("registry.reg")), settings(hive) {}

  TTerminalForm& Make() {
    form.reset();
    form = std::make_unique<TTerminalForm>(
        TTerminalLinks{settings, loop, ui, measure, guard, main, input, engine, dir.Path(),
                       nullptr, [this] { ++splashClosed; }});
    for (TTerminalView v :
         {TTerminalView::Main, TTerminalView::Log, TTerminalView::Monitor, TTerminalView::Etc})
      form->View(v).SetGeometry({820, 400, 800, 400});  // 100 columns
    return *form;
  }
  void Destroy() { form.reset(); }

  std::string Value(std::string_view section, std::string_view name) {
    return settings.ReadRegString(section, name, "<none>");
  }
  void Set(std::string_view section, std::string_view name, std::string_view text) {
    settings.WriteRegString(section, name, text);
  }
  static std::vector<std::string> Lines(const TCorvelView& v) {
    std::vector<std::string> out;
    v.GetLines(out);
    return out;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const TUiRecord& r : ui.Records()) {
      if (r.kind == TUiRecord::Sound) out.push_back(r.text);
      if (r.kind == TUiRecord::Beep) out.push_back("beep");
    }
    return out;
  }

  TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TFixedCellMeasure measure{8, 16};
  TPaintGuard guard;
  TRecordingTerminalMain main;
  TRecordingTerminalInput input;
  TRecordingEngine engine;
  int splashClosed = 0;
  std::unique_ptr<TTerminalForm> form;
};

}  // namespace corvel::test
