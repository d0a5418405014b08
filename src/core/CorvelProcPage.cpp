// The dispatcher's steps for private messages, talk, mode and notice lines, and the common tail.
#include <cstdio>

#include "core/CorvelProc.h"
#include "core/CorvelProcTexts.h"
#include "platform/EventLoop.h"

namespace corvel {

using namespace dispatch_texts;

namespace {

// How long a partner who had an automatic reply gets no other.
constexpr std::uint32_t kAwayQuietMs = 60000;

std::string Clock(const TEventLoop& loop) {
  TLocalTime t = loop.LocalTime();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// "%-<width>s".
std::string PadRight(const std::string& s, size_t width) {
  std::string out = s;
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

// Step 11: a private-message header, e.g.
//   JOB  12 ＰＡＧＥ from  handle      ABC12345
void TCorvelProc::PageHeader(TLine& l) {
  TInputState& in = links_.input;
  ctx_.PageID = ctx_.ID;
  ctx_.PageHandle = ctx_.RegHandle;
  ctx_.PageJob = ctx_.Job;
  std::string prefix = ReplyPrefix();
  in.ResendTarget = ctx_.Job.empty() ? ctx_.ID : ctx_.Job;
  in.LastSender = ctx_.ID;
  bool own = IsOwnID(ctx_.ID);
  if (!own && l.noPage && in.NoPageNotice) links_.link.SendLine(prefix + " " + in.NoPageMessage);
  in.ListingState = 1;
  int mode = links_.main.ChatMode;
  if (mode != 2 && in.AutoPageWho && !l.noPage && !(in.CurrentChannel == 0 && mode != 0)) {
    links_.link.SendLine("/who " + ctx_.ID);
    if (in.NoViewWho) in.WhoReplyWindow = 5;
  }
  const std::string& name = ctx_.RegHandle.empty() ? ctx_.Handle : ctx_.RegHandle;
  ctx_.PageName = name;
  std::string notice(kStar);
  if (ctx_.Job.empty()) {
    notice += ctx_.ID + "(" + name;
  } else {
    notice.append("JOB ").append(ctx_.Job).append(" (").append(ctx_.ID);
    notice.append(kFullColon).append(name);
  }
  notice.append(kReceived).append(Clock(links_.loop)).append("]");
  l.v.Line = std::move(notice);
  if (!l.noPage) {
    links_.ids.UpdateDate(ctx_.ID);
    links_.log.WritePageLog(l.v.Line);
  }
  // The automatic reply while away waits for the body, which may be an automatic reply itself.
  const auto& messages = in.AutoPageMessages;
  ctx_.AwayReplyDue =
      !messages.empty() && !messages.front().empty() && in.AwayMode && !l.noPage && !own;
  ctx_.PageBodyWindow = 4;
  l.v.EtcKind = 2;
  if (in.CurrentChannel == 0 && !(ctx_.Job.empty() && mode != 0)) l.v.PostEnterChat();
}

// Step 12: a talk line, e.g. (12,ABC12345,handle)text
void TCorvelProc::TalkLine(TLine& l) {
  TInputState& in = links_.input;
  in.ListingState = 0;
  ctx_.Handle = l.a.Text();
  ctx_.Channel = l.a.Channel();
  ctx_.ID = l.a.ID();
  int channel = ChannelNumber(ctx_.Channel);
  if (channel == in.CurrentChannel) {
    links_.inputForm.SetHandleToF(ctx_.Handle, ctx_.ID, true);
    l.v.AddMain();
  } else if (channel == in.MonitorChannel) {
    l.v.AddMonitor();
  } else {
    l.v.AddMain();
  }
  if (in.CurrentChannel == 0) l.v.PostEnterChat();
  AwayTalkReply(l);
  links_.log.WriteLog(l.v.Line);
}

// The automatic reply to the page whose body `l` is.
void TCorvelProc::AwayPageReply(TLine& l) {
  TInputState& in = links_.input;
  ctx_.AwayReplyDue = false;
  const auto& messages = in.AutoPageMessages;
  if (messages.empty() || !AwayReplyAllowed(ctx_.PageID, ctx_.PageText)) return;
  if (in.PageReplyIndex < 0 || static_cast<size_t>(in.PageReplyIndex) >= messages.size())
    in.PageReplyIndex = 0;
  const std::string& message = messages[in.PageReplyIndex];
  if (!message.empty()) {
    bool pageMode = !ctx_.PageJob.empty();
    std::string header = links_.inputForm.ExpandHeader(links_.dataSets.PHeader(), pageMode);
    std::string footer = links_.inputForm.ExpandHeader(links_.dataSets.PFooter(), pageMode);
    AddEtcText(l.v, ReplyPrefix() + " " + header + " " + message + footer, 3);
    links_.pageQueue.Add(ctx_.PageJob, ctx_.PageID, header + message + footer, "");
    AwayReplySent(ctx_.PageID);
  }
  AdvanceIndex(in.PageReplyIndex, messages.size());
}

// Two programs away at once would answer each other without end, and a partner who talks or
// pages on would get a reply each time: an automatic reply never answers one (marked
// "【コルベルより】" or carrying a reply text of this program), and one partner gets at most one
// a minute, page or talk.
bool TCorvelProc::AwayReplyAllowed(const std::string& key, std::string_view text) {
  if (text.find(kFromCorvelMark) != std::string_view::npos) return false;
  const TInputState& in = links_.input;
  for (const auto* list : {&in.AutoPageMessages, &in.AutoOpenMessages})
    for (const std::string& reply : *list)
      if (!reply.empty() && text.find(reply) != std::string_view::npos) return false;
  const std::uint32_t now = links_.loop.TickCount();
  std::erase_if(awayReplies_, [now](const auto& e) { return now - e.second >= kAwayQuietMs; });
  return key.empty() || !awayReplies_.contains(key);
}

void TCorvelProc::AwayReplySent(const std::string& key) {
  if (!key.empty()) awayReplies_[key] = links_.loop.TickCount();
}

// While away, talk that calls the user ("＞" + one of the user's names) gets the next reply.
void TCorvelProc::AwayTalkReply(TLine& l) {
  TInputState& in = links_.input;
  const auto& messages = in.AutoOpenMessages;
  if (messages.empty() || messages.front().empty() || !in.AwayMode) return;
  std::string line = ToHalfWidthUpper(l.v.Line);
  std::string alias;
  if (!links_.dataSets.CurrentID().empty() && links_.ids.FindData(links_.dataSets.CurrentID()))
    alias = links_.ids.GetAlias();
  bool hit = false;
  for (const std::string* name : {&in.OwnHandle, &in.SavedHandle, &alias})
    if (!name->empty() &&
        line.find(ToHalfWidthUpper(std::string(kFullGreater) + *name)) != std::string::npos)
      hit = true;
  if (!hit) return;
  const std::string& partner = ctx_.ID.empty() ? ctx_.Handle : ctx_.ID;
  if (!AwayReplyAllowed(partner, l.v.Line)) return;
  if (in.TalkReplyIndex < 0 || static_cast<size_t>(in.TalkReplyIndex) >= messages.size())
    in.TalkReplyIndex = 0;
  const std::string& message = messages[in.TalkReplyIndex];
  if (!message.empty() && ctx_.Handle != in.OwnHandle && ctx_.Handle != in.SavedHandle) {
    links_.link.SendLine(message + links_.dataSets.HHeader() + ctx_.Handle +
                         links_.dataSets.HFooter());
    AwayReplySent(partner);
  }
  AdvanceIndex(in.TalkReplyIndex, messages.size());
}

// Step 13.
void TCorvelProc::ModeAndNotice(TLine& l) {
  TInputState& in = links_.input;
  VIEWER& v = l.v;
  switch (l.kind) {
    case lkWelcome:
    case lkConferenceStart:
    case lkEnteredRoom:
      links_.main.ChatMode = l.kind == lkWelcome ? 0 : l.kind == lkConferenceStart ? 1 : 2;
      links_.inputForm.SwitchCBMode();
      v.PostEnterChat();
      l.kind = lkNone;
      break;
    case lkProfileText:
      v.EtcKind = 5;
      v.AddEtc();
      break;
    case lkRoomEnter:
      if (links_.main.ChatMode == 2) {
        links_.inputForm.SetHandleToF(std::string(l.a.Text()), std::string(l.a.ID()), true);
        l.kind = lkNone;
      }
      break;
    case lkRoomLeave:
      if (links_.main.ChatMode == 2) {
        links_.mainForm.ClearUser(std::string(l.a.ID()));
        l.kind = lkNone;
      }
      break;
    case lkConferenceListHeader:
      v.PostChannelSelect();
      break;
    case lkConferenceListRow:
      if (links_.conferenceSelect.Exists()) links_.conferenceSelect.AddRow(v.Line);
      break;
    case lkUsageTime: {
      // "ご利用時間 M分 S秒": the connection began that long ago.
      long long minutes = 0, seconds = 0;
      ParseDecimal(l.a.ID(), minutes);
      ParseDecimal(l.a.Text(), seconds);
      if (minutes > 100000000) minutes = 100000000;
      TLocalTime now = links_.loop.LocalTime();
      in.ConnectStart = ToDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second) -
                        (minutes * 60 + seconds);
      l.kind = lkNone;
      break;
    }
    case lkInputError:
      if (in.UsersRunning) {
        AddEtcText(v, std::string(kUsersEnded), 4);
        in.UsersRunning = false;
        v.PostUserListRefresh();
      }
      break;
    case lkWhoRow:
      ctx_.ID = l.a.ID();
      ctx_.Handle = l.a.Text();
      links_.userList.AddUSTList(v.Line);
      if (!in.UsersRunning) {
        v.EtcKind = 1;
        std::string row = v.Line;
        if (links_.ids.FindData(ctx_.ID))
          v.Line =
              PadRight(row, 30) + "   (" + links_.ids.GetGroup() + ")  " + links_.ids.GetHandle();
        v.AddEtc();
      } else {
        links_.log.WriteUserLog(v.Line);
      }
      if (IsOwnID(ctx_.ID) && in.CurrentChannel == 0) OwnStatus(false);
      break;
    case lkWhoHeader:
      if (!in.UsersRunning) {
        v.EtcKind = 1;
        AddEtcText(v, v.Line + std::string(kWhoHeaderTail), 1);
      }
      links_.log.WriteUserLog(v.Line);
      break;
    default:
      break;
  }
}

// Step 14.
void TCorvelProc::CommonTail(TLine& l) {
  TInputState& in = links_.input;
  VIEWER& v = l.v;
  if (ctx_.PageBodyWindow > 0 && l.kind == lkNone) {
    in.ListingState = 1;
    ctx_.PageBodyWindow = 0;
  }
  if (in.ListingState == 1 && !l.noPage) {
    v.EtcKind = 2;
    v.AddEtc();
  }
  if (l.kind == lkMorePrompt) {
    links_.inputForm.AddDeferredCommand("");
    l.kind = lkNone;
  }
  bool listing = l.kind == lkUserListRow || l.kind == lkUserListHeader;
  if ((l.kind == lkNone && in.ListingState != 1) ||
      (listing && in.ListingState == 0 && !in.UsersRunning)) {
    v.AddEtc();
    links_.log.WriteEtcLog(v.Line);
  } else if (l.kind == lkNone && (in.ListingState == 1 || ctx_.PageBodyWindow > 0)) {
    // A private-message body.
    ctx_.ID = ctx_.PageID;
    ctx_.Job = ctx_.PageJob;
    ctx_.RegHandle = ctx_.PageHandle;
    ctx_.PageText = v.Line;
    in.ListingState = 0;
    ctx_.PageBodyWindow = 0;
    if (ctx_.AwayReplyDue) AwayPageReply(l);
    std::string prefix = ReplyPrefix() + " ";
    bool matched = remote_.TestRemoteKeywords(v, ctx_.PageText, ctx_.PageID, prefix);
    if (!matched && links_.main.AutoReplyPage && !l.noPage)
      links_.rePages.PostPendingPage(ctx_.ID, ctx_.Job, ctx_.RegHandle, ctx_.PageText);
    if (!l.noPage) {
      links_.pageList.DrawLine(ctx_.Job, ctx_.ID, ctx_.PageText, ctx_.RegHandle);
      links_.userList.AddCommonList(ctx_.ID);
      links_.log.WritePageLog(ctx_.PageText);
      OnPageReceived(TReceivedPage{ctx_.Job, ctx_.ID, ctx_.PageName, ctx_.PageText});
    }
  }
  if (l.autoPilot) {
    if (StartsWith(v.Line, kMoreStart))
      links_.link.SendLine("");
    else
      links_.autoPilot.ProcessLine(v.Line);
  }
  if (l.kind == lkPage || l.kind == lkTalkNoID || l.kind == lkTalk ||
      (l.kind == lkUserListRow && in.ListingState != 4))
    v.PostRestore();
}

// A listing row that carries the current own ID: the user's own status as the host sees it.
void TCorvelProc::OwnStatus(bool listingRow) {
  TInputState& in = links_.input;
  IInputForm& form = links_.inputForm;
  if (listingRow) {
    std::string display = ChannelDisplay(ctx_.Channel);
    bool scrambled = !display.empty() && display.back() == 'S';
    if (scrambled && form.ScrambleStatus().empty())
      form.SetScrambleStatus(std::string(kScrambled));
    else if (!scrambled && !form.ScrambleStatus().empty())
      form.SetScrambleStatus("");
  }
  if (ctx_.Handle != in.OwnHandle) {
    in.OwnHandle = ctx_.Handle;
    links_.terminal.SetOwnHandle(in.OwnHandle);
  }
  if (listingRow) {
    int channel = ChannelNumber(ctx_.Channel);
    if (channel >= 1 && channel <= 999 && channel != in.CurrentChannel) {
      if (in.CurrentChannel == 0) form.EnteredCB();
      in.CurrentChannel = channel;
      form.ShowChannel();
    }
  }
  form.RebuildTalkFormat();
}

}  // namespace corvel
