// The six-second timer (caption, remaining-time warnings, automatic disconnection, periodic
// commands), away mode and the chat-mode switch.
#include <cstdio>

#include "core/CorvelProcRemote.h"
#include "input/CommandTbl.h"
#include "input/InputForm.h"
#include "input/InputTexts.h"
#include "input/Kakin.h"
#include "input/TextCat.h"
#include "log/Trace.h"
#include "platform/FileRead.h"

namespace corvel {

using namespace input_texts;

namespace {
constexpr int kEtcNotice = 4;

void AppendLines(const std::string& path, std::vector<std::string>& out) {
  TFileRead file = ReadRegularFile(path, kMaxListFileBytes);
  for (std::string& line : SplitTextLines(file.bytes))
    if (!line.empty()) out.push_back(std::move(line));
}
}  // namespace

TDateTime TInputForm::Now() const {
  const TLocalTime t = links_.loop.LocalTime();
  return ToDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void TInputForm::LoadAutoMessages() {
  const std::string folder = links_.programFolder;
  state_.AutoPageMessages = {settings_.autoPageMessage};
  AppendLines(folder + "/AutoMesP.txt", state_.AutoPageMessages);
  state_.AutoOpenMessages = {settings_.autoOpenMessage};
  AppendLines(folder + "/AutoMesO.txt", state_.AutoOpenMessages);
}

int TInputForm::RemainingMinutes(TDateTime now) const {
  const long long s = now - state_.ConnectStart;
  return links_.charges.GetRemaindedTime(links_.forums.ids.ChargeType(),
                                         static_cast<std::int32_t>(s / 60),
                                         static_cast<std::int32_t>(s % 60));
}

int TInputForm::ChargeNow(TDateTime now) const {
  const long long s = now - state_.ConnectStart;
  return links_.charges.GetCharge(links_.forums.ids.ChargeType(), static_cast<std::int32_t>(s / 60),
                                  static_cast<std::int32_t>(s % 60));
}

std::string TInputForm::ConnectionPart(TDateTime now) const {
  const bool connected = state_.ConnectStart != 0;
  const bool time = settings_.timePanel, cost = settings_.nCostPanel, remain = settings_.rTimePanel;
  if (!time && !cost && !remain) return {};
  std::string part = "(";
  if (time) part += connected ? HoursMinutes(now - state_.ConnectStart) : "--:--";
  if (cost) {
    if (time) part += "/";
    part += connected ? Cat(kYen, std::to_string(ChargeNow(now))) : Cat(kYen, "0");
    if (links_.charges.CourseCount() > 1) part += kTotal;
  }
  if (remain) {
    if (time || cost) part += "/";
    const int r = connected ? RemainingMinutes(now) : -1;
    part += r < 0 ? std::string(kNoMinutes) : Cat(kRemaining, std::to_string(r), kMinute);
  }
  return part + ")";
}

void TInputForm::RefreshCaption() {
  TTraceScope trace('I', "TInputForm", "RefreshCaption");
  const TDateTime now = Now();
  const TLocalTime t = links_.loop.LocalTime();
  std::string c(kCaptionTitle);
  if (copyMode_ != 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "  %11s",
                  links_.mainWindow.ViewName(static_cast<TChatView>(copyMode_)).c_str());
    c += buf;
  }
  if (searchActive_ && !searchText_.empty()) c += Cat(kSearchOpen, searchText_, "]");
  c += "        ";
  char buf[48];
  if (settings_.nDayPanel) {
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d   ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    c += buf;
  }
  if (settings_.nTimePanel) {
    std::snprintf(buf, sizeof buf, "%02d:%02d ", t.hour, t.minute);
    c += buf;
  }
  c += ConnectionPart(now);
  c += "  ID:" + OwnID();
  static const char* const kModes[] = {"(CB)", "(RT)", "(CR)"};
  const int mode = links_.main.ChatMode;
  c += kModes[mode >= 0 && mode <= 2 ? mode : 0];
  SetCaption(std::move(c));
}

void TInputForm::RemainingWarnings(TDateTime now) {
  if (state_.ConnectStart == 0) return;
  const int remain = RemainingMinutes(now);
  if (remain != lastRemaining_ && lastRemaining_ != 0) {
    if (remain == 300) EtcViewerAddLine(std::string(kRemain5h), kEtcNotice);
    if (remain == 60) EtcViewerAddLine(std::string(kRemain1h), kEtcNotice);
    if (remain == 0) EtcViewerAddLine(std::string(kRemainNone), kEtcNotice);
  }
  lastRemaining_ = remain;
}

void TInputForm::AutoDisconnect(TDateTime now) {
  if (!state_.AutoOffEnabled || state_.AutoOffMinutes <= 0) return;
  if ((now - state_.LastActivity) / 60 < state_.AutoOffMinutes) return;
  TTraceScope trace('I', "TInputForm", "AutoDisconnect");
  if (state_.CurrentChannel != 0) {
    links_.engine.SendLine("/off");
    links_.engine.SendLine("off");
  }
  state_.LastActivity = now;
  SetPanel(TInputPanel::Memo, std::string(kAutoOffMemo));
  EtcViewerAddLine(std::string(kAutoOffNotice), kEtcNotice);
  ExitCB();
}

void TInputForm::PeriodicCommands(TDateTime now) {
  if (state_.CurrentChannel == 0 || links_.navigation.NavigationAtWork() || pendingEntry_) {
    lastSent_.fill(now);
    return;
  }
  for (int n = 1; n <= kPeriodicCount; ++n) {
    const TPeriodicSetting& p = settings_.periodic[n - 1];
    if (!p.checked) continue;
    const long long elapsed = now - lastSent_[n - 1];
    if (elapsed / 60 < p.interval || elapsed % 60 < (n - 1) * 6) continue;
    RunPeriodic(n);
    lastSent_[n - 1] = now;
    if (state_.CurrentChannel == 0) {  // the command has left the chat
      lastSent_.fill(now);
      return;
    }
  }
}

void TInputForm::RunPeriodic(int n) {
  TTraceScope trace('I', "TInputForm", "RunPeriodic");
  const bool listWindow = links_.mainWindow.ListWindowActive();
  if (n <= 8) {
    EtcViewerAddLine(std::string(kPeriodicRun), kEtcNotice);
    CommandAnalize(settings_.periodic[n - 1].command, false);
    return;
  }
  if (n == 9) {
    if (!listWindow && !state_.UsersRunning) {
      EtcViewerAddLine(std::string(kPeriodicRun), kEtcNotice);
      Command_U(0, false);
    } else {
      EtcViewerAddLine(std::string(kPeriodicUCancel), kEtcNotice);
    }
    return;
  }
  const bool rtUst = links_.main.ChatMode == 1 && settings_.ifRT;
  const bool runs = state_.CurrentChannel != 0 && !listWindow && !state_.UsersRunning &&
                    !(settings_.ifScrambled && !panels_.scramble.empty()) &&
                    !(settings_.if1CH && state_.CurrentChannel == 1);
  if (runs) {
    EtcViewerAddLine(std::string(kPeriodicRun), kEtcNotice);
    Command_U(rtUst ? -1 : state_.CurrentChannel, false);
  } else if (rtUst) {
    EtcViewerAddLine(std::string(kPeriodicUst2Cancel), kEtcNotice);
  } else {
    EtcViewerAddLine(
        Cat(kPeriodicChCancel, std::to_string(state_.CurrentChannel), kPeriodicChCancelTail),
        kEtcNotice);
  }
}

void TInputForm::Timer2Timer() {
  TTraceScope trace('I', "TInputForm", "Timer2Timer");
  if (closing_) return;
  const TDateTime now = Now();
  RefreshCaption();
  RemainingWarnings(now);
  AutoDisconnect(now);
  PeriodicCommands(now);
}

void TInputForm::ToggleAutoOff() {
  TTraceScope trace('I', "TInputForm", "ToggleAutoOff");
  state_.AutoOffEnabled = !state_.AutoOffEnabled;
  if (state_.AutoOffEnabled) {
    state_.AutoOffMinutes = settings_.limitMinite;
    state_.LastActivity = Now();
  }
  ShowAutoOff();
}

void TInputForm::TogglePopup() {
  TTraceScope trace('I', "TInputForm", "TogglePopup");
  // The popup switch is the setting itself: it is kept from one run to the next.
  settings_.popupMode = !settings_.popupMode;
  SetPanel(TInputPanel::PopUp, settings_.popupMode ? "Popup" : "");
}

void TInputForm::SetRisekiMode(bool on) {
  TTraceScope trace('I', "TInputForm", "SetRisekiMode");
  if (on == state_.AwayMode) return;
  state_.AwayMode = on;
  if (on) {
    SetPanel(TInputPanel::Riseki, std::string(kAway));
    EtcViewerAddLine(std::string(kAwaySet), kEtcNotice);
    if (settings_.autoHandleChange) {
      const std::string current = state_.OwnHandle;
      Command_HA(ExpandHeader(settings_.autoHandleChangeMacro, true));
      state_.SavedHandle = current;
    }
  } else {
    SetPanel(TInputPanel::Riseki, "");
    EtcViewerAddLine(std::string(kAwayCleared), kEtcNotice);
    if (settings_.autoHandleChange) Command_HA(state_.SavedHandle);
  }
}

void TInputForm::SwitchCBMode() {
  TTraceScope trace('I', "TInputForm", "SwitchCBMode");
  const int mode = links_.main.ChatMode;
  links_.mainWindow.ApplyChatMode(mode, settings_.keys.usePageforRT);
  links_.engine.SetInterval(mode == 2 ? 1000 : 50);
  RefreshCaption();
}

}  // namespace corvel
