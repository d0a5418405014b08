// What the line dispatcher reads and changes in the other windows, and the operations it calls
// there. Each window implements its interface; the state it shares with the dispatcher is a
// plain struct the window owns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

// Local date-time as seconds since 1970-01-01 00:00 local time; 0 means none.
using TDateTime = std::int64_t;

// The input window's state that the dispatcher reads and changes.
struct TInputState {
  int CurrentChannel = 0;  // channel codes of ChannelNumber
  int MonitorChannel = 0;
  std::string OwnHandle;
  std::string SavedHandle;
  // 0 none, 1 private-message body expected, 2 users listing, 3 listing answering "/who",
  // 4 listing answering another command.
  int ListingState = 0;
  int UsersReplyWindow = 0;
  int CommandReplyWindow = 0;
  int WhoReplyWindow = 0;
  int ExitGuardWindow = 0;
  bool ProfileWanted = false;
  std::string ProfileID;
  std::vector<std::string> ProfileBuffer;
  bool UsersRunning = false;
  std::vector<std::string> NoPageList;
  std::string ResendTarget;  // job or ID the next resend goes to
  std::string LastSender;    // ID of the last private-message sender
  TDateTime ConnectStart = 0;

  // Settings of the same names.
  bool AutoPageWho = false;
  bool NoViewWho = false;
  bool NoPageNotice = false;
  std::string NoPageMessage;

  // Away mode and its automatic replies; AwayMode changes only through SetRisekiMode.
  bool AwayMode = false;
  std::vector<std::string> AutoPageMessages;  // replies to pages
  std::vector<std::string> AutoOpenMessages;  // replies to talk that calls the user
  bool Randomized = false;
  int PageReplyIndex = 0;
  int TalkReplyIndex = 0;

  // Automatic disconnection.
  bool AutoOffEnabled = false;
  int AutoOffMinutes = 60;
  TDateTime LastActivity = 0;  // start of the period without input
  int RemoteLimitMinite = 5;   // the limit a remote request sets
};

// The main window's state that the dispatcher reads and changes.
struct TMainState {
  int ChatMode = 0;  // 0 CB, 1 RT, 2 CR
  bool AutoGet = false;
  std::string AutoGetGroup = "E";
  bool AutoReplyPage = false;
};

// The input window's operations (function keys and handle slots, modes, channel life-cycle).
class IInputForm {
 public:
  virtual ~IInputForm() = default;
  virtual void SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) = 0;
  virtual void RetrieveHandle(const std::string& channel, const std::string& handle,
                              const std::string& id) = 0;
  // Puts or updates a page slot (mode 2 adds); true when a slot holds the user afterwards.
  virtual bool RetrievePage(int mode, const std::string& id, const std::string& job,
                            const std::string& handle) = 0;
  virtual void PopSFunction(const std::string& id, bool pages, bool handles) = 0;
  virtual void SwitchCBMode() = 0;
  virtual void SetRisekiMode(bool on) = 0;
  virtual void EnteredCB() = 0;
  virtual void ExitCB() = 0;
  // Appends to DeferredCommands (sent one per 500 ms tick).
  virtual void AddDeferredCommand(const std::string& command) = 0;
  virtual const std::string& ScrambleStatus() const = 0;
  virtual void SetScrambleStatus(const std::string& text) = 0;
  virtual void ShowChannel() = 0;        // the channel display
  virtual void RebuildTalkFormat() = 0;  // the talk-line format
  virtual void ShowAutoOff() = 0;        // the auto-disconnect display
  // Expands the escapes of a page header or footer template.
  virtual std::string ExpandHeader(const std::string& text, bool pageMode) = 0;
};

// The per-ID data sets: the user's own IDs and the current data set's templates.
class IDataSets {
 public:
  virtual ~IDataSets() = default;
  virtual const std::string& CurrentID() const = 0;
  virtual bool HoldsID(const std::string& id) const = 0;
  virtual void SelectID(const std::string& id) = 0;
  virtual int ChargeType() const = 0;  // the course of the current ID
  virtual const std::string& PHeader() const = 0;
  virtual const std::string& PFooter() const = 0;
  virtual const std::string& HHeader() const = 0;
  virtual const std::string& HFooter() const = 0;
};

// The ID database as the dispatcher uses it (the lookup makes the record current).
class IIdDatabase {
 public:
  virtual ~IIdDatabase() = default;
  virtual bool FindData(std::string_view id) = 0;
  virtual std::string GetHandle() const = 0;
  virtual std::string GetAlias() const = 0;
  virtual std::string GetMemo() const = 0;
  virtual std::string GetGroup() const = 0;
  virtual bool IsAutoRegist() const = 0;
  virtual bool HasProfile() const = 0;
  virtual void AddData(std::string_view id, std::string_view handle, std::string_view group) = 0;
  virtual void UpdateDate(std::string_view id) = 0;
  virtual void AddProfileData(std::string_view id, std::vector<std::string>& lines) = 0;
};

class IUserList {
 public:
  virtual ~IUserList() = default;
  virtual void AddCommonList(const std::string& id) = 0;
  virtual void AddUSTList(const std::string& row) = 0;
};

// The main window's pick lists.
class IMainForm {
 public:
  virtual ~IMainForm() = default;
  virtual void DrawLine(const std::string& id, const std::string& job, bool flagP,
                        const std::string& channel, const std::string& group,
                        const std::string& handle, const std::string& regHandle) = 0;
  virtual void ClearUser(const std::string& id) = 0;
};

class IPageList {
 public:
  virtual ~IPageList() = default;
  virtual void DrawLine(const std::string& job, const std::string& id, const std::string& message,
                        const std::string& handle) = 0;
};

// Keeps the page and opens its reply window from a posted message, after the current line.
class IRePageManager {
 public:
  virtual ~IRePageManager() = default;
  virtual void PostPendingPage(const std::string& id, const std::string& job,
                               const std::string& handle, const std::string& message) = 0;
};

class ITerminalForm {
 public:
  virtual ~ITerminalForm() = default;
  virtual void SetOwnHandle(const std::string& handle) = 0;
};

class IPageQueue {
 public:
  virtual ~IPageQueue() = default;
  virtual void Add(const std::string& job, const std::string& id, const std::string& message,
                   const std::string& label) = 0;
  // The host reported the job number of an ID.
  virtual void OnWhoAnswer(const std::string& job, const std::string& id) = 0;
};

class IAutoPilotMatcher {
 public:
  virtual ~IAutoPilotMatcher() = default;
  virtual bool Enabled() const = 0;
  virtual void ProcessLine(std::string_view line) = 0;
};

// The conference selection window.
class IConferenceSelect {
 public:
  virtual ~IConferenceSelect() = default;
  virtual bool Exists() const = 0;
  virtual void AddRow(const std::string& line) = 0;
};

// The host figures of the month, for the charge table.
class IChargeTable {
 public:
  virtual ~IChargeTable() = default;
  virtual void SetMonthMinutes(std::int32_t minutes) = 0;
  virtual void SetMonthCharge(std::int32_t yen) = 0;
  virtual void SetAdditionalCharge(std::int32_t yen) = 0;
  virtual void Initialize(int course) = 0;
};

// The engine link's send path.
class ILinkSender {
 public:
  virtual ~ILinkSender() = default;
  virtual void SendLine(const std::string& text) = 0;
};

}  // namespace corvel
