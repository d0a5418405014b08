#include "platform/ScriptedUiServices.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace corvel {
namespace {
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A whole decimal (or, with `hex`, hexadecimal) number of digits only.
std::optional<std::uint64_t> Number(std::string_view text, bool hex) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, hex ? 16 : 10);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::string FontChoiceText(const TFontChoice& font) {
  std::string text = font.name + "," + std::to_string(font.pointSize);
  if (font.bold) text += ",bold";
  if (font.italic) text += ",italic";
  return text;
}

std::optional<TFontChoice> ParseFontChoice(std::string_view text, const TFontChoice& initial) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() < 2 || fields[0].empty()) return std::nullopt;
  const auto points = Number(fields[1], false);
  if (!points || *points < 1 || *points > 999) return std::nullopt;
  TFontChoice font{std::string(fields[0]), static_cast<int>(*points), false, false, initial.color};
  for (size_t i = 2; i < fields.size(); ++i) {
    if (SameWord(fields[i], "bold"))
      font.bold = true;
    else if (SameWord(fields[i], "italic"))
      font.italic = true;
    else
      return std::nullopt;
  }
  return font;
}

std::string ColorText(std::uint32_t color) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(color));
  return text;
}

std::optional<std::uint32_t> ParseColor(std::string_view text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const auto value = Number(hex ? text.substr(2) : text, hex);
  if (!value || *value > 0xFFFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

TMsgResult DefaultResult(TMsgButtons buttons) {
  return buttons == TMsgButtons::YesNo ? TMsgResult::Yes : TMsgResult::Ok;
}

const char* ResultName(TMsgResult r) {
  switch (r) {
    case TMsgResult::Ok: return "OK";
    case TMsgResult::Cancel: return "Cancel";
    case TMsgResult::Yes: return "Yes";
    case TMsgResult::No: return "No";
  }
  return "OK";
}

void TScriptedUiServices::Record(TUiRecord r) {
  records_.push_back(std::move(r));
  if (observer_) observer_(records_.back());
}

TMsgResult TScriptedUiServices::MessageBox(const std::string& text, const std::string& caption,
                                           TMsgButtons buttons, TMsgIcon) {
  TMsgResult result = DefaultResult(buttons);
  if (!answers_.empty()) {
    auto a = answers_.front();
    answers_.pop_front();
    // An answer that the box cannot give (Yes to an OK box) falls back to the default.
    if (a == "OK" && buttons != TMsgButtons::YesNo) result = TMsgResult::Ok;
    else if (a == "Cancel" && buttons == TMsgButtons::OkCancel) result = TMsgResult::Cancel;
    else if (a == "Yes" && buttons == TMsgButtons::YesNo) result = TMsgResult::Yes;
    else if (a == "No" && buttons == TMsgButtons::YesNo) result = TMsgResult::No;
  }
  Record({TUiRecord::Box, text, caption, ResultName(result)});
  return result;
}

std::optional<std::string> TScriptedUiServices::Prompt(const std::string& caption,
                                                       const std::string& label,
                                                       const std::string& defaultText) {
  std::optional<std::string> result = defaultText;
  if (!answers_.empty()) {
    result = answers_.front();
    answers_.pop_front();
  }
  Record({TUiRecord::Prompt, label, caption, result ? *result : "Cancel"});
  return result;
}

std::optional<std::string> TScriptedUiServices::OpenFileDialog(const std::string& title,
                                                               const std::string&,
                                                               const std::string&) {
  std::optional<std::string> result;
  if (!answers_.empty()) {
    result = answers_.front();
    answers_.pop_front();
  }
  Record({TUiRecord::OpenFile, "", title, result ? *result : "Cancel"});
  return result;
}

std::optional<std::string> TScriptedUiServices::ChooseFolder(const std::string& title,
                                                             const std::string& folder) {
  std::optional<std::string> result;
  if (!answers_.empty()) {
    result = answers_.front();
    answers_.pop_front();
  }
  Record({TUiRecord::Folder, folder, title, result ? *result : "Cancel"});
  return result;
}

std::optional<TFontChoice> TScriptedUiServices::ChooseFont(const TFontChoice& initial) {
  std::optional<TFontChoice> result;
  if (!answers_.empty()) {
    if (answers_.front()) result = ParseFontChoice(*answers_.front(), initial);
    answers_.pop_front();
  }
  Record({TUiRecord::Font, FontChoiceText(initial), "",
          result ? FontChoiceText(*result) : "Cancel"});
  return result;
}

std::optional<std::uint32_t> TScriptedUiServices::ChooseColor(std::uint32_t initial) {
  std::optional<std::uint32_t> result;
  if (!answers_.empty()) {
    if (answers_.front()) result = ParseColor(*answers_.front());
    answers_.pop_front();
  }
  Record({TUiRecord::Color, ColorText(initial), "", result ? ColorText(*result) : "Cancel"});
  return result;
}

void TScriptedUiServices::SetClipboardText(const std::string& text) {
  clipboard_ = text;
  Record({TUiRecord::Clipboard, text, "", ""});
}

void TScriptedUiServices::ShellOpen(const std::string& target) {
  Record({TUiRecord::Shell, target, "", ""});
}

void TScriptedUiServices::Beep() { Record({TUiRecord::Beep, "", "", ""}); }

void TScriptedUiServices::PlaySoundFile(const std::string& path) {
  Record({TUiRecord::Sound, path, "", ""});
}

void TScriptedUiServices::Notify(const std::string& title, const std::string& body) {
  Record({TUiRecord::Notice, body, title, ""});
}

std::vector<std::string> TScriptedUiServices::BoxTexts() const {
  std::vector<std::string> out;
  for (auto& r : records_)
    if (r.kind == TUiRecord::Box) out.push_back(r.text);
  return out;
}

}  // namespace corvel
