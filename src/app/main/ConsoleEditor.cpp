#include "app/main/ConsoleEditor.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

// clang-format off
#include <readline/readline.h>
// clang-format on

namespace corvel {
namespace {

// readline calls back plain functions: the one editor they reach.
TConsoleEditor* current = nullptr;

bool Utf8Codeset() {
  const char* set = nl_langinfo(CODESET);
  return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

}  // namespace

bool UseConsoleEditor(bool utf8) {
  if (!utf8 || isatty(0) != 1 || isatty(1) != 1) return false;
  // The character classes of the locale, for readline only (the rest of the program reads
  // bytes): the locale's own when it is UTF-8, else C.UTF-8.
  if (!std::setlocale(LC_CTYPE, "") || !Utf8Codeset()) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8") || !Utf8Codeset()) {
      std::setlocale(LC_CTYPE, "C");
      return false;
    }
  }
  return true;
}

TConsoleEditor::TConsoleEditor() {
  current = this;
  rl_catch_signals = 0;  // the program handles its termination signals itself
  rl_catch_sigwinch = 0;
  rl_readline_name = "corvel";
  rl_instream = stdin;
  rl_outstream = stdout;
  rl_variable_bind("input-meta", "on");
  rl_variable_bind("output-meta", "on");
  rl_variable_bind("convert-meta", "off");
  rl_variable_bind("enable-bracketed-paste", "off");
  rl_variable_bind("horizontal-scroll-mode", "off");
  rl_bind_keyseq("\\e[A", [](int, int) { return BrowseKey(true, false); });
  rl_bind_keyseq("\\e[B", [](int, int) { return BrowseKey(false, false); });
  rl_bind_keyseq("\\eOA", [](int, int) { return BrowseKey(true, false); });
  rl_bind_keyseq("\\eOB", [](int, int) { return BrowseKey(false, false); });
  rl_bind_keyseq("\\e[1;2A", [](int, int) { return BrowseKey(true, true); });
  rl_bind_keyseq("\\e[1;2B", [](int, int) { return BrowseKey(false, true); });
  rl_bind_key(16, [](int, int) { return BrowseKey(true, false); });   // Ctrl-P
  rl_bind_key(14, [](int, int) { return BrowseKey(false, false); });  // Ctrl-N
  rl_callback_handler_install("", &TConsoleEditor::LineDone);
}

TConsoleEditor::~TConsoleEditor() {
  End();
  current = nullptr;
}

void TConsoleEditor::LineDone(char* line) {
  std::optional<std::string> text;
  if (line) text = line;
  std::free(line);
  if (current) current->finished_.push_back(std::move(text));
}

void TConsoleEditor::End() {
  if (ended_) return;
  ended_ = true;
  rl_callback_handler_remove();  // the terminal as it was
}

int TConsoleEditor::BrowseKey(bool up, bool shift) {
  TConsoleEditor* self = current;
  if (!self || !self->browse_) return 0;
  const std::string line(rl_line_buffer ? rl_line_buffer : "", static_cast<size_t>(rl_end));
  if (auto shown = self->browse_(line, up, shift)) {
    rl_replace_line(shown->c_str(), 0);
    rl_point = rl_end;
    rl_redisplay();
  }
  return 0;
}

void TConsoleEditor::ReadReady() {
  if (ended_) return;
  rl_callback_read_char();
  if (delivering_) return;  // a line being handled runs the loop: the outer call hands these on
  delivering_ = true;
  while (!finished_.empty()) {
    std::optional<std::string> line = std::move(finished_.front());
    finished_.pop_front();
    if (!line) End();
    if (onLine_) onLine_(std::move(line));
    if (ended_) break;
  }
  delivering_ = false;
}

std::optional<std::string> TConsoleEditor::ReadLine(int stopFd) {
  while (finished_.empty() && !ended_) {
    pollfd p[2] = {{0, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(p, stopFd >= 0 ? 2 : 1, -1) < 0) continue;
    if (stopFd >= 0 && (p[1].revents & POLLIN)) return std::nullopt;
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) rl_callback_read_char();
  }
  if (finished_.empty()) return std::nullopt;
  std::optional<std::string> line = std::move(finished_.front());
  finished_.pop_front();
  if (!line) End();
  return line;
}

void TConsoleEditor::HideLine() {
  // Nothing typed shows nothing (the prompt is empty).
  if (hidden_ || ended_ || rl_end == 0) return;
  hidden_ = true;
  rl_clear_visible_line();
  std::fflush(rl_outstream);
}

void TConsoleEditor::ShowLine() {
  if (!hidden_ || ended_) return;
  hidden_ = false;
  rl_forced_update_display();
}

}  // namespace corvel
