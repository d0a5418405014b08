// UI services answered from a script (tests, console programs): every request is recorded, and
// each box or prompt takes the next scripted answer, or its default when none is left.
#pragma once

#include <deque>
#include <functional>

#include "platform/UiServices.h"

namespace corvel {

struct TUiRecord {
  enum Kind {
    Box, Prompt, OpenFile, Folder, Clipboard, Shell, Beep, Sound, Font, Color, Notice
  } kind;
  // The box text, prompt label, clipboard text, target, sound path or notification body; the
  // folder, font or colour the dialog started with (as FontChoiceText, ColorText).
  std::string text;
  std::string caption;  // the box or prompt caption, the dialog or notification title
  std::string answer;   // "OK"/"Cancel"/"Yes"/"No", or the text a prompt or dialog gave back
};

class TScriptedUiServices : public TUiServices {
 public:
  // Answers are box results by name ("OK", "Cancel", "Yes", "No"), a prompt's text, a path for
  // the file dialog, a font or colour for their dialogs (the texts of ParseFontChoice,
  // ParseColor); an empty optional cancels a prompt or dialog, as does an answer the font or
  // colour dialog cannot read. The font and colour dialogs are cancelled when no answer is left.
  void QueueAnswer(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
  // Called after each record is made (the console prints them as they happen).
  void SetObserver(std::function<void(const TUiRecord&)> observer) { observer_ = std::move(observer); }

  TMsgResult MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                        TMsgIcon icon) override;
  std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                    const std::string& defaultText) override;
  std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& filter,
                                            const std::string& folder) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& folder) override;
  std::optional<TFontChoice> ChooseFont(const TFontChoice& initial) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override { return clipboard_; }
  void ShellOpen(const std::string& target) override;
  void Beep() override;
  void PlaySoundFile(const std::string& path) override;
  void Notify(const std::string& title, const std::string& body) override;
  void ProcessMessages() override {}

  const std::vector<TUiRecord>& Records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  // The texts of the message boxes shown, in order.
  std::vector<std::string> BoxTexts() const;

 private:
  void Record(TUiRecord r);
  std::deque<std::optional<std::string>> answers_;
  std::vector<TUiRecord> records_;
  std::string clipboard_;
  std::function<void(const TUiRecord&)> observer_;
};

}  // namespace corvel
