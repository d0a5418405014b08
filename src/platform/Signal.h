// A model's change announcement: the widgets and the console connect to it, the model raises
// it when what they show has changed. A listener may disconnect itself (or another) while it is
// being called.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace corvel {

template <class... Args>
class TSignal {
 public:
  using Slot = std::function<void(Args...)>;
  using Connection = std::uint64_t;  // 0 is never a connection

  Connection Connect(Slot slot) {
    slots_->push_back({++last_, std::move(slot)});
    return last_;
  }
  void Disconnect(Connection c) {
    for (auto& entry : *slots_)
      if (entry.first == c) entry.second = nullptr;
    std::erase_if(*slots_, [](const auto& e) { return !e.second; });
  }
  bool Connected() const { return !slots_->empty(); }

  // Calls every listener connected now; one that is disconnected meanwhile is skipped.
  void operator()(Args... args) const {
    // (not named "slots": Qt's keyword macro of that name would swallow it in a widget)
    const auto listeners = slots_;  // survives a listener that destroys the model
    const std::vector<Connection> ids = [&] {
      std::vector<Connection> v;
      for (const auto& e : *listeners) v.push_back(e.first);
      return v;
    }();
    for (Connection id : ids) {
      for (const auto& e : *listeners) {
        if (e.first != id) continue;
        const Slot slot = e.second;  // the listener may disconnect itself
        if (slot) slot(args...);
        break;
      }
    }
  }

 private:
  std::shared_ptr<std::vector<std::pair<Connection, Slot>>> slots_ =
      std::make_shared<std::vector<std::pair<Connection, Slot>>>();
  Connection last_ = 0;
};

// Disconnects on destruction: what a widget holds for each signal it listens to.
class TScopedConnection {
 public:
  TScopedConnection() = default;
  template <class... Args>
  TScopedConnection(TSignal<Args...>& signal, typename TSignal<Args...>::Slot slot)
      : disconnect_([&signal, c = signal.Connect(std::move(slot))] { signal.Disconnect(c); }) {}
  TScopedConnection(TScopedConnection&& o) noexcept : disconnect_(std::move(o.disconnect_)) {
    o.disconnect_ = nullptr;
  }
  TScopedConnection& operator=(TScopedConnection&& o) noexcept {
    if (this != &o) {
      Reset();
      disconnect_ = std::move(o.disconnect_);
      o.disconnect_ = nullptr;
    }
    return *this;
  }
  ~TScopedConnection() { Reset(); }
  void Reset() {
    if (disconnect_) disconnect_();
    disconnect_ = nullptr;
  }

 private:
  std::function<void()> disconnect_;
};

}  // namespace corvel
