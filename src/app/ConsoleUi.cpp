#include "app/ConsoleUi.h"

#include <cctype>

#include "log/Trace.h"
#include "platform/ConsoleText.h"

namespace corvel {
namespace {
constexpr size_t kRecentLimit = 10000;  // lines kept for ":expect"
constexpr char kFontTitle[] = "\x83\x74\x83\x48\x83\x93\x83\x67";   // "フォント"
constexpr char kColorTitle[] = "\x90\x46\x82\xcc\x90\xdd\x92\xe8";  // "色の設定"

bool Is(const std::string& answer, std::string_view name) {
  if (answer.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(answer[i])) !=
        std::tolower(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}
}  // namespace

void TConsoleOutput::Print(std::string_view tag, std::string_view text) {
  Write(tag, ConsoleField(text, utf8_), std::string(text));
}

void TConsoleOutput::PrintRow(std::string_view tag, const std::vector<std::string>& fields) {
  std::string shown, raw;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) {
      shown += '\t';
      raw += '\t';
    }
    shown += ConsoleField(fields[i], utf8_);
    raw += fields[i];
  }
  Write(tag, shown, std::move(raw));
}

void TConsoleOutput::Write(std::string_view tag, std::string_view shown, std::string raw) {
  const bool status = tag == "caption" || tag.rfind("panel ", 0) == 0;
  if (beforeLine_ && !status && !inHook_) {
    inHook_ = true;
    beforeLine_();
    inHook_ = false;
  }
  std::string line;
  if (!tag.empty()) {
    line += '[';
    line += tag;
    line += "] ";
  }
  line += shown;
  line += '\n';
  Emit(line);
  recent_.push_back(std::move(raw));
  if (recent_.size() > kRecentLimit) recent_.pop_front();
}

void TConsoleOutput::PrintMarker(std::string_view tag) {
  Emit("[" + std::string(tag) + "]\n");
}

void TConsoleOutput::Emit(const std::string& line) {
  if (aroundWrite_) aroundWrite_(true);
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
  if (aroundWrite_) aroundWrite_(false);
}

void TConsoleOutput::PrintSend(std::string_view text, bool secret) {
  Print("send", secret ? std::string(text.size(), '*') : std::string(text));
}

bool TConsoleOutput::Consume(std::string_view text) {
  for (size_t i = 0; i < recent_.size(); ++i) {
    if (recent_[i].find(text) != std::string::npos) {
      recent_.erase(recent_.begin(), recent_.begin() + static_cast<long>(i) + 1);
      return true;
    }
  }
  return false;
}

namespace {
// The caption with the digits of its clocks made alike; the own ID stays as it is.
std::string ClockMasked(std::string_view caption) {
  const size_t id = caption.rfind("  ID:");
  std::string masked(caption);
  for (size_t i = 0; i < masked.size() && i < id; ++i)
    if (masked[i] >= '0' && masked[i] <= '9') masked[i] = '0';
  return masked;
}
}  // namespace

bool TCaptionPace::Due(const std::string& caption, std::uint32_t now) {
  if (any_ && caption == shown_) return false;
  if (any_ && ClockMasked(caption) == ClockMasked(shown_) && now - shownAt_ < kClockIntervalMs)
    return false;
  any_ = true;
  shown_ = caption;
  shownAt_ = now;
  return true;
}

TConsoleUiServices::TConsoleUiServices(TConsoleOutput& out, std::vector<std::string> answers)
    : out_(out), answers_(answers.begin(), answers.end()) {}

std::optional<std::string> TConsoleUiServices::NextAnswer() {
  if (defaultsOnly_ || answers_.empty()) return std::nullopt;
  std::string a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

TMsgResult TConsoleUiServices::MessageBox(const std::string& text, const std::string& caption,
                                          TMsgButtons buttons, TMsgIcon icon) {
  out_.Print("box", text);
  const auto answer = NextAnswer();
  TMsgResult result = TMsgResult::Ok;
  switch (buttons) {
    case TMsgButtons::Ok:
      result = TMsgResult::Ok;
      break;
    case TMsgButtons::OkCancel:
      result = answer && Is(*answer, "Cancel") ? TMsgResult::Cancel : TMsgResult::Ok;
      break;
    case TMsgButtons::YesNo:
      result = answer && Is(*answer, "No") ? TMsgResult::No : TMsgResult::Yes;
      break;
  }
  static const char* const kNames[] = {"OK", "Cancel", "Yes", "No"};
  out_.Print("answer", kNames[static_cast<int>(result)]);
  return result;
}

std::optional<std::string> TConsoleUiServices::Prompt(const std::string& caption,
                                                      const std::string& label,
                                                      const std::string& defaultText) {
  out_.Print("box", label.empty() ? caption : label);
  auto answer = NextAnswer();
  if (answer && Is(*answer, "Cancel")) {
    out_.Print("answer", "Cancel");
    return std::nullopt;
  }
  std::string text = answer ? *answer : defaultText;
  out_.Print("answer", text);
  return text;
}

std::optional<std::string> TConsoleUiServices::OpenFileDialog(const std::string& title,
                                                              const std::string& filter,
                                                              const std::string& folder) {
  out_.Print("box", title);
  auto answer = NextAnswer();
  if (!answer || answer->empty() || Is(*answer, "Cancel")) {
    out_.Print("answer", "Cancel");
    return std::nullopt;
  }
  out_.Print("answer", *answer);
  return answer;
}

std::optional<TFontChoice> TConsoleUiServices::ChooseFont(const TFontChoice& initial) {
  out_.Print("box", kFontTitle);
  const auto answer = NextAnswer();
  auto font = answer ? ParseFontChoice(*answer, initial) : std::nullopt;
  out_.Print("answer", font ? FontChoiceText(*font) : "Cancel");
  return font;
}

std::optional<std::uint32_t> TConsoleUiServices::ChooseColor(std::uint32_t initial) {
  out_.Print("box", kColorTitle);
  const auto answer = NextAnswer();
  auto color = answer ? ParseColor(*answer) : std::nullopt;
  out_.Print("answer", color ? ColorText(*color) : "Cancel");
  return color;
}

void TConsoleUiServices::Notify(const std::string& title, const std::string& body) {
  Tracer().TraceValue(0, "Notify: " + title + ": " + body);
}

}  // namespace corvel
