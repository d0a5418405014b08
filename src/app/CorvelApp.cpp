#include "app/CorvelApp.h"

#include <algorithm>
#include <random>

#include "input/InputTexts.h"
#include "log/LogSettings.h"
#include "platform/FileRead.h"

namespace corvel {

// The page list's entry for the pages sent, as the page queue reaches it before and after the
// list exists.
class TCorvelApp::TLinkDispatch : public IPageList {
 public:
  explicit TLinkDispatch(const TAppWindows& w) : w_(w) {}
  void DrawLine(const std::string& job, const std::string& id, const std::string& message,
                const std::string& handle) override {
    if (w_.pages) w_.pages->SentPages().DrawLine(job, id, message, handle);
  }

 private:
  const TAppWindows& w_;
};

namespace {
constexpr const char* kRegRoot = "Software\\Tav\\Corvel";
constexpr int kTerminalColumns = 80;

// The chat views are as wide as an 80-column terminal window until a widget lays them out (the
// console never does), so that a received line is stored in as few wrapped pieces as there.
void EightyColumnViews(TTerminalForm& terminal, const ITextMeasure& measure) {
  const int cell = std::max(1, measure.TextWidth("A"));
  for (TTerminalView v :
       {TTerminalView::Main, TTerminalView::Log, TTerminalView::Monitor, TTerminalView::Etc}) {
    TCorvelView& view = terminal.View(v);
    TViewGeometry g = view.Geometry();
    g.clientWidth = kTerminalColumns * cell;
    g.width = g.clientWidth + TCorvelView::kWrapMargin;
    view.SetGeometry(g);
  }
}

constexpr const char* kAppCaption = "\x83R\x83\x8b\x83x\x83\x8b";  // コルベル
}  // namespace

void TCorvelApp::ReportUnreadableLists(const TProgramFolder& folder, TUiServices& ui) {
  // Their readers take such a file for a missing one; the user is told once for each.
  for (const char* name :
       {"rate.txt", "AutoMesP.txt", "AutoMesO.txt", "IgnoreSuf.txt", "Replace.txt"}) {
    const std::string path = folder.File(name);
    const TFileRead file = ReadRegularFile(path, kMaxListFileBytes);
    if (!file.unreadable()) continue;
    // ファイル PATH を読み込めません (REASON)。使わずに続けます。
    ui.MessageBox(
        "\x83t\x83@\x83"
        "C\x83\x8b " +
            path + " \x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1 (" +
            file.Reason(kMaxListFileBytes) +
            ")\x81"
            "B\x8eg\x82\xed\x82\xb8\x82\xc9\x91\xb1\x82\xaf\x82\xdc\x82\xb7\x81"
            "B",
        kAppCaption, TMsgButtons::Ok, TMsgIcon::Warning);
  }
}

bool TCorvelApp::CheckSettingsFile(THive& hive, TUiServices& ui) {
  const std::optional<std::string> reason = hive.Unreadable();
  if (!reason) return true;
  // 設定ファイル PATH を読み込めません (REASON)。
  // 「はい」: 既定の設定で始めます。元のファイルは PATH.bad として残します。
  // 「いいえ」: ファイルはそのままにし、設定を保存せずに続けます。
  std::string text =
      "\x90\xdd\x92\xe8\x83t\x83@\x83"
      "C\x83\x8b " +
      hive.Path() + " \x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1 (" +
      *reason +
      ")\x81"
      "B\r";
  text +=
      "\x81u\x82\xcd\x82\xa2\x81v: "
      "\x8a\xf9\x92\xe8\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x8en\x82\xdf\x82\xdc\x82\xb7\x81"
      "B\x8c\xb3\x82\xcc\x83t\x83@\x83"
      "C\x83\x8b\x82\xcd " +
      hive.Path() +
      ".bad \x82\xc6\x82\xb5\x82\xc4\x8e"
      "c\x82\xb5\x82\xdc\x82\xb7\x81"
      "B\r";
  text +=
      "\x81u\x82\xa2\x82\xa2\x82\xa6\x81v: \x83t\x83@\x83"
      "C\x83\x8b\x82\xcd\x82\xbb\x82\xcc\x82\xdc\x82\xdc\x82\xc9\x82\xb5\x81"
      "A\x90\xdd\x92\xe8\x82\xf0\x95\xdb\x91\xb6\x82\xb9\x82\xb8\x82\xc9\x91\xb1\x82\xaf\x82\xdc"
      "\x82\xb7\x81"
      "B";
  if (ui.MessageBox(text, kAppCaption, TMsgButtons::YesNo, TMsgIcon::Warning) != TMsgResult::Yes)
    return false;
  if (!hive.SetAsideUnreadable().empty()) return true;
  // 設定ファイルを移せませんでした。設定は保存されません。
  ui.MessageBox(
      "\x90\xdd\x92\xe8\x83t\x83@\x83"
      "C\x83\x8b\x82\xf0\x88\xda\x82\xb9\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81"
      "B\x90\xdd\x92\xe8\x82\xcd\x95\xdb\x91\xb6\x82\xb3\x82\xea\x82\xdc\x82\xb9\x82\xf1\x81"
      "B",
      kAppCaption, TMsgButtons::Ok, TMsgIcon::Error);
  return false;
}

TCorvelApp::TCorvelApp(TAppPlatform platform, const TCommandLine& cmd, TAppObserver observer)
    : p_(std::move(platform)),
      observer_(std::move(observer)),
      gate_(p_.loop,
            [this](const std::string& line) {
              if (viewer_) viewer_->Process(line);
            }),
      ui_(p_.ui, gate_),
      pauseLoop_(p_.loop, gate_),
      settings_(p_.hive),
      settingsSaved_(CheckSettingsFile(p_.hive, ui_)),
      listsChecked_((ReportUnreadableLists(p_.folder, ui_), true)),
      env_{p_.loop, p_.hub, p_.hive, ui_, p_.windowsFolder},
      link_(env_),
      engine_(link_, p_.loop),
      selectForm_(link_),
      charges_(p_.folder.File("rate.txt")),
      ids_(std::make_unique<TPickData>(p_.folder, ui_, p_.loop)),
      idBinding_(*ids_) {
  // "-clear" is settled before any window reads its settings, so that no window writes back
  // what the user chose to clear.
  if (cmd.SwitchPresent("-clear") &&
      ui_.MessageBox(std::string(input_texts::kClearQuestion), "", TMsgButtons::YesNo,
                     TMsgIcon::Question) == TMsgResult::Yes)
    settings_.DeleteAllRegistry();

  engine_.OnSend = [this](const std::string& text, bool secret) {
    if (observer_.lineSent) observer_.lineSent(text, secret);
  };
  link_.SetRegRoot(kRegRoot);
  log_ =
      std::make_unique<TLog>(ReadLogSettings(settings_), p_.folder.Path(), p_.loop, ui_, logState_);
  pageListLink_ = std::make_unique<TLinkDispatch>(w_);
  pageQueue_ = std::make_unique<TPageQueue>(p_.loop, pageSend_, *log_, *pageListLink_);
  pageQueue_->LoadSettings(settings_);
  mail_ = std::make_unique<TErrorMailBinding>(ui_);
  wndTargets_ = std::make_unique<TWndTargetsBinding>(w_, n_);
  pilot_.SetOnSend(
      [this](const std::string& text, bool secret) { engine_.SendLine(text, secret); });
  roomPilot_ = std::make_unique<TRoomEntryPilot>(pilot_, engine_);
  n_.pilot = &pilot_;
  n_.ids = ids_.get();
  n_.showFirstRun = [this] { RunFirstRun(); };
  n_.engineConnected = [this] { return main_ && main_->EngineConnected(); };

  // The main window comes before the input window here: the input window works on the main
  // window's shared state (the chat mode), which the main window owns.
  main_ = std::make_unique<TMainForm>(settings_, ui_, p_.loop, *ids_, p_.screens);
  w_.main = main_.get();
  input_ = std::make_unique<TInputForm>(
      TInputLinks{p_.loop, ui_, settings_, p_.folder.Path(), main_->State(), forums_, charges_,
                  *log_, *pageQueue_, engine_, inputTerminal_, inputMain_, inputUsers_, inputPages_,
                  inputNav_},
      false);
  w_.input = input_.get();
  users_ = std::make_unique<TUserForm>(
      TUserFormLinks{settings_, p_.loop, ui_, *ids_, *main_, userInput_, p_.screens});
  w_.users = users_.get();
  pages_ = std::make_unique<TPageForm>(settings_, p_.loop, *ids_, *main_);
  w_.pages = pages_.get();
  terminal_ = std::make_unique<TTerminalForm>(TTerminalLinks{settings_,
                                                             p_.loop,
                                                             ui_,
                                                             p_.measure,
                                                             paintGuard_,
                                                             terminalMain_,
                                                             terminalInput_,
                                                             engine_,
                                                             p_.folder.Path(),
                                                             p_.screens,
                                                             {}});
  w_.terminal = terminal_.get();
  EightyColumnViews(*terminal_, p_.measure);
  terminal_->OnLineAdded = [this](TTerminalView view, const std::string& line, int kind) {
    static const char* const kNames[] = {"main", "log", "monitor", "etc"};
    if (observer_.lineAdded) observer_.lineAdded(kNames[static_cast<int>(view)], line, kind);
  };

  rePages_ = std::make_unique<TRePageManager>(settings_, p_.loop, *pageQueue_, pageInput_,
                                              WorkAreasOf(p_.screens).front().Width);
  multiPages_ = std::make_unique<TMultiPageManager>(settings_, *pageQueue_, pageInput_);
  selectCH_ = std::make_unique<TSelectCHForm>(selectCHInput_, engine_, *roomPilot_, ui_, *ids_);
  n_.selectCH = selectCH_.get();
  navData_ = std::make_unique<TConfig2Data>(forums_);
  navigation_ = std::make_unique<TConfig2Form>(
      TConfig2Services{pilot_, pauseLoop_, ui_, settings_, p_.folder, navCommands_, navInput_,
                       navLists_, engine_.Control(), engine_, *navData_, *mail_});
  n_.navigation = navigation_.get();
  patrol_ = std::make_unique<TAutoPilotForm>(pilot_, navCommands_, settings_);

  main_->SetWindows(TMainFormWindows{users_.get(), &pickInput_, multiPages_.get(), &mainNotices_,
                                     nullptr, nullptr});
  main_->OnChatModeChanged = [this](int) { input_->SwitchCBMode(); };
  // The function keys' texts and the Shift+Ctrl cycle reach the page windows; the reply windows
  // follow the main window's "ViewPriority".
  input_->OnPutToPageWindow = [this](TTextTarget target, const std::string& text, bool enter) {
    if (target == TTextTarget::MultiPage) {
      multiPages_->Form().InsertText(text, enter);
    } else if (!rePages_->InsertText(text, enter)) {
      input_->InsertIntoInputBox(text);
    }
  };
  input_->OnCyclePageWindows = [this] { rePages_->Activate(); };
  // The short-text window opens and closes with the main window's "FaceFormVisible", which
  // follows the window.
  pagePriority_ = TScopedConnection(main_->OnShowWindow, [this](const std::string& item, bool on) {
    if (item == "ViewPriority") rePages_->SetStayOnTop(on);
    if (item != "FaceFormVisible") return;
    if (on) {
      input_->OpenFaceMarkForm();
    } else if (TFaceMarkForm* form = input_->FaceMarkForm()) {
      form->Close();
    }
  });
  auto faceMarksShown = [this] {
    const TFaceMarkForm* form = input_->FaceMarkForm();
    main_->Menu().SetCheckedByName("FaceFormVisible", form && !form->Closed());
  };
  faceMarks_ = TScopedConnection(input_->OnFaceMarkFormChange, faceMarksShown);
  // The Show menu opening: the items of the other windows as those windows stand.
  showOpening_ =
      TScopedConnection(main_->Menu().OnOpening, [this, faceMarksShown](const std::string& menu) {
        if (main_->Menu().RootOf(menu) != "Show1") return;
        faceMarksShown();
        if (terminal_ && main_->Settings().TerminalFormVisible)
          main_->Menu().SetCheckedByName("OpenLogViewer",
                                         terminal_->LogHeight() > TTerminalForm::kLogCollapsed);
      });
  // The input window's hidden mirror follows the main menu.
  auto remirror = [this](const std::string&) {
    if (input_ && input_->Activated()) input_->MakeMainMenuMirror();
  };
  menuChanged_ = TScopedConnection(main_->Menu().OnItemChanged, remirror);
  menuReplaced_ = TScopedConnection(main_->Menu().OnItemsReplaced, remirror);
  tray_ = std::make_unique<TTrayState>(main_->Menu(),
                                       [this](const std::string& name) { main_->MenuClick(name); });
  link_.SetOnConnect([this] {
    main_->EngineConnect();
    if (tray_) tray_->SetConnected(main_->EngineConnected());
  });
  link_.SetOnDisconnect([this] {
    main_->EngineDisconnect();
    if (tray_) tray_->SetConnected(main_->EngineConnected());
  });
  link_.SetOnClose([this] { main_->LineClose(); });
  link_.OnAddSpace = [this] { main_->AddSpace(); };
  link_.SetEngineIndex(main_->Settings().Engine);
  main_->SetEngineName(link_.GetEngineName());

  errors_ = std::make_unique<TErrorHandler>(
      p_.folder.File("Error.log"), p_.loop, ui_, settings_,
      TErrorHandlerHooks{[this] { return link_.GetEngineName(); },
                         [this](bool on) { input_->SetTickHandler(on); }});
  errors_->Install();
  startBatch_.End();
}

TCorvelApp::~TCorvelApp() {
  if (!exitBatch_) p_.hive.BeginUpdate();
  // Nothing more is received; then each window goes, telling the bindings first.
  link_.OnReceive = nullptr;
  errors_.reset();
  pageNotice_.Stop();
  viewer_.reset();
  dispatcher_.reset();
  wndProc_.reset();
  n_ = {};
  pagePriority_.Reset();
  patrol_.reset();
  faceMarks_.Reset();
  showOpening_.Reset();
  input_->OnPutToPageWindow = nullptr;
  input_->OnCyclePageWindows = nullptr;
  navigation_.reset();
  selectCH_.reset();
  multiPages_.reset();
  rePages_.reset();
  main_->OnChatModeChanged = nullptr;
  menuChanged_.Reset();
  menuReplaced_.Reset();
  main_->SetWindows({});
  logView_.reset();
  results_.reset();
  w_.terminal = nullptr;
  terminal_.reset();
  w_.pages = nullptr;
  pages_.reset();
  w_.users = nullptr;
  users_.reset();
  w_.input = nullptr;
  input_.reset();
  main_->Settings().Engine = link_.EngineIndex();
  w_.main = nullptr;
  tray_.reset();
  main_.reset();
  pageQueue_->SaveSettings(settings_);
  pageQueue_.reset();
  // The log's values go back as they stand: logging is off after a failed write.
  WriteLogSettings(settings_, log_->Settings());
  log_.reset();
  ids_.reset();
  // Every section rewritten at exit is replaced in this one write: a kill before it leaves
  // the settings as they were, a kill after it the new ones.
  p_.hive.EndUpdate();
}

void TCorvelApp::Activate() {
  if (viewer_) return;
  wndProc_ = std::make_unique<TCorvelWndProc>(p_.loop, *wndTargets_);
  std::mt19937 random(std::random_device{}());
  dispatcher_ = std::make_unique<TCorvelProc>(TDispatchLinks{
      input_->State(), main_->State(), *input_, dataSets_, idBinding_, *users_, *main_, *pages_,
      *rePages_, *terminal_, *pageQueue_, pilot_, *selectCH_, charges_, *log_, engine_, ui_,
      p_.loop,
      [random](int n) mutable { return n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0; },
      TRemoteKeywords::ReadPrivilegedID(settings_)});
  pageNotice_.Listen(dispatcher_->OnPageReceived);
  viewer_ = std::make_unique<VIEWER>(*terminal_, [this] { return input_->CurrentChannel(); });
  viewer_->NotifyWindow = wndProc_.get();
  viewer_->SetDispatcher(dispatcher_.get());
  input_->FormActivate([this](const std::string& line) { gate_.Receive(line); });
}

bool TCorvelApp::CloseRequest(bool unattended) {
  if (exitBatch_) return true;
  p_.hive.BeginUpdate();  // the close query already deletes sections that the exit rewrites
  ui_.SetDefaultsOnly(unattended);
  const bool closing = input_->FormCloseQuery();
  ui_.SetDefaultsOnly(false);
  if (!closing) {
    p_.hive.EndUpdate();
    return false;
  }
  exitBatch_ = true;
  main_->CloseQuery();
  return true;
}

std::vector<std::string> TCorvelApp::CourseNames() const {
  std::vector<std::string> courses;
  for (int i = 0; i < charges_.CourseCount(); ++i) courses.push_back(charges_.Course(i).name);
  return courses;
}

void TCorvelApp::ReloadForums() {
  TForumStore(settings_).Load(forums_);
}

void TCorvelApp::EngineChosen(int index) {
  main_->Settings().Engine = index;
  main_->SetEngineName(link_.GetEngineName());
}

TResultForm& TCorvelApp::Results() {
  if (!results_) {
    results_ = std::make_unique<TResultForm>(*ids_, settings_);
    TLogResults& logs = results_->Logs();
    logs.SetSource(p_.loop, [this] { return TLogPlace{log_->Folder(), log_->Settings().preName}; });
    logs.OnOpen = [this](const std::string& path, int line) { LogView().Open(path, line); };
  }
  return *results_;
}

TLogViewForm& TCorvelApp::LogView() {
  if (!logView_) {
    logView_ = std::make_unique<TLogViewForm>(p_.loop, ui_, p_.measure, paintGuard_);
    OnLogViewCreated(*logView_);
  }
  return *logView_;
}

void TCorvelApp::ShowPatrol() {
  patrol_->SetForumNames(navData_->ForumNames());
  patrol_->Show();
}

void TCorvelApp::SetDataWindows(IModalForms* modal) {
  main_->SetWindows(TMainFormWindows{users_.get(), &pickInput_, multiPages_.get(), &mainNotices_,
                                     modal, modal ? &Results() : nullptr});
}

void TCorvelApp::RunFirstRun() {
  TFirstConfigForm form(settings_, CourseNames());
  if (observer_.firstRun) observer_.firstRun(form);
}

}  // namespace corvel
