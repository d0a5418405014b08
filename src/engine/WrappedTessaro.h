// テッサロ, the maker's own terminal: private window messages with the text in a 4,096-byte
// shared block; received lines and the line-closed notice come to the adapter's own window.
#pragma once

#include <memory>

#include "engine/CheckProcessThread.h"
#include "engine/CustomEngine.h"
#include "engine/SharedBlock.h"

namespace corvel {

class TWrappedTessaro : public TWrappedCustomEngine {
 public:
  // Messages to the engine's window.
  static constexpr std::uint32_t kOpenLine = kWmUser + 2;
  static constexpr std::uint32_t kCommunicating = kWmUser + 4;  // sent: start; posted: stop
  static constexpr std::uint32_t kSendLine = kWmUser + 0;
  static constexpr std::uint32_t kAdapterGone = kWmUser + 3;
  // Messages to the adapter's window.
  static constexpr std::uint32_t kLineReceived = kWmUser + 0;
  static constexpr std::uint32_t kLineClosed = kWmUser + 1;
  static constexpr std::uint32_t kCommunicatingStopped = kWmUser + 2;
  static constexpr size_t kBlockSize = 4096;

  explicit TWrappedTessaro(TEngineEnv& env);
  ~TWrappedTessaro() override;

  std::string GetExeName() override;
  void DoDisconnected() override;
  bool Execute(const std::string& path) override;
  bool Connect() override;
  void Disconnect() override;
  void GetAccessList(std::vector<std::string>& list) override;
  bool SendData(const std::string& text) override;
  std::string GetEngineName() override;

 private:
  TIpcReply Handle(const TIpcMessage& m);
  bool OpenLine(const std::string& name);
  // The main form of the engine process `pid`; 0 when it has none.
  THwnd FormOf(pid_t pid) const;
  void StartWatch();

  TSharedBlock block_{kBlockSize};
  TProcessHandle process_;
  std::unique_ptr<TCheckProcessThread> watch_;
  std::unique_ptr<TIpcWindow> window_;
};

}  // namespace corvel
