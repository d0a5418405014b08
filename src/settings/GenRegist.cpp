#include "settings/GenRegist.h"

#include <climits>

namespace corvel {

bool ParseSettingInteger(std::string_view text, int& value) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

std::string TRegSettings::Key(std::string_view root, std::string_view section) {
  std::string key(root);
  if (!section.empty()) {
    key += '\\';
    key += section;
  }
  return key;
}

std::string TRegSettings::ReadRegString(std::string_view section, std::string_view name,
                                        std::string_view def) const {
  auto v = hive_.ReadValue(THiveRoot::CurrentUser, Key(kRootKey, section), name);
  if (!v) return std::string(def);
  if (v->type != THiveValue::String)
    throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
  return v->data;
}

int TRegSettings::ReadRegInteger(std::string_view section, std::string_view name, int def) const {
  std::string text = ReadRegString(section, name, {});
  int value;
  if (!hive_.ReadValue(THiveRoot::CurrentUser, Key(kRootKey, section), name) ||
      !ParseSettingInteger(text, value))
    return def;
  return value;
}

bool TRegSettings::ReadRegBool(std::string_view section, std::string_view name, bool def) const {
  auto v = hive_.ReadValue(THiveRoot::CurrentUser, Key(kRootKey, section), name);
  if (!v) return def;
  if (v->type != THiveValue::String)
    throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
  int value;
  if (!ParseSettingInteger(v->data, value)) return def;
  return value != 0;
}

void TRegSettings::WriteRegString(std::string_view section, std::string_view name,
                                  std::string_view text) {
  hive_.WriteString(THiveRoot::CurrentUser, Key(kRootKey, section), name, text);
}

void TRegSettings::WriteRegInteger(std::string_view section, std::string_view name, int value) {
  WriteRegString(section, name, std::to_string(value));
}

void TRegSettings::WriteRegBool(std::string_view section, std::string_view name, bool value) {
  WriteRegString(section, name, value ? "1" : "0");
}

void TRegSettings::ReadRegFont(std::string_view section, TFontSpec& font,
                               const TFontSpec& def) const {
  const std::string key = Key(kFontRootKey, section);
  auto readString = [&](std::string_view name, std::string_view d) {
    auto v = hive_.ReadValue(THiveRoot::CurrentUser, key, name);
    if (!v) return std::string(d);
    if (v->type != THiveValue::String)
      throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
    return v->data;
  };
  auto readInt = [&](std::string_view name, int d) {
    int value;
    auto v = hive_.ReadValue(THiveRoot::CurrentUser, key, name);
    if (!v) return d;
    return ParseSettingInteger(readString(name, {}), value) ? value : d;
  };
  font.color = readInt("Color", def.color);
  font.height = readInt("Height", def.height);
  font.name = readString("Name", def.name);
  font.pitch = readInt("Pitch", def.pitch);
  font.size = readInt("Size", def.size);
  // A stored true sets the style; a false one leaves the font's style as it was.
  if (readInt("Bold", 0) != 0) {
    font.bold = true;
    font.italic = false;
  }
  if (readInt("Italic", 0) != 0) font.italic = true;
}

void TRegSettings::WriteRegFont(std::string_view section, const TFontSpec& font) {
  const std::string key = Key(kFontRootKey, section);
  hive_.BeginUpdate();
  hive_.WriteString(THiveRoot::CurrentUser, key, "Color", std::to_string(font.color));
  hive_.WriteString(THiveRoot::CurrentUser, key, "Height", std::to_string(font.height));
  hive_.WriteString(THiveRoot::CurrentUser, key, "Name", font.name);
  hive_.WriteString(THiveRoot::CurrentUser, key, "Pitch", std::to_string(font.pitch));
  hive_.WriteString(THiveRoot::CurrentUser, key, "Size", std::to_string(font.size));
  hive_.WriteString(THiveRoot::CurrentUser, key, "Bold", font.bold ? "1" : "0");
  hive_.WriteString(THiveRoot::CurrentUser, key, "Italic", font.italic ? "1" : "0");
  hive_.EndUpdate();
}

void TRegSettings::DeleteRegSection(std::string_view section) {
  if (!hive_.KeyExists(THiveRoot::CurrentUser, kRootKey)) return;
  hive_.DeleteKey(THiveRoot::CurrentUser, Key(kRootKey, section));
}

void TRegSettings::DeleteAllRegistry() { hive_.DeleteKey(THiveRoot::CurrentUser, kRootKey); }

}  // namespace corvel
