// The help window: the program's help page, shown as it is shipped, with its links followed
// inside the window.
#pragma once

#include <QTextBrowser>
#include <string>

namespace corvel {

class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  // `path`: the help page (UTF-8 file name).
  explicit HelpWindow(const std::string& path, QWidget* parent = nullptr);
};

}  // namespace corvel
