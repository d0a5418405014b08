// The terminal window's pop-up menu: its preparation for the view under the mouse, and the
// actions behind its items.
#include <fstream>

#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "log/Trace.h"
#include "platform/Codec.h"
#include "views/FoldText.h"
#include "views/TerminalForm.h"
#include "views/TerminalTexts.h"

namespace corvel {
namespace {

constexpr char kClass[] = "TTerminalForm";

bool InShortcutDrop(char c) {
  if (static_cast<unsigned char>(c) < 0x20) return true;  // no control bytes in a file name
  switch (c) {
    case '*':
    case '.':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '~':
      return true;
    default:
      return false;
  }
}

// The last user ID of a line: a position of an upper-case letter where the next 8 bytes form an
// ID. Positions inside double-byte characters are not starts.
std::string LastIDInLine(const std::string& line) {
  std::string found;
  for (size_t i = 0; i < line.size(); ++i) {
    if (IsLeadByte(line[i])) {
      ++i;
      continue;
    }
    if (line[i] >= 'A' && line[i] <= 'Z' && i + 8 <= line.size() && IsUserID(line.substr(i, 8)))
      found = line.substr(i, 8);
  }
  return found;
}

}  // namespace

TCorvelView& TTerminalForm::Focused() {
  for (auto& v : views_)
    if (v->Focused()) return *v;
  return View(current_);
}

void TTerminalForm::FindMenuID(const TCorvelView& view) {
  foundID_.clear();
  std::string selected;
  if (view.SelectedText(&selected) > 0) {
    const size_t cr = selected.find("\r\n");
    const std::string first = FoldText(cr == std::string::npos ? selected : selected.substr(0, cr));
    if (IsUserID(first)) foundID_ = first;
  }
  if (!foundID_.empty()) return;
  const TTextPos s = view.SelStart(), e = view.SelEnd();
  std::string line;
  if (s.line == e.line && view.GetLine(s.line, line))
    foundID_ = LastIDInLine(TrimBlanks(FoldText(line)));
}

void TTerminalForm::PrepareMenu() {
  TTraceScope scope('T', kClass, "PopupMenuPopup");
  using namespace terminal_texts;
  const TCorvelView& view = View(current_);
  const bool selection = view.SelectedText() > 0;
  for (auto& item : menu_) item = TMenuItemState{};
  menu_[tmCopy1] = {std::string(kCopy), selection, true, "Ctrl+C"};
  menu_[tmCopy2] = {std::string(kQuotedCopy), selection, true, "Ctrl+B"};
  menu_[tmPaste] = {std::string(kPaste), !l_.ui.ClipboardText().empty(), true, "Ctrl+V"};
  menu_[tmClear1] = {std::string(kClear), view.LineCount() > 0, true, "Ctrl+L"};

  FindMenuID(view);
  const bool id = !foundID_.empty();
  menu_[tmSeeProf] = {id ? foundID_ + std::string(kSeeProfOf) : std::string(kSeeProf), id, true,
                      ""};
  menu_[tmEditData] = {id ? foundID_ + std::string(kEditDataOf) : std::string(kEditData), id, true,
                       ""};

  link_ = view.FirstLinkInLine();
  const bool url = link_.kind == lkUrl, mail = link_.kind == lkMailAddress;
  const bool linked = url || mail;
  auto linkCaption = [&](std::string_view ofUrl, std::string_view ofMail, std::string_view none) {
    if (url) return link_.word + std::string(ofUrl);
    if (mail) return link_.word + std::string(ofMail);
    return std::string(none);
  };
  menu_[tmJump1] = {linkCaption(kJumpUrl, kJumpMail, kJump), linked, true, ""};
  menu_[tmShortcut1] = {linkCaption(kShortcutUrl, kShortcutMail, kShortcut), linked, true, ""};
  menu_[tmURLCopy1] = {linked ? link_.word + std::string(kUrlCopyOf) : std::string(kUrlCopy),
                       linked, true, ""};
  menu_[tmCloseLog] = {std::string(kCloseLog), logHeight_ > kLogCollapsed, true, ""};
  menu_[tmUNMon] = {std::string(kUnMon), true, current_ == TTerminalView::Monitor, ""};
}

void TTerminalForm::MenuClick(TTerminalMenuItem item) {
  TTraceScope scope('T', kClass, "MenuClick");
  auto captionID = [&] {
    std::string id = menu_[item].caption.substr(0, 8);
    return IsUserID(id) ? id : std::string();
  };
  switch (item) {
    case tmCopy1:
      Focused().CopySelection();
      break;
    case tmCopy2:
      QuotedCopy();
      break;
    case tmPaste:
      PasteAndSend();
      break;
    case tmClear1:
      ClearCurrentView();
      break;
    case tmSeeProf:
      if (std::string id = captionID(); !id.empty()) l_.input.ShowProfile(id);
      break;
    case tmEditData:
      if (std::string id = captionID(); !id.empty()) l_.main.EditData(id);
      break;
    case tmJump1:
      if (link_.kind == lkUrl) l_.ui.ShellOpen(link_.word);
      if (link_.kind == lkMailAddress) l_.ui.ShellOpen("mailto:" + link_.word);
      break;
    case tmShortcut1:
      if (link_.kind != lkNoLink) CreateShortcut();
      break;
    case tmURLCopy1:
      if (link_.kind != lkNoLink) l_.ui.SetClipboardText(link_.word);
      break;
    case tmCloseLog:
      CloseLog();
      break;
    case tmUNMon:
      l_.input.EndMonitor();
      break;
    case tmMenuCount:
      break;
  }
}

void TTerminalForm::QuotedCopy() {
  TTraceScope scope('T', kClass, "Copy2Click");
  const TCorvelView& view = Focused();
  TTextPos s = view.SelStart(), e = view.SelEnd();
  if (s == e || view.LineCount() == 0) return;
  if (e.line < s.line || (e.line == s.line && e.column < s.column)) std::swap(s, e);
  s.column = std::max(s.column, 1);
  const int last = std::min(e.line, view.LineCount() - 1);
  std::string out;
  bool first = true;
  for (int line = std::max(s.line, 0); line <= last; ++line) {
    std::string stored;
    view.GetLine(line, stored);
    const int from = line == s.line ? s.column : 1;
    if (static_cast<int>(stored.size()) < from) continue;
    std::string piece = stored.substr(from - 1);
    if (line == e.line) piece = piece.substr(0, std::max(0, e.column - from));
    if (!first) out += '\n';
    first = false;
    out += assignMark_ + piece;
  }
  if (!first) l_.ui.SetClipboardText(out);
}

void TTerminalForm::PasteAndSend() {
  TTraceScope scope('T', kClass, "PasteClick");
  const std::string text = l_.ui.ClipboardText();
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      l_.engine.SendLine(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) l_.engine.SendLine(line);
}

void TTerminalForm::ClearCurrentView() {
  TTraceScope scope('T', kClass, "Clear1Click");
  std::string question(Hint(current_));
  question += terminal_texts::kClearQuestion;
  if (l_.ui.MessageBox(question, std::string(terminal_texts::kAppCaption), TMsgButtons::OkCancel,
                       TMsgIcon::Question) == TMsgResult::Ok)
    View(current_).Clear();
}

std::string TTerminalForm::ShortcutFileName(std::string_view word) {
  std::string name;
  for (size_t i = 0; i < word.size(); ++i) {
    if (IsLeadByte(word[i]) && i + 1 < word.size()) {
      name.append(word.substr(i, 2));
      ++i;
    } else if (!InShortcutDrop(word[i])) {
      name += word[i];
    }
  }
  return name + ".url";
}

bool TTerminalForm::CreateShortcut() {
  TTraceScope scope('T', kClass, "shortcut1Click");
  const std::string path = ShortcutFolder() + "/" + SjisToUtf8(ShortcutFileName(link_.word));
  // A line break inside the word would add lines of its own to the file.
  std::string url = link_.word;
  std::erase_if(url, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    out << "[InternetShortcut]\r\n"
        << (link_.kind == lkMailAddress ? "URL=mailto:" : "URL=") << url << "\r\n";
    out.close();
  }
  if (out) return true;
  l_.ui.MessageBox(std::string(terminal_texts::kShortcutFailed),
                   std::string(terminal_texts::kAppCaption), TMsgButtons::Ok, TMsgIcon::Error);
  return false;
}

}  // namespace corvel
