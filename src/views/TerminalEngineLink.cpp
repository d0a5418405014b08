#include "engine/LinkEngine.h"
#include "views/TerminalLinks.h"

namespace corvel {

bool TTerminalEngineLink::BinMode() const {
  return link_.BinMode();
}
void TTerminalEngineLink::SetBinMode(bool on) {
  link_.SetBinMode(on);
}
void TTerminalEngineLink::SendLine(const std::string& line) {
  link_.SendLine(line);
}

}  // namespace corvel
