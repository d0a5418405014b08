// One key map: the 48 function-key slots, four banks (F, Shift, Ctrl, Alt) of twelve keys.
// Slots are numbered 0 to 47 here and 1 to 48 in the settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvel {

constexpr int kSlotCount = 48;
constexpr int kKeysPerBank = 12;
constexpr int kBankCount = 4;

enum class TSlotType : std::uint8_t { Page = 1, Handle = 2, String = 3, Shortcut = 4 };

struct TFunctionSlot {
  TSlotType type = TSlotType::String;
  std::string value;    // page slot: the job number (empty: by ID); handle slot: the handle;
                        // string slot: the text
  std::string caption;  // "F 1:" followed by what the slot shows
  std::string id;       // page and handle slots: the user ID
  std::string hint;     // page slots: "Job = " + job or "ID = " + ID
  bool operator==(const TFunctionSlot&) const = default;
};

class TFunctionData {
 public:
  // Every slot with its default kind and text.
  TFunctionData();

  TFunctionSlot& operator[](int slot) { return slots_[slot]; }
  const TFunctionSlot& operator[](int slot) const { return slots_[slot]; }
  bool operator==(const TFunctionData&) const = default;

  // Sets the kind and value of a slot as the settings keep them; the caption shows the value and
  // a page slot's hint its job number.
  void Assign(int slot, TSlotType type, std::string_view value);
  // Empties value, ID and hint; the caption keeps the key name only.
  void Empty(int slot);

  static TSlotType DefaultType(int slot);
  static std::string_view DefaultValue(int slot);
  // A stored kind that names none of the four kinds is not one.
  static bool IsSlotType(int type) { return type >= 1 && type <= 4; }
  // "F", "S", "C", "A".
  static char BankLetter(int bank);
  // "%s%2d:%s": bank letter, key number 1 to 12 in two places, the text.
  static std::string Caption(int slot, std::string_view text);
  // The handle a caption shows (what follows the key name).
  static std::string CaptionText(std::string_view caption);

 private:
  std::array<TFunctionSlot, kSlotCount> slots_;
};

}  // namespace corvel
