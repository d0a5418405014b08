// 秀Term Evolution: private window messages with the text in a 1,024-byte shared block;
// received lines come to the adapter's own window.
#pragma once

#include <memory>

#include "engine/Buffer.h"
#include "engine/CheckProcessThread.h"
#include "engine/CustomEngine.h"
#include "engine/SharedBlock.h"

namespace corvel {

class TWrappedHideTerm : public TWrappedCustomEngine {
 public:
  // Messages to the engine's window.
  static constexpr std::uint32_t kExecuteCommand = kWmUser + 70;
  static constexpr std::uint32_t kSendData = kWmUser + 51;
  static constexpr std::uint32_t kEndReceiver = kWmUser + 4;
  static constexpr std::uint32_t kSetBinaryMode = kWmUser + 18;
  static constexpr std::uint32_t kSetReceiver2 = kWmUser + 73;
  static constexpr std::uint32_t kQueryOnline = kWmUser + 11;
  // Messages to the adapter's window.
  static constexpr std::uint32_t kLineReceived = kWmUser + 5;
  static constexpr std::uint32_t kCommunicatingStopped = kWmUser + 100;
  static constexpr size_t kBlockSize = 1024;

  explicit TWrappedHideTerm(TEngineEnv& env);
  ~TWrappedHideTerm() override;

  std::string GetExeName() override;
  void SetBinMode(bool value) override;
  void DoDisconnected() override;
  bool Execute(const std::string& path) override;
  bool Connect() override;
  void Disconnect() override;
  void GetAccessList(std::vector<std::string>& list) override;
  bool SendData(const std::string& text) override;
  std::string GetEngineName() override;

 private:
  TIpcReply Handle(const TIpcMessage& m);
  // Sends a command message; nothing when the engine did not answer.
  std::optional<TIpcReply> Command(const std::string& name, std::uint32_t msg,
                                   std::int64_t wparam = 0, std::int64_t lparam = 0,
                                   std::string_view payload = {});
  bool ExecuteText(const std::string& name, const std::string& text);
  void StartWatch();
  bool Linked() const { return engineWindow_ != 0 && process_; }

  TSharedBlock block_{kBlockSize};
  TProcessHandle process_;
  std::unique_ptr<TCheckProcessThread> watch_;
  TLineBuffer buffer_;
  std::unique_ptr<TIpcWindow> window_;
};

}  // namespace corvel
