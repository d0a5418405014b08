#include "engine/SelectLink.h"

#include "engine/EngineTexts.h"
#include "settings/GenRegist.h"

namespace corvel {

int AccessNumber(const std::string& text) {
  int value = 0;
  if (!ParseSettingInteger(text, value) || value < 0) return 0;
  return value;
}

TSelectForm::TSelectForm(TEngineLink& link) : link_(link) {
  Fill();
}

void TSelectForm::Show() {
  Fill();
  OnChanged();
}

const char* TSelectForm::Caption() {
  return engine_text::kSelectCaption;
}
const char* TSelectForm::EngineGroupCaption() {
  return engine_text::kSelectEngineGroup;
}

const char* TSelectForm::TargetLabel() const {
  switch (link_.EngineIndex()) {
    case 0:
      return engine_text::kLabelEmt;
    case 3:
      return engine_text::kLabelAccess;
    default:
      return engine_text::kLabelHost;
  }
}

void TSelectForm::Fill() {
  filledFor_ = link_.EngineIndex();
  link_.GetAccessList(targets_);
  select = link_.GetSelect();
  macro = link_.GetMacro();
  accessText = std::to_string(link_.GetAccess());
}

void TSelectForm::Save() {
  link_.SetTarget(select, macro, AccessNumber(accessText));
}

void TSelectForm::Ok() {
  // Fields read from another engine than the link's would overwrite its values.
  if (filledFor_ != link_.EngineIndex()) Fill();
  Save();
}

void TSelectForm::ChangeEngine(int index) {
  // The link may have switched since the fields were read (the main window sets the stored
  // engine at start): they belong to no engine the dialog could save them into.
  if (filledFor_ != link_.EngineIndex()) {
    Fill();
    OnChanged();
  }
  if (index == link_.EngineIndex() || index < 0 || index >= TEngineLink::kEngineCount) return;
  Save();
  link_.SetEngineIndex(index);
  Fill();
  OnChanged();
}

}  // namespace corvel
