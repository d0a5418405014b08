// The program's DDE server, service "Corvel", topic "PeltaDDEConv0": an engine pokes the lines
// it receives into it.
#pragma once

#include <functional>
#include <string>

#include "platform/Dde.h"

namespace corvel {

class TDDEServer {
 public:
  using TOnText = std::function<void(const std::string& text)>;
  TDDEServer(TIpcHub& hub, TOnText onText);
  bool Registered() const { return endpoint_.Registered(); }

  static constexpr char kService[] = "Corvel";
  static constexpr char kTopic[] = "PeltaDDEConv0";

 private:
  TDdeAnswer Handle(const TDdeRequest& r);
  TOnText onText_;
  TDdeServerEndpoint endpoint_;
};

}  // namespace corvel
