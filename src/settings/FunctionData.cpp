#include "settings/FunctionData.h"

#include <cstdio>

namespace corvel {

namespace {
// The texts of the Ctrl and Alt banks (slots 25 to 48); a caret and m at the end enters the text.
constexpr std::array<std::string_view, 24> kStringDefaults = {
    "\x81\x84\x82\x60\x82\x6b\x82\x6b",  // "＞ＡＬＬ"
    "/users ",
    "/channel ",
    "/whoe ",
    "/page ",
    "/send ",
    "/handle ",
    "/scramble ",
    "/unsc^m",
    "/mon ",
    "/unmon^m",
    "/talk ",
    "/break^m",
    "/go ",
    "/mchk^m",
    "/status^m",
    "/profile ",
    "",
    "/nopage ",
    "/nopage off ",
    "/time^m",
    "/job^m",
    "/echo off^m",
    "/squelch",
};
constexpr size_t kKeyNameLength = 4;  // "F 1:"
}  // namespace

TFunctionData::TFunctionData() {
  for (int slot = 0; slot < kSlotCount; ++slot) Assign(slot, DefaultType(slot), DefaultValue(slot));
}

void TFunctionData::Assign(int slot, TSlotType type, std::string_view value) {
  TFunctionSlot& s = slots_[slot];
  s.type = type;
  s.value = std::string(value);
  s.caption = Caption(slot, value);
  s.id.clear();
  s.hint = type == TSlotType::Page && !value.empty() ? "Job = " + s.value : std::string();
}

void TFunctionData::Empty(int slot) {
  TFunctionSlot& s = slots_[slot];
  s.value.clear();
  s.id.clear();
  s.hint.clear();
  s.caption = Caption(slot, {});
}

TSlotType TFunctionData::DefaultType(int slot) {
  if (slot < kKeysPerBank) return TSlotType::Page;
  if (slot < 2 * kKeysPerBank) return TSlotType::Handle;
  return TSlotType::String;
}

std::string_view TFunctionData::DefaultValue(int slot) {
  return slot < 2 * kKeysPerBank ? std::string_view() : kStringDefaults[slot - 2 * kKeysPerBank];
}

char TFunctionData::BankLetter(int bank) {
  static constexpr char kLetters[kBankCount] = {'F', 'S', 'C', 'A'};
  return bank >= 0 && bank < kBankCount ? kLetters[bank] : 'F';
}

std::string TFunctionData::Caption(int slot, std::string_view text) {
  char key[8];
  std::snprintf(key, sizeof key, "%c%2d:", BankLetter(slot / kKeysPerBank),
                slot % kKeysPerBank + 1);
  return key + std::string(text);
}

std::string TFunctionData::CaptionText(std::string_view caption) {
  return caption.size() > kKeyNameLength ? std::string(caption.substr(kKeyNameLength))
                                         : std::string();
}

}  // namespace corvel
