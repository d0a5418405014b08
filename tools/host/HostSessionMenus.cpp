// The way to a place: navigation paths, the menus and prompts of the bands, forums, chat rooms,
// billing and mail, and entering and leaving a place.
#include <string>

#include "HostForms.h"
#include "HostSession.h"
#include "HostText.h"
#include "NavPath.h"

namespace corvel::host {
namespace {

std::string Upper(std::string_view s) {
  return NormalizeWord(TrimBlanks(s));
}

// 1 to `max` from decimal digits only; 0 otherwise.
int SmallNumber(std::string_view s, int max) {
  s = TrimBlanks(s);
  if (s.empty() || s.size() > 3) return 0;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v >= 1 && v <= max ? v : 0;
}

bool IsBand(std::string_view name) {
  return name == "BANDA" || name == "BANDB" || name == "BANDC";
}

}  // namespace

void THostSession::Ask(std::string_view prompt, TAnswer answer) {
  Send(prompt);
  stage_ = TStage::Prompt;
  answer_ = std::move(answer);
  PumpTypeAhead();
}

// The answers of a navigation path answer the prompts as they come, as typed-ahead lines do.
void THostSession::PumpTypeAhead() {
  if (pumping_) return;
  pumping_ = true;
  while (stage_ == TStage::Prompt && answer_ && !typeAhead_.empty()) {
    std::string next = std::move(typeAhead_.front());
    typeAhead_.pop_front();
    TAnswer answer = std::move(answer_);
    answer_ = nullptr;
    answer(next);
  }
  pumping_ = false;
}

// What every menu takes besides its own choices; true when the answer was one of them.
bool THostSession::MenuCommand(const std::string& answer) {
  TCommandLine c = ParseCommandLine(answer);
  switch (c.command) {
    case THostCommand::Exit:
      if (!c.slash && c.word != "E" && c.word != "TOP") return false;
      LeavePlace();
      TopPrompt();
      return true;
    case THostCommand::Go:
      if (c.arg.empty()) return false;
      GoTo(c.arg);
      return true;
    case THostCommand::Do:
      if (c.all.empty()) return false;
      Navigate(c.all);
      return true;
    case THostCommand::Off:
      Off();
      return true;
    case THostCommand::Hello:
      Hello();
      return true;
    default:
      return false;
  }
}

// A line at a menu that is none of its choices: a command runs as at the top prompt ("send ID
// text" from a forum's menu); true when it took the user away, false to show the menu again.
bool THostSession::MenuOtherLine(const std::string& answer) {
  TCommandLine c = ParseCommandLine(answer);
  if (c.word.empty()) return false;
  if (c.command == THostCommand::None) {
    Send(text::kInputError);
    return false;
  }
  RunCommand(c);
  return stage_ != TStage::Prompt || answer_ != nullptr;
}

void THostSession::Navigate(std::string_view path) {
  std::vector<std::string> answers = SplitNavPath(TrimBlanks(path));
  if (answers.empty() || TrimBlanks(answers[0]).empty()) {
    Send(text::kNeedParameter);
    TopPrompt();
    return;
  }
  LeavePlace();
  typeAhead_.assign(answers.begin() + 1, answers.end());
  GoTo(answers[0]);
}

void THostSession::GoTo(const std::string& rawName) {
  LeavePlace();
  std::string name = Upper(rawName);
  if (IsBand(name)) {
    EnterBand(name);
  } else if (name == "CR") {
    EnterChatRooms();
  } else if (name == "BILL") {
    BillMenu();
  } else if (name == "MAIL") {
    MailMenu();
  } else if (const TForumDef* forum = world_.Config().Forum(name)) {
    EnterForum(*forum);
  } else {
    Send(text::kNoSuchService);
    TopPrompt();
  }
}

void THostSession::EnterBand(const std::string& band) {
  Ask(text::kHandlePrompt, [this, band](const std::string& a) {
    if (!a.empty() && a[0] == '/' && MenuCommand(a)) return;
    SetHandle(a);
    AskCbChannel(band);
  });
}

void THostSession::AskCbChannel(const std::string& band) {
  Ask(text::kCbChannelPrompt, [this, band](const std::string& a) {
    if (!a.empty() && a[0] == '/' && MenuCommand(a)) return;
    int channel = TrimBlanks(a).empty() ? 1 : SmallNumber(a, kCbChannels);
    if (channel == 0) {
      Send(text::kBadChannel);
      AskCbChannel(band);
      return;
    }
    EnterPlace({TPlaceKind::Cb, band, channel});
    Send(CbWelcome(band));
    Send(text::kCbGuide);
  });
}

void THostSession::EnterForum(const TForumDef& forum) {
  Send(std::string(text::kSendOpen) + forum.title + std::string("\x81\x84"));  // ＜title＞
  ForumMenu(forum);
}

void THostSession::ForumMenu(const TForumDef& forum) {
  Send(text::kForumMenu1);
  Send(text::kForumMenu2);
  Send(text::kForumMenu3);
  std::string code = forum.code;
  Ask(text::kForumPrompt, [this, code](const std::string& a) {
    const TForumDef* f = world_.Config().Forum(code);
    std::string choice = Upper(a);
    if (choice == "6" || choice == "RTC") {
      EnterConference(*f);
    } else if (choice == "UST2" || choice == "UST") {
      IdListing({TPlaceKind::Rt, code, 0});
      ForumMenu(*f);
    } else if (choice.size() == 1 && choice[0] >= '1' && choice[0] <= '8') {
      Send(text::kNotReady);
      ForumMenu(*f);
    } else if (!MenuCommand(a) && !MenuOtherLine(a)) {
      ForumMenu(*f);
    }
  });
}

// Staff get the conference menu first; the others go straight to the channel prompt.
void THostSession::EnterConference(const TForumDef& forum) {
  if (!forum.staff.count(id_)) {
    AskRtChannel(forum);
    return;
  }
  Send(text::kStaffMenu);
  std::string code = forum.code;
  Ask(text::kNumberPrompt, [this, code](const std::string& a) {
    const TForumDef* f = world_.Config().Forum(code);
    std::string choice = Upper(a);
    if (choice == "3") {
      AskRtChannel(*f);
    } else if (choice == "1" || choice == "2") {
      Send(text::kNotReady);
      EnterConference(*f);
    } else if (!MenuCommand(a) && !MenuOtherLine(a)) {
      EnterConference(*f);
    }
  });
}

void THostSession::AskRtChannel(const TForumDef& forum) {
  std::string code = forum.code;
  Ask(text::kRtChannelPrompt, [this, code](const std::string& a) {
    if (!a.empty() && a[0] == '/' && MenuCommand(a)) return;
    int channel = TrimBlanks(a).empty() ? 1 : SmallNumber(a, kRtChannels);
    if (channel == 0) {
      Send(text::kBadChannel);
      AskRtChannel(*world_.Config().Forum(code));
      return;
    }
    EnterPlace({TPlaceKind::Rt, code, channel});
    Send(text::kConferenceStart);
  });
}

void THostSession::EnterChatRooms() {
  Send(text::kCrMenu);
  Ask(text::kCrPrompt, [this](const std::string& a) {
    std::string choice = Upper(a);
    if (choice == "1") {
      Send(text::kCrGuide);
      EnterChatRooms();
    } else if (choice == "2") {
      RoomMenu();
    } else if (!MenuCommand(a) && !MenuOtherLine(a)) {
      EnterChatRooms();
    }
  });
}

void THostSession::RoomMenu() {
  Send(text::kCrRoomMenu);
  Ask(text::kCrPrompt, [this](const std::string& a) {
    std::string choice = Upper(a);
    if (choice == "1") {
      RoomList();
    } else if (choice == "2") {
      AskRoomTitle();
    } else if (!MenuCommand(a) && !MenuOtherLine(a)) {
      RoomMenu();
    }
  });
}

void THostSession::RoomList() {
  ConferenceList();
  Ask(text::kRoomNumberPrompt, [this](const std::string& a) {
    if (TrimBlanks(a).empty()) {
      RoomMenu();
      return;
    }
    if (MenuCommand(a)) return;
    int room = SmallNumber(a, 999);
    if (room == 0 || !world_.Room(room)) {
      Send(text::kNoSuchRoom);
      RoomMenu();
      return;
    }
    AskRoomName(room, {});
  });
}

void THostSession::AskRoomTitle() {
  Ask(text::kRoomTitlePrompt, [this](const std::string& a) {
    std::string title = FitBytes(TrimBlanks(a), 34);
    if (title.empty()) {
      RoomMenu();
      return;
    }
    TRoom room;
    room.title = title;
    room.creator = id_;
    Ask(text::kRoomOpenPrompt, [this, room](const std::string& open) mutable {
      std::string o = Upper(open);
      room.listed = o != "2";
      Ask(text::kRoomSizePrompt, [this, room](const std::string& size) mutable {
        std::string s = Upper(size);
        room.capacity = s == "2" ? 20 : s == "3" ? 30 : 10;
        AskRoomName(0, room);
      });
    });
  });
}

void THostSession::AskRoomName(int room, TRoom create) {
  Ask(text::kRoomNamePrompt, [this, room, create](const std::string& a) mutable {
    if (!a.empty() && a[0] == '/' && MenuCommand(a)) return;
    SetHandle(a);
    int number = room;
    if (number == 0) {
      create.opened = world_.Loop().LocalTime();
      number = world_.OpenRoom(create);
      if (number == 0) {
        Send(text::kRoomFull);
        RoomMenu();
        return;
      }
    }
    const TRoom* r = world_.Room(number);
    if (!r) {
      Send(text::kNoSuchRoom);
      RoomMenu();
      return;
    }
    if (world_.RoomCount(number) >= r->capacity) {
      Send(text::kRoomFull);
      RoomMenu();
      return;
    }
    JoinRoom(number);
  });
}

void THostSession::JoinRoom(int room) {
  EnterPlace({TPlaceKind::Cr, "CR", room});
  Send(EnteredRoom(world_.Room(room)->title));
  std::string notice = RoomNotice(room, handle_, id_, true);
  for (const auto& [job, s] : world_.Sessions())
    if (s != this && s->Place() == place_) s->Deliver(notice);
}

void THostSession::BillMenu() {
  Send(text::kBillMenu);
  Ask(text::kBillPrompt, [this](const std::string& a) {
    std::string choice = Upper(a);
    if (choice == "1") {
      Send(text::kBillGuide);
      BillMenu();
    } else if (choice == "2") {
      ChargePage();
      BillMenu();
    } else if (!MenuCommand(a) && !MenuOtherLine(a)) {
      BillMenu();
    }
  });
}

void THostSession::MailMenu() {
  Send(text::kMailMenu);
  Ask(text::kMailPrompt, [this](const std::string& a) {
    std::string choice = Upper(a);
    if (choice == "1") {
      ReadMail();
      MailMenu();
    } else if (choice == "2") {
      draft_ = {};
      Send(text::kMailBodyPrompt);
      typeAhead_.clear();
      stage_ = TStage::MailBody;
    } else if (choice == "MEXP") {
      mailExpert_ = true;
      Send(text::kMailExpert);
      MailMenu();
    } else if (!MenuCommand(a) && !MenuOtherLine(a)) {
      MailMenu();
    }
  });
}

void THostSession::OnMailLine(const std::string& line) {
  std::string word = Upper(line);
  if (word == "/POST") {
    if (draft_.to.empty()) {
      Send(text::kMailNoAddress);
      return;
    }
    if (draft_.cut) {
      // Sending what is left would pass a shortened mail for the whole one.
      draft_ = {};
      mailExpert_ = false;
      Send(text::kMailTooLong);
      MailMenu();
      return;
    }
    std::string to = Upper(draft_.to);
    if (to.rfind("INET:", 0) != 0 && IsMemberId(to)) {
      TMail mail{id_, draft_.from, draft_.subject, draft_.body};
      if (!world_.Mail().Post(to, std::move(mail))) {
        Send(text::kInputError);
        return;
      }
    }
    draft_ = {};
    mailExpert_ = false;
    Send(text::kMailSentNotice);
    Send(text::kMailEnd);
    TopPrompt();
    return;
  }
  if (word == "/ABORT") {
    draft_ = {};
    Send(text::kMailAborted);
    MailMenu();
    return;
  }
  auto header = [&](std::string_view name, std::string& field) {
    if (line.size() < name.size() || Upper(line.substr(0, name.size())) != name) return false;
    field = std::string(TrimBlanks(std::string_view(line).substr(name.size())));
    return true;
  };
  // The header lines come first; once the body has begun, "to:" is text like any other.
  if (draft_.body.empty() &&
      (header("TO:", draft_.to) || header("SUB:", draft_.subject) || header("FROM:", draft_.from)))
    return;
  if (draft_.body.size() >= (mailExpert_ ? 5000u : 300u)) {
    draft_.cut = true;
    Send(text::kInputError);
    return;
  }
  draft_.body.push_back(line);
}

void THostSession::ReadMail() {
  std::vector<TMail> mails = world_.Mail().Take(id_);
  if (mails.empty()) {
    Send(text::kMailNone);
    return;
  }
  for (const auto& m : mails) {
    // The name is the sender's own word; the ID is the one it logged on with.
    Send(std::string(text::kMailFrom) + m.fromId +
         (m.fromName.empty() ? "" : " (" + m.fromName + ")"));
    Send(std::string(text::kMailSubject) + m.subject);
    SendAll(m.body);
  }
}

void THostSession::EnterPlace(TPlace place) {
  place_ = std::move(place);
  stage_ = TStage::Place;
  typeAhead_.clear();
  enteredAt_ = world_.Loop().LocalTime();
  previousChannel_ = place_.channel;
}

void THostSession::LeavePlace() {
  if (!place_.InPlace()) return;
  TPlace left = place_;
  place_ = {};
  monitor_ = 0;
  scramble_.clear();
  pager_.Stop();
  if (talkPartner_ != 0) {
    if (THostSession* partner = world_.ByJob(talkPartner_);
        partner && partner->TalkPartner() == job_ && partner->Place().channel == kTalkChannel)
      partner->Deliver(text::kTalkPartnerLeft);
    talkPartner_ = 0;
  }
  if (left.kind == TPlaceKind::Cr) {
    std::string notice = RoomNotice(left.channel, handle_, id_, false);
    bool empty = true;
    for (const auto& [job, s] : world_.Sessions()) {
      if (s == this || !(s->Place() == left)) continue;
      s->Deliver(notice);
      empty = false;
    }
    if (empty) world_.CloseRoom(left.channel);
  }
}

void THostSession::SetHandle(std::string_view handle) {
  std::string h = HandleText(TrimBlanks(handle));
  if (!h.empty()) handle_ = h;
}

}  // namespace corvel::host
