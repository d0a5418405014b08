// The terminal window: the four chat views (main, log, monitor, auxiliary), the entries that add
// received and local lines to them with their colours, the sounds played for configured
// strings, the accent strings, the notice of talk shown, and the views' pop-up menu (copy,
// quoted copy, paste and send, clear, profile and data of a user ID, links).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DispatchTargets.h"
#include "core/ViewThread.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "settings/GenRegist.h"
#include "views/CorvelView.h"
#include "views/FormBounds.h"
#include "views/MainFormLinks.h"
#include "views/TerminalLinks.h"
#include "views/ViewFind.h"

namespace corvel {

struct TTerminalLinks {
  TRegSettings& settings;
  TEventLoop& loop;
  TUiServices& ui;
  const ITextMeasure& measure;
  TPaintGuard& paintGuard;
  ITerminalMainWindow& main;
  ITerminalInput& input;
  ITerminalEngine& engine;
  std::string programFolder;          // where "Replace.txt" is
  const IScreens* screens = nullptr;  // one screen of 1024 by 768 without it
  std::function<void()> closeSplash;  // before the start-up message of a missing sound file
};

enum class TTerminalView { Main = 0, Log = 1, Monitor = 2, Etc = 3 };

enum TTerminalMenuItem {
  tmCopy1,
  tmCopy2,
  tmPaste,
  tmClear1,
  tmSeeProf,
  tmEditData,
  tmJump1,
  tmShortcut1,
  tmURLCopy1,
  tmCloseLog,
  tmUNMon,
  tmMenuCount
};

struct TMenuItemState {
  std::string caption;
  bool enabled = false;
  bool visible = true;
  std::string shortcut;  // "Ctrl+C", empty for none
};

struct TSoundEntry {
  std::string text;    // as stored
  std::string folded;  // folded and trimmed, for matching
  int mask = 7;        // 1 main, 2 monitor, 4 auxiliary
  std::string file;    // empty when the file did not exist
};

class TTerminalForm : public ITerminalViews,
                      public ITerminalForm,
                      public ILockedWindow,
                      public IMainNotices {
 public:
  static constexpr int kLogCollapsed = 4;
  static constexpr std::uint32_t kNoticeInterval = 60000;

  // Reads the settings, builds the views, and shows the window when the main window says so.
  explicit TTerminalForm(TTerminalLinks links);
  // Writes the settings back.
  ~TTerminalForm() override;
  TTerminalForm(const TTerminalForm&) = delete;
  TTerminalForm& operator=(const TTerminalForm&) = delete;

  // --- the add-line entries
  void TerminalViewerAddLine(const std::string& line);
  void MonitorViewerAddLine(const std::string& line);
  void EtcViewerAddLine(const std::string& line, int kind);
  void TerminalViewerAddLines(const std::vector<std::string>& lines) override;
  void LogViewerAddLines(const std::vector<std::string>& lines) override;
  void MonitorViewerAddLines(const std::vector<std::string>& lines) override;
  void EtcViewerAddLines(const std::vector<std::string>& lines,
                         const std::vector<int>& kinds) override;

  // Sees every line as it is handed to a view (before wrapping), with its display kind in the
  // auxiliary view (0 elsewhere).
  std::function<void(TTerminalView view, const std::string& line, int kind)> OnLineAdded;

  // IMainNotices: the main window's notices go to the auxiliary view as kind 4.
  void ShowNotice(const std::string& text) override { EtcViewerAddLine(text, 4); }

  // The own handle is the automatic accent string.
  void SetOwnHandle(const std::string& handle) override { SetAutoAccent(handle); }
  void SetAutoAccent(const std::string& text);
  void MakeAccentStrings();
  const std::vector<std::string>& AccentStrings() const { return accents_; }
  void SetAccentStrings(std::vector<std::string> userStrings);  // entries 1 onwards

  const std::vector<TSoundEntry>& SoundTable() const { return sounds_; }
  void SetSoundTable(std::vector<TSoundEntry> table);

  // Requested motion (true: face marks move); the engine link's BinMode decides.
  void SetMotion(bool requested);
  // The input window sets the flag; the clock restarts.
  void SetNoticeFlag(bool on);
  bool NoticeFlag() const { return noticeFlag_; }

  // --- change notifications: the window and the console follow the model through these
  // The upper panel (shown, height), the monitor view (shown, height) or the log view's height
  // changed. The main view fills what is left and is reported back (SetMainHeight).
  TSignal<> OnLayoutChange;
  // The program placed the window (the window lock, a restore).
  TSignal<const TFormBounds&> OnMove;
  // A view's font or colours changed.
  TSignal<TTerminalView> OnAppearanceChange;
  // The window is to be shown (true) or hidden.
  TSignal<bool> OnShowChange;

  // --- layout
  // The main window's `TerminalFormVisible`: lines reach the views only while it is checked.
  bool Shown() const;
  // The main window's `TerminalFormVisible` item changed: the window shows or hides to match.
  void VisibleChanged();
  // Showing the upper panel clears the main and log views.
  void ShowUpperPanel(bool show);
  bool UpperPanelVisible() const { return upperPanelVisible_; }
  int UpperPanelHeight() const { return upperPanelHeight_; }
  void SetUpperPanelHeight(int height);
  // The monitor view and its splitter; shown, the monitor view is at most half the main view
  // (and takes half of it the first time).
  void SetMonitorVisible(bool visible);
  bool MonitorVisible() const { return monitorVisible_; }
  int MainHeight() const { return mainHeight_; }
  void SetMainHeight(int height) { mainHeight_ = height; }  // as the widget lays it out
  int LogHeight() const { return logHeight_; }
  // Never lower than 4; `OpenLogViewer` is checked exactly when the log view is at least 5 high.
  void SetLogHeight(int height);
  int MonitorHeight() const { return monitorHeight_; }
  void SetMonitorHeight(int height);
  void CloseLog() { SetLogHeight(kLogCollapsed); }
  bool LogViewOpen() const { return logHeight_ > kLogCollapsed; }
  // The window was resized to `b`: the bounds are kept and every view redraws.
  void Resized(const TFormBounds& b);

  TFormBounds Bounds() const { return bounds_; }
  // Placed by the program (the window lock, a restore): the widget follows through OnMove.
  void SetBounds(const TFormBounds& b);
  // ILockedWindow: the main window's lock moves this window.
  int Left() const override { return bounds_.Left; }
  int Top() const override { return bounds_.Top; }
  int Width() const override { return bounds_.Width; }
  int Height() const override { return bounds_.Height; }
  void MoveTo(int left, int top) override { SetBounds({left, top, bounds_.Width, bounds_.Height}); }
  // The window was moved to `b` (by the user): passed to the main window while locked.
  void Moved(const TFormBounds& b);
  // Key preview: exactly Shift brings the input window forward. True when consumed.
  bool KeyDown(TShiftState shift);
  // The user closed the window.
  void Close();

  // --- the views
  TCorvelView& View(TTerminalView v) { return *views_[static_cast<int>(v)]; }
  const TCorvelView& View(TTerminalView v) const { return *views_[static_cast<int>(v)]; }
  TCorvelView& TerminalViewer() { return View(TTerminalView::Main); }
  TCorvelView& LogViewer() { return View(TTerminalView::Log); }
  TCorvelView& MonitorViewer() { return View(TTerminalView::Monitor); }
  TCorvelView& EtcViewer() { return View(TTerminalView::Etc); }
  static std::string_view Hint(TTerminalView v);
  // The paint guard the views share with every other chat view.
  TPaintGuard& PaintGuard() const { return l_.paintGuard; }

  // --- find in the views
  // Ctrl+F in a view: the find bar opens for that view and searches its text there.
  void OpenFind(TTerminalView v);
  void CloseFind() { find_.Close(); }
  TViewFind& Find() { return find_; }
  const TViewFind& Find() const { return find_; }
  // The view the find bar searches (while it is open).
  TTerminalView FindViewer() const { return findView_; }

  // --- the pop-up menu
  TTerminalView CurrentViewer() const { return current_; }
  // Set by every view's mouse move (a right click raises one first): the form owns the views'
  // OnMouseMove.
  void SetCurrentViewer(TTerminalView v) { current_ = v; }
  void PrepareMenu();
  const TMenuItemState& MenuItem(TTerminalMenuItem item) const { return menu_[item]; }
  void MenuClick(TTerminalMenuItem item);
  const std::string& FoundID() const { return foundID_; }
  const TCorvelView::TLink& FoundLink() const { return link_; }

  void QuotedCopy();
  void PasteAndSend();
  void ClearCurrentView();
  // False (after the message) when the file could not be written.
  bool CreateShortcut();
  // The link word without * . / : < > ? \ ~, plus ".url".
  static std::string ShortcutFileName(std::string_view word);
  // InternetShortCutDir, or the desktop folder when it is empty.
  std::string ShortcutFolder() const;
  std::string DesktopFolder() const;

  // --- settings the settings dialogs edit
  const std::string& AssignMark() const { return assignMark_; }
  void SetAssignMark(std::string mark) { assignMark_ = std::move(mark); }
  const std::string& InternetShortCutDir() const { return shortcutDir_; }
  void SetInternetShortCutDir(std::string dir) { shortcutDir_ = std::move(dir); }
  bool BeepUsed() const { return beepUsed_; }
  void SetBeepUsed(bool on) { beepUsed_ = on; }
  bool AutoAccent() const { return autoAccent_; }
  // Switched on, the input window's automatic accent text is entry 0 again; off, entry 0 is empty.
  void SetAutoAccentUsed(bool on);
  bool LogAccent() const { return !LogViewerConst().IgnoreAccent(); }
  void SetLogAccent(bool on) { LogViewer().SetIgnoreAccent(!on); }
  int MotionInterval() const { return views_[0]->MotionInterval(); }
  void SetMotionInterval(int ms);
  bool HalfScroll() const { return views_[0]->HalfScroll(); }
  void SetHalfScroll(bool on);
  bool EightyColumns() const { return views_[0]->EightyColumns(); }
  void SetEightyColumns(bool on);
  int VSpaceMargin() const { return views_[0]->VSpace(); }
  void SetVSpaceMargin(int n);
  void SetAccentColors(TColor color, TColor back);
  void SetAddressColors(TColor mail, TColor url);
  // A view's font; the main, log and monitor views draw talk in the font colour.
  void SetViewFont(TTerminalView v, const TFontSpec& font);
  void SetViewColor(TTerminalView v, TColor background);
  void SetHandleColor(TTerminalView v, TColor c);  // main, log and monitor
  // Main, log and monitor: the colour of the single-line entries.
  TColor NoticeColor(TTerminalView v) const;
  void SetNoticeColor(TTerminalView v, TColor c);
  // Kinds 1 to 5; kind 0 is the auxiliary view's font colour.
  TColor KindColor(int kind) const;
  void SetKindColor(int kind, TColor c);

 private:
  static bool FileExists(const std::string& path);
  void ReadSettings();
  void WriteSettings();
  void LoadSoundTable();
  void ApplyAccents();
  const TCorvelView& LogViewerConst() const { return View(TTerminalView::Log); }
  TCorvelView& Focused();
  void SoundCheck(const std::string& line, int bit);
  void PlaySound(const TSoundEntry& entry);
  // Runs `add` on the view; a failure shows the view's message, clears the view and, while the
  // window is shown, runs `add` once more.
  void Guarded(TTerminalView v, const std::function<void()>& add);
  void Tell(TTerminalView view, const std::string& line, int kind = 0);
  void FindMenuID(const TCorvelView& view);
  void AfterMainBatch();
  void AppearanceChanged(TTerminalView v) { OnAppearanceChange(v); }
  void AppearanceChangedAll();

  TTerminalLinks l_;
  std::array<std::unique_ptr<TCorvelView>, 4> views_;
  TViewFind find_{l_.loop};  // goes before the views
  TTerminalView findView_ = TTerminalView::Main;
  std::array<TColor, 3> noticeColors_{};  // main, log, monitor single-line entries
  std::array<TColor, 6> kindColors_{};    // auxiliary kinds; 0 unused (font colour)
  std::array<TFontSpec, 4> fonts_;
  std::string assignMark_ = ">";
  std::string shortcutDir_;
  bool beepUsed_ = false;
  bool autoAccent_ = true;
  std::vector<std::string> accents_;  // entry 0 automatic
  std::vector<TSoundEntry> sounds_;
  TTerminalView current_ = TTerminalView::Main;
  TCorvelView::TLink link_;
  std::string foundID_;
  std::array<TMenuItemState, tmMenuCount> menu_;
  std::uint32_t noticeTick_ = 0;
  bool noticeFlag_ = false;
  bool upperPanelVisible_ = false;
  int upperPanelHeight_ = 150;
  bool monitorVisible_ = false;
  int logHeight_ = kLogCollapsed;
  int monitorHeight_ = 0;
  int mainHeight_ = 0;
  TFormBounds bounds_;
};

}  // namespace corvel
