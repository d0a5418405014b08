#include "input/BankSelector.h"

#include "settings/FunctionData.h"

namespace corvel {

char TBankSelector::BankLetter() const {
  return TFunctionData::BankLetter(bank_);
}

bool TBankSelector::KeyDown(TModifier key, bool buttonsShown) {
  if (switched_ && key == switchedBy_) return false;  // the keyboard repeating a held key
  if (toggleMode_) {
    if (key != TModifier::Ctrl) return false;
    bank_ = (bank_ + 1) % kBankCount;
  } else {
    if (!buttonsShown) return false;
    const int bank = key == TModifier::Shift ? 1 : key == TModifier::Ctrl ? 2 : 3;
    bank_ = bank_ == bank ? 0 : bank;
  }
  switched_ = true;
  switchedBy_ = key;
  return true;
}

bool TBankSelector::KeyUp(const TModifierState& held) {
  const bool stillHeld = switchedBy_ == TModifier::Shift  ? held.shift
                         : switchedBy_ == TModifier::Ctrl ? held.ctrl
                                                          : held.alt;
  if (!stillHeld) switched_ = false;
  if (toggleMode_ || held.Any() || bank_ == 0) return false;
  bank_ = 0;
  return true;
}

}  // namespace corvel
