// The log viewer "ﾛｸﾞの表示": a daily log shown in a chat view of its own, scrolled to a line
// that the log search found, with that line marked (selected). The file is read whole, within
// the bound of the log search; one that cannot be read is reported and nothing changes.
#pragma once

#include <string>

#include "platform/Signal.h"
#include "views/CorvelView.h"

namespace corvel {

class TLogViewForm {
 public:
  TLogViewForm(TEventLoop& loop, TUiServices& ui, const ITextMeasure& measure, TPaintGuard& guard);
  TLogViewForm(const TLogViewForm&) = delete;
  TLogViewForm& operator=(const TLogViewForm&) = delete;

  // Shows the file with its line `line` (from 1) marked and in view; false when it cannot be
  // read (a message says so).
  bool Open(const std::string& path, int line);
  void Close();

  bool Visible() const { return visible_; }
  // "ﾛｸﾞの表示 - " and the file's name.
  std::string Caption() const;
  const std::string& Path() const { return path_; }
  // The marked line, from 1 (0: none).
  int MarkedLine() const { return marked_; }

  TCorvelView& View() { return view_; }
  TPaintGuard& PaintGuard() { return guard_; }

  int Left = 160, Top = 160, Width = 640, Height = 420;

  // Shown or hidden, another file, or another line marked.
  TSignal<> OnChange;

 private:
  void KeepMarkedInView();

  TUiServices& ui_;
  TPaintGuard& guard_;
  TCorvelView view_;
  std::string path_;
  int marked_ = 0;
  bool visible_ = false;
  bool placing_ = false;
};

}  // namespace corvel
