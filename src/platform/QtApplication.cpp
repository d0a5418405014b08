#include "platform/QtApplication.h"

#include <QLibraryInfo>
#include <QLocale>

#include "platform/QtEventLoop.h"

namespace corvel {

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Without the translations installed Qt's texts stay English.
  if (qtTexts_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&qtTexts_);
}

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandOver(std::current_exception());
    return true;
  }
}

void TQtApplication::HandOver(std::exception_ptr error) {
  if (loop_ && loop_->HasExceptionHook()) {
    try {
      loop_->HandleException(error);
      return;
    } catch (...) {
      error = std::current_exception();  // the hook itself failed
    }
  }
  QtEventLoop::ReportUncaught(error);
}

}  // namespace corvel
