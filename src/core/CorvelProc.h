// The line dispatcher: repairs, classifies and interprets one received line, and decides which
// views, logs, lists and windows hear of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/Analysis.h"
#include "core/CorvelProcRemote.h"
#include "core/DispatchTargets.h"
#include "core/ViewThread.h"
#include "log/Log.h"
#include "platform/Signal.h"

namespace corvel {

class TEventLoop;
class TUiServices;

// Everything the dispatcher works with; all owned elsewhere.
struct TDispatchLinks {
  TInputState& input;
  TMainState& main;
  IInputForm& inputForm;
  IDataSets& dataSets;
  IIdDatabase& ids;
  IUserList& userList;
  IMainForm& mainForm;
  IPageList& pageList;
  IRePageManager& rePages;
  ITerminalForm& terminal;
  IPageQueue& pageQueue;
  IAutoPilotMatcher& autoPilot;
  IConferenceSelect& conferenceSelect;
  IChargeTable& charges;
  IChatLog& log;
  ILinkSender& link;
  TUiServices& ui;
  const TEventLoop& loop;
  std::function<int(int)> random;  // a number from 0 to n-1
  std::string privilegedID;        // see TRemoteKeywords
};

// The per-line context: kept from one line to the next unless a step overwrites it.
struct TLineContext {
  std::string ID;
  std::string Handle;
  std::string Channel;
  std::string Job;
  std::string RegHandle;
  std::string Group = "E";
  std::string GroupMark = " ";
  std::string MemoText;
  bool FlagA = false;
  bool FlagP = false;
  std::string PageID;
  std::string PageHandle;
  std::string PageJob;
  std::string PageName;  // the sender as the received-message notice names it
  std::string PageText;
  int PageBodyWindow = 0;     // lines left for a private-message body after its header
  bool AwayReplyDue = false;  // the page being received is answered while away, after its body
};

// A page received: its sender's job (empty when the page came by ID), ID and name (the
// registered handle, else the handle the host showed), and its text.
struct TReceivedPage {
  std::string job, id, name, text;
};

class TCorvelProc : public ILineDispatcher {
 public:
  explicit TCorvelProc(TDispatchLinks links);

  void Dispatch(VIEWER& viewer) override;

  // Each page body received from a sender whose pages are not refused, once the page list
  // has it.
  TSignal<const TReceivedPage&> OnPageReceived;

  const TLineContext& Context() const { return ctx_; }

  // "TALK", "Page", "%3d" or "%3dS" for a channel text; empty for anything else.
  static std::string ChannelDisplay(std::string_view channel);

 private:
  // The locals of one dispatch.
  struct TLine {
    VIEWER& v;
    TAnalysis& a;
    TLineKind kind = lkNone;
    bool noPage = false;
    bool sameChannel = false;
    bool registered = false;  // the line's ID had a record when it was looked up
    bool autoPilot = false;
  };
  void Repair(VIEWER& v);
  void CountDown();
  void ProfileCapture(TLine& l);
  void ChargeRow(TLine& l);
  void ListingHeader(TLine& l);
  void IdBearing(TLine& l);
  void RetrieveSlots(TLine& l, const std::string& handle);
  void ListingRow(TLine& l);
  void PickLists(TLine& l);
  void PageHeader(TLine& l);
  void TalkLine(TLine& l);
  void AwayTalkReply(TLine& l);
  void AwayPageReply(TLine& l);
  // An automatic reply may go to `key` (an ID, else a handle) for a line carrying `text`: not
  // when the text is itself an automatic reply, nor within a minute of the last one to `key`.
  bool AwayReplyAllowed(const std::string& key, std::string_view text);
  void AwayReplySent(const std::string& key);
  void ModeAndNotice(TLine& l);
  void CommonTail(TLine& l);
  void OwnStatus(bool listingRow);

  std::string ReplyPrefix() const;
  bool IsNoPage(const std::string& id) const;
  bool IsOwnID(const std::string& id) const;
  void AdvanceIndex(int& index, size_t count);
  static void AddEtcText(VIEWER& v, std::string text, int kind);

  TDispatchLinks links_;
  TRemoteKeywords remote_;
  TAnalysis analysis_;  // used when the viewer has none
  TLineContext ctx_;
  // When each partner last had an automatic reply (tick count).
  std::unordered_map<std::string, std::uint32_t> awayReplies_;
};

}  // namespace corvel
