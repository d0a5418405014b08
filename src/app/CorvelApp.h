// The application assembled: the platform services it is given, the five permanent windows and
// everything they own, created in the start-up order and bound to each other, the receive
// pipeline installed at the first activation, and everything saved at the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/APForm.h"
#include "app/AppBindings.h"
#include "app/AppEngine.h"
#include "app/AppNavigation.h"
#include "app/CheckParam.h"
#include "app/Config2Data.h"
#include "app/ErrSend.h"
#include "app/FirstConfig.h"
#include "app/PageNotice.h"
#include "app/ReceiveHolding.h"
#include "app/TrayState.h"
#include "core/CorvelProc.h"
#include "core/ReceiveGate.h"
#include "core/ViewThread.h"
#include "data/PickDataIds.h"
#include "engine/LinkEngine.h"
#include "engine/SelectLink.h"
#include "input/InputDataSets.h"
#include "input/Kakin.h"
#include "pages/MPMgr.h"
#include "pages/PageQueue.h"
#include "pages/RePageMgr.h"
#include "platform/ProgramFolder.h"
#include "views/LogViewForm.h"
#include "platform/Screens.h"
#include "views/TextMeasure.h"

namespace corvel {

// What the application is given by its front end (the console or the widgets).
struct TAppPlatform {
  TEventLoop& loop;
  TUiServices& ui;
  TIpcHub& hub;
  THive& hive;
  TProgramFolder folder;
  std::string windowsFolder;
  const ITextMeasure& measure;
  const IScreens* screens = nullptr;  // one screen of 1024 by 768 without it
};

// What the front end sees happen: the lines handed to the chat views and to the engine link.
struct TAppObserver {
  // view: "main", "log", "monitor" or "etc" (with its display kind).
  std::function<void(const char* view, const std::string& text, int kind)> lineAdded;
  std::function<void(const std::string& text, bool secret)> lineSent;
  // The first-run configuration is due; the front end runs the form.
  std::function<void(TFirstConfigForm& form)> firstRun;
};

class TCorvelApp {
 public:
  TCorvelApp(TAppPlatform platform, const TCommandLine& cmd, TAppObserver observer);
  // The windows are destroyed in the reverse order, each saving its settings; then the ID
  // store and the group file are written.
  ~TCorvelApp();
  TCorvelApp(const TCorvelApp&) = delete;
  TCorvelApp& operator=(const TCorvelApp&) = delete;

  // The input window's first activation: the receive pipeline becomes the link's receive
  // handler, the navigation window opens when asked for, the first tick runs.
  void Activate();
  // The close request of the input window; true when the program ends. Unattended (a signal),
  // its question takes its default answer unseen. From an accepted request to the end of the
  // exit every settings write goes into one write of the file.
  bool CloseRequest(bool unattended = false);
  // The navigation window, as the menu opens it.
  void ShowNavigation() { inputNav_.ShowNavigation(); }

  // False when the settings file could not be read and the user kept it: nothing is saved.
  bool SettingsSaved() const { return settingsSaved_; }

  TInputForm& Input() { return *input_; }
  TMainForm& Main() { return *main_; }
  TUserForm& Users() { return *users_; }
  TPageForm& Pages() { return *pages_; }
  TTerminalForm& Terminal() { return *terminal_; }
  TEngineLink& Link() { return link_; }
  TAppEngine& Engine() { return engine_; }
  TSelectForm& EngineSettings() { return selectForm_; }
  TConfig2Form& Navigation() { return *navigation_; }
  TAutoPilot& Pilot() { return pilot_; }
  TPickData& Ids() { return *ids_; }
  TForumData& Forums() { return forums_; }
  TRegSettings& Settings() { return settings_; }
  TLog& Log() { return *log_; }
  const TProgramFolder& Folder() const { return p_.folder; }
  TErrorHandler& Errors() { return *errors_; }
  TSelectCHForm& RoomSelection() { return *selectCH_; }
  TUiServices& Ui() { return ui_; }
  TRePageManager& RePages() { return *rePages_; }
  TMultiPageManager& MultiPages() { return *multiPages_; }
  // The notice of a page received while the input window is not active.
  TPageNotice& PageNotice() { return pageNotice_; }
  // The tray icon's model: the engine link's state and the icon's menu.
  TTrayState& Tray() { return *tray_; }
  TPageQueue& Queue() { return *pageQueue_; }

  // The charge courses by number, for the first-run configuration.
  std::vector<std::string> CourseNames() const;
  // The forums, data sets and IDs read again after a first-run configuration.
  void ReloadForums();
  // The front end's host for the data windows (null: none); without one the main window's data
  // items are unavailable.
  void SetDataWindows(IModalForms* modal);
  // The search's result window, created on first use and kept to the end; its log search
  // searches where the daily log writes and opens what it finds in the log viewer.
  TResultForm& Results();
  // The log viewer, created on first use and kept to the end.
  TLogViewForm& LogView();
  // The log viewer's model was made (at the first log line opened).
  TSignal<TLogViewForm&> OnLogViewCreated;
  // The patrol window "自動巡回によるﾕｰｻﾞｰチェック", shown with the forum names of now.
  TAutoPilotForm& Patrol() { return *patrol_; }
  void ShowPatrol();
  // The engine settings dialog chose an engine: the main window keeps it.
  void EngineChosen(int index);

 private:
  class TLinkDispatch;
  void RunFirstRun();
  // A settings file that exists but cannot be read: the user is told and asked before it is
  // set aside; without consent it stays as it is and no setting is saved. False then.
  static bool CheckSettingsFile(THive& hive, TUiServices& ui);
  // The lists of the program folder read at start-up that are there but cannot be read (not a
  // regular file, too large, no access): one message each.
  static void ReportUnreadableLists(const TProgramFolder& folder, TUiServices& ui);

  TAppPlatform p_;
  TAppObserver observer_;
  // Received lines pass the gate; the windows' boxes and the navigation's pause hold it.
  TReceiveGate gate_;
  TReceiveHoldingUi ui_;
  TReceiveHoldingLoop pauseLoop_;
  TRegSettings settings_;
  bool settingsSaved_;  // before anything reads a setting
  bool listsChecked_;   // before the lists are read
  // Every settings write of the start, the first-run configuration's and the windows' included,
  // goes into one write of the file at the end of the constructor; also when a window fails to
  // start, after the windows made so far have written back their values.
  THiveBatch startBatch_{p_.hive};
  bool exitBatch_ = false;
  TAppWindows w_;
  TNavigationWindows n_;

  TEngineEnv env_;
  TEngineLink link_;
  TAppEngine engine_;
  TSelectForm selectForm_;
  TChargeRate charges_;
  TForumData forums_;
  TInputDataSets dataSets_{forums_};
  TLogStateBinding logState_{w_};
  std::unique_ptr<TLog> log_;
  std::unique_ptr<TPickData> ids_;
  TPickDataIds idBinding_;

  // Bindings.
  TInputTerminalBinding inputTerminal_{w_};
  TInputMainBinding inputMain_{w_};
  TInputUserListBinding inputUsers_{w_};
  TInputPageListBinding inputPages_{w_};
  TPageSendBinding pageSend_{w_};
  TTerminalInputBinding terminalInput_{w_};
  TTerminalMainBinding terminalMain_{w_};
  TUserInputBinding userInput_{w_};
  TPickInputBinding pickInput_{w_};
  TMainNoticeBinding mainNotices_{w_};
  TPageInputBinding pageInput_{w_, forums_};
  TNavigationListsBinding navLists_{w_};
  TNavigationCommandsBinding navCommands_{w_};
  TNavigationInputBinding navInput_{w_, n_};
  TInputNavigationBinding inputNav_{n_, navInput_};
  TSelectCHInputBinding selectCHInput_{w_};
  TPageNoticeBinding pageNoticeSettings_{w_};
  TPageNotice pageNotice_{ui_, pageNoticeSettings_};
  std::unique_ptr<TErrorMailBinding> mail_;
  std::unique_ptr<TWndTargetsBinding> wndTargets_;
  std::unique_ptr<TLinkDispatch> pageListLink_;

  TPaintGuard paintGuard_;
  TAutoPilot pilot_;
  std::unique_ptr<TRoomEntryPilot> roomPilot_;
  std::unique_ptr<TPageQueue> pageQueue_;

  // The permanent windows, in the order of creation.
  std::unique_ptr<TInputForm> input_;
  std::unique_ptr<TMainForm> main_;
  std::unique_ptr<TUserForm> users_;
  std::unique_ptr<TPageForm> pages_;
  std::unique_ptr<TTerminalForm> terminal_;
  // Windows created with them.
  std::unique_ptr<TRePageManager> rePages_;
  std::unique_ptr<TMultiPageManager> multiPages_;
  std::unique_ptr<TSelectCHForm> selectCH_;
  std::unique_ptr<TConfig2Data> navData_;
  std::unique_ptr<TConfig2Form> navigation_;
  std::unique_ptr<TErrorHandler> errors_;
  std::unique_ptr<TResultForm> results_;
  std::unique_ptr<TLogViewForm> logView_;
  std::unique_ptr<TAutoPilotForm> patrol_;
  std::unique_ptr<TTrayState> tray_;

  TScopedConnection menuChanged_, menuReplaced_;
  TScopedConnection pagePriority_, faceMarks_, showOpening_;

  // The receive pipeline, from the first activation on.
  std::unique_ptr<TCorvelWndProc> wndProc_;
  std::unique_ptr<TCorvelProc> dispatcher_;
  std::unique_ptr<VIEWER> viewer_;
};

}  // namespace corvel
