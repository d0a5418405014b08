#include "engine/DDEClient.h"

#include "engine/CustomEngine.h"
#include "engine/SharedBlock.h"

namespace corvel {

TEXDDEClient::TEXDDEClient(TIpcHub& hub, std::function<void(const std::string&)> onLine,
                           std::function<void()> onClosed)
    : onLine_(std::move(onLine)),
      onClosed_(std::move(onClosed)),
      client_(
          hub, [this](const std::string& item, const std::string& data) { AdviseData(item, data); },
          nullptr) {
  if (client_.Connect("Mopterm", "Pilot")) client_.StartAdvise("RecData", kTimeoutMs);
}

TEXDDEClient::~TEXDDEClient() {
  client_.StopAdvise("RecData", kTimeoutMs);
  client_.Disconnect();
}

void TEXDDEClient::AdviseData(const std::string&, const std::string& data) {
  std::string text = TSharedBlock::Read(data);
  if (text.rfind("#R", 0) == 0) {
    std::string line = text.substr(2);
    if (onLine_) onLine_(line.empty() ? std::string(kNotificationNull) : line);
  } else if (text.rfind("#P", 0) == 0) {
    if (onClosed_) onClosed_();
  }
}

}  // namespace corvel
