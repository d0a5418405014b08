// The engine settings dialog ("通信エンジンの設定") as a form model: the engine chosen, its
// connection targets, the macro and access number; its widget only shows and forwards.
#pragma once

#include <string>
#include <vector>

#include "engine/LinkEngine.h"
#include "platform/Signal.h"

namespace corvel {

class TSelectForm {
 public:
  explicit TSelectForm(TEngineLink& link);

  // Raised when the engine, its targets or the fields were filled anew.
  TSignal<> OnChanged;

  // Fills the fields from the engine the link uses now (the dialog opens).
  void Show();

  static const char* Caption();
  static const char* EngineGroupCaption();
  const std::vector<std::string>& EngineNames() const { return link_.EngineNames(); }
  int EngineIndex() const { return link_.EngineIndex(); }
  const std::vector<std::string>& Targets() const { return targets_; }
  // "emtﾌｧｲﾙ(&S)", "接続ﾎｽﾄ(&S)" or "ｱｸｾｽﾘｽﾄ(&S)", by engine.
  const char* TargetLabel() const;
  bool MacroEnabled() const { return link_.EngineIndex() == 0; }

  std::string select;      // the target chosen (the drop-down's text)
  std::string macro;       // the macro name
  std::string accessText;  // the access number as typed

  // Saves the fields into the current engine, switches to `index` and refills.
  void ChangeEngine(int index);
  void Ok();

 private:
  void Fill();
  void Save();
  TEngineLink& link_;
  std::vector<std::string> targets_;
  int filledFor_ = -1;  // the engine the fields were read from
};

// The access number as typed: a decimal number, 0 when it is not one or is negative.
int AccessNumber(const std::string& text);

}  // namespace corvel
