// The console in place of the windows: what the program shows is printed as tagged lines, and
// message boxes and prompts are answered from an answers file or by their defaults.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UiServices.h"

namespace corvel {

// Prints "[tag] text" lines, escaped as the probe escapes fields, and remembers what it printed
// since the last look, for ":expect".
class TConsoleOutput {
 public:
  TConsoleOutput(std::FILE* out, bool utf8) : out_(out), utf8_(utf8) {}

  // "[tag] text"; an empty tag prints the text alone.
  void Print(std::string_view tag, std::string_view text);
  // Runs before every line but caption and panel lines, so that a change of those shown by
  // polling is printed before what follows it.
  void SetBeforeLine(std::function<void()> hook) { beforeLine_ = std::move(hook); }
  // Runs just before (true) and after (false) each line is written, so that a line being
  // edited at the terminal can make room for it.
  void SetAroundWrite(std::function<void(bool before)> hook) { aroundWrite_ = std::move(hook); }
  void PrintView(std::string_view view, std::string_view text) { Print(view, text); }
  void PrintEtc(int kind, std::string_view text) { Print("etc " + std::to_string(kind), text); }
  void PrintSend(std::string_view text, bool secret);
  // "[tag] field<TAB>field...": each field escaped as Print escapes its text.
  void PrintRow(std::string_view tag, const std::vector<std::string>& fields);
  // "[tag]" alone.
  void PrintMarker(std::string_view tag);
  void PrintCaption(std::string_view text) { Print("caption", text); }
  void PrintPanel(std::string_view name, std::string_view text) {
    Print("panel " + std::string(name), text);
  }

  // Whether a line containing `text` (CP932) was printed since the last Consume; consumes the
  // lines up to and including the first such line when it was.
  bool Consume(std::string_view text);
  bool Utf8() const { return utf8_; }

 private:
  // One line: `shown` as printed, `raw` as ":expect" sees it.
  void Write(std::string_view tag, std::string_view shown, std::string raw);
  void Emit(const std::string& line);

  std::FILE* out_;
  bool utf8_;
  std::deque<std::string> recent_;  // CP932 texts as handed over, unescaped
  std::function<void()> beforeLine_;
  std::function<void(bool)> aroundWrite_;
  bool inHook_ = false;
};

// Paces the input window's caption on the console: its clocks tick every second, so a change
// of digits alone (before the own ID, "  ID:...") is printed at most once a minute; any other
// change at once.
class TCaptionPace {
 public:
  static constexpr std::uint32_t kClockIntervalMs = 60000;

  // Whether `caption` is to be printed now (`now` in milliseconds); it then counts as shown.
  bool Due(const std::string& caption, std::uint32_t now);

 private:
  bool any_ = false;
  std::string shown_;
  std::uint32_t shownAt_ = 0;
};

class TConsoleUiServices : public TUiServices {
 public:
  // `answers`: the lines of the answers file, used one per box or prompt, in order.
  TConsoleUiServices(TConsoleOutput& out, std::vector<std::string> answers);

  TMsgResult MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                        TMsgIcon icon) override;
  std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                    const std::string& defaultText) override;
  std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& filter,
                                            const std::string& folder) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& folder) override {
    return OpenFileDialog(title, "", folder);
  }
  // "[box] フォント" / "[box] 色の設定" and the answer: the next answer when it reads as a font
  // or colour (FontChoiceText, ColorText), else cancelled.
  std::optional<TFontChoice> ChooseFont(const TFontChoice& initial) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  void ShellOpen(const std::string& target) override {}
  void Beep() override {}
  void PlaySoundFile(const std::string& path) override {}
  // A terminal has no notification area: the notice is traced, not printed, so that the
  // console's output stays what the windows show.
  void Notify(const std::string& title, const std::string& body) override;
  void ProcessMessages() override {}

  // While on, every box and prompt takes its default and the answers file waits (the close
  // request of ":quit" is confirmed with OK whatever the file says).
  void SetDefaultsOnly(bool on) { defaultsOnly_ = on; }

 private:
  std::optional<std::string> NextAnswer();

  TConsoleOutput& out_;
  std::deque<std::string> answers_;
  std::string clipboard_;
  bool defaultsOnly_ = false;
};

}  // namespace corvel
