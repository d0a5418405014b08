// The local command interpreter: what each typed command does, and the send path.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/Analysis.h"
#include "input/CommandTbl.h"
#include "input/InputForm.h"
#include "input/InputTexts.h"
#include "input/Kakin.h"
#include "input/TextCat.h"
#include "log/Trace.h"
#include "platform/Codec.h"

namespace corvel {

using namespace input_texts;

namespace {
constexpr int kEtcCommand = 3;
constexpr int kEtcNotice = 4;

// The command codes of the command analyser.
enum TCode {
  ccChannel = 1,
  ccPage = 3,
  ccNoPage = 4,
  ccMchk = 7,
  ccBreak = 8,
  ccUsers = 9,
  ccExit = 11,
  ccJob = 12,
  ccGo = 14,
  ccOff = 15,
  ccProfile = 17,
  ccHandle = 18,
  ccScramble = 19,
  ccMon = 22,
  ccUnscramble = 23,
  ccUnmon = 24,
  ccTalk = 25,
  ccID = 31,
  ccStart = 35,
  ccIconize = 36,
  ccConnect = 37,
  ccBe = 38,
  ccCenter = 39,
  ccRight = 40,
  ccSelfStatus = 41,
  ccUpload = 42,
  ccView = 43,
  ccClear = 44,
  ccCB = 45,
  ccRT = 46,
  ccCR = 47,
  ccIam = 48,
  ccUst2 = 50,
};

bool InChannelRange(int n) {
  return n >= 1 && n <= 999;
}

std::string Number(int n) {
  return std::to_string(n);
}

// Characters, counting a double-byte character as one (the lengths the host's targets have).
size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += IsLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1) ++n;
  return n;
}
}  // namespace

const std::string& TInputForm::ModeText(int row) const {
  return ModeCommandTable(static_cast<TModeCommand>(row), links_.main.ChatMode);
}

std::string TInputForm::ChannelWordLong() const {
  return ModeText(mcChannelLong);
}

std::string TInputForm::NoPageWord() const {
  return links_.main.ChatMode == 0 ? "NOPAGE" : "NOSEND";
}

void TInputForm::EtcViewerAddLine(const std::string& text, int kind) {
  TTraceScope trace('I', "TInputForm", "EtcViewerAddLine");
  links_.terminal.EtcViewerAddLine(text, kind);
}

void TInputForm::SendLine(const std::string& text) {
  TTraceScope trace('I', "TInputForm", "SendLine");
  links_.engine.SendLine(text);
}

void TInputForm::AddHistory(const std::string& text) {
  TTraceScope trace('I', "TInputForm", "AddHistory");
  if (text.size() > kMaxSendBytes) {
    EtcViewerAddLine(std::string(kTooLong), kEtcNotice);
    return;
  }
  links_.engine.SendLine(text);
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.size() > 1 && (trimmed.starts_with("/") || trimmed.starts_with("\x81\x5e"))) {
    if (settings_.commandDrawMode) EtcViewerAddLine(text, kEtcCommand);
    links_.log.WriteCommandLog(text);
  }
}

void TInputForm::AddDeferredCommand(const std::string& command) {
  TTraceScope trace('I', "TInputForm", "AddDeferredCommand");
  deferred_.push_back(command);
  StartDeferredTimer();
}

void TInputForm::DeferJob() {
  AddDeferredCommand(ModeText(mcJob));
}

void TInputForm::StartDeferredTimer() {
  if (deferredTimer_ == 0)
    deferredTimer_ = links_.loop.StartTimer(kDeferredMs, [this] { DeferredTick(); });
}

void TInputForm::DeferredTick() {
  if (!deferred_.empty()) {
    const std::string text = deferred_.front();
    deferred_.pop_front();
    links_.engine.SendLine(text);
  }
  if (deferred_.empty() && deferredTimer_ != 0) {
    links_.loop.StopTimer(deferredTimer_);
    deferredTimer_ = 0;
  }
}

void TInputForm::CommandAnalize(const std::string& line, bool fromInput) {
  TTraceScope trace('I', "TInputForm", "CommandAnalize");
  const int code = analysis_.Analize(line, state_.CurrentChannel);
  const std::string p1 = analysis_.Param1();
  const std::string p2 = analysis_.Param2();
  std::string passed = line;
  bool consumed = true;
  switch (code) {
    case ccChannel: {
      const int n = ChannelArgument(p1);
      if (n > 0)
        Command_C(n);
      else
        consumed = false;
      break;
    }
    case ccPage:
      TypedPage(line, fromInput);
      return;  // the typed page leaves the input box as it has set it
    case ccNoPage:
      consumed = NoPage();
      break;
    case ccMchk:
      passed = "/mchk";
      consumed = false;
      break;
    case ccBreak:
      // Only TALK is left this way; elsewhere the host stays put, and so does the channel.
      if (state_.CurrentChannel == kChannelTalk) {
        state_.CurrentChannel = previousChannel_;
        ShowChannel();
        RebuildTalkFormat();
      }
      consumed = false;
      break;
    case ccUsers:
      Command_U(ChannelArgument(p1), true);
      break;
    case ccExit:
    case ccGo:
    case ccOff:
      ExitCB();
      consumed = false;
      break;
    case ccJob:
      Command_J();
      break;
    case ccProfile:
      Command_PR(p1);
      break;
    case ccHandle:
      Command_HA(SelectMessage(line, 1));
      break;
    case ccScramble:
      Command_SC(SelectMessage(line, 1));
      break;
    case ccMon: {
      const int n = ChannelArgument(p1);
      if (n > 0 && n < 1000) Command_Mon(n);
      break;
    }
    case ccUnscramble:
      Command_UNS();
      break;
    case ccUnmon:
      Command_UNM();
      break;
    case ccTalk:
      TalkCommand();
      consumed = false;
      break;
    case ccID:
      if (p1 == "ON") Command_ID(true);
      if (p1 == "OFF") Command_ID(false);
      break;
    case ccStart:
      StartButtonClick();
      break;
    case ccIconize:
      links_.engine.ChangeFormStatus(false);
      links_.mainWindow.MinimizeApplication();
      break;
    case ccConnect:
      links_.mainWindow.ShowConnectResult(links_.engine.CoonnectEngine());
      break;
    case ccBe:
      SetRisekiMode(p1 == "ON");
      break;
    case ccCenter:
    case ccRight:
      SendAlignedText(SelectMessage(line, 1), code == ccCenter);
      break;
    case ccSelfStatus:
      StatusReport();
      break;
    case ccUpload:
      // The name as typed: file names keep their letter case here.
      Upload(SelectMessage(line, 1).substr(0, SelectMessage(line, 1).find(' ')));
      break;
    case ccView:
      links_.userList.ChangeChannelView(ChannelArgument(p1));
      break;
    case ccClear:
      links_.userList.ClearChListClick();
      break;
    case ccCB:
    case ccRT:
    case ccCR:
      links_.main.ChatMode = code - ccCB;
      SwitchCBMode();
      break;
    case ccIam:
      SelectOwnID(p1);
      break;
    case ccUst2:
      Command_U(-1, true);
      break;
    default:
      consumed = false;
      break;
  }
  if (fromInput) box_.Clear();
  if (!consumed) AddHistory(passed);
}

void TInputForm::ShowReplyPanel(const std::string& target) {
  const bool byID = target.size() >= 4;
  SetPanel(TInputPanel::Reply, Cat(byID ? "Send(" : "Page(", target, ")"), byID ? 90 : 63);
}

void TInputForm::TypedPage(const std::string& line, bool fromInput) {
  const std::string t = analysis_.Param1();
  if (analysis_.Param2().empty() && fromInput) {
    // Only a target: the page is prepared in the input box.
    const size_t len = CharCount(t);
    box_.Clear();
    if (len == 8) {
      const std::string command = state_.CurrentChannel != 0 ? "/send " : "send ";
      box_.SetText(Cat(command, t, " ", ExpandHeader(PHeaderText(), false), " "));
    } else if (len >= 1 && len <= 3) {
      box_.SetText(Cat("/page ", t, " ", ExpandHeader(PHeaderText(), true), " "));
    }
    return;
  }
  lastPageTarget_ = t;
  const bool byID = CharCount(t) >= 4;
  const std::string message = SelectMessage(line, 2) + ExpandHeader(PFooterText(), !byID);
  ShowReplyPanel(t);
  if (byID) {
    links_.pageQueue.Add("", t, message, "");
  } else {
    if (!(t == lastPageJob_ && !rememberedJob_.empty() && lastPageJob_ == rememberedJob_))
      lastPageID_.clear();
    links_.pageQueue.Add(t, lastPageID_, message, "");
  }
  if (fromInput) box_.Clear();
}

bool TInputForm::NoPage() {
  const std::string p1 = analysis_.Param1();
  const std::string p2 = TrimBlanks(analysis_.Param2());
  const std::string w = NoPageWord();
  auto& list = state_.NoPageList;
  if (p1.empty()) return false;
  if (CharCount(p1) == 8) {
    if (std::find(list.begin(), list.end(), p1) == list.end()) list.push_back(p1);
    EtcViewerAddLine(Cat(kStar, "\"", p1, "\"", kWo, w, kNoPageSet), kEtcNotice);
    SetPanel(TInputPanel::NoPage, Cat(w, kNaka));
    return true;
  }
  if (p1 == "OFF" && p2.empty()) {
    SetPanel(TInputPanel::NoPage, "");
    list.clear();
    return false;
  }
  if (p1 == "OFF") {
    const std::string target = p2.substr(0, p2.find(' '));
    SetPanel(TInputPanel::Memo, target);
    auto it = std::find(list.begin(), list.end(), target);
    if (it != list.end()) {
      EtcViewerAddLine(Cat(kStar, "\"", target, "\"", kNo, w, kNoPageCleared), kEtcNotice);
      list.erase(it);
      if (list.empty() && panels_.noPage == Cat(w, kNaka)) SetPanel(TInputPanel::NoPage, "");
    }
    return true;
  }
  if (p1 == "LIST") {
    if (list.empty()) {
      EtcViewerAddLine(Cat(kNowPrefix, w, kNoPageNone), kEtcNotice);
    } else {
      EtcViewerAddLine(Cat(kNowPlus, w, kNoPageIDs), kEtcNotice);
      for (const auto& id : list) EtcViewerAddLine("    " + id, kEtcNotice);
    }
    return true;
  }
  return true;  // any other argument: nothing is sent
}

const std::string& TInputForm::PHeaderText() const {
  return links_.forums.dataSets.PHeader();
}
const std::string& TInputForm::PFooterText() const {
  return links_.forums.dataSets.PFooter();
}

std::string TInputForm::ExpandHeader(const std::string& text, bool pageMode) {
  TTraceScope trace('I', "TInputForm", "ExpandHeader");
  return corvel::ExpandHeader(text, pageMode, links_.loop.LocalTime(), state_.OwnHandle);
}

void TInputForm::ShowMonitorPanesFor(int channel) {
  if (channel == state_.MonitorChannel)
    links_.terminal.ShowMonitorPanes(false);
  else if (state_.MonitorChannel != 0)
    links_.terminal.ShowMonitorPanes(true);
}

void TInputForm::Command_C(int n) {
  TTraceScope trace('I', "TInputForm", "Command_C");
  previousChannel_ = n;
  if (!InChannelRange(n)) return;
  state_.CurrentChannel = n;
  ShowChannel();
  keys_->ClearHandledata();
  RebuildTalkFormat();
  AddHistory(ModeText(mcChannel) + Number(n));
  state_.CommandReplyWindow = 5;
  DeferJob();
  const int showing = links_.userList.ShowingChannel();
  if (InChannelRange(showing) || showing == kChannelTalk) links_.userList.ChangeChannelView(n);
  ShowMonitorPanesFor(n);
  links_.terminal.TerminalViewerAddLine(
      Cat(kStar, ModeText(mcChannelWord), kMoveTail, Number(n), ")"));
}

void TInputForm::Command_Mon(int n) {
  TTraceScope trace('I', "TInputForm", "Command_Mon");
  if (TerminalFormVisible()) {
    const std::string notice = Cat(kMonitorStart, Number(n), ")");
    if (n == state_.CurrentChannel) {
      links_.terminal.ShowMonitorPanes(false);
      links_.terminal.TerminalViewerAddLine(notice);
    } else {
      links_.terminal.ShowMonitorPanes(true);
      links_.mainWindow.SetAutoScrollMonitor(true, true);
      links_.terminal.MonitorViewerAddLine(notice);
    }
  }
  state_.MonitorChannel = n;
  SetPanel(TInputPanel::MoniCH, "Mon(" + Number(n) + ")");
  AddHistory("/mon " + Number(n));
}

void TInputForm::Command_UNM() {
  TTraceScope trace('I', "TInputForm", "Command_UNM");
  if (TerminalFormVisible()) {
    if (state_.MonitorChannel == state_.CurrentChannel)
      links_.terminal.TerminalViewerAddLine(std::string(kMonitorEnd));
    else
      links_.terminal.MonitorViewerAddLine(std::string(kMonitorEnd));
    links_.terminal.ShowMonitorPanes(false);
  }
  state_.MonitorChannel = 0;
  links_.mainWindow.SetAutoScrollMonitor(false, false);
  SetPanel(TInputPanel::MoniCH, "");
  AddHistory("/unm");
}

void TInputForm::SetScrambleStatus(const std::string& text) {
  TTraceScope trace('I', "TInputForm", "SetScrambleStatus");
  // The panel is as wide as its text and 10 pixels, at least 63 (6 pixels a byte).
  SetPanel(TInputPanel::Scramble, text, std::max(63, static_cast<int>(text.size()) * 6 + 10));
}

void TInputForm::Command_SC(const std::string& code) {
  TTraceScope trace('I', "TInputForm", "Command_SC");
  keys_->ClearHandleList();
  SetScrambleStatus(code);
  AddHistory("/scramble " + code);
  state_.CommandReplyWindow = 5;
  DeferJob();
  links_.terminal.TerminalViewerAddLine(Cat(kScrambleStart, code, ")"));
}

void TInputForm::Command_UNS() {
  TTraceScope trace('I', "TInputForm", "Command_UNS");
  SetScrambleStatus("");
  keys_->ClearHandleList();
  AddHistory("/unscramble");
  state_.CommandReplyWindow = 5;
  DeferJob();
  links_.terminal.TerminalViewerAddLine(std::string(kScrambleEnd));
}

void TInputForm::Command_J() {
  TTraceScope trace('I', "TInputForm", "Command_J");
  AddHistory(ModeText(mcJob));
}

void TInputForm::Command_HA(const std::string& handle) {
  TTraceScope trace('I', "TInputForm", "Command_HA");
  AddHistory(ModeText(mcHandle) + handle);
  state_.OwnHandle = state_.SavedHandle = handle;
  links_.terminal.SetOwnHandle(handle);
  RebuildTalkFormat();
  state_.CommandReplyWindow = 5;
  DeferJob();
}

void TInputForm::Command_U(int n, bool show) {
  TTraceScope trace('I', "TInputForm", "Command_U");
  lastUsersArgument_ = n;
  if (state_.UsersRunning) {
    EtcViewerAddLine(std::string(kUsersCancelled), kEtcNotice);
    return;
  }
  const bool inChannel = state_.CurrentChannel != 0;
  std::string text;
  if (InChannelRange(n) || n == kChannelTalk) {
    if (n == state_.CurrentChannel) {
      // The channel's listing gives back the handle slots of those still there; page slots,
      // whose users may be elsewhere, stay.
      keys_->ClearHandleList();
      keys_->PushSFunction(false);
    }
    links_.userList.ClearUserListOne(n);
    links_.mainWindow.ClearChannelData(n);
    if (show) links_.userList.ChangeChannelView(n);
    text = n == kChannelTalk ? "/users talk" : "/users " + Number(n);
  } else if (n == -1) {
    if (show) links_.userList.ChangeChannelView(-1);
    links_.userList.ClearUserListOne(-1);
    links_.userList.ClearUSTList();
    text = inChannel ? "/ust2" : "ust2";
  } else {
    links_.userList.ClearUserList();
    links_.mainWindow.ClearPickLists();
    keys_->ClearHandleList();
    keys_->PushSFunction(true);
    text = links_.main.ChatMode == 2 ? "/users all" : "/users";
  }
  AddHistory(text);
  if (inChannel || n != -1) {
    links_.engine.SendLine("/ec o");
    state_.UsersRunning = true;
  }
  state_.UsersReplyWindow = 5;
}

void TInputForm::Command_PR(const std::string& id) {
  TTraceScope trace('I', "TInputForm", "Command_PR");
  if (state_.CurrentChannel <= 0 || !IsUserID(id)) return;
  state_.ProfileWanted = true;
  state_.ProfileID = ToHalfWidthUpper(id);
  state_.ProfileBuffer.clear();
  AddHistory("/profile " + state_.ProfileID);
  links_.engine.SendLine("/who");
}

void TInputForm::Command_ID(bool on) {
  TTraceScope trace('I', "TInputForm", "Command_ID");
  AddHistory(on ? "/id on" : "/id off");
  links_.mainWindow.SetIDMode(on);
  RebuildTalkFormat();
}

void TInputForm::Command_LIST() {
  TTraceScope trace('I', "TInputForm", "Command_LIST");
  AddHistory("/list");
}

void TInputForm::TalkCommand() {
  TTraceScope trace('I', "TInputForm", "TalkCommand");
  previousChannel_ = state_.CurrentChannel;
  state_.CurrentChannel = kChannelTalk;
  ShowChannel();
  RebuildTalkFormat();
}

void TInputForm::StatusReport() {
  const TDateTime now = Now();
  const TLocalTime t = links_.loop.LocalTime();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  const bool connected = state_.ConnectStart != 0;
  auto add = [this](const std::string& text) { EtcViewerAddLine(text, kEtcNotice); };
  add(Cat(kNowPrefix, stamp, kStatusHead));
  add(Cat(kStatusConnect, connected ? HoursMinutes(now - state_.ConnectStart) : kUnknown));
  if (!connected) {
    add(Cat(kStatusRemain, kUnknown));
    add(Cat(kStatusCharge, kUnknown));
  } else {
    const int remain = RemainingMinutes(now);
    add(Cat(kStatusRemain, remain < 0 ? std::string(kNone) : Cat(Number(remain), kMinute)));
    add(Cat(kStatusCharge, kYen, Number(ChargeNow(now))));
  }
  auto channel = [](int c) { return c == 0 ? std::string(kNone) : Number(c); };
  add(Cat(kStatusChannel, ChannelWordLong(), " = ", channel(state_.CurrentChannel)));
  add(Cat(kStatusMonitor, ChannelWordLong(), " = ", channel(state_.MonitorChannel)));
  if (!panels_.scramble.empty())
    add(Cat(kStatusScramble,
            panels_.scramble == kScrambled ? std::string(kUnknownParen) : panels_.scramble));
  if (!panels_.noPage.empty()) add(std::string(kStatusNoPage));
  if (state_.AwayMode) add(std::string(kStatusAway));
  if (settings_.popupMode) add(std::string(kStatusPopup));
  if (state_.AutoOffEnabled && state_.AutoOffMinutes > 0)
    add(Cat(kStatusAutoOff, Number(state_.AutoOffMinutes), kStatusAutoOffTail));
}

void TInputForm::Upload(const std::string& typed) {
  TTraceScope trace('I', "TInputForm", "Upload");
  std::string name = typed;
  if (name.empty()) {
    auto chosen = links_.ui.OpenFileDialog(std::string(kOpenFile), "*.*", settings_.uploadFolder);
    if (!chosen || chosen->empty()) return;
    name = *chosen;
  }
  const bool hasFolder =
      name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
  std::string path = name;
  if (!hasFolder || name.starts_with(".")) {
    std::string folder = settings_.uploadFolder;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    path = folder + name;
  }
  const std::string quoted = "\"" + name + "\"";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    links_.ui.MessageBox(Cat(quoted, kNotFound), "", TMsgButtons::Ok, TMsgIcon::Warning);
    return;
  }
  // Only a plain file is read: a device or a pipe could block the window for good.
  const bool plain = std::filesystem::is_regular_file(path, ec);
  std::ifstream in;
  if (plain) in.open(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string l;
  bool tooLong = false;
  while (in && std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    if (lines.size() > static_cast<size_t>(kMaxUploadLines)) {
      tooLong = true;
      break;
    }
  }
  if (!plain || !in.is_open() || (in.bad() && !tooLong)) {
    links_.ui.MessageBox(Cat(quoted, kCannotRead), "", TMsgButtons::Ok, TMsgIcon::Warning);
    return;
  }
  if (tooLong) {
    links_.ui.MessageBox(std::string(kFileTooLong), "", TMsgButtons::Ok, TMsgIcon::Warning);
    return;
  }
  for (const auto& line : lines) links_.engine.SendLine(line);
}

void TInputForm::SelectOwnID(const std::string& typed) {
  TTraceScope trace('I', "TInputForm", "SelectOwnID");
  if (!IsUserID(typed)) return;
  const std::string id = ToHalfWidthUpper(typed);
  TDataSetPerID& ids = links_.forums.ids;
  if (ids.IndexOf(id) < 0) {
    if (links_.ui.MessageBox(Cat(id, kAddIDQuestion), "", TMsgButtons::YesNo, TMsgIcon::Question) !=
        TMsgResult::Yes)
      return;
    ids.AddRow(id, 0, fsNone);
  }
  ids.SelectRow(id);
  if (state_.CurrentChannel != 0) {
    DeferJob();
    state_.CommandReplyWindow = 10;
  }
  RefreshCaption();
}

void TInputForm::SendAlignedText(const std::string& raw, bool center) {
  const std::string text = TrimBlanks(raw);
  if (text.empty()) return;  // a line of blanks only says nothing
  AddHistory(AlignText(text, center, settings_.terminalColumn, state_.OwnHandle,
                       links_.mainWindow.IDMode(), state_.CurrentChannel) +
             text);
}

void TInputForm::SendAligned(bool center) {
  TTraceScope trace('I', "TInputForm", "SendAligned");
  const std::string text = TrimBlanks(box_.Text());
  if (text.empty()) return;
  const std::string line = AlignText(text, center, settings_.terminalColumn, state_.OwnHandle,
                                     links_.mainWindow.IDMode(), state_.CurrentChannel) +
                           text;
  AddHistory(line);
  history_.Add(line);
  box_.Clear();
}

void TInputForm::SendTransformed() {
  TTraceScope trace('I', "TInputForm", "SendTransformed");
  const std::string line = "\xfb" + box_.Text();
  AddHistory(line);
  history_.Add(line);
  box_.Clear();
}

void TInputForm::SendSoliloquy() {
  TTraceScope trace('I', "TInputForm", "SendSoliloquy");
  const std::string line = settings_.oneselfLeft + box_.Text() + settings_.oneselfRight;
  AddHistory(line);
  history_.Add(line);
  box_.Clear();
}

void TInputForm::PushInputText() {
  TTraceScope trace('I', "TInputForm", "PushInputText");
  if (!box_.Text().empty()) history_.Add(box_.Text());
  box_.Clear();
}

void TInputForm::ChangeHandleByPrompt() {
  TTraceScope trace('I', "TInputForm", "ChangeHandleByPrompt");
  auto answer =
      links_.ui.Prompt(std::string(kChangeHandle), std::string(kNewHandle), state_.OwnHandle);
  if (!answer) return;
  const std::string handle = TrimBlanks(*answer);
  if (!handle.empty()) Command_HA(handle);
}

bool TInputForm::IsPageCommand(const std::string& text, std::string* target,
                               std::string* message) const {
  TAnalysis2 a;
  if (a.Analize(text, state_.CurrentChannel) != ccPage) return false;
  *target = a.Param1();
  *message = SelectMessage(text, 2);
  return true;
}

void TInputForm::SendPage(const std::string& command, const std::string& destination,
                          bool immediate, const std::string& idArg) {
  TTraceScope trace('I', "TInputForm", "SendPage");
  const std::string dest = TrimBlanks(destination);
  const std::string id = TrimBlanks(idArg);
  lastPageID_ = id;
  lastPageJob_ = dest;
  const bool job = CharCount(dest) < 4;
  if (job && !id.empty()) {
    rememberedJob_ = dest;
    rememberedID_ = id;
  } else {
    rememberedJob_.clear();
    rememberedID_.clear();
  }
  std::string cmd = command;
  if (state_.CurrentChannel == 0 && links_.main.ChatMode != 0 && cmd.starts_with("/"))
    cmd.erase(0, 1);
  const bool inChannel = state_.CurrentChannel != 0;
  if (settings_.pageFuncMode == 0 || immediate) {
    links_.pageList.MarkPair(job ? dest : "", id);
    if (!id.empty() && settings_.prePageWho && inChannel) AddHistory("/who " + id);
    std::string target, message;
    if (!IsPageCommand(box_.Text(), &target, &message))
      box_.SetText(Cat(cmd, dest, " ", ExpandHeader(PHeaderText(), job), " ", box_.Text()));
    else if (CharCount(target) <= 8)
      box_.SetText(Cat(cmd, dest, " ", message));
    FocusInputBox();
  } else if (!box_.Text().empty()) {
    const std::string header = ExpandHeader(PHeaderText(), job);
    const std::string footer = ExpandHeader(PFooterText(), job);
    history_.Add(Cat(cmd, dest, " ", header, " ", box_.Text(), footer));
    lastPageTarget_ = dest;
    const std::string message = Cat(header, " ", box_.Text(), footer);
    ShowReplyPanel(dest);
    if (job)
      links_.pageQueue.Add(dest, id, message, "");
    else
      links_.pageQueue.Add("", id.empty() ? dest : id, message, "");
    box_.Clear();
  } else if (!id.empty()) {
    links_.pageList.MarkPair(job ? dest : "", id);
    if (inChannel) {
      history_.Add("/who " + id);
      AddHistory("/who " + id);
    }
  }
  if (!id.empty()) {
    links_.userList.AddCommonList(id);
    links_.mainWindow.AddPickStack(id);
  }
}

void TInputForm::ResendPage() {
  TTraceScope trace('I', "TInputForm", "ResendPage");
  if (lastPageTarget_.empty()) return;
  SendPage(lastPageTarget_.size() < 5 ? "/page " : "/send ", lastPageTarget_, false, lastPageID_);
}

void TInputForm::ResendMessage() {
  TTraceScope trace('I', "TInputForm", "ResendMessage");
  const std::string job = links_.pageList.LastReceivedJob();
  const std::string id = links_.pageList.LastReceivedID();
  const std::string target = !job.empty() ? job : id;
  if (target.empty()) return;
  SendPage(target.size() < 5 ? "/page " : "/send ", target, true, id);
}

void TInputForm::ClearInputBox() {
  TTraceScope trace('I', "TInputForm", "ClearInputBox");
  box_.Clear();
}

void TInputForm::CopySelection() {
  TTraceScope trace('I', "TInputForm", "CopySelection");
  if (box_.SelLength() > 0) links_.ui.SetClipboardText(box_.SelText());
}

void TInputForm::Paste() {
  TTraceScope trace('I', "TInputForm", "Paste");
  PasteText(links_.ui.ClipboardText());
}

void TInputForm::BeoffButtonClick() {
  TTraceScope trace('I', "TInputForm", "BeoffButtonClick");
  SetRisekiMode(!state_.AwayMode);
}

void TInputForm::RemoteOff(const std::string& job, const std::string& id) {
  TTraceScope trace('I', "TInputForm", "RemoteOff");
  switch (links_.main.ChatMode) {
    case 0:
      AddHistory("/page " + job + " Corvel_Off");
      break;
    case 1:
      AddHistory((state_.CurrentChannel != 0 ? "/send " : "send ") + id + " Corvel_Off");
      break;
    default:
      AddHistory("/send " + id + " Corvel_Off");
      break;
  }
}

void TInputForm::StartButtonClick() {
  TTraceScope trace('I', "TInputForm", "StartButtonClick");
  if (links_.navigation.AutoPilotRunning()) return;
  links_.engine.SendLine("/echo off");
  links_.engine.SendLine("/time");
  DeferJob();
  state_.CommandReplyWindow = 10;
  started_ = true;
}

void TInputForm::EnterCB() {
  TTraceScope trace('I', "TInputForm", "EnterCB");
  if (state_.ExitGuardWindow == 0 && !started_) {
    links_.mainWindow.SetUserCheckEnabled(false);
    StartButtonClick();
    RebuildTalkFormat();
  }
  pendingEntry_ = false;
  links_.terminal.SetChatLayout(true);
}

void TInputForm::SetNavigationEntry(const TNavigationEntry& entry) {
  TTraceScope trace('I', "TInputForm", "SetNavigationEntry");
  navigationEntry_ = true;
  pendingEntry_ = true;
  navigation_ = entry;
}

// After an entry the navigation started, its own scramble code, channel and handle are applied
// (the navigation hands over empty values and channel 0 for boxes left off).
void TInputForm::EnteredCB() {
  TTraceScope trace('I', "TInputForm", "EnteredCB");
  if (navigationEntry_ && !links_.navigation.AutoPilotRunning()) {
    const TNavigationEntry& nav = navigation_;
    const bool cr = links_.main.ChatMode == 2;
    if (!nav.scrambleCode.empty()) Command_SC(nav.scrambleCode);
    if (nav.channel != 0 && !cr) AddHistory("/channel " + Number(nav.channel));
    if (!nav.handle.empty()) AddHistory(ModeText(mcHandle) + nav.handle);
    if (!nav.userCheck.empty()) {
      const char first = nav.userCheck[0];
      if (first == ' ') {
        if (!cr) Command_U(0, true);
      } else if (first == '0') {
        if (!cr) Command_U(nav.channel, true);
      } else {
        links_.userList.StartUserCheck(nav.userCheck.substr(0, 1));
      }
    }
    navigationEntry_ = false;
    pendingEntry_ = false;
  }
  links_.terminal.ChatBegun();
  Command_ID(links_.mainWindow.IDMode());
  FocusInputBox();
}

void TInputForm::ExitCB() {
  TTraceScope trace('I', "TInputForm", "ExitCB");
  links_.mainWindow.SetUserCheckEnabled(true);
  const int left = state_.CurrentChannel;
  state_.CurrentChannel = 0;
  state_.MonitorChannel = 0;
  SetScrambleStatus("");
  SetPanel(TInputPanel::Riseki, "");
  SetPanel(TInputPanel::MoniCH, "");
  links_.terminal.ShowMonitorPanes(false);
  state_.ListingState = 0;
  started_ = false;
  state_.UsersRunning = false;
  state_.AwayMode = false;
  ShowChannel();
  links_.mainWindow.ClearChannelData(left);
  links_.userList.ClearUserList();
  links_.terminal.SetChatLayout(false);
  keys_->EmptyOnExit();
  pendingEntry_ = false;
  state_.ExitGuardWindow = 3;
  RebuildTalkFormat();
  RefreshCaption();
}

void TInputForm::ConnectionLost() {
  TTraceScope trace('I', "TInputForm", "ConnectionLost");
  if (state_.CurrentChannel > 0) ExitCB();
  state_.ConnectStart = 0;
  RefreshCaption();
}

}  // namespace corvel
