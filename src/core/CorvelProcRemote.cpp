#include "core/CorvelProcRemote.h"

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "core/ViewThread.h"
#include "log/Trace.h"
#include "platform/EventLoop.h"
#include "settings/GenRegist.h"

namespace corvel {

namespace {

// "【コルベルより】"
constexpr std::string_view kFromCorvel =
    "\x81\x79\x83\x52\x83\x8b\x83\x78\x83\x8b\x82\xe6\x82\xe8\x81\x7a";
// "☆「たばる」特別権限により切断されました。"
constexpr const char* kDisconnectNotice =
    "\x81\x99\x81\x75\x82\xbd\x82\xce\x82\xe9\x81\x76\x93\xc1\x95\xca\x8c\xa0\x8c\xc0\x82\xc9\x82"
    "\xe6\x82\xe8\x90\xd8\x92\x66\x82\xb3\x82\xea\x82\xdc\x82\xb5\x82\xbd\x81\x42";
// "特別権限により切断しました。"
constexpr const char* kDisconnectAnswer =
    "\x93\xc1\x95\xca\x8c\xa0\x8c\xc0\x82\xc9\x82\xe6\x82\xe8\x90\xd8\x92\x66\x82\xb5\x82\xdc\x82"
    "\xb5\x82\xbd\x81\x42";
// "☆リモートオフ権限の照会がありました"
constexpr const char* kCheckNotice =
    "\x81\x99\x83\x8a\x83\x82\x81\x5b\x83\x67\x83\x49\x83\x74\x8c\xa0\x8c\xc0\x82\xcc\x8f\xc6\x89"
    "\xef\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb5\x82\xbd";
// "リモートオフの権限があります"
constexpr const char* kHasAuthority =
    "\x83\x8a\x83\x82\x81\x5b\x83\x67\x83\x49\x83\x74\x82\xcc\x8c\xa0\x8c\xc0\x82\xaa\x82\xa0\x82"
    "\xe8\x82\xdc\x82\xb7";
// "リモートオフの権限がありません"
constexpr const char* kNoAuthority =
    "\x83\x8a\x83\x82\x81\x5b\x83\x67\x83\x49\x83\x74\x82\xcc\x8c\xa0\x8c\xc0\x82\xaa\x82\xa0\x82"
    "\xe8\x82\xdc\x82\xb9\x82\xf1";
// "☆遠隔操作により離席モードをＯＦＦにします"
constexpr const char* kRisekiNotice =
    "\x81\x99\x89\x93\x8a\x75\x91\x80\x8d\xec\x82\xc9\x82\xe6\x82\xe8\x97\xa3\x90\xc8\x83\x82\x81"
    "\x5b\x83\x68\x82\xf0\x82\x6e\x82\x65\x82\x65\x82\xc9\x82\xb5\x82\xdc\x82\xb7";
// "離席モードをＯＦＦにしました"
constexpr const char* kRisekiOff =
    "\x97\xa3\x90\xc8\x83\x82\x81\x5b\x83\x68\x82\xf0\x82\x6e\x82\x65\x82\x65\x82\xc9\x82\xb5\x82"
    "\xdc\x82\xb5\x82\xbd";
// "離席モードはすでにＯＦＦになっています"
constexpr const char* kRisekiAlreadyOff =
    "\x97\xa3\x90\xc8\x83\x82\x81\x5b\x83\x68\x82\xcd\x82\xb7\x82\xc5\x82\xc9\x82\x6e\x82\x65\x82"
    "\x65\x82\xc9\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7";
// "☆バージョンの照会がありました"
constexpr const char* kVersionNotice =
    "\x81\x99\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x82\xcc\x8f\xc6\x89\xef\x82\xaa\x82\xa0\x82"
    "\xe8\x82\xdc\x82\xb5\x82\xbd";
// "☆遠隔操作の自動切断をキャンセルしました。（権限なし）"
constexpr const char* kOffNoAuthority =
    "\x81\x99\x89\x93\x8a\x75\x91\x80\x8d\xec\x82\xcc\x8e\xa9\x93\xae\x90\xd8\x92\x66\x82\xf0\x83"
    "\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\x81\x69\x8c\xa0"
    "\x8c\xc0\x82\xc8\x82\xb5\x81\x6a";
// "☆遠隔操作による自動切断をキャンセルしました。"
constexpr const char* kOffUnchanged =
    "\x81\x99\x89\x93\x8a\x75\x91\x80\x8d\xec\x82\xc9\x82\xe6\x82\xe9\x8e\xa9\x93\xae\x90\xd8\x92"
    "\x66\x82\xf0\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";
// "自動切断機能はすでにＯＮになっています。（"
constexpr const char* kOffAlreadyOn =
    "\x8e\xa9\x93\xae\x90\xd8\x92\x66\x8b\x40\x94\x5c\x82\xcd\x82\xb7\x82\xc5\x82\xc9\x82\x6e\x82"
    "\x6d\x82\xc9\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42\x81\x69";
constexpr const char* kMinutesClose = "\x95\xaa\x81\x6a";  // "分）"
// "☆自動切断（"
constexpr const char* kOffSetNotice = "\x81\x99\x8e\xa9\x93\xae\x90\xd8\x92\x66\x81\x69";
// "分）が遠隔操作によりセットされました。"
constexpr const char* kOffSetNoticeTail =
    "\x95\xaa\x81\x6a\x82\xaa\x89\x93\x8a\x75\x91\x80\x8d\xec\x82\xc9\x82\xe6\x82\xe8\x83\x5a\x83"
    "\x62\x83\x67\x82\xb3\x82\xea\x82\xdc\x82\xb5\x82\xbd\x81\x42";
constexpr const char* kOffSet = "\x8e\xa9\x93\xae\x90\xd8\x92\x66\x82\xaa";  // "自動切断が"
// "分にセットされました"
constexpr const char* kOffSetTail =
    "\x95\xaa\x82\xc9\x83\x5a\x83\x62\x83\x67\x82\xb3\x82\xea\x82\xdc\x82\xb5\x82\xbd";

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void Notice(VIEWER& viewer, const std::string& text) {
  viewer.EtcLines.push_back(text);
  viewer.EtcKinds.push_back(4);
}

}  // namespace

TDateTime ToDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Days from the civil date (proleptic Gregorian calendar).
  int y = year - (month <= 2 ? 1 : 0);
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

TRemoteKeywords::TRemoteKeywords(IIdDatabase& ids, IInputForm& input, TInputState& state,
                                 ILinkSender& link, const TEventLoop& loop,
                                 std::string privilegedID)
    : ids_(ids), input_(input), state_(state), link_(link), loop_(loop) {
  if (IsUserID(privilegedID))
    privilegedID_ = UpperAscii(TrimBlanks(ToHalfWidthUpper(privilegedID)));
}

std::string TRemoteKeywords::ReadPrivilegedID(const TRegSettings& settings) {
  return settings.ReadRegString("Etc", "PrivilegedID", kDefaultPrivilegedID);
}

bool TRemoteKeywords::HasAuthority(const std::string& sender) {
  return ids_.FindData(sender) && ids_.GetGroup() != "E";
}

bool TRemoteKeywords::TestRemoteKeywords(VIEWER& viewer, const std::string& body,
                                         const std::string& sender,
                                         const std::string& replyPrefix) {
  TTraceScope scope('A', "VIEWER", "TestRemoteKeywords");
  std::string command = UpperAscii(TrimBlanks(body));
  auto answer = [&](std::string_view text) {
    link_.SendLine(replyPrefix + std::string(kFromCorvel) + std::string(text));
  };
  if (command == "CORVEL_OFF") {
    CorvelOff(viewer, HasAuthority(sender), replyPrefix);
    return true;
  }
  if (command == "CORVEL_DISCONNECT") {
    if (privilegedID_.empty() || UpperAscii(ToHalfWidthUpper(sender)) != privilegedID_)
      return false;
    Notice(viewer, kDisconnectNotice);
    answer(kDisconnectAnswer);
    input_.ExitCB();
    link_.SendLine("/OFF");
    link_.SendLine("OFF");
    return true;
  }
  if (command == "CORVEL_CHECK") {
    Notice(viewer, kCheckNotice);
    answer(HasAuthority(sender) ? kHasAuthority : kNoAuthority);
    return true;
  }
  if (command == "RISEKI_OFF") {
    Notice(viewer, kRisekiNotice);
    if (state_.AwayMode) {
      input_.SetRisekiMode(false);
      answer(kRisekiOff);
    } else {
      answer(kRisekiAlreadyOff);
    }
    return true;
  }
  if (command == "CORVEL_VERSION") {
    Notice(viewer, kVersionNotice);
    answer(kVersion);
    return true;
  }
  return false;
}

void TRemoteKeywords::CorvelOff(VIEWER& viewer, bool authority, const std::string& replyPrefix) {
  auto answer = [&](const std::string& text) {
    link_.SendLine(replyPrefix + std::string(kFromCorvel) + text);
  };
  if (!authority) {
    Notice(viewer, kOffNoAuthority);
    answer(kNoAuthority);
    return;
  }
  if (state_.AutoOffEnabled && state_.AutoOffMinutes <= state_.RemoteLimitMinite) {
    Notice(viewer, kOffUnchanged);
    answer(kOffAlreadyOn + std::to_string(state_.AutoOffMinutes) + kMinutesClose);
    return;
  }
  TLocalTime now = loop_.LocalTime();
  state_.LastActivity = ToDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
  state_.AutoOffEnabled = true;
  state_.AutoOffMinutes = state_.RemoteLimitMinite;
  input_.ShowAutoOff();
  std::string limit = std::to_string(state_.AutoOffMinutes);
  Notice(viewer, kOffSetNotice + limit + kOffSetNoticeTail);
  answer(kOffSet + limit + kOffSetTail);
}

}  // namespace corvel
