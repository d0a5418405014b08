// EmTerm95: started with a generated log-on macro; lines typed into its edit box; received
// lines poked into the program's DDE server.
#pragma once

#include <memory>

#include "engine/CustomEngine.h"
#include "engine/DDEServer.h"

namespace corvel {

class TWrappedEmTerm : public TWrappedCustomEngine {
 public:
  explicit TWrappedEmTerm(TEngineEnv& env);
  ~TWrappedEmTerm() override;

  std::string GetExeName() override;
  bool Execute(const std::string& path) override;
  bool Connect() override;
  void Disconnect() override;
  void GetAccessList(std::vector<std::string>& list) override;
  bool SendData(const std::string& text) override;
  std::string GetEngineName() override;

  static constexpr char kMacroFile[] = "TAV_Login.mac";
  // The ten lines of the start-up macro (CP932, without line ends).
  static std::vector<std::string> MacroLines(const std::string& select, int access,
                                             const std::string& macro, const TLocalTime& today);

 private:
  std::string Folder(const char* value) const;
  bool FindWindows();
  void ReceivedText(const std::string& text);

  THwnd edit_ = 0;
  std::unique_ptr<TDDEServer> server_;
};

}  // namespace corvel
