// Which of the four function-key banks the buttons show: F (no modifier), S (Shift), C (Ctrl),
// A (Alt). Without toggle mode a held modifier shows its bank, pressing it again while its bank
// is shown returns to F, and releasing every modifier returns to F; in toggle mode each press of
// Ctrl steps F, S, C, A and the bank stays. A bank switches at most once per key press.
#pragma once

namespace corvel {

enum class TModifier { Shift, Ctrl, Alt };

struct TModifierState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool Any() const { return shift || ctrl || alt; }
};

class TBankSelector {
 public:
  int Bank() const { return bank_; }  // 0 F, 1 S, 2 C, 3 A
  char BankLetter() const;
  void SetBank(int bank) { bank_ = bank; }
  bool ToggleMode() const { return toggleMode_; }
  void SetToggleMode(bool on) { toggleMode_ = on; }

  // A modifier went down (again, while held, when the keyboard repeats it). `buttonsShown`: the
  // button row is visible. True when the bank changed.
  bool KeyDown(TModifier key, bool buttonsShown);
  // A key went up; `held` are the modifiers still down. True when the bank changed.
  bool KeyUp(const TModifierState& held);

 private:
  int bank_ = 0;
  bool toggleMode_ = false;
  bool switched_ = false;  // the modifier now held has switched the bank already
  TModifier switchedBy_ = TModifier::Shift;
};

}  // namespace corvel
