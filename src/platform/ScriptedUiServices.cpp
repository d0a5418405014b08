#include "platform/ScriptedUiServices.h"

namespace corvel {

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

std::vector<std::string> TScriptedUiServices::BoxTexts() const {
  std::vector<std::string> out;
  for (auto& r : records_)
    if (r.kind == TUiRecord::Box) out.push_back(r.text);
  return out;
}

}  // namespace corvel
