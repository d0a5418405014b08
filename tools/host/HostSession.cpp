#include "HostSession.h"

#include "HostForms.h"
#include "HostText.h"
#include "LineReader.h"
#include "Password.h"

namespace corvel::host {

THostSession::THostSession(THostWorld& world, THostOutput& out, bool trusted)
    : world_(world), out_(out), trusted_(trusted), pager_(world.Config().pageRows) {}

THostSession::~THostSession() {
  LeaveWorld();
}

void THostSession::Send(std::string_view line) {
  if (stage_ != TStage::Closed) out_.SendLine(line);
}

void THostSession::SendAll(const std::vector<std::string>& lines) {
  for (const auto& l : lines) Send(l);
}

void THostSession::Deliver(std::string_view line) {
  Send(line);
}

void THostSession::Start() {
  Send(text::kBanner1);
  Send(text::kBanner2);
  Send(text::kEnterUserId);
  stage_ = TStage::UserId;
}

void THostSession::OnOverlongLine() {
  Send(text::kInputTooLong);
}

void THostSession::HangUp() {
  LeaveWorld();
  stage_ = TStage::Closed;
}

void THostSession::OnLine(std::string_view raw) {
  if (stage_ == TStage::Closed) return;
  std::string line = CleanLine(raw);
  if (pager_.Active()) {
    // At the top prompt the prompt comes again once the listing is over.
    if (TrimBlanks(line).empty()) {
      SendAll(pager_.Next());
      if (!pager_.Active() && stage_ == TStage::Top) Send(text::kTopPrompt);
      return;
    }
    pager_.Stop();
    if (NormalizeWord(TrimBlanks(line)) == "E") {
      if (stage_ == TStage::Top) Send(text::kTopPrompt);
      return;
    }
  }
  switch (stage_) {
    case TStage::UserId:
      OnUserId(line);
      break;
    case TStage::Password:
      OnPassword(line);
      break;
    case TStage::Top:
      OnTopLine(line);
      break;
    case TStage::Prompt: {
      TAnswer answer = std::move(answer_);
      answer_ = nullptr;
      if (answer) answer(line);
      PumpTypeAhead();
      break;
    }
    case TStage::Place:
      OnPlaceLine(line);
      break;
    case TStage::MailBody:
      OnMailLine(line);
      break;
    case TStage::Closed:
      break;
  }
}

void THostSession::OnUserId(std::string_view line) {
  std::string id = NormalizeWord(TrimBlanks(line));
  if (id.empty()) {
    Send(text::kEnterUserId);
    return;
  }
  pendingId_ = id;
  stage_ = TStage::Password;
  Send(text::kEnterPassword);
}

bool THostSession::PasswordAccepted(std::string_view password) const {
  if (!IsMemberId(pendingId_)) return false;
  if (trusted_) return true;
  const TUserDef* user = world_.Config().User(pendingId_);
  if (!user) return !world_.Config().closed;
  return user->passwordHash.empty() || CheckPassword(user->passwordHash, password);
}

void THostSession::OnPassword(std::string_view line) {
  if (!PasswordAccepted(line)) {
    pendingId_.clear();
    if (++failedLogons_ >= 3) {
      Send(text::kTooManyTries);
      stage_ = TStage::Closed;
      out_.Close();
      return;
    }
    Send(text::kBadLogon);
    Send(text::kEnterUserId);
    stage_ = TStage::UserId;
    return;
  }
  int job = world_.Join(*this);
  if (job == 0) {
    Send(text::kHostFull);
    stage_ = TStage::Closed;
    out_.Close();
    return;
  }
  job_ = job;
  id_ = pendingId_;
  failedLogons_ = 0;
  const TUserDef* user = world_.Config().User(id_);
  handle_ = user && !user->handle.empty() ? user->handle : id_;
  for (const auto& b : world_.Config().bots)
    if (trusted_ && b.id == id_) handle_ = b.handle;
  handle_ = HandleText(handle_);
  logonTick_ = world_.Loop().TickCount();
  idMode_ = false;
  echo_ = true;
  noPage_ = noSend_ = false;
  squelched_.clear();
  Send(text::kAllRights);
  Send(std::string(text::kLoggedOnPrefix) + std::to_string(job_));
  if (size_t n = world_.Mail().Count(id_))
    Send(std::string(text::kMailCountPrefix) + std::to_string(n) +
         std::string(text::kMailCountTail));
  TopPrompt();
}

void THostSession::LeaveWorld() {
  LeavePlace();
  pager_.Stop();
  answer_ = nullptr;
  typeAhead_.clear();
  if (job_ != 0) world_.Leave(job_);
  job_ = 0;
}

void THostSession::Hello() {
  LeaveWorld();
  Send(text::kGoodbye);
  Send(text::kEnterUserId);
  stage_ = TStage::UserId;
}

void THostSession::Off() {
  Send(text::kOffNotice);
  LeaveWorld();
  stage_ = TStage::Closed;
  out_.Close();
}

void THostSession::TopPrompt() {
  stage_ = TStage::Top;
  typeAhead_.clear();
  Send(text::kTopPrompt);
}

void THostSession::OnTopLine(const std::string& line) {
  TCommandLine c = ParseCommandLine(line);
  if (c.word.empty()) {
    TopPrompt();
    return;
  }
  // The top prompt's GO takes its place name only written "/go NAME".
  if (c.command == THostCommand::Go && !c.slash) {
    Send(text::kNeedParameter);
    TopPrompt();
    return;
  }
  RunCommand(c);
  if (stage_ == TStage::Top && !pager_.Active()) Send(text::kTopPrompt);
}

}  // namespace corvel::host
