#include "app/ReceiveHolding.h"

namespace corvel {

TMsgResult TReceiveHoldingUi::MessageBox(const std::string& text, const std::string& caption,
                                         TMsgButtons buttons, TMsgIcon icon) {
  if (defaultsOnly_) return DefaultResult(buttons);
  TReceiveGate::THold hold(gate_);
  return ui_.MessageBox(text, caption, buttons, icon);
}

std::optional<std::string> TReceiveHoldingUi::Prompt(const std::string& caption,
                                                     const std::string& label,
                                                     const std::string& defaultText) {
  if (defaultsOnly_) return defaultText;
  TReceiveGate::THold hold(gate_);
  return ui_.Prompt(caption, label, defaultText);
}

std::optional<std::string> TReceiveHoldingUi::OpenFileDialog(const std::string& title,
                                                             const std::string& filter,
                                                             const std::string& folder) {
  TReceiveGate::THold hold(gate_);
  return ui_.OpenFileDialog(title, filter, folder);
}

std::optional<std::string> TReceiveHoldingUi::ChooseFolder(const std::string& title,
                                                           const std::string& folder) {
  TReceiveGate::THold hold(gate_);
  return ui_.ChooseFolder(title, folder);
}

std::optional<TFontChoice> TReceiveHoldingUi::ChooseFont(const TFontChoice& initial) {
  TReceiveGate::THold hold(gate_);
  return ui_.ChooseFont(initial);
}

std::optional<std::uint32_t> TReceiveHoldingUi::ChooseColor(std::uint32_t initial) {
  TReceiveGate::THold hold(gate_);
  return ui_.ChooseColor(initial);
}

}  // namespace corvel
