#include "engine/DDEServer.h"

#include "engine/SharedBlock.h"

namespace corvel {

TDDEServer::TDDEServer(TIpcHub& hub, TOnText onText)
    : onText_(std::move(onText)),
      endpoint_(hub, kService, [this](const TDdeRequest& r) { return Handle(r); }) {}

TDdeAnswer TDDEServer::Handle(const TDdeRequest& r) {
  switch (r.type) {
    case TDdeType::Connect:
      return {DdeNameEqual(r.topic, kTopic), {}};
    case TDdeType::WildConnect:
      if (r.service.empty() || DdeNameEqual(r.service, kService))
        return {true, {{kService, kTopic}}};
      return {};
    case TDdeType::Poke: {
      std::string text = TSharedBlock::Read(r.data);
      if (!text.empty() && text.front() == '\n') text.erase(0, 1);
      if (!text.empty() && onText_) onText_(text);
      return {true, {}};
    }
    case TDdeType::AdviseStart:
    case TDdeType::AdviseStop:
      return {true, {}};
    default:
      return {};
  }
}

}  // namespace corvel
