// The settings store: string values under HKEY_CURRENT_USER\Software\tav\Corvel, one sub-key per
// section, read and written one value at a time with the caller's default.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Hive.h"

namespace corvel {

constexpr std::string_view kRootKey = "Software\\tav\\Corvel";
constexpr std::string_view kFontRootKey = "Software\\tav\\Corvel\\Font";

// A value is present but is not a string: it cannot be read as any kind.
class ERegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A font as the settings keep it; the style flags are what the font shows.
struct TFontSpec {
  int color = 0;
  int height = -12;
  std::string name = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ ゴシック"
  int pitch = 0;  // 0 default, 1 variable, 2 fixed
  int size = 9;
  bool bold = false;
  bool italic = false;
  bool operator==(const TFontSpec&) const = default;
};

class TRegSettings {
 public:
  explicit TRegSettings(THive& hive) : hive_(hive) {}

  std::string ReadRegString(std::string_view section, std::string_view name,
                            std::string_view def) const;
  int ReadRegInteger(std::string_view section, std::string_view name, int def) const;
  bool ReadRegBool(std::string_view section, std::string_view name, bool def) const;
  void WriteRegString(std::string_view section, std::string_view name, std::string_view text);
  void WriteRegInteger(std::string_view section, std::string_view name, int value);
  void WriteRegBool(std::string_view section, std::string_view name, bool value);
  // Colours are integers: 0x00BBGGRR, system colours 0x80000000 plus the index.
  int ReadRegColor(std::string_view section, std::string_view name, int def) const {
    return ReadRegInteger(section, name, def);
  }
  void WriteRegColor(std::string_view section, std::string_view name, int color) {
    WriteRegInteger(section, name, color);
  }
  void ReadRegFont(std::string_view section, TFontSpec& font, const TFontSpec& def) const;
  void WriteRegFont(std::string_view section, const TFontSpec& font);
  void DeleteRegSection(std::string_view section);
  void DeleteAllRegistry();

  THive& Hive() const { return hive_; }

 private:
  static std::string Key(std::string_view root, std::string_view section);
  THive& hive_;
};

// Decimal digits only, with the leading minus sign the settings write; false otherwise.
bool ParseSettingInteger(std::string_view text, int& value);

}  // namespace corvel
