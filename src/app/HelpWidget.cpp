#include "app/HelpWidget.h"

#include <QUrl>

namespace corvel {

HelpWindow::HelpWindow(const std::string& path, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowFlag(Qt::Window);
  setOpenExternalLinks(true);  // a web address goes to the desktop's browser
  setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  setWindowTitle(documentTitle().isEmpty() ? QString::fromUtf8("コルベル ヘルプ")
                                           : documentTitle());
  resize(640, 560);
}

}  // namespace corvel
