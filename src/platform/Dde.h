// Dynamic data exchange on the window endpoints: a server registers a service name and
// answers connect, wild connect, poke, execute and advise transactions; a client holds one
// conversation with a server, pokes and executes on it and takes the advise data of a hot
// advise loop. Service, topic and item names compare without regard to case.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ipc.h"

namespace corvel {

enum class TDdeType { Connect, WildConnect, Poke, Execute, AdviseStart, AdviseStop, Disconnect };

struct TDdeRequest {
  TDdeType type = TDdeType::Connect;
  THwnd client = 0;
  std::string service, topic;  // Connect and WildConnect: what was asked for
  std::string item;            // Poke, AdviseStart, AdviseStop
  std::string data;            // Poke: the data; Execute: the command
};

using TDdePairs = std::vector<std::pair<std::string, std::string>>;  // service, topic

struct TDdeAnswer {
  bool ack = false;  // accepted / acknowledged
  TDdePairs pairs;   // WildConnect: the service and topic pairs offered
};

bool DdeNameEqual(std::string_view a, std::string_view b);

class TDdeServerEndpoint {
 public:
  using THandler = std::function<TDdeAnswer(const TDdeRequest&)>;
  // `ok` tells whether the service could be registered.
  TDdeServerEndpoint(TIpcHub& hub, std::string service, THandler handler);
  ~TDdeServerEndpoint();
  TDdeServerEndpoint(const TDdeServerEndpoint&) = delete;
  TDdeServerEndpoint& operator=(const TDdeServerEndpoint&) = delete;

  bool Registered() const { return window_ != nullptr; }
  const std::string& Service() const { return service_; }
  // Sends `data` to every conversation with an advise loop on `item`; how many took it.
  int Advise(std::string_view item, std::string_view data);
  size_t Conversations() const { return conversations_.size(); }

 private:
  TIpcReply Handle(const TIpcMessage& m);
  TIpcHub& hub_;
  std::string service_;
  THandler handler_;
  std::set<THwnd> conversations_;
  std::set<std::pair<THwnd, std::string>> advises_;  // client, folded item
  std::unique_ptr<TIpcWindow> window_;
};

class TDdeClientEndpoint {
 public:
  using TOnData = std::function<void(const std::string& item, const std::string& data)>;
  TDdeClientEndpoint(TIpcHub& hub, TOnData onData, std::function<void()> onDisconnect);
  ~TDdeClientEndpoint();
  TDdeClientEndpoint(const TDdeClientEndpoint&) = delete;
  TDdeClientEndpoint& operator=(const TDdeClientEndpoint&) = delete;

  // Opens the conversation with the first server of `service` that accepts `topic`.
  bool Connect(std::string_view service, std::string_view topic);
  // The pairs every server offers for `service` and `topic` (empty: any).
  TDdePairs WildConnect(std::string_view service, std::string_view topic);
  // The conversation is held and its server is still there.
  bool Connected() const;
  bool Poke(std::string_view item, std::string_view data,
            std::uint32_t timeoutMs = TIpcHub::kDefaultSendTimeoutMs);
  // Asynchronous, without the server's acknowledgement: false only when the data could not be
  // handed over. Pokes and executes reach the server in the order made.
  bool PokeAsync(std::string_view item, std::string_view data);
  // Asynchronous: false only when the command could not be handed over.
  bool Execute(std::string_view command);
  bool StartAdvise(std::string_view item, std::uint32_t timeoutMs);
  void StopAdvise(std::string_view item, std::uint32_t timeoutMs);
  void Disconnect();

 private:
  TIpcReply Handle(const TIpcMessage& m);
  std::vector<THwnd> Servers(std::string_view service) const;
  TIpcHub& hub_;
  TOnData onData_;
  std::function<void()> onDisconnect_;
  THwnd server_ = 0;
  std::unique_ptr<TIpcWindow> window_;
};

}  // namespace corvel
