// The console's requests carried out on the assembled program: typing, the navigation and
// first-run windows filled by control name, the engine settings, function keys, the
// interpreter state and the close request.
#pragma once

#include "app/CorvelApp.h"
#include "app/HeadlessConsole.h"

namespace corvel {

class TConsoleProgram : public IConsoleProgram {
 public:
  // `ui`, when given, answers the close request's boxes with their defaults.
  explicit TConsoleProgram(TCorvelApp& app, TConsoleUiServices* ui = nullptr)
      : app_(app), ui_(ui) {}

  // Refused while no engine is connected: there is nothing the line could go to.
  std::string TypeLine(const std::string& line) override;
  TConsoleRows ListRows(TConsoleList list) override;
  std::string Navigate(const TConsoleFields& fields) override;
  std::string FirstRun(const TConsoleFields& fields) override;
  std::string ChooseEngine(int index, const std::string& target) override;
  std::string PressKey(const std::string& name) override;
  TConsoleFields InterpreterState() override;
  void CloseRequest() override;

  bool Closed() const { return closed_; }

  // Fills the first-run form from ":firstrun" fields; "" when it was completed.
  static std::string AnswerFirstRun(TFirstConfigForm& form, const TConsoleFields& fields);

 private:
  TCorvelApp& app_;
  TConsoleUiServices* ui_;
  bool closed_ = false;
};

}  // namespace corvel
