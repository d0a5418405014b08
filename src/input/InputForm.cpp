// The input window: creation and shut-down, the input line with its history and copy mode, the
// keys that scroll the chat views, and the calls it forwards to the function keys.
#include "input/InputForm.h"

#include <filesystem>

#include "core/Analysis.h"
#include "input/CallOut.h"
#include "input/CommandTbl.h"
#include "input/InputTexts.h"
#include "input/TextCat.h"
#include "log/Trace.h"

namespace corvel {

using namespace input_texts;

namespace {
constexpr std::string_view kDirectory = "Directory";
constexpr std::string_view kOnExecuting = "OnExecuting";
constexpr int kEtcNotice = 4;

// A shortcut text with its modifiers in one order ("Shift+", "Ctrl+", "Alt+"), so that texts
// written in another order compare equal.
std::string NormalShortcut(std::string_view text) {
  bool shift = false, ctrl = false, alt = false;
  for (bool any = true; any;) {
    any = false;
    for (auto [mod, flag] :
         {std::pair<std::string_view, bool*>{"Shift+", &shift}, {"Ctrl+", &ctrl}, {"Alt+", &alt}}) {
      if (text.size() > mod.size() && text.substr(0, mod.size()) == mod) {
        *flag = true;
        text.remove_prefix(mod.size());
        any = true;
      }
    }
  }
  return Cat(shift ? "Shift+" : "", ctrl ? "Ctrl+" : "", alt ? "Alt+" : "", text);
}
}  // namespace

const char* PanelName(TInputPanel panel) {
  static const char* const kNames[kInputPanelCount] = {"scramble", "reply",  "memo", "channel",
                                                       "monitor",  "nopage", "away", "popup",
                                                       "off",      "handle"};
  return kNames[static_cast<int>(panel)];
}

std::string& TInputPanels::Text(TInputPanel panel) {
  switch (panel) {
    case TInputPanel::Scramble:
      return scramble;
    case TInputPanel::Reply:
      return reply;
    case TInputPanel::Memo:
      return memo;
    case TInputPanel::ActiveCH:
      return activeCH;
    case TInputPanel::MoniCH:
      return moniCH;
    case TInputPanel::NoPage:
      return noPage;
    case TInputPanel::Riseki:
      return riseki;
    case TInputPanel::PopUp:
      return popUp;
    case TInputPanel::Off:
      return off;
    case TInputPanel::Handle:
      break;
  }
  return handle;
}

const std::string& TInputPanels::Text(TInputPanel panel) const {
  return const_cast<TInputPanels*>(this)->Text(panel);
}

TInputForm::TInputForm(TInputLinks links, bool clearSwitch) : links_(std::move(links)) {
  TTraceScope trace('I', "TInputForm", "Create");
  LoadAll(clearSwitch);
  tickTimer_ = links_.loop.StartTimer(kTickMs, [this] { Timer2Timer(); });
}

void TInputForm::SetTickHandler(bool attached) {
  if (attached == (tickTimer_ != 0) || (attached && closing_)) return;
  if (attached) {
    tickTimer_ = links_.loop.StartTimer(kTickMs, [this] { Timer2Timer(); });
  } else {
    links_.loop.StopTimer(tickTimer_);
    tickTimer_ = 0;
  }
}

TInputForm::~TInputForm() {
  if (tickTimer_ != 0) links_.loop.StopTimer(tickTimer_);
  if (deferredTimer_ != 0) links_.loop.StopTimer(deferredTimer_);
  faceMarkForm_.reset();  // hands the list back before it is written
  try {
    SaveAll();
  } catch (const std::exception& e) {
    Tracer().TraceMessage('I', std::string("settings not written: ") + e.what());
  }
}

TFunctionData& TInputForm::CurrentKeyMap() {
  TFunctionData* keys = links_.forums.keyMaps.FindOrFirst(links_.forums.forums.KeyMapName());
  return keys ? *keys : fallbackKeys_;
}

void TInputForm::LoadAll(bool clearSwitch) {
  TRegSettings& reg = links_.settings;
  if (clearSwitch && links_.ui.MessageBox(std::string(kClearQuestion), "", TMsgButtons::YesNo,
                                          TMsgIcon::Question) == TMsgResult::Yes)
    reg.DeleteAllRegistry();
  std::string onExecuting;
  try {
    onExecuting = reg.ReadRegString(kDirectory, kOnExecuting, "");
  } catch (const ERegistryError&) {
  }
  TForumStore store(reg);
  store.Load(links_.forums);
  if (onExecuting.empty() || links_.forums.forums.GetCount() == 0) {
    links_.navigation.ShowFirstRun();
    store.Load(links_.forums);
  }
  reg.WriteRegString(kDirectory, kOnExecuting, links_.programFolder);
  const std::string folder = links_.programFolder;
  std::error_code ec;
  settings_.Load(reg, folder, std::filesystem::exists(folder + "/AutoMesP.txt", ec),
                 std::filesystem::exists(folder + "/AutoMesO.txt", ec));
  faceMarks_.Load(reg);

  keys_ = std::make_unique<TFunctionKeys>(*this, CurrentKeyMap());
  keys_->ApplySettings(settings_.keys);
  ForumChanged();
  keys_->CallOut().SetIgnoredSuffixes(LoadIgnoredSuffixes(folder + "/IgnoreSuf.txt"));

  state_.AutoOffMinutes = settings_.limitMinite;
  state_.AutoOffEnabled = settings_.limitMode;
  state_.LastActivity = Now();
  lastSent_.fill(state_.LastActivity);
  SettingsChanged();
  ShowChannel();
  RebuildTalkFormat();
  RefreshCaption();
}

void TInputForm::SettingsChanged() {
  TTraceScope trace('I', "TInputForm", "SettingsChanged");
  state_.RemoteLimitMinite = settings_.remoteLimitMinite;
  state_.NoPageMessage = settings_.noPageMessage;
  state_.NoPageNotice = settings_.noPageNotice;
  state_.AutoPageWho = settings_.autoPageWho;
  state_.NoViewWho = settings_.keys.noViewWho;
  state_.Randomized = settings_.randomized;
  if (keys_) keys_->ApplySettings(settings_.keys);
  if (faceMarkForm_) {
    faceMarkForm_->Font = settings_.font;
    faceMarkForm_->Color = settings_.faceMarkColor;
    faceMarkForm_->OnChange();
  }
  SetPanel(TInputPanel::PopUp, settings_.popupMode ? "Popup" : "");
  LoadAutoMessages();
  ShowAutoOff();
  RefreshCaption();
  OnLayoutChange();
}

void TInputForm::ForumChanged() {
  TTraceScope trace('I', "TInputForm", "ForumChanged");
  // Taken again even when it is the same: the key-map editor may have replaced the maps.
  keys_->SetKeyMap(CurrentKeyMap());
  keys_->CallOut().SetFrame(links_.forums.dataSets.HHeader(), links_.forums.dataSets.HFooter());
  RebuildTalkFormat();
  RefreshCaption();
}

void TInputForm::SaveAll() {
  TRegSettings& reg = links_.settings;
  // The sections written as whole lists are deleted and rewritten in one write of the hive, so
  // that no stale row stays behind and a failure in between cannot lose them.
  THive& hive = reg.Hive();
  hive.BeginUpdate();
  struct TEnd {
    THive& h;
    ~TEnd() { h.EndUpdate(); }
  } end{hive};
  for (std::string_view section : {"Forum", "ID", "DataSet", "KeyMap"})
    reg.DeleteRegSection(section);
  settings_.keys = keys_->Settings();
  settings_.Save(reg);
  TForumStore(reg).Save(links_.forums);
  faceMarks_.Save(reg);
}

void TInputForm::FormActivate(std::function<void(const std::string&)> receive) {
  TTraceScope trace('I', "TInputForm", "FormActivate");
  if (activated_) return;
  activated_ = true;
  links_.mainWindow.CompleteSetup();
  state_.OwnHandle = links_.forums.dataSets.DefaultHandle();
  links_.terminal.SetOwnHandle(state_.OwnHandle);
  RebuildTalkFormat();
  links_.engine.SetReceiveHandler(std::move(receive));
  MakeMainMenuMirror();
  ShowChannel();
  SwitchCBMode();
  links_.engine.SetTelnet(settings_.telnet);
  OnLayoutChange();  // the window takes its saved width
  if (settings_.startConfig2) {
    links_.ui.ProcessMessages();
    links_.navigation.ShowNavigation();
  }
  Timer2Timer();
}

bool TInputForm::FormCloseQuery() {
  TTraceScope trace('I', "TInputForm", "FormCloseQuery");
  if (state_.CurrentChannel != 0) {
    const std::string_view text = links_.engine.EngineIndex() == 0 ? kEmTermClose : kCloseQuestion;
    if (links_.ui.MessageBox(std::string(text), "", TMsgButtons::OkCancel, TMsgIcon::Question) !=
        TMsgResult::Ok)
      return false;
  }
  closing_ = true;
  links_.engine.SetReceiveHandler({});
  if (tickTimer_ != 0) {
    links_.loop.StopTimer(tickTimer_);
    tickTimer_ = 0;
  }
  links_.mainWindow.ProgramClosing();
  // The other windows rewrite these whole when they are destroyed.
  for (std::string_view section : {"Accent", "F-Key"}) links_.settings.DeleteRegSection(section);
  return true;
}

// ---- Input line

void TInputForm::KeyPressed() {
  TTraceScope trace('I', "TInputForm", "KeyPressed");
  state_.LastActivity = Now();
}

void TInputForm::InputBoxKeyPress() {
  TTraceScope trace('I', "TInputForm", "InputBoxKeyPress");
  KeyPressed();
  const std::string line = box_.Text();
  if (!line.empty()) history_.Add(line);
  links_.terminal.RememberTopLines();
  // The line entered is no search key for the next browse.
  searchText_.clear();
  searchActive_ = false;
  copyMode_ = 0;
  CommandAnalize(line, true);
}

void TInputForm::InputBoxChange() {
  TTraceScope trace('I', "TInputForm", "InputBoxChange");
  if (suspendChange_) return;
  KeyPressed();
  searchText_ = box_.Text();
  searchActive_ = false;  // until the text is used to browse
  copyMode_ = 0;
  history_.ResetIndex();
  if (box_.Text().empty()) RefreshCaption();
}

void TInputForm::ReplaceBoxText(const std::string& text) {
  suspendChange_ = true;
  box_.SetText(text);
  suspendChange_ = false;
}

void TInputForm::Browse(bool up) {
  std::optional<std::string> line;
  searchActive_ = !searchText_.empty();
  if (copyMode_ == 0) {
    line = up ? history_.Previous(searchText_) : history_.Next(searchText_);
  } else {
    const auto view = static_cast<TChatView>(copyMode_);
    int& index = copyPositions_[copyMode_];
    const int count = links_.terminal.ViewLineCount(view);
    if (index < 0) index = count;  // a view not browsed yet starts past its last line
    line = BrowseLines(index, count, up, searchText_,
                       [&](int i) { return links_.terminal.ViewLine(view, i); });
  }
  if (line) ReplaceBoxText(*line);
  RefreshCaption();
}

bool TInputForm::FormKeyDown(TKey key, bool shift, bool ctrl) {
  TTraceScope trace('I', "TInputForm", "FormKeyDown");
  KeyPressed();
  switch (key) {
    case kUp:
    case kDown:
      if (shift) {
        // Copy mode steps through the history and the four views; the monitor view only while
        // its pane is shown.
        const int step = key == kUp ? 1 : 4;
        do {
          copyMode_ = (copyMode_ + step) % 5;
        } while (copyMode_ == cvMonitor && !links_.terminal.MonitorPanesShown());
        if (copyMode_ == 0) history_.ResetIndex();
        RefreshCaption();
        return true;
      }
      if (ctrl) return false;
      Browse(key == kUp);
      return true;
    case kPageUp:
    case kPageDown:
      ScrollKey(key, shift, ctrl);
      return true;
    case kHome:
    case kEnd:
      if (!settings_.useHomeEnd) return false;
      ScrollKey(key, shift, ctrl);
      return true;
    case kCtrlG:
      ReplaceBoxText("\x07");
      return true;
  }
  return false;
}

void TInputForm::ScrollKey(TKey key, bool shift, bool ctrl) {
  const IInputTerminal::TScroll how = key == kPageUp     ? IInputTerminal::PageUp
                                      : key == kPageDown ? IInputTerminal::PageDown
                                      : key == kHome     ? IInputTerminal::Home
                                                         : IInputTerminal::End;
  IInputTerminal& t = links_.terminal;
  if (shift) {
    links_.mainWindow.SetAutoScrollEtc(false);
    if (t.ScrollView(cvEtc, how)) links_.mainWindow.SetAutoScrollEtc(true);
    return;
  }
  if (ctrl) {
    if (state_.MonitorChannel == 0) return;
    links_.mainWindow.SetAutoScrollMonitor(false, true);
    if (t.ScrollView(cvMonitor, how)) links_.mainWindow.SetAutoScrollMonitor(true, true);
    return;
  }
  if (!t.LogViewOpen()) {
    links_.mainWindow.OpenLogViewer();
    return;
  }
  const bool atEnd = t.ScrollView(cvLog, how);
  // Paging past the end of the log view closes it again.
  if (atEnd && (how == IInputTerminal::PageDown || how == IInputTerminal::End))
    links_.mainWindow.OpenLogViewer();
}

void TInputForm::MakeMainMenuMirror() {
  TTraceScope trace('I', "TInputForm", "MakeMainMenuMirror");
  mirror_ = links_.mainWindow.SecondLevelMenuItems();
}

const TMirrorItem* TInputForm::FindMirror(const std::string& shortcut) const {
  if (shortcut.empty()) return nullptr;
  const std::string wanted = NormalShortcut(shortcut);
  for (const TMirrorItem& item : mirror_)
    if (!item.shortcut.empty() && item.enabled && item.action &&
        NormalShortcut(item.shortcut) == wanted)
      return &item;
  return nullptr;
}

bool TInputForm::MirrorFinds(const std::string& shortcut) const {
  return FindMirror(shortcut) != nullptr;
}

bool TInputForm::MirrorShortcut(const std::string& shortcut) {
  TTraceScope trace('I', "TInputForm", "MirrorShortcut");
  const TMirrorItem* item = FindMirror(shortcut);
  if (!item) return false;
  const auto action = item->action;  // the action may rebuild the mirror
  action();
  return true;
}

void TInputForm::FunctionKeyDown(int key, const TModifierState& held) {
  TTraceScope trace('I', "TInputForm", "FunctionKeyDown");
  KeyPressed();
  if (settings_.button || keys_->Settings().toggleMode) {
    keys_->FunctionKeyPush(key);
    return;
  }
  // No buttons show a bank: the modifiers held name it.
  const int bank = held.shift ? 1 : held.ctrl ? 2 : held.alt ? 3 : 0;
  keys_->PushBankKey(bank, key);
}

void TInputForm::ModifierDown(TModifier key) {
  TTraceScope trace('I', "TInputForm", "ModifierDown");
  keys_->ModifierDown(key, settings_.button);
}

void TInputForm::ModifierUp(const TModifierState& held) {
  TTraceScope trace('I', "TInputForm", "ModifierUp");
  keys_->ModifierUp(held);
}

// ---- Calls forwarded to the function keys

void TInputForm::SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) {
  TTraceScope trace('I', "TInputForm", "SetHandleToF");
  keys_->SetHandleToF(handle, id, fromChat);
}

void TInputForm::RetrieveHandle(const std::string& channel, const std::string& handle,
                                const std::string& id) {
  TTraceScope trace('I', "TInputForm", "RetrieveHandle");
  keys_->RetrieveHandle(ChannelNumber(channel), handle, id);
}

bool TInputForm::RetrievePage(int mode, const std::string& id, const std::string& job,
                              const std::string& handle) {
  TTraceScope trace('I', "TInputForm", "RetrievePage");
  return keys_->RetrievePage(mode, id, job, handle);
}

void TInputForm::PopSFunction(const std::string& id, bool pages, bool handles) {
  TTraceScope trace('I', "TInputForm", "PopSFunction");
  keys_->PopSFunction(id, pages, handles);
}

bool TInputForm::TerminalFormVisible() const {
  return links_.mainWindow.TerminalFormVisible();
}

void TInputForm::PutToPageWindow(TTextTarget target, const std::string& text, bool enter) {
  TTraceScope trace('I', "TInputForm", "PutToPageWindow");
  if (OnPutToPageWindow) OnPutToPageWindow(target, text, enter);
}

void TInputForm::SelectPickUser(const std::string& id) {
  TTraceScope trace('I', "TInputForm", "SelectPickUser");
  links_.mainWindow.SelectPickUser(id);
}
void TInputForm::AddPickStack(const std::string& id) {
  TTraceScope trace('I', "TInputForm", "AddPickStack");
  links_.mainWindow.AddPickStack(id);
}
void TInputForm::AddCommonList(const std::string& id) {
  TTraceScope trace('I', "TInputForm", "AddCommonList");
  links_.userList.AddCommonList(id);
}

// ---- The short-text window

TFaceMarkForm* TInputForm::OpenFaceMarkForm() {
  TTraceScope trace('I', "TInputForm", "OpenFaceMarkForm");
  if (faceMarkForm_ && faceMarkForm_->Closed()) {
    // Closed and not yet freed: a new window takes its place.
    OnFaceMarkFormChange();
    faceMarkForm_.reset();
  }
  if (!faceMarkForm_) {
    faceMarkForm_ = std::make_unique<TFaceMarkForm>(faceMarks_, *this, links_.ui, links_.settings);
    faceMarkForm_->Font = settings_.font;
    faceMarkForm_->Color = settings_.faceMarkColor;
    OnFaceMarkFormChange();
  }
  return faceMarkForm_.get();
}

void TInputForm::FaceMarkFormClosed() {
  TTraceScope trace('I', "TInputForm", "FaceMarkFormClosed");
  // The window is freed after its own call returns.
  links_.loop.Post([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired() || !faceMarkForm_ || !faceMarkForm_->Closed()) return;
    OnFaceMarkFormChange();
    faceMarkForm_.reset();
  });
}

// ---- Panels and what the widget is told

void TInputForm::SetPanel(TInputPanel panel, const std::string& text, int width) {
  std::string& shown = panels_.Text(panel);
  int* shownWidth = panel == TInputPanel::Scramble ? &panels_.scrambleWidth
                    : panel == TInputPanel::Reply  ? &panels_.replyWidth
                                                   : nullptr;
  const bool widthChanged = shownWidth && width >= 0 && *shownWidth != width;
  if (shown == text && !widthChanged) return;
  shown = text;
  if (widthChanged) *shownWidth = width;
  OnPanelChange(panel, shown);
}

void TInputForm::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  OnCaptionChange();
}

void TInputForm::FocusInputBox() {
  ++focusCount_;
  OnFocusRequest();
}

void TInputForm::SetBounds(int left, int top, int width) {
  TTraceScope trace('I', "TInputForm", "SetBounds");
  settings_.left = left;
  settings_.top = top;
  if (width > 0) settings_.width = width;
}

void TInputForm::CopyOrCenter() {
  TTraceScope trace('I', "TInputForm", "CopyOrCenter");
  if (box_.SelLength() > 0)
    CopySelection();
  else
    SendAligned(true);
}

void TInputForm::RefuseUnmappable(const std::string& codes) {
  TTraceScope trace('I', "TInputForm", "RefuseUnmappable");
  const std::string notice = Cat(kUnmappable, codes, ")");
  if (TerminalFormVisible())
    EtcViewerAddLine(notice, kEtcNotice);
  else
    SetPanel(TInputPanel::Memo, notice);
}

void TInputForm::CutSelection() {
  TTraceScope trace('I', "TInputForm", "CutSelection");
  if (box_.SelLength() == 0) return;
  CopySelection();
  box_.ReplaceSelection("");
  InputBoxChange();
}

bool TInputForm::EditBox(const std::string& text, int selStart, int selLength) {
  TTraceScope trace('I', "TInputForm", "EditBox");
  if (text.size() > static_cast<size_t>(kMaxBoxBytes)) {
    BoxTooLong();
    return false;
  }
  const bool changed = text != box_.Text();
  if (changed) box_.SetText(text);
  box_.SetSelection(selStart, selLength);
  if (changed) InputBoxChange();
  return true;
}

void TInputForm::BoxTooLong() {
  if (TerminalFormVisible())
    EtcViewerAddLine(std::string(kPasteTooLong), kEtcNotice);
  else
    SetPanel(TInputPanel::Memo, std::string(kPasteTooLong));
}

void TInputForm::PasteText(const std::string& pasted) {
  TTraceScope trace('I', "TInputForm", "PasteText");
  // The input line holds one line: a pasted text ends at its first line break.
  const std::string text = pasted.substr(0, pasted.find_first_of("\r\n"));
  if (box_.Text().size() - box_.SelLength() + text.size() > static_cast<size_t>(kMaxBoxBytes)) {
    BoxTooLong();
    return;
  }
  box_.ReplaceSelection(text);
}

void TInputForm::ShowChannel() {
  TTraceScope trace('I', "TInputForm", "ShowChannel");
  SetPanel(TInputPanel::ActiveCH, state_.CurrentChannel == kChannelTalk
                                      ? std::string("TALK")
                                      : std::to_string(state_.CurrentChannel) + "ch");
}

void TInputForm::RebuildTalkFormat() {
  TTraceScope trace('I', "TInputForm", "RebuildTalkFormat");
  // The own talk line as the host shows it: "(channel,handle)" or, with the ID display,
  // "(channel,ID,handle)"; the handle panel shows it.
  const std::string channel = state_.CurrentChannel == kChannelTalk
                                  ? std::string("TALK")
                                  : std::to_string(state_.CurrentChannel);
  const std::string id = links_.mainWindow.IDMode() ? OwnID() + "," : "";
  talkFormat_ = Cat("(", channel, ",", id, state_.OwnHandle, ")");
  SetPanel(TInputPanel::Handle, talkFormat_);
}

void TInputForm::ShowAutoOff() {
  TTraceScope trace('I', "TInputForm", "ShowAutoOff");
  SetPanel(TInputPanel::Off, state_.AutoOffEnabled && state_.AutoOffMinutes > 0
                                 ? std::string(kAutoOffOn)
                                 : std::string(kAutoOffOff));
}

std::string TInputForm::OwnID() const {
  return links_.forums.ids.ID();
}

}  // namespace corvel
