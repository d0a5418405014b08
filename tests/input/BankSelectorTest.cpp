#include <gtest/gtest.h>

#include "input/BankSelector.h"

namespace corvel {
namespace {

// One key event: a modifier going down, or a key going up with the modifiers still held.
struct TStep {
  enum { Down, Up } what;
  TModifier key;
  TModifierState held;
  char bank;  // the bank shown afterwards
};

void Play(TBankSelector& banks, const std::vector<TStep>& steps, bool shown = true) {
  int i = 0;
  for (const TStep& step : steps) {
    if (step.what == TStep::Down)
      banks.KeyDown(step.key, shown);
    else
      banks.KeyUp(step.held);
    EXPECT_EQ(banks.BankLetter(), step.bank) << "step " << i;
    ++i;
  }
}

constexpr TModifierState kNone{};
constexpr TModifierState kCtrl{false, true, false};
constexpr TModifierState kShift{true, false, false};

TEST(BankSelector, AHeldModifierShowsItsBankUntilAllAreReleased) {
  TBankSelector banks;
  Play(banks, {{TStep::Down, TModifier::Ctrl, {}, 'C'},
               {TStep::Down, TModifier::Ctrl, {}, 'C'},  // the keyboard repeating it
               {TStep::Up, {}, kNone, 'F'},
               {TStep::Down, TModifier::Shift, {}, 'S'},
               {TStep::Down, TModifier::Alt, {}, 'A'},
               {TStep::Up, {}, kShift, 'A'},  // Alt up, Shift still held
               {TStep::Down, TModifier::Shift, {}, 'S'},
               {TStep::Up, {}, kNone, 'F'}});
}

TEST(BankSelector, PressingTheShownBanksModifierAgainReturnsToF) {
  TBankSelector banks;
  Play(banks, {{TStep::Down, TModifier::Shift, {}, 'S'},
               {TStep::Down, TModifier::Ctrl, {}, 'C'},
               {TStep::Up, {}, kShift, 'C'},
               {TStep::Down, TModifier::Ctrl, {}, 'F'}});
}

TEST(BankSelector, InToggleModeCtrlStepsThroughTheBanksAndTheBankStays) {
  TBankSelector banks;
  banks.SetToggleMode(true);
  Play(banks, {{TStep::Down, TModifier::Ctrl, {}, 'S'},
               {TStep::Down, TModifier::Ctrl, {}, 'S'},
               {TStep::Up, {}, kNone, 'S'},
               {TStep::Down, TModifier::Shift, {}, 'S'},
               {TStep::Up, {}, kNone, 'S'},
               {TStep::Down, TModifier::Ctrl, {}, 'C'},
               {TStep::Up, {}, kNone, 'C'},
               {TStep::Down, TModifier::Ctrl, {}, 'A'},
               {TStep::Up, {}, kNone, 'A'},
               {TStep::Down, TModifier::Ctrl, {}, 'F'},
               {TStep::Up, {}, kCtrl, 'F'}});
}

TEST(BankSelector, AHiddenButtonRowKeepsBankF) {
  TBankSelector banks;
  Play(banks, {{TStep::Down, TModifier::Alt, {}, 'F'}}, false);
}

}  // namespace
}  // namespace corvel
