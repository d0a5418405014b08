#include "app/ReceiveHolding.h"

namespace corvel {

TMsgResult TReceiveHoldingUi::MessageBox(const std::string& text, const std::string& caption,
                                         TMsgButtons buttons, TMsgIcon icon) {
  TReceiveGate::THold hold(gate_);
  return ui_.MessageBox(text, caption, buttons, icon);
}

std::optional<std::string> TReceiveHoldingUi::Prompt(const std::string& caption,
                                                     const std::string& label,
                                                     const std::string& defaultText) {
  TReceiveGate::THold hold(gate_);
  return ui_.Prompt(caption, label, defaultText);
}

std::optional<std::string> TReceiveHoldingUi::OpenFileDialog(const std::string& title,
                                                             const std::string& filter,
                                                             const std::string& folder) {
  TReceiveGate::THold hold(gate_);
  return ui_.OpenFileDialog(title, filter, folder);
}

}  // namespace corvel
