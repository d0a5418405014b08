#include "app/AppNavigation.h"

#include <charconv>

namespace corvel {
namespace {
// ErrorLog送付
constexpr const char* kMailCaption = "ErrorLog\x91\x97\x95t";
}  // namespace

void TInputNavigationBinding::ShowNavigation() {
  if (!n_.navigation) return;
  std::string letters;
  if (n_.ids)
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      if (!n_.ids->GroupMgr().GetGroupName(letter).empty()) letters += letter;
  n_.navigation->Show(letters);
  n_.navigation->SetExecutedEnabled(!n_.engineConnected || !n_.engineConnected());
}

void TSelectCHInputBinding::Command_C(const std::string& channel) {
  int n = 0;
  auto [p, ec] = std::from_chars(channel.data(), channel.data() + channel.size(), n);
  if (w_.input && ec == std::errc() && p == channel.data() + channel.size()) w_.input->Command_C(n);
}

bool TErrorMailBinding::Execute(TErrorMail& mail) {
  return ui_.MessageBox(std::string(kMailCaption) + ": " + mail.to + " " + mail.subject,
                        kMailCaption, TMsgButtons::OkCancel,
                        TMsgIcon::Question) == TMsgResult::Ok;
}

void TWndTargetsBinding::RestoreRequested() {
  if (!w_.input || !w_.input->Settings().popupMode || !w_.main) return;
  if (!w_.main->Settings().TerminalFormVisible) w_.main->ToggleWindow("TerminalFormVisible");
}

void TWndTargetsBinding::UserListRefreshRequested() {
  constexpr int kSendListView = 0x20;
  if (w_.users && w_.users->ShownView() == kSendListView) w_.users->ChangeChannelView(kSendListView);
}

void TWndTargetsBinding::EnterChatRequested() {
  if (w_.input && w_.input->Activated()) w_.input->EnterCB();
}

void TWndTargetsBinding::ChannelSelectRequested() {
  if (n_.pilot && n_.pilot->Enabled()) return;
  if (n_.selectCH && !n_.selectCH->Exists()) n_.selectCH->Open();
}

}  // namespace corvel
