#include "app/Config2.h"

#include <filesystem>
#include <system_error>

#include "app/Config2Text.h"
#include "core/Analysis2.h"
#include "log/Trace.h"

namespace corvel {
namespace {

constexpr char kCategory = 'A';
constexpr const char* kClass = "TConfig2Form";

// 自動ナビゲーションの設定
constexpr const char* kCaption =
    "\x8e\xa9\x93\xae\x83i\x83r\x83Q\x81[\x83V\x83\x87\x83\x93\x82\xcc\x90\xdd\x92\xe8";
// ☆★☆ ナビゲート中 ☆★☆
constexpr const char* kNavigating =
    "\x81\x99\x81\x9a\x81\x99 \x83i\x83r\x83Q\x81[\x83g\x92\x86 \x81\x99\x81\x9a\x81\x99";
// 通信ソフトの接続先を指定してください。
constexpr const char* kNoTarget =
    "\x92\xca\x90M\x83\x5c\x83t\x83g\x82\xcc\x90\xda\x91\xb1\x90\xe6\x82\xf0\x8ew\x92\xe8\x82"
    "\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81"
    "B";
// Error.logがありますが、TAV宛に送信しますか？
constexpr const char* kAskMail =
    "Error.log\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x82\xaa\x81"
    "ATAV\x88\xb6\x82\xc9\x91\x97\x90M\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81H";
constexpr const char* kBody = "\x96{\x95\xb6";                                // 本文
constexpr const char* kMailSent = "\x81|\x91\x97\x90M\x8a\xae\x97\xb9\x81|";  // －送信完了－
constexpr const char* kMailMenu =
    "\x93"
    "d\x8eq\x83\x81\x81[\x83\x8b";  // 電子メール
// 　ご利用誠にありがとうございました。
constexpr const char* kGoodbye =
    "\x81@\x82\xb2\x97\x98\x97p\x90\xbd\x82\xc9\x82\xa0\x82\xe8\x82\xaa\x82\xc6\x82\xa4\x82\xb2"
    "\x82\xb4\x82\xa2\x82\xdc\x82\xb5\x82\xbd\x81"
    "B";
constexpr const char* kBanner = " All Rights Reserved";
constexpr const char* kUserIDPrompt = " Enter User-ID  --->";
constexpr const char* kAllUsers = "\x91S\xd5\xb0\xbb\xde\xb0";  // 全ﾕｰｻﾞｰ
constexpr const char* kChannelUsers =
    "\x8aY\x93\x96\xc1\xac\xdd\xc8\xd9\x82\xcc\xd5\xb0\xbb\xde\xb0";  // 該当ﾁｬﾝﾈﾙのﾕｰｻﾞｰ
constexpr const char* kGroupPrefix = "\xb8\xde\xd9\xb0\xcc\xdf";  // ｸﾞﾙｰﾌﾟ
constexpr const char* kGroupSuffix = "\x82\xcc\x82\xdd";          // のみ
constexpr const char* kErrorLog = "Error.log";
constexpr const char* kMailSubject = "Error log(Corvel)";
constexpr const char* kDefaultSupportAddress = "corvel-support@example.jp";

bool IsBand(const std::string& code) {
  return code == "BANDA" || code == "BANDB" || code == "BANDC";
}

}  // namespace

TConfig2Form::TConfig2Form(TConfig2Services services) : s_(services), caption_(kCaption) {}

TConfig2Form::~TConfig2Form() {
  StopTimer();
  // The running script calls back into this window: it ends with it.
  if (s_.pilot.CloseWindow() == this) s_.pilot.SetEnabled(false);
}

void TConfig2Form::Show(std::string groupLetters) {
  TTraceScope scope(kCategory, kClass, "Show");
  visible_ = true;
  controlsEnabled_ = true;
  caption_ = kCaption;
  forums_ = s_.data.ForumNames();
  ids_ = s_.data.IDs();
  MyID = s_.data.CurrentID();

  userChecks_ = {kAllUsers, kChannelUsers};
  groupLetters_.clear();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (groupLetters.find(letter) == std::string::npos) continue;
    groupLetters_ += letter;
    userChecks_.push_back(std::string(kGroupPrefix) + letter + kGroupSuffix);
  }
  const std::string stored = s_.input.UserCheckGroup();
  UserCheckIndex = 0;
  if (stored.starts_with('0')) {
    UserCheckIndex = 1;
  } else if (!stored.empty()) {
    const std::size_t at = groupLetters_.find(stored[0]);
    if (at != std::string::npos) UserCheckIndex = static_cast<int>(at) + 2;
  }

  const std::string current = s_.data.CurrentForum();
  if (!current.empty()) ChooseForum(current);

  OnChanged();
  OnCaptionChanged();

  if (s_.engine.ConnectionTarget().empty()) {
    s_.ui.MessageBox(kNoTarget, kCaption, TMsgButtons::Ok, TMsgIcon::Information);
    OpenEngineSettings();
  }
}

void TConfig2Form::SetExecutedEnabled(bool enabled) {
  executedEnabled_ = enabled;
  OnChanged();
}

void TConfig2Form::OpenEngineSettings() {
  s_.engine.OpenEngineSettings();
  OnChanged();  // the connection target may have changed
}

void TConfig2Form::ChooseForum(const std::string& forum) {
  TTraceScope scope(kCategory, kClass, "ChooseForum");
  ForumName = forum;
  const TForumDefaults d = s_.data.ForumDefaults(forum);
  ScrambleCode = d.scrambleCode;
  GoScramble = !d.scrambleCode.empty();
  ChannelCode = d.channel >= 0 && d.channel <= 999 ? d.channel : 0;
  GoChannel = ChannelCode >= 1;
  HandleName = d.handle;
  GoHandle = !d.handle.empty();
  if (!d.id.empty()) MyID = d.id;
  OnChanged();
}

void TConfig2Form::SetForumText(const std::string& text) {
  ForumName = text;
  OnChanged();
}

bool TConfig2Form::CreateRoomVisible() const {
  return navtext::DestinationCode(ForumName) == "CR";
}

bool TConfig2Form::NotEnterRTVisible() const {
  const std::string code = navtext::DestinationCode(ForumName);
  return !IsBand(code) && code != "CR";
}

std::string TConfig2Form::UserCheckSelector() const {
  if (!UserCheck) return {};
  if (UserCheckIndex <= 0) return " ";
  if (UserCheckIndex == 1) return "0";
  const std::size_t group = static_cast<std::size_t>(UserCheckIndex) - 2;
  return group < groupLetters_.size() ? std::string(1, groupLetters_[group]) : " ";
}

TNavigationValues TConfig2Form::Values() const {
  TNavigationValues v;
  if (GoScramble) v.scrambleCode = ScrambleCode;
  if (GoHandle) v.handle = HandleName;
  if (GoChannel) v.channel = ChannelCode;
  v.userCheck = UserCheckSelector();
  return v;
}

void TConfig2Form::Go() {
  TTraceScope scope(kCategory, kClass, "Go");
  if (!controlsEnabled_) return;
  const bool connectFirst = ExeCuted && executedEnabled_;
  const unsigned generation = ++goGeneration_;

  // 1, 2: lock the dialog, reset the lists, hand the entry values over.
  controlsEnabled_ = false;
  OnChanged();
  s_.lists.ClearUserList();
  s_.lists.ClearPickLists();
  s_.input.SetNavigating(true);
  s_.input.SetNavigationValues(Values());
  if (!TrimBlanks(MyID).empty()) s_.data.SelectID(TrimBlanks(MyID));
  if (!TrimBlanks(ForumName).empty()) s_.data.SelectForum(TrimBlanks(ForumName));

  // 3, 4
  const std::string code = navtext::DestinationCode(ForumName);
  Tracer().TraceValue(kCategory, code);
  s_.pilot.SetEnabled(false);
  std::string wait;

  // 5: log on from the engine's start, mailing the error log on the way when asked.
  if (connectFirst) {
    wait = kBanner;
    mail_.clear();
    MailPrepared(wait);
  }
  // 6
  if (Hello) AddReLogOn(wait);

  // 7 to 9
  finalCommand_ = "do " + DestinationPath(code);
  Tracer().TraceValue(kCategory, finalCommand_);

  // 10
  if (withSlash) {
    s_.commands.AddHistory("/e");
    s_.commands.ExitCB();
  }

  // 11
  s_.loop.Wait(1000);
  if (generation != goGeneration_) return;  // cancelled during the pause
  s_.pilot.SetStrings(wait, finalCommand_);
  s_.pilot.SetOnSend([this](const std::string& text, bool secret) { OnPilotSend(text, secret); });
  s_.pilot.SetOnAction([this](const std::string& text) { OnPilotAction(text); });
  s_.pilot.SetCloseWindow(this);
  s_.pilot.SetEnabled(true);
  // The engine starts once the script is armed: a host that answers within the pause must not
  // print its banner before anything waits for it.
  if (connectFirst) s_.engine.CoonnectEngine();
  firstTick_ = true;
  blinkOn_ = false;
  StopTimer();
  timer_ = s_.loop.StartTimer(kBlinkIntervalMs, [this] { Tick(); });
  s_.input.BringToFront();
}

void TConfig2Form::MailPrepared(std::string& wait) {
  const std::string path = s_.folder.File(kErrorLog);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  if (s_.ui.MessageBox(kAskMail, kCaption, TMsgButtons::YesNo, TMsgIcon::Question) !=
      TMsgResult::Yes) {
    return;
  }
  TErrorMail mail;
  mail.to = s_.settings.ReadRegString("Etc", "SupportMailAddress", kDefaultSupportAddress);
  mail.subject = kMailSubject;
  mail.from = MyID;
  IErrorMailDialog& dialog = mailDialog_ ? *mailDialog_ : s_.mailDialog;
  if (!dialog.Execute(mail)) return;
  mail.to = s_.settings.ReadRegString("Etc", "SupportMailAddress", kDefaultSupportAddress);
  mail.subject = kMailSubject;  // both are read-only in the dialog

  mail_ = MailLines(mail, ReadTextLines(path));
  const std::string command = MailCommand(mail_.size());
  s_.pilot.SetStrings(wait, command);
  s_.pilot.SetAction(kBody);
  s_.pilot.SetAction(kMailSent);
  wait = kMailMenu;
}

void TConfig2Form::AddReLogOn(std::string& wait) {
  s_.pilot.SetStrings(wait, "hello");
  s_.pilot.SetStrings(kGoodbye, MyID);
  s_.pilot.SetStrings(kUserIDPrompt, pass, true);
  wait = kBanner;
}

std::string TConfig2Form::DestinationPath(const std::string& code) {
  std::string p = GoBill ? "bill/2/go " : "";
  p += code + "/";
  const std::string handle = navtext::EscapeSlashes(HandleName);
  const std::string channel = std::to_string(ChannelCode);

  if (IsBand(code)) {
    s_.input.SwitchCBMode(0);
    p += GoHandle ? handle + "/" : "/";
    if (GoChannel) {
      p += channel;
      s_.lists.ShowUserListChannel(ChannelCode);
    } else {
      p += "/";
      s_.lists.ShowUserListChannel(1);
    }
  } else if (code == "CR") {
    s_.input.SwitchCBMode(2);
    p += "2/";
    if (CreateRoom) {
      p += "2/" + navtext::EscapeSlashes(RoomTitle) + "/" + "1/1/";
      p += GoHandle ? handle + "/" : "/";
    } else {
      p += "1/";
      if (GoChannel) {
        p += channel + "/";
        s_.lists.ShowUserListChannel(ChannelCode);
      } else {
        s_.input.OpenRoomSelection();
      }
      if (GoHandle && GoChannel) {
        p += handle + "/";
      } else if (GoHandle) {
        s_.input.SetRoomSelectionHandle(HandleName);
      } else if (GoChannel) {
        p += "/";
      }
    }
  } else {
    s_.input.SwitchCBMode(1);
    if (!NotEnterRT) {
      p += "rtc/";
      if (s_.data.IsStaff(TrimBlanks(MyID))) p += "3/";
      if (GoChannel) {
        p += channel;
        s_.lists.ShowUserListChannel(ChannelCode);
      } else {
        s_.lists.ShowUserListChannel(1);
        p += "/";
      }
    } else {
      p += "ust2";
      s_.lists.ShowUserListChannel(0);
    }
  }
  return p;
}

void TConfig2Form::OnPilotSend(const std::string& text, bool secret) {
  if (secret) {
    s_.sender.SendLine(text, true);
  } else {
    s_.commands.AddHistory(text);
  }
}

void TConfig2Form::OnPilotAction(const std::string& text) {
  TTraceScope scope(kCategory, kClass, "OnPilotAction");
  if (text == kBody) {
    for (const std::string& line : mail_) s_.sender.SendLine(line, false);
  } else if (text == kMailSent) {
    std::error_code error;
    std::filesystem::remove(s_.folder.File(kErrorLog), error);
    mail_.clear();
  }
}

void TConfig2Form::Tick() {
  if (firstTick_) {
    firstTick_ = false;
    // A pending step that waits for nothing goes out now (and counts as done).
    if (s_.pilot.Enabled() && s_.pilot.GetWaitString().empty()) s_.pilot.ProcessLine("");
    s_.commands.ExitCB();
    s_.input.SetNavigating(true);
  }
  if (!visible_) return;  // the script ended and closed the window
  blinkOn_ = !blinkOn_;
  caption_ = blinkOn_ ? kNavigating : "";
  OnCaptionChanged();
}

void TConfig2Form::Cancel() {
  TTraceScope scope(kCategory, kClass, "Cancel");
  ++goGeneration_;
  s_.pilot.SetEnabled(false);
  s_.input.SetNavigating(false);
  StopTimer();
  Close();
}

void TConfig2Form::Close() {
  TTraceScope scope(kCategory, kClass, "Close");
  StopTimer();
  visible_ = false;
  caption_ = kCaption;
  OnChanged();
  OnCaptionChanged();
  if (onClose_) onClose_();
}

void TConfig2Form::StopTimer() {
  if (timer_ != 0) s_.loop.StopTimer(timer_);
  timer_ = 0;
}

}  // namespace corvel
