#include "platform/Dde.h"

#include <cctype>

namespace corvel {
namespace {

constexpr const char* kServerClass = "#DdeServer";
constexpr const char* kClientClass = "#DdeClient";

enum : std::uint32_t {
  kConnect = 0x7E01,
  kWildConnect,
  kPoke,
  kExecute,
  kAdviseStart,
  kAdviseStop,
  kDisconnect,
  kAdviseData,
};

std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Join(std::string_view a, std::string_view b) {
  std::string out(a);
  out += '\0';
  out += b;
  return out;
}

std::pair<std::string, std::string> Split(std::string_view s) {
  auto zero = s.find('\0');
  if (zero == std::string_view::npos) return {std::string(s), {}};
  return {std::string(s.substr(0, zero)), std::string(s.substr(zero + 1))};
}

}  // namespace

bool DdeNameEqual(std::string_view a, std::string_view b) {
  return Fold(a) == Fold(b);
}

TDdeServerEndpoint::TDdeServerEndpoint(TIpcHub& hub, std::string service, THandler handler)
    : hub_(hub), service_(std::move(service)), handler_(std::move(handler)) {
  window_ =
      hub_.CreateWindow(kServerClass, service_, [this](const TIpcMessage& m) { return Handle(m); });
}

TDdeServerEndpoint::~TDdeServerEndpoint() {
  for (THwnd c : conversations_) hub_.Post(c, kDisconnect, 0, 0);
}

int TDdeServerEndpoint::Advise(std::string_view item, std::string_view data) {
  std::string folded = Fold(item);
  std::string payload = Join(item, data);
  int taken = 0;
  std::vector<THwnd> gone;
  for (auto& [client, it] : advises_) {
    if (it != folded) continue;
    if (hub_.Post(client, kAdviseData, 0, 0, payload))
      ++taken;
    else if (!hub_.IsWindow(client))  // a client that is only slow keeps its advise loop
      gone.push_back(client);
  }
  for (THwnd c : gone) {
    conversations_.erase(c);
    std::erase_if(advises_, [c](auto& a) { return a.first == c; });
  }
  return taken;
}

TIpcReply TDdeServerEndpoint::Handle(const TIpcMessage& m) {
  TDdeRequest r;
  r.client = static_cast<THwnd>(m.wparam);
  const bool known = conversations_.count(r.client) != 0;
  switch (m.msg) {
    case kConnect: {
      r.type = TDdeType::Connect;
      r.service = service_;
      r.topic = m.payload;
      TDdeAnswer a = handler_(r);
      if (a.ack && r.client != 0) conversations_.insert(r.client);
      return {a.ack ? 1 : 0, {}};
    }
    case kWildConnect: {
      r.type = TDdeType::WildConnect;
      std::tie(r.service, r.topic) = Split(m.payload);
      TDdeAnswer a = handler_(r);
      std::string out;
      for (auto& [s, t] : a.pairs) out += Join(s, t) + '\0';
      return {static_cast<std::int64_t>(a.pairs.size()), out};
    }
    case kPoke:
      if (!known) return {0, {}};
      r.type = TDdeType::Poke;
      std::tie(r.item, r.data) = Split(m.payload);
      return {handler_(r).ack ? 1 : 0, {}};
    case kExecute:
      if (!known) return {0, {}};
      r.type = TDdeType::Execute;
      r.data = m.payload;
      return {handler_(r).ack ? 1 : 0, {}};
    case kAdviseStart: {
      if (!known) return {0, {}};
      r.type = TDdeType::AdviseStart;
      r.item = m.payload;
      bool ack = handler_(r).ack;
      if (ack) advises_.insert({r.client, Fold(r.item)});
      return {ack ? 1 : 0, {}};
    }
    case kAdviseStop:
      if (!known) return {0, {}};
      r.type = TDdeType::AdviseStop;
      r.item = m.payload;
      handler_(r);
      advises_.erase({r.client, Fold(r.item)});
      return {1, {}};
    case kDisconnect:
      if (!known) return {0, {}};
      r.type = TDdeType::Disconnect;
      handler_(r);
      conversations_.erase(r.client);
      std::erase_if(advises_, [&](auto& a) { return a.first == r.client; });
      return {1, {}};
    default:
      return {0, {}};
  }
}

TDdeClientEndpoint::TDdeClientEndpoint(TIpcHub& hub, TOnData onData,
                                       std::function<void()> onDisconnect)
    : hub_(hub), onData_(std::move(onData)), onDisconnect_(std::move(onDisconnect)) {
  window_ = hub_.CreateWindow(kClientClass, "", [this](const TIpcMessage& m) { return Handle(m); });
}

TDdeClientEndpoint::~TDdeClientEndpoint() {
  Disconnect();
}

std::vector<THwnd> TDdeClientEndpoint::Servers(std::string_view service) const {
  std::vector<THwnd> out;
  for (auto& w : hub_.EnumWindows())
    if (w.className == kServerClass && (service.empty() || DdeNameEqual(w.title, service)))
      out.push_back(w.handle);
  return out;
}

bool TDdeClientEndpoint::Connect(std::string_view service, std::string_view topic) {
  if (!window_) return false;
  Disconnect();
  for (THwnd s : Servers(service)) {
    auto reply = hub_.Send(s, kConnect, static_cast<std::int64_t>(window_->Handle()), 0, topic);
    if (reply && reply->result != 0) {
      server_ = s;
      return true;
    }
  }
  return false;
}

TDdePairs TDdeClientEndpoint::WildConnect(std::string_view service, std::string_view topic) {
  TDdePairs out;
  if (!window_) return out;
  for (THwnd s : Servers({})) {
    auto reply = hub_.Send(s, kWildConnect, static_cast<std::int64_t>(window_->Handle()), 0,
                           Join(service, topic));
    if (!reply) continue;
    std::string_view rest = reply->payload;
    while (!rest.empty()) {
      auto a = rest.find('\0');
      if (a == std::string_view::npos) break;
      auto b = rest.find('\0', a + 1);
      if (b == std::string_view::npos) break;
      out.emplace_back(std::string(rest.substr(0, a)), std::string(rest.substr(a + 1, b - a - 1)));
      rest.remove_prefix(b + 1);
    }
  }
  return out;
}

bool TDdeClientEndpoint::Connected() const {
  return server_ != 0 && hub_.IsWindow(server_);
}

bool TDdeClientEndpoint::Poke(std::string_view item, std::string_view data,
                              std::uint32_t timeoutMs) {
  if (!server_) return false;
  auto reply = hub_.Send(server_, kPoke, static_cast<std::int64_t>(window_->Handle()), 0,
                         Join(item, data), timeoutMs);
  return reply && reply->result != 0;
}

bool TDdeClientEndpoint::PokeAsync(std::string_view item, std::string_view data) {
  if (!server_) return false;
  return hub_.Post(server_, kPoke, static_cast<std::int64_t>(window_->Handle()), 0,
                   Join(item, data));
}

bool TDdeClientEndpoint::Execute(std::string_view command) {
  if (!server_) return false;
  return hub_.Post(server_, kExecute, static_cast<std::int64_t>(window_->Handle()), 0, command);
}

bool TDdeClientEndpoint::StartAdvise(std::string_view item, std::uint32_t timeoutMs) {
  if (!server_) return false;
  auto reply = hub_.Send(server_, kAdviseStart, static_cast<std::int64_t>(window_->Handle()), 0,
                         item, timeoutMs);
  return reply && reply->result != 0;
}

void TDdeClientEndpoint::StopAdvise(std::string_view item, std::uint32_t timeoutMs) {
  if (!server_) return;
  hub_.Send(server_, kAdviseStop, static_cast<std::int64_t>(window_->Handle()), 0, item, timeoutMs);
}

void TDdeClientEndpoint::Disconnect() {
  if (!server_) return;
  hub_.Post(server_, kDisconnect, static_cast<std::int64_t>(window_->Handle()), 0);
  server_ = 0;
}

TIpcReply TDdeClientEndpoint::Handle(const TIpcMessage& m) {
  if (m.msg == kAdviseData) {
    auto [item, data] = Split(m.payload);
    if (onData_) onData_(item, data);
    return {1, {}};
  }
  if (m.msg == kDisconnect) {
    server_ = 0;
    if (onDisconnect_) onDisconnect_();
    return {1, {}};
  }
  return {0, {}};
}

}  // namespace corvel
