// The user-interface services the system asks of its platform: message boxes, prompts, the
// file-open dialog, the clipboard, shell open, sound. The windowed program shows real dialogs;
// tests and the console answer them from a script or with their defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvel {

enum class TMsgButtons { Ok, OkCancel, YesNo };
enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TMsgResult { Ok, Cancel, Yes, No };

// Every text is CP932, as everywhere in the core.
class TUiServices {
 public:
  virtual ~TUiServices() = default;

  virtual TMsgResult MessageBox(const std::string& text, const std::string& caption,
                                TMsgButtons buttons, TMsgIcon icon = TMsgIcon::None) = 0;
  // A text prompt: the text typed, or nothing when cancelled.
  virtual std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                            const std::string& defaultText) = 0;
  // The file-open dialog: the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> OpenFileDialog(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& folder) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
  // Opens a URL or a mail address with the desktop's handler.
  virtual void ShellOpen(const std::string& target) = 0;
  virtual void Beep() = 0;
  virtual void PlaySoundFile(const std::string& path) = 0;
  // Lets the windows repaint and take input while a long operation runs.
  virtual void ProcessMessages() = 0;
};

// The default button of a box: OK for OK and OK/Cancel, Yes for Yes/No.
TMsgResult DefaultResult(TMsgButtons buttons);
const char* ResultName(TMsgResult r);  // "OK", "Cancel", "Yes", "No"

}  // namespace corvel
