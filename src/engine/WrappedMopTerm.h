// MopTerm for 95/NT: a DDE conversation; its executable named by the shell's open command.
#pragma once

#include <memory>

#include "engine/CustomEngine.h"
#include "engine/DDEClient.h"

namespace corvel {

class TWrappedMopTerm : public TWrappedCustomEngine {
 public:
  explicit TWrappedMopTerm(TEngineEnv& env);
  ~TWrappedMopTerm() override;

  std::string GetExeName() override;
  bool Execute(const std::string& path) override;
  bool Connect() override;
  void Disconnect() override;
  void GetAccessList(std::vector<std::string>& list) override;
  bool SendData(const std::string& text) override;
  std::string GetEngineName() override;

 private:
  std::unique_ptr<TEXDDEClient> client_;
};

}  // namespace corvel
