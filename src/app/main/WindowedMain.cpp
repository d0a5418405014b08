// The windowed front end: Qt's application and loop, the platform's dialogs, the splash, the
// application assembled as for the console, and its windows.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/AppWidgets.h"
#include "app/CorvelApp.h"
#include "app/Splash.h"
#include "app/SplashWidget.h"
#include "app/StartUp.h"
#include "app/TrayIconWidget.h"
#include "app/main/FrontEnds.h"
#include "log/Trace.h"
#include "platform/QtAppIcon.h"
#include "platform/QtApplication.h"
#include "platform/QtEventLoop.h"
#include "platform/QtScreens.h"
#include "platform/QtUiServices.h"
#include "platform/SystemFolders.h"
#include "views/CorvelViewWidget.h"

namespace corvel {

int RunWindowed(const TProgramOptions& options, int& argc, char** argv) {
  // Nothing is written before the display is known to be there.
  const TDisplay display = FindDisplay([](const char* name) { return std::getenv(name); });
  if (!display.available) {
    std::fputs(
        "corvel: no display to open the windows on (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM "
        "are unset); run corvel --headless to use the program in this terminal\n",
        stderr);
    return 2;
  }
  if (!display.platform.empty()) setenv("QT_QPA_PLATFORM", display.platform.c_str(), 1);

  TQtApplication qapp(argc, argv);
  qapp.setApplicationName(QStringLiteral("corvel"));
  // The desktop entry the windows belong to, and the icon they show.
  qapp.setDesktopFileName(QStringLiteral("corvel"));
  qapp.setWindowIcon(CorvelIcon());
  // The input window's close ends the program, once everything is saved.
  qapp.setQuitOnLastWindowClosed(false);
  QtEventLoop loop;
  qapp.SetEventLoop(&loop);
  QtUiServices ui;

  TTracer& tracer = Tracer();
  TProgramFolder folder = TProgramFolder::FromEnvironment();
  tracer.SetProgramFolder(folder.Path());
  const TCommandLine cmd(options.switches);
  TStartUp startUp;
  if (!startUp.Begin(cmd, tracer, ui, folder.Path())) return 1;
  PlaceEngineStandIns(folder.Path());

  std::unique_ptr<SplashWidget> splash;
  if (auto picture = TSplash::PictureToShow(cmd, folder)) {
    splash = std::make_unique<SplashWidget>(*picture);
    splash->ShowNow();
  }

  TIpcHub hub(loop, PrivateRuntimeFolder());
  THive hive(THive::DefaultPath());
  TQtTextMeasure measure;
  measure.SetFont(QtFontOf(TFontSpec{}));

  int status = 0;
  try {
    TAppObserver observer;
    observer.firstRun = [&](TFirstConfigForm& form) {
      if (splash) splash->hide();
      TAppWidgets::RunFirstRun(form, loop);
    };
    // The windows are kept on the screens as they are when a window is placed.
    const QtScreens screens;
    TCorvelApp app(TAppPlatform{loop, ui, hub, hive, folder, WindowsFolder(), measure, &screens},
                   cmd, std::move(observer));
    TAppWidgets windows(app, loop);
    // Without a notification service, a notice is the tray icon's message.
    ui.SetTrayIcon(&windows.Tray().Icon());
    // A click on a notice brings the windows forward, as one on the tray icon does.
    ui.OnNoticeClicked = [&app] { app.Tray().Activate(); };
    splash.reset();
    windows.OnClosed = [&loop] { loop.Quit(); };
    windows.Show();

    const int termination = CatchTermination();
    TEventLoop::WatchId terminationWatch = 0;
    if (termination >= 0)
      terminationWatch = loop.WatchReadable(termination, [&] {
        DrainTermination(termination);
        windows.CloseUnattended();
      });
    loop.Run();
    ui.OnNoticeClicked = nullptr;
    if (terminationWatch) loop.Unwatch(terminationWatch);
  } catch (const std::exception& e) {
    // What no handler of the loop caught, such as a setting that cannot be read while the
    // windows are made: the user is told and the program ends; the windows made so far have
    // written back what they read.
    splash.reset();
    ui.OnNoticeClicked = nullptr;
    ui.MessageBox(e.what(), "コルベル", TMsgButtons::Ok, TMsgIcon::Error);
    status = 1;
  }
  startUp.End();
  return status;
}

}  // namespace corvel
