#include "app/APForm.h"

#include "app/Config2Text.h"
#include "core/Analysis2.h"
#include "log/Trace.h"

namespace corvel {
namespace {

constexpr char kCategory = 'A';
constexpr const char* kClass = "TAutoPilotForm";
constexpr const char* kSection = "AutoPilot";

// ◆このコマンドはパラメーターが必要です◆
constexpr const char* kNeedParameter =
    "\x81\x9f\x82\xb1\x82\xcc\x83R\x83}\x83\x93\x83h\x82\xcd\x83p\x83\x89\x83\x81\x81[\x83^\x81["
    "\x82\xaa\x95K\x97v\x82\xc5\x82\xb7\x81\x9f";
constexpr const char* kHandlePrompt =
    "\x83n\x83\x93\x83h\x83\x8b\x83l\x81[\x83\x80";  // ハンドルネーム
// チャンネル　(1から30まで)
constexpr const char* kBandChannelPrompt =
    "\x83`\x83\x83\x83\x93\x83l\x83\x8b\x81@(1\x82\xa9\x82\xe7"
    "30\x82\xdc\x82\xc5)";
constexpr const char* kBandWelcome = "*Welcome to CB Band ";
// 7:SYSOP 宛メール      8:オプション  E:終了
constexpr const char* kForumMenu =
    "7:SYSOP \x88\xb6\x83\x81\x81[\x83\x8b      8:\x83I\x83v\x83V\x83\x87\x83\x93  E:\x8fI\x97\xb9";
// チャンネル  (1から2 まで)
constexpr const char* kForumChannelPrompt =
    "\x83`\x83\x83\x83\x93\x83l\x83\x8b  (1\x82\xa9\x82\xe7"
    "2 \x82\xdc\x82\xc5)";
// －リアルタイム会議開始 (終了:/E)－
constexpr const char* kConferenceStart =
    "\x81|\x83\x8a\x83"
    "A\x83\x8b\x83^\x83"
    "C\x83\x80\x89\xef\x8b"
    "c\x8aJ\x8en (\x8fI\x97\xb9:/E)\x81|";

}  // namespace

TAutoPilotForm::TAutoPilotForm(TAutoPilot& pilot, IInputCommands& commands, TRegSettings& settings)
    : pilot_(pilot), commands_(commands), settings_(settings) {
  LoadTargets();
}

TAutoPilotForm::~TAutoPilotForm() {
  SaveTargets();
  if (pilot_.CloseWindow() == this) pilot_.SetCloseWindow(nullptr);
}

std::string TAutoPilotForm::Caption() {
  // 自動巡回によるﾕｰｻﾞｰチェック
  return "\x8e\xa9\x93\xae\x8f\x84\x89\xf1\x82\xc9\x82\xe6\x82\xe9\xd5\xb0\xbb\xde\xb0\x83`\x83"
         "F\x83"
         "b\x83N";
}

void TAutoPilotForm::AddTarget(const std::string& name) {
  if (TrimBlanks(name).empty()) return;
  targets_.push_back(name);
  OnChange();
}

void TAutoPilotForm::DeleteTarget(int index) {
  if (index >= 0 && index < static_cast<int>(targets_.size()))
    targets_.erase(targets_.begin() + index);
  OnChange();
}

void TAutoPilotForm::MoveTarget(int from, int to) {
  const int n = static_cast<int>(targets_.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  std::string moved = std::move(targets_[from]);
  targets_.erase(targets_.begin() + from);
  targets_.insert(targets_.begin() + to, std::move(moved));
  OnChange();
}

void TAutoPilotForm::LoadTargets() {
  targets_.clear();
  const int count = settings_.ReadRegInteger(kSection, "Num", 0);
  for (int i = 0; i < count; ++i) {
    targets_.push_back(settings_.ReadRegString(kSection, "Forum" + std::to_string(i), ""));
  }
  OnChange();
}

void TAutoPilotForm::SaveTargets() {
  THive& hive = settings_.Hive();
  hive.BeginUpdate();
  settings_.DeleteRegSection(kSection);  // no stale Forum values past the new count
  settings_.WriteRegInteger(kSection, "Num", static_cast<int>(targets_.size()));
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    settings_.WriteRegString(kSection, "Forum" + std::to_string(i), targets_[i]);
  }
  hive.EndUpdate();
}

void TAutoPilotForm::Ok() {
  TTraceScope scope(kCategory, kClass, "Ok");
  if (targets_.empty()) return;  // a script of only the closing "/e" would send "e" at once
  pilot_.SetEnabled(false);
  for (const std::string& target : targets_) {
    const std::string name = navtext::PlaceName(target);
    if (commands_.CurrentChannel() > 0) commands_.AddHistory("/e");
    const bool band = name == "BANDA" || name == "BANDB" || name == "BANDC";
    pilot_.SetStrings(kNeedParameter, "/go " + name);
    if (band) {
      pilot_.SetStrings(kHandlePrompt, "");
      pilot_.SetStrings(kBandChannelPrompt, "");
      pilot_.SetStrings(kBandWelcome, "/ec off");
    } else {
      pilot_.SetStrings(kForumMenu, "6");
      pilot_.SetStrings(kForumChannelPrompt, "");
      pilot_.SetStrings(kConferenceStart, "/ec off");
    }
    pilot_.SetStrings("", "/u");
    pilot_.SetStrings("", "/g");
  }
  pilot_.SetStrings(kNeedParameter, "/e");
  pilot_.SetCloseWindow(this);
  // The script may outlive this window: its sends go to the input window.
  pilot_.SetOnSend([&commands = commands_](const std::string& text, bool) {
    commands.AddHistory(text);
  });
  pilot_.SetEnabled(true);
  const std::string first = pilot_.GetSendString();
  commands_.AddHistory(first.empty() ? first : first.substr(1));
}

}  // namespace corvel
