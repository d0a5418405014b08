// One user's session with the host, fed the lines the user sends: log-on, the menus and
// prompts on the way to a place, and the chat commands inside it. It knows nothing of the
// transport: what it sends goes to its THostOutput.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "HostCommand.h"
#include "HostPlace.h"
#include "HostWorld.h"
#include "ListingPager.h"
#include "Mailbox.h"
#include "platform/EventLoop.h"

namespace corvel::host {

struct TPrivateMessage {
  int fromJob = 0;
  std::string fromId, fromHandle;
  std::string text;
  bool byJob = false;  // "/page JOB" rather than "/send ID"
};

class THostOutput {
 public:
  virtual ~THostOutput() = default;
  // One whole line, without its line end.
  virtual void SendLine(std::string_view line) = 0;
  // The session is over: close the line once what was sent has gone.
  virtual void Close() = 0;
  // A private message reached the user (after its lines were sent).
  virtual void OnPrivateMessage(const TPrivateMessage&) {}
};

class THostSession {
 public:
  // A scripted user (`trusted`) logs on without a password check.
  THostSession(THostWorld& world, THostOutput& out, bool trusted = false);
  ~THostSession();
  THostSession(const THostSession&) = delete;
  THostSession& operator=(const THostSession&) = delete;

  // Sends the banner and the user-ID prompt.
  void Start();
  // One line the user sent, without its line end.
  void OnLine(std::string_view line);
  // The user sent a line longer than the host takes.
  void OnOverlongLine();
  // The line was lost: leave without a word.
  void HangUp();

  bool LoggedOn() const { return job_ != 0; }
  bool Ended() const { return stage_ == TStage::Closed; }
  bool Trusted() const { return trusted_; }
  int Job() const { return job_; }
  const std::string& Id() const { return id_; }
  const std::string& Handle() const { return handle_; }
  const TPlace& Place() const { return place_; }
  const std::string& ScrambleCode() const { return scramble_; }
  bool Scrambled() const { return !scramble_.empty(); }
  bool ShowsIds() const { return idMode_; }
  // The echo of typed characters (a line client sees none); talk comes back either way.
  bool Echoes() const { return echo_; }
  int Monitor() const { return monitor_; }
  int TalkPartner() const { return talkPartner_; }
  bool Squelches(int job) const { return squelched_.count(job) != 0; }
  bool TakesPages() const { return !noPage_; }
  bool TakesSends() const { return !noSend_; }
  const TLocalTime& EnteredAt() const { return enteredAt_; }

  // Lines sent to this user by others (talk, notices).
  void Deliver(std::string_view line);
  // A private message from `from`; shows it and tells the output.
  void ReceiveMessage(const THostSession& from, std::string_view text, bool byJob);

 private:
  enum class TStage { UserId, Password, Top, Prompt, Place, MailBody, Closed };
  using TAnswer = std::function<void(const std::string& answer)>;

  void Send(std::string_view line);
  void SendAll(const std::vector<std::string>& lines);

  // Log-on and leaving (HostSession.cpp).
  void OnUserId(std::string_view line);
  void OnPassword(std::string_view line);
  bool PasswordAccepted(std::string_view password) const;
  void Hello();
  void Off();
  void LeaveWorld();
  void TopPrompt();
  void OnTopLine(const std::string& line);

  // Menus, prompts and places (HostSessionMenus.cpp).
  void Ask(std::string_view prompt, TAnswer answer);
  void PumpTypeAhead();
  bool MenuCommand(const std::string& answer);
  bool MenuOtherLine(const std::string& answer);
  void Navigate(std::string_view path);
  void GoTo(const std::string& name);
  void EnterBand(const std::string& band);
  void AskCbChannel(const std::string& band);
  void EnterForum(const TForumDef& forum);
  void ForumMenu(const TForumDef& forum);
  void EnterConference(const TForumDef& forum);
  void AskRtChannel(const TForumDef& forum);
  void EnterChatRooms();
  void RoomMenu();
  void RoomList();
  void AskRoomTitle();
  // `room` 0: open the room `create` describes.
  void AskRoomName(int room, TRoom create);
  void JoinRoom(int room);
  void BillMenu();
  void MailMenu();
  void OnMailLine(const std::string& line);
  void ReadMail();
  void EnterPlace(TPlace place);
  void LeavePlace();
  void SetHandle(std::string_view handle);

  // Chat commands (HostSessionCommands.cpp).
  void OnPlaceLine(const std::string& line);
  void RunCommand(const TCommandLine& c);
  void ChangeChannel(const TCommandLine& c);
  void SendPage(const TCommandLine& c);
  void SendToId(const TCommandLine& c);
  void Users(const TCommandLine& c);
  void Who(const TCommandLine& c);
  // The ID listing of the users in `area` (everyone for no place).
  void IdListing(const TPlace& area);
  void ConferenceList();
  void Profile(const TCommandLine& c);
  void Talk(const TCommandLine& c);
  void Break();
  void Monitor(const TCommandLine& c);
  void Toggle(const TCommandLine& c, bool& flag, std::string_view onText, std::string_view offText);
  void ShowListing(std::string_view header, std::vector<std::string> rows);
  void UsageTime();
  void ChargePage();
  std::string ListingHeader() const;
  std::string RowOf(const THostSession& s) const;

  THostWorld& world_;
  THostOutput& out_;
  bool trusted_;
  TStage stage_ = TStage::UserId;
  std::string pendingId_;
  int failedLogons_ = 0;

  int job_ = 0;
  std::string id_, handle_;
  std::uint32_t logonTick_ = 0;
  TPlace place_;
  TLocalTime enteredAt_;
  int previousChannel_ = 0;
  int talkPartner_ = 0;
  bool idMode_ = false;
  bool echo_ = true;
  bool noPage_ = false, noSend_ = false;
  std::string scramble_;
  int monitor_ = 0;
  std::set<int> squelched_;

  TAnswer answer_;
  std::deque<std::string> typeAhead_;  // the rest of a navigation path
  bool pumping_ = false;
  TListingPager pager_;

  struct TDraft {
    std::string to, subject, from;
    std::vector<std::string> body;
    bool cut = false;  // body lines were refused: the mail is not sent
  } draft_;
  bool mailExpert_ = false;
};

}  // namespace corvel::host
