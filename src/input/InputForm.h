// The input window ("入力ｳｨﾝﾄﾞｳ") as a form model: the input line with its history and copy
// mode, the local command interpreter that turns typed lines into host commands, the function
// keys, the six-second timer of the caption, warnings, automatic disconnection and periodic
// commands, away mode, the status bar's panels and the window's settings. A widget shows this
// state and forwards keys and clicks.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>

#include "core/Analysis2.h"
#include "core/DispatchTargets.h"
#include "input/FunctionKeys.h"
#include "input/InputBox.h"
#include "input/InputHistory.h"
#include "input/InputSettings.h"
#include "input/InputTargets.h"
#include "input/PageSendPath.h"
#include "log/Log.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "settings/FaceMarkList.h"
#include "settings/ForumStore.h"
#include "views/FaceMark.h"

namespace corvel {

class TChargeRate;

// Everything the input window works with; all owned elsewhere.
struct TInputLinks {
  TEventLoop& loop;
  TUiServices& ui;
  TRegSettings& settings;
  std::string programFolder;
  TMainState& main;
  TForumData& forums;
  TChargeRate& charges;
  IChatLog& log;
  IPageQueue& pageQueue;
  IInputEngine& engine;
  IInputTerminal& terminal;
  IInputMainWindow& mainWindow;
  IInputUserList& userList;
  IInputPageList& pageList;
  IInputNavigation& navigation;
};

// The panels of the status bar, and the handle panel of the input panel.
enum class TInputPanel {
  Scramble,
  Reply,
  Memo,
  ActiveCH,
  MoniCH,
  NoPage,
  Riseki,
  PopUp,
  Off,
  Handle
};
inline constexpr int kInputPanelCount = 10;
// "scramble", "reply", "memo", "channel", "monitor", "nopage", "away", "popup", "off", "handle".
const char* PanelName(TInputPanel panel);

// The status bar's panels as the widget shows them.
struct TInputPanels {
  std::string scramble;
  int scrambleWidth = 63;
  std::string reply;
  int replyWidth = 63;
  std::string memo;
  std::string activeCH = "0ch";
  std::string moniCH;
  std::string noPage;
  std::string riseki;
  std::string popUp;
  std::string off;
  std::string handle;  // the handle panel of the input panel

  const std::string& Text(TInputPanel panel) const;
  std::string& Text(TInputPanel panel);
};

class TInputForm : public IInputForm,
                   public IFunctionKeyHost,
                   public IPageSendPath,
                   public IFaceMarkHost {
 public:
  static constexpr int kTickMs = 6000;
  static constexpr int kDeferredMs = 500;
  static constexpr int kMaxSendBytes = static_cast<int>(IPageSendPath::kMaxLineBytes);
  static constexpr int kMaxUploadLines = 50;

  // Creation: with `clearSwitch` ("-clear") the user may first delete every stored setting;
  // then the first-run check, the settings, the forums and key maps, and the six-second timer.
  TInputForm(TInputLinks links, bool clearSwitch);
  // Writes back the settings, forums, data sets and key maps.
  ~TInputForm() override;
  TInputForm(const TInputForm&) = delete;
  TInputForm& operator=(const TInputForm&) = delete;

  // The first activation performs the late start-up; `receive` becomes the engine link's
  // receive handler.
  void FormActivate(std::function<void(const std::string&)> receive);
  // True when the window may close; then the handlers are detached and the sections that
  // destruction rewrites are deleted.
  bool FormCloseQuery();

  // ---- Input line
  TInputBox& Box() { return box_; }
  // Enter in the input box.
  void InputBoxKeyPress();
  // Every key press in the input box or a reply window.
  void KeyPressed();
  // The input box text changed (typed by the user).
  void InputBoxChange();
  enum TKey { kUp, kDown, kPageUp, kPageDown, kHome, kEnd, kCtrlG };
  // A key of the window; `shift`/`ctrl` its modifiers. True when consumed.
  bool FormKeyDown(TKey key, bool shift, bool ctrl);
  void ModifierDown(TModifier key);
  void ModifierUp(const TModifierState& held);
  // Rebuilds the hidden mirror of the main window's menu.
  void MakeMainMenuMirror();
  const std::vector<TMirrorItem>& MirrorMenu() const { return mirror_; }
  // A shortcut pressed in the input window: the enabled mirror item with it runs. True when one
  // did.
  bool MirrorShortcut(const std::string& shortcut);
  // Whether MirrorShortcut would run an item for the shortcut.
  bool MirrorFinds(const std::string& shortcut) const;
  // F1 to F12 (`key` 0 to 11) with the modifiers held: the key of the bank the buttons show; with
  // the button row hidden, the bank the modifiers name.
  void FunctionKeyDown(int key, const TModifierState& held);

  // ---- Interpreter
  void CommandAnalize(const std::string& line, bool fromInput);
  void AddHistory(const std::string& text) override;
  void Command_C(int n);
  void Command_Mon(int n);
  void Command_UNM();
  void Command_SC(const std::string& code);
  void Command_UNS();
  void Command_J();
  void Command_HA(const std::string& handle);
  void Command_U(int n, bool show);
  void Command_PR(const std::string& id);
  void Command_ID(bool on);
  void Command_LIST();
  void TalkCommand();
  void EnterCB();
  void EnteredCB() override;
  void ExitCB() override;
  // The line to the host is gone: a chat that was on is left, and the connection time and
  // charge stop (the caption shows no connection until the host reports one again).
  void ConnectionLost();
  void StartButtonClick();
  void SendPage(const std::string& command, const std::string& destination, bool immediate,
                const std::string& id) override;
  void ResendPage();
  void ResendMessage();
  void RemoteOff(const std::string& job, const std::string& id);
  // The input box text centred or right-aligned, the garbled send, the soliloquy, and pushing
  // the text into the history unsent.
  void SendAligned(bool center);
  void SendTransformed();
  void SendSoliloquy();
  void PushInputText();
  // The input box's pop-up menu: clear, copy the selection, paste; the away button.
  void ClearInputBox();
  void CopySelection();
  void Paste();
  // Ctrl+C is both "ｺﾋﾟｰ(&C)" and "センタリング": a selection is copied, else the line is centred.
  void CopyOrCenter();
  // A text pasted into the input box: its first line replaces the selection; a paste that
  // would make the box hold more than kMaxBoxBytes is refused with a notice.
  void PasteText(const std::string& text);
  static constexpr int kMaxBoxBytes = 4096;
  // The user typed or pasted characters that code page 932 cannot hold (`codes` names them,
  // such as "U+1F600"): they are refused with a notice.
  void RefuseUnmappable(const std::string& codes);
  // The window was moved or resized by the user (the height follows the layout).
  void SetBounds(int left, int top, int width);
  // Ctrl+X: the selection is copied and removed.
  void CutSelection();
  // The user edited the box (typed, composed, dropped): it takes the text and selection; a text
  // over kMaxBoxBytes is refused with the notice of a too long paste. False when refused.
  bool EditBox(const std::string& text, int selStart, int selLength);
  void BeoffButtonClick();
  // The handle panel's "ﾊﾝﾄﾞﾙの変更(&H)".
  void ChangeHandleByPrompt();
  // Settings() was edited (the settings dialogs): the values the receive side and the function
  // keys read are taken over; the live switches (away, auto-off) stay as they are.
  void SettingsChanged();
  // The forum, its data set or its key map changed (the settings dialogs, the navigation): the
  // function keys take the forum's key map and the call-out the data set's frame.
  void ForumChanged();
  // The entry was started by the automatic navigation window; `userCheck` is its users request.
  // The entry was started by the automatic navigation window, with the values it chose.
  struct TNavigationEntry {
    std::string scrambleCode;  // empty: none
    std::string handle;        // empty: none
    int channel = 0;           // 0: none
    // The users request after entering: " " all users, "0" the channel's, a group letter.
    std::string userCheck;
  };
  void SetNavigationEntry(const TNavigationEntry& entry);
  bool NavigationEntryPending() const { return navigationEntry_; }

  // ---- Timed behaviours
  void Timer2Timer();
  // Detaches the six-second handler and attaches it again (the error handler does, around
  // its record); nothing after the close.
  void SetTickHandler(bool attached);
  void RefreshCaption();
  void SetRisekiMode(bool on) override;
  void SwitchCBMode() override;
  void ToggleAutoOff();
  void TogglePopup();

  // ---- IInputForm (the dispatcher's calls)
  void SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) override;
  void RetrieveHandle(const std::string& channel, const std::string& handle,
                      const std::string& id) override;
  bool RetrievePage(int mode, const std::string& id, const std::string& job,
                    const std::string& handle) override;
  void PopSFunction(const std::string& id, bool pages, bool handles) override;
  void AddDeferredCommand(const std::string& command) override;
  const std::string& ScrambleStatus() const override { return panels_.scramble; }
  void SetScrambleStatus(const std::string& text) override;
  void ShowChannel() override;
  void RebuildTalkFormat() override;
  void ShowAutoOff() override;
  std::string ExpandHeader(const std::string& text, bool pageMode) override;

  // ---- IFunctionKeyHost and IPageSendPath
  int CurrentChannel() const override { return state_.CurrentChannel; }
  int ChatMode() const override { return links_.main.ChatMode; }
  std::string OwnHandle() const override { return state_.OwnHandle; }
  std::string SavedHandle() const override { return state_.SavedHandle; }
  bool TerminalFormVisible() const override;
  void AddInputHistory(const std::string& line) override { history_.Add(line); }
  void SendLine(const std::string& text) override;
  void SetWhoReplyWindow(int lines) override { state_.WhoReplyWindow = lines; }
  TInputBox& InputBox() override { return box_; }
  void FocusInputBox() override;  // both hosts' focus request
  void EnterInputBox() override { InputBoxKeyPress(); }
  TTextTarget ActiveTextTarget() const override { return textTarget_; }
  void PutToPageWindow(TTextTarget target, const std::string& text, bool enter) override;
  void SelectPickUser(const std::string& id) override;
  void AddPickStack(const std::string& id) override;
  void AddCommonList(const std::string& id) override;
  void EtcViewerAddLine(const std::string& text, int kind) override;
  void SetMemoPanel(const std::string& text) override { SetPanel(TInputPanel::Memo, text); }

  // ---- What the reply and multi-address windows use
  void TouchActivity() { KeyPressed(); }
  void ShowReplyTarget(const std::string& text, int width) {
    SetPanel(TInputPanel::Reply, text, width);
  }
  std::string PageHeader(bool pageMode) { return ExpandHeader(PHeaderText(), pageMode); }
  std::string PageFooter(bool pageMode) { return ExpandHeader(PFooterText(), pageMode); }
  bool UsePageforRT() const { return settings_.keys.usePageforRT; }
  bool ViewPriority() const { return settings_.viewPrior; }

  // ---- State the widget shows and tests read
  TInputState& State() { return state_; }
  const TInputState& State() const { return state_; }
  TInputSettings& Settings() { return settings_; }
  const TInputPanels& Panels() const { return panels_; }
  const std::string& Caption() const { return caption_; }
  TFunctionKeys& Keys() { return *keys_; }
  const TInputHistory& History() const { return history_; }
  // The short-text list the face-mark window edits.
  TFaceMarkList& FaceMarks() { return faceMarks_; }
  // The short-text window: opened on the list with the input box's font and the face-mark
  // colour; it hands the list back when it closes. Null while it is closed.
  TFaceMarkForm* OpenFaceMarkForm();
  TFaceMarkForm* FaceMarkForm() { return faceMarkForm_.get(); }
  void InsertIntoInputBox(const std::string& text) override { box_.ReplaceSelection(text); }
  void FaceMarkFormClosed() override;
  int PreviousChannel() const { return previousChannel_; }
  const std::string& LastPageTarget() const { return lastPageTarget_; }
  const std::string& LastPageJob() const { return lastPageJob_; }
  const std::string& LastPageID() const { return lastPageID_; }
  const std::string& RememberedJob() const { return rememberedJob_; }
  const std::string& RememberedID() const { return rememberedID_; }
  int LastUsersArgument() const { return lastUsersArgument_; }
  const std::deque<std::string>& DeferredCommands() const { return deferred_; }
  bool Started() const { return started_; }
  bool PopupMode() const { return settings_.popupMode; }
  int CopyMode() const { return copyMode_; }
  const std::string& SearchText() const { return searchText_; }
  const std::string& TalkFormat() const { return talkFormat_; }
  int FocusCount() const { return focusCount_; }
  bool Activated() const { return activated_; }
  // The text target the slot keys put their text into (a page window when one is active).
  void SetTextTarget(TTextTarget target) { textTarget_ = target; }
  // Set by the page windows, which are reached through the application.
  std::function<void(TTextTarget, const std::string&, bool)> OnPutToPageWindow;
  // Shift and Ctrl held together: the focus cycles through the reply windows.
  void ShiftCtrlDown() {
    if (OnCyclePageWindows) OnCyclePageWindows();
  }
  std::function<void()> OnCyclePageWindows;
  // The own ID of the current per-ID data set.
  std::string OwnID() const;

  // ---- Change notifications (raised where the model changes what they announce)
  // Caption() changed.
  TSignal<> OnCaptionChange;
  // A panel shows another text (given) or has another width.
  TSignal<TInputPanel, const std::string&> OnPanelChange;
  // The settings the window shows (bounds, colour, font, the parts shown) were taken over.
  TSignal<> OnLayoutChange;
  // The input box is to take the focus.
  TSignal<> OnFocusRequest;
  // The short-text window was opened, or has closed and is about to be freed (FaceMarkForm()
  // is then Closed()).
  TSignal<> OnFaceMarkFormChange;
  // The box and the buttons announce their own changes: Box().OnChange, Keys().OnButtonsChange.

 private:
  // Command parts (InputCommand.cpp).
  void TypedPage(const std::string& line, bool fromInput);
  bool NoPage();
  void StatusReport();
  void Upload(const std::string& name);
  void SelectOwnID(const std::string& id);
  const std::string& PHeaderText() const;
  const std::string& PFooterText() const;
  void SendAlignedText(const std::string& text, bool center);
  bool IsPageCommand(const std::string& text, std::string* target, std::string* message) const;
  const std::string& ModeText(int row) const;
  void DeferJob();
  void StartDeferredTimer();
  void DeferredTick();
  std::string NoPageWord() const;
  void ShowReplyPanel(const std::string& target);
  void ShowMonitorPanesFor(int channel);
  std::string ChannelWordLong() const;
  // Timer parts (InputTimer.cpp).
  void RemainingWarnings(TDateTime now);
  void AutoDisconnect(TDateTime now);
  void PeriodicCommands(TDateTime now);
  void RunPeriodic(int n);
  std::string ConnectionPart(TDateTime now) const;
  int RemainingMinutes(TDateTime now) const;
  int ChargeNow(TDateTime now) const;
  TDateTime Now() const;
  void LoadAutoMessages();
  // Window parts (InputForm.cpp).
  void LoadAll(bool clearSwitch);
  void SaveAll();
  void ReplaceBoxText(const std::string& text);
  // Sets a panel's text (and width, for the two panels that have one), announcing a change.
  void SetPanel(TInputPanel panel, const std::string& text, int width = -1);
  void SetCaption(std::string caption);
  void BoxTooLong();
  const TMirrorItem* FindMirror(const std::string& shortcut) const;
  void Browse(bool up);
  void ScrollKey(TKey key, bool shift, bool ctrl);
  TFunctionData& CurrentKeyMap();

  TInputLinks links_;
  TInputState state_;
  TInputSettings settings_;
  TAnalysis2 analysis_;
  TFunctionData fallbackKeys_;
  std::unique_ptr<TFunctionKeys> keys_;
  TInputBox box_;
  TInputHistory history_;
  TFaceMarkList faceMarks_;
  std::unique_ptr<TFaceMarkForm> faceMarkForm_;
  TInputPanels panels_;
  std::string caption_;
  std::string talkFormat_;
  std::vector<TMirrorItem> mirror_;
  TTextTarget textTarget_ = TTextTarget::InputBox;

  int previousChannel_ = 0;
  std::string lastPageTarget_, lastPageJob_, lastPageID_, rememberedJob_, rememberedID_;
  int lastUsersArgument_ = 0;
  std::deque<std::string> deferred_;
  TEventLoop::TimerId deferredTimer_ = 0;
  TEventLoop::TimerId tickTimer_ = 0;
  bool started_ = false;
  bool navigationEntry_ = false;
  TNavigationEntry navigation_;
  bool pendingEntry_ = false;
  int lastRemaining_ = 0;
  std::array<TDateTime, kPeriodicCount> lastSent_{};
  bool activated_ = false;
  bool closing_ = false;

  int copyMode_ = 0;
  std::array<int, 5> copyPositions_{-1, -1, -1, -1, -1};
  std::string searchText_;
  bool searchActive_ = false;
  bool suspendChange_ = false;
  int focusCount_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for work posted to the loop
};

}  // namespace corvel
