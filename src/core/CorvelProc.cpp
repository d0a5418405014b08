// The dispatcher's steps, in the order they run for each line.
#include "core/CorvelProc.h"

#include <cstdio>

#include "core/Analysis2.h"
#include "core/CorvelProcTexts.h"
#include "log/Trace.h"
#include "platform/Codec.h"
#include "platform/EventLoop.h"
#include "platform/UiServices.h"

namespace corvel {

using namespace dispatch_texts;

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool SameIDText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// "%-<width>s": the text padded with blanks to `width` bytes, never cut.
std::string PadRight(const std::string& s, size_t width) {
  std::string out = s;
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string ThreeDigits(long long n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d", static_cast<int>(n));
  return buf;
}

// "%3d" for a job number from 1 to 999, else empty.
std::string JobDisplay(const std::string& job) {
  long long n = 0;
  if (!ParseDecimal(TrimBlanks(job), n) || n < 1 || n > 999) return "";
  return ThreeDigits(n);
}

bool IsPageRepairByte(unsigned char c) {
  return c == 0xFB || c == 0xFD || c == 0xFE || c == 0xFF;
}

// Whether the repair would change the line: a byte it drops at the start of a character, or a
// stray lead byte before "(". Almost no line has either, and then nothing is copied.
bool NeedsRepair(std::string_view in) {
  if (StartsWith(in, "\x81\x28")) return true;
  // The bytes dropped are 0xFB to 0xFF; most lines hold none of them at all.
  bool any = false;
  for (char c : in) any |= static_cast<unsigned char>(c) >= 0xFB;
  if (!any) return false;
  for (size_t i = 0; i + 1 < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    if (IsPageRepairByte(c)) return true;
    i += IsLeadByte(c) ? 2 : 1;
  }
  return false;
}

}  // namespace

TCorvelProc::TCorvelProc(TDispatchLinks links)
    : links_(std::move(links)),
      remote_(links_.ids, links_.inputForm, links_.input, links_.link, links_.loop,
              links_.privilegedID) {}

std::string TCorvelProc::ChannelDisplay(std::string_view channel) {
  if (channel == "TALK") return "TALK";
  if (channel == "Page") return "Page";
  bool scrambled = channel.size() > 1 && channel.back() == 'S';
  std::string_view digits = scrambled ? channel.substr(0, channel.size() - 1) : channel;
  long long n = 0;
  if (!ParseDecimal(digits, n) || n < 1 || n > 999) return "";
  return ThreeDigits(n) + (scrambled ? "S" : "");
}

bool TCorvelProc::IsNoPage(const std::string& id) const {
  for (const std::string& entry : links_.input.NoPageList)
    if (SameIDText(entry, id)) return true;
  return false;
}

bool TCorvelProc::IsOwnID(const std::string& id) const {
  const std::string& own = links_.dataSets.CurrentID();
  return !own.empty() && SameIDText(own, id);
}

void TCorvelProc::AddEtcText(VIEWER& v, std::string text, int kind) {
  v.EtcLines.push_back(std::move(text));
  v.EtcKinds.push_back(kind);
}

std::string TCorvelProc::ReplyPrefix() const {
  if (ctx_.PageJob.empty())
    return (links_.input.CurrentChannel == 0 ? "send " : "/send ") + ctx_.PageID;
  return "/page " + ctx_.PageJob;
}

void TCorvelProc::AdvanceIndex(int& index, size_t count) {
  if (count > 1 && links_.input.Randomized && links_.random) {
    int previous = index;
    for (int draw = 0; draw < 10 && index == previous; ++draw)
      index = links_.random(static_cast<int>(count));
    if (index < 0 || static_cast<size_t>(index) >= count) index = 0;
    return;
  }
  index = count == 0 ? 0 : static_cast<int>((static_cast<size_t>(index) + 1) % count);
}

void TCorvelProc::Dispatch(VIEWER& v) {
  TTraceScope scope('A', "VIEWER", "Dispatch");
  Repair(v);
  CountDown();
  TLine l{v, v.Analysis ? *v.Analysis : analysis_};
  l.kind = l.a.SetString(v.Line, links_.input.CurrentChannel);
  l.autoPilot = links_.autoPilot.Enabled();
  ProfileCapture(l);
  ChargeRow(l);
  l.noPage = IsNoPage(ctx_.ID);
  if (l.kind == lkUserListHeader) ListingHeader(l);
  if (l.kind == lkUserListRow || l.kind == lkPage || l.kind == lkTalk) IdBearing(l);
  if (l.kind == lkUserListRow) ListingRow(l);
  PickLists(l);
  if (l.kind == lkPage && !l.autoPilot) PageHeader(l);
  if ((l.kind == lkTalk || l.kind == lkTalkNoID) && !l.autoPilot) TalkLine(l);
  ModeAndNotice(l);
  CommonTail(l);
}

// Step 1: bytes that garble the display are dropped; the line as received is shown first.
void TCorvelProc::Repair(VIEWER& v) {
  if (v.Line == kNotificationNull) {
    v.Line.clear();
    return;
  }
  v.EtcKind = 0;
  if (!NeedsRepair(v.Line)) return;
  const std::string& in = v.Line;
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    if (i + 1 == in.size()) {
      out += in[i];
      break;
    }
    if (IsPageRepairByte(c)) {
      ++i;
    } else if (IsLeadByte(c)) {
      out.append(in, i, 2);
      i += 2;
    } else {
      out += in[i];
      ++i;
    }
  }
  if (StartsWith(out, "\x81\x28")) out.erase(0, 1);
  if (out == in) return;
  AddEtcText(v, std::string(kRepairedNotice), 4);
  AddEtcText(v, in, 4);
  v.Line = std::move(out);
}

// Step 2.
void TCorvelProc::CountDown() {
  for (int* counter :
       {&links_.input.CommandReplyWindow, &links_.input.WhoReplyWindow,
        &links_.input.UsersReplyWindow, &links_.input.ExitGuardWindow, &ctx_.PageBodyWindow})
    if (*counter > 0) --*counter;
}

// Step 4: a profile query's answer runs until the parameter-needed notice.
void TCorvelProc::ProfileCapture(TLine& l) {
  TInputState& in = links_.input;
  if (l.kind != lkNeedParameter) {
    if (in.ProfileWanted) {
      l.kind = lkProfileText;
      in.ProfileBuffer.push_back(l.v.Line);
    }
    return;
  }
  if (!in.ProfileWanted) {
    l.kind = lkNone;
    return;
  }
  in.ProfileWanted = false;
  if (in.ProfileBuffer.size() == 1 && in.ProfileBuffer.front() == kNoProfile) {
    in.ProfileBuffer.clear();
    in.ProfileID.clear();
  }
  if (in.ProfileBuffer.empty() || !links_.ids.FindData(in.ProfileID)) return;
  std::string question = in.ProfileID + std::string(kStoreProfileQuestion);
  if (links_.ui.MessageBox(question, std::string(kCaption), TMsgButtons::OkCancel,
                           TMsgIcon::Question) == TMsgResult::Ok)
    links_.ids.AddProfileData(in.ProfileID, in.ProfileBuffer);
}

// Step 5: the month's figures of the charge summary.
void TCorvelProc::ChargeRow(TLine& l) {
  if (l.kind != lkChargeMinutes && l.kind != lkChargeConnection && l.kind != lkChargeExtra) return;
  long long value = 0;
  ParseDecimal(l.a.Job(), value);
  auto figure = static_cast<std::int32_t>(value);
  if (l.kind == lkChargeMinutes) {
    links_.charges.SetMonthMinutes(figure);
  } else if (l.kind == lkChargeConnection) {
    links_.charges.SetMonthCharge(figure);
  } else {
    links_.charges.SetAdditionalCharge(figure);
    links_.charges.Initialize(links_.dataSets.ChargeType());
  }
  l.kind = lkNone;
}

// Step 7.
void TCorvelProc::ListingHeader(TLine& l) {
  TInputState& in = links_.input;
  if (in.UsersReplyWindow > 0 || in.CommandReplyWindow > 0 || in.WhoReplyWindow > 0) {
    if (in.UsersReplyWindow > 0) {
      in.ListingState = 2;
      if (in.CurrentChannel == 0) l.v.PostEnterChat();
      links_.log.WriteUserLog(l.v.Line);
    } else {
      in.ListingState = in.CommandReplyWindow > 0 ? 4 : 3;
    }
    in.UsersReplyWindow = in.CommandReplyWindow = in.WhoReplyWindow = 0;
  } else {
    in.ListingState = 0;
  }
  l.v.EtcKind = 1;
}

// Step 8: lines that carry an ID look it up and keep the function-key slots in step.
void TCorvelProc::IdBearing(TLine& l) {
  ctx_.ID = l.a.ID();
  ctx_.Handle = l.a.Text();
  ctx_.Channel = l.a.Channel();
  // Listing rows carry the job right-aligned in its column; the job is the number.
  ctx_.Job = TrimBlanks(l.a.Job());
  l.noPage = IsNoPage(ctx_.ID);
  l.sameChannel = ChannelNumber(ctx_.Channel) == links_.input.CurrentChannel;
  if (l.kind == lkPage && ctx_.Handle.empty()) ctx_.Handle = ctx_.ID;

  IIdDatabase& ids = links_.ids;
  l.registered = ids.FindData(ctx_.ID);
  if (l.registered) {
    ctx_.RegHandle = ids.GetHandle();
    ctx_.Group = ids.GetGroup();
    ctx_.GroupMark = ctx_.Group;
    ctx_.MemoText = ids.GetMemo();
    ctx_.FlagA = ids.IsAutoRegist();
    ctx_.FlagP = ids.HasProfile();
    RetrieveSlots(l, ctx_.RegHandle);
    return;
  }
  ctx_.MemoText.clear();
  ctx_.FlagA = ctx_.FlagP = false;
  if (links_.main.AutoGet && l.kind == lkUserListRow) {
    ctx_.RegHandle = ctx_.Handle;
    ctx_.Group = ctx_.GroupMark = links_.main.AutoGetGroup;
    RetrieveSlots(l, ctx_.Handle);
    ids.AddData(ctx_.ID, ctx_.Handle, links_.main.AutoGetGroup);
    return;
  }
  ctx_.RegHandle.clear();
  ctx_.Group = "E";
  ctx_.GroupMark = " ";
  RetrieveSlots(l, ctx_.ID);
}

void TCorvelProc::RetrieveSlots(TLine& l, const std::string& handle) {
  if (l.noPage) {
    ctx_.FlagA = false;
    if (l.kind != lkTalk) links_.inputForm.RetrievePage(1, ctx_.ID, ctx_.Job, handle);
    return;
  }
  if (l.kind == lkTalk) return;
  bool held = links_.inputForm.RetrievePage(l.kind, ctx_.ID, ctx_.Job, handle);
  if (!held || l.sameChannel) links_.inputForm.PopSFunction(ctx_.ID, !held, l.sameChannel);
}

// Step 9.
void TCorvelProc::ListingRow(TLine& l) {
  TInputState& in = links_.input;
  links_.inputForm.RetrieveHandle(ctx_.Channel, ctx_.Handle, ctx_.ID);
  if (in.ListingState == 2) links_.log.WriteUserLog(l.v.Line);
  if (IsOwnID(ctx_.ID)) {
    OwnStatus(true);
  } else if (in.CurrentChannel == 0 && in.ListingState == 4 && links_.dataSets.HoldsID(ctx_.ID)) {
    // The listing shows the user under another of their own IDs.
    links_.dataSets.SelectID(ctx_.ID);
    links_.inputForm.AddDeferredCommand("/j");
    in.CommandReplyWindow = 10;
  }
  if (ctx_.FlagA) {
    if (!links_.inputForm.RetrievePage(2, ctx_.ID, ctx_.Job, ctx_.RegHandle))
      links_.inputForm.PopSFunction(ctx_.ID, true, false);
    links_.userList.AddCommonList(ctx_.ID);
  }
  l.v.EtcKind = 1;
  if (l.registered) l.v.Line = PadRight(l.v.Line, 40) + " " + ctx_.GroupMark + " " + ctx_.RegHandle;
  links_.pageQueue.OnWhoAnswer(ctx_.Job, ctx_.ID);
}

// Step 10.
void TCorvelProc::PickLists(TLine& l) {
  if (l.autoPilot) return;
  bool draw = l.kind == lkUserListRow || l.kind == lkTalk ||
              (l.kind == lkPage && !links_.input.AutoPageWho && !l.noPage);
  if (!draw) return;
  links_.mainForm.DrawLine(ctx_.ID, JobDisplay(ctx_.Job), ctx_.FlagP, ChannelDisplay(ctx_.Channel),
                           ctx_.GroupMark, ctx_.Handle, ctx_.RegHandle);
}

}  // namespace corvel
