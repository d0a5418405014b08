// The program's DDE conversation with MopTerm (service "Mopterm", topic "Pilot"): a hot advise
// loop on "RecData" brings received lines ("#R" + line) and the line-closed notice ("#P");
// commands go as asynchronous executes.
#pragma once

#include <functional>
#include <string>

#include "platform/Dde.h"

namespace corvel {

class TEXDDEClient {
 public:
  static constexpr std::uint32_t kTimeoutMs = 5000;
  TEXDDEClient(TIpcHub& hub, std::function<void(const std::string& line)> onLine,
               std::function<void()> onClosed);
  ~TEXDDEClient();
  TEXDDEClient(const TEXDDEClient&) = delete;
  TEXDDEClient& operator=(const TEXDDEClient&) = delete;

  // The conversation is held and MopTerm is still there.
  bool Connected() const { return client_.Connected(); }
  // The command goes zero-terminated, as an asynchronous execute.
  bool Execute(const std::string& command) {
    return client_.Execute(std::string_view(command.c_str(), command.size() + 1));
  }

 private:
  void AdviseData(const std::string& item, const std::string& data);
  std::function<void(const std::string&)> onLine_;
  std::function<void()> onClosed_;
  TDdeClientEndpoint client_;
};

}  // namespace corvel
