// The user-interface services the system asks of its platform: message boxes, prompts, the
// file-open dialog, the clipboard, shell open, sound, desktop notifications. The windowed program
// shows real dialogs; tests and the console answer them from a script or with their defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

enum class TMsgButtons { Ok, OkCancel, YesNo };
enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TMsgResult { Ok, Cancel, Yes, No };

// What the font dialog edits: the face name (CP932), the size in points, the styles and the
// text colour (0x00BBGGRR).
struct TFontChoice {
  std::string name;
  int pointSize = 9;
  bool bold = false;
  bool italic = false;
  std::uint32_t color = 0;
  bool operator==(const TFontChoice&) const = default;
};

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
  // The folder dialog, starting at `folder`: the folder chosen, or nothing when cancelled.
  virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                  const std::string& folder) = 0;
  // The font dialog, starting at `initial`: the font chosen, or nothing when cancelled.
  virtual std::optional<TFontChoice> ChooseFont(const TFontChoice& initial) = 0;
  // The colour dialog (colours 0x00BBGGRR): the colour chosen, or nothing when cancelled.
  virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
  // Opens a URL or a mail address with the desktop's handler.
  virtual void ShellOpen(const std::string& target) = 0;
  virtual void Beep() = 0;
  virtual void PlaySoundFile(const std::string& path) = 0;
  // A desktop notification, shown by the desktop's notification service where there is one
  // and dropped (traced) where there is none; it never waits for the user.
  virtual void Notify(const std::string& title, const std::string& body) = 0;
  // Lets the windows repaint and take input while a long operation runs.
  virtual void ProcessMessages() = 0;
};

// The default button of a box: OK for OK and OK/Cancel, Yes for Yes/No.
TMsgResult DefaultResult(TMsgButtons buttons);
const char* ResultName(TMsgResult r);  // "OK", "Cancel", "Yes", "No"

// The answer texts of the scripted and console dialogs. A font is "name,points" followed by
// ",bold" and ",italic" when set; the colour stays the one the dialog started with. A colour is
// "0x" and six hexadecimal digits (BBGGRR); decimal is read too.
std::string FontChoiceText(const TFontChoice& font);
std::optional<TFontChoice> ParseFontChoice(std::string_view text, const TFontChoice& initial);
std::string ColorText(std::uint32_t color);
std::optional<std::uint32_t> ParseColor(std::string_view text);

}  // namespace corvel
