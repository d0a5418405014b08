// The windowed program in this process for the end-to-end widget tests: Qt's loop with the real
// IPC, the application assembled as `corvel` assembles it with its windows, the first run
// answered, and the navigation window's "Go" into channel 1 of band A through an engine.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "E2eWorld.h"
#include "Sjis.h"
#include "app/AppDialogsWidget.h"
#include "app/AppWidgets.h"
#include "app/Config2Widget.h"
#include "app/ConsoleProgram.h"
#include "platform/InstanceLock.h"
#include "platform/QtEventLoop.h"
#include "platform/QtScreens.h"
#include "platform/ScriptedUiServices.h"
#include "platform/SystemFolders.h"
#include "views/CorvelViewWidget.h"

namespace corvel::e2e {

// Serves the loop until `done` holds, at most kWaitMs.
inline bool ServeUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > kWaitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

inline bool ViewHas(const TCorvelView& view, const std::string& sjis) {
  std::vector<std::string> lines;
  view.GetLines(lines);
  for (const std::string& line : lines)
    if (line.find(sjis) != std::string::npos) return true;
  return false;
}

class TWindowedRun {
 public:
  TWindowedRun() {
    measure_.SetFont(QtFontOf(TFontSpec{}));
    TAppObserver observer;
    observer.firstRun = [](TFirstConfigForm& form) {
      TConsoleFields fields;
      ParseConsoleFields(" IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro", fields);
      EXPECT_EQ(TConsoleProgram::AnswerFirstRun(form, fields), "");
    };
    app_ = std::make_unique<TCorvelApp>(
        TAppPlatform{loop_, ui_, hub_, hive_, TProgramFolder::FromEnvironment(), WindowsFolder(),
                     measure_, &screens_},
        TCommandLine(std::vector<std::string>{"-nocheck"}), std::move(observer));
    windows_ = std::make_unique<TAppWidgets>(*app_, loop_);
  }
  ~TWindowedRun() {
    windows_.reset();
    app_.reset();
  }

  TCorvelApp& App() { return *app_; }
  TAppWidgets& Windows() { return *windows_; }
  TScriptedUiServices& Ui() { return ui_; }

  // The engine and its first connection target, as chosen in the engine settings dialog; the
  // windows shown; "NIFTY SERVEへの接続から行う" ticked and "Go" pressed. True once the host
  // has confirmed channel 1 and the navigation window has closed.
  bool IntoBand(int engineIndex) {
    TSelectForm& engine = app_->EngineSettings();
    engine.ChangeEngine(engineIndex);
    if (engine.Targets().empty()) return false;
    engine.select = engine.Targets().front();
    engine.Ok();
    app_->EngineChosen(engineIndex);
    windows_->Show();
    Config2Widget* navigation = windows_->Dialogs().Navigation();
    if (!navigation || !ServeUntil([&] { return navigation->isVisible(); })) return false;
    const QString idle = navigation->windowTitle();
    navigation->findChild<QCheckBox*>(QStringLiteral("ExeCuted"))->setChecked(true);
    QTest::mouseClick(navigation->findChild<QPushButton*>(QStringLiteral("GoButton")),
                      Qt::LeftButton);
    return ServeUntil([&] {
             return app_->Input().CurrentChannel() == 1 &&
                    ViewHas(app_->Terminal().View(TTerminalView::Etc),
                            test::Sj("ＩＤ表示を開始します"));
           }) &&
           ServeUntil([&] { return !navigation->isVisible(); }) &&
           navigation->windowTitle() == idle;
  }

 private:
  QtEventLoop loop_;
  TScriptedUiServices ui_;  // every box takes its default
  TIpcHub hub_{loop_, PrivateRuntimeFolder()};
  THive hive_{THive::DefaultPath()};
  TQtTextMeasure measure_;
  QtScreens screens_;
  std::unique_ptr<TCorvelApp> app_;
  std::unique_ptr<TAppWidgets> windows_;
};

}  // namespace corvel::e2e
