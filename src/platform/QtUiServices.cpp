#include "platform/QtUiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <algorithm>

#include "log/Trace.h"
#include "platform/Codec.h"
#include "platform/QtDesktopNotifier.h"
#include "platform/QtText.h"

#ifdef CORVEL_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace corvel {
namespace {

void Trace(const std::string& text) {
  Tracer().TraceValue(0, text);
}

// To CP932; what CP932 cannot hold becomes "?", and the trace says so.
std::string ToSjis(const QString& text, const char* what) {
  const std::string utf8 = text.toStdString();
  std::string sjis = Utf8ToSjis(utf8, '?');
  // "?" is never a trail byte, so each further "?" is a replaced character.
  if (std::count(sjis.begin(), sjis.end(), '?') > std::count(utf8.begin(), utf8.end(), '?'))
    Trace(std::string(what) + ": characters without a CP932 form became '?': " + sjis);
  return sjis;
}

QString Caption(const std::string& caption) {
  return caption.empty() ? QStringLiteral(u"コルベル") : QtText(caption);
}

// The window a modal dialog belongs to: the dialog shown now, else the active window.
QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QMessageBox::Icon IconOf(TMsgIcon icon) {
  switch (icon) {
    case TMsgIcon::None:
      return QMessageBox::NoIcon;
    case TMsgIcon::Information:
      return QMessageBox::Information;
    case TMsgIcon::Warning:
      return QMessageBox::Warning;
    case TMsgIcon::Error:
      return QMessageBox::Critical;
    case TMsgIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QColor QtColor(std::uint32_t bgr) {
  if (bgr & 0xFF000000u) return QColor(Qt::black);  // a system colour: the dialog starts at black
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t Bgr(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
         static_cast<std::uint32_t>(color.blue()) << 16;
}

}  // namespace

#ifdef CORVEL_HAVE_MULTIMEDIA
// One sound at a time, as the system's asynchronous sound playing does.
class TSoundPlayer {
 public:
  void Play(const std::string& path) {
    effect_.reset();
    const QString file = QtText(path);
    if (!QFileInfo(file).isFile()) {
      Trace("PlaySoundFile: no such file: " + path);
      return;
    }
    // Without an output a sound would never end; it is not started.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
      Trace("PlaySoundFile: no audio output: " + path);
      return;
    }
    effect_ = std::make_unique<QSoundEffect>(device);
    QSoundEffect* effect = effect_.get();
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, path] {
      if (effect->status() == QSoundEffect::Error) Trace("PlaySoundFile: cannot play: " + path);
    });
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
  }

 private:
  std::unique_ptr<QSoundEffect> effect_;
};
#else
class TSoundPlayer {
 public:
  void Play(const std::string& path) { Trace("PlaySoundFile: built without sound: " + path); }
};
#endif

QtUiServices::QtUiServices()
    : sound_(std::make_unique<TSoundPlayer>()),
      notifier_(std::make_unique<QtDesktopNotifier>(QStringLiteral(u"コルベル"),
                                                    QStringLiteral("corvel"))) {
  QObject::connect(notifier_.get(), &QtDesktopNotifier::Clicked, notifier_.get(), [this] {
    if (OnNoticeClicked) OnNoticeClicked();
  });
}

QtUiServices::~QtUiServices() = default;

TMsgResult QtUiServices::MessageBox(const std::string& text, const std::string& caption,
                                    TMsgButtons buttons, TMsgIcon icon) {
  QMessageBox box(IconOf(icon), Caption(caption), QtText(text), QMessageBox::NoButton, DialogParent());
  box.setTextFormat(Qt::PlainText);  // received text is never markup
  std::vector<std::pair<QPushButton*, TMsgResult>> answers;
  auto add = [&](const QString& label, QMessageBox::ButtonRole role, TMsgResult result) {
    QPushButton* button = box.addButton(label, role);
    answers.emplace_back(button, result);
    if (result == DefaultResult(buttons)) box.setDefaultButton(button);
    return button;
  };
  // Closing the box without a button gives its escape answer.
  TMsgResult escape = TMsgResult::Ok;
  switch (buttons) {
    case TMsgButtons::Ok:
      box.setEscapeButton(add(QStringLiteral("OK"), QMessageBox::AcceptRole, TMsgResult::Ok));
      break;
    case TMsgButtons::OkCancel:
      add(QStringLiteral("OK"), QMessageBox::AcceptRole, TMsgResult::Ok);
      box.setEscapeButton(
          add(QStringLiteral(u"キャンセル"), QMessageBox::RejectRole, TMsgResult::Cancel));
      escape = TMsgResult::Cancel;
      break;
    case TMsgButtons::YesNo:
      add(QStringLiteral(u"はい"), QMessageBox::YesRole, TMsgResult::Yes);
      box.setEscapeButton(add(QStringLiteral(u"いいえ"), QMessageBox::NoRole, TMsgResult::No));
      escape = TMsgResult::No;
      break;
  }
  box.exec();
  for (auto& [button, result] : answers)
    if (box.clickedButton() == button) return result;
  return escape;
}

std::optional<std::string> QtUiServices::Prompt(const std::string& caption,
                                                const std::string& label,
                                                const std::string& defaultText) {
  QInputDialog dialog(DialogParent());
  dialog.setWindowTitle(Caption(caption));
  dialog.setLabelText(QtText(label));
  for (QLabel* l : dialog.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
  dialog.setTextValue(QtText(defaultText));
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral(u"キャンセル"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ToSjis(dialog.textValue(), "Prompt");
}

QString QtUiServices::FileDialogFilter(const std::string& filter) {
  const QString text = QtText(filter).trimmed();
  if (text.isEmpty()) return {};
  QStringList parts = text.split(QLatin1Char('|'));
  const bool described = parts.size() >= 2 && parts.size() % 2 == 0;
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += described ? 2 : 1) {
    const QString patterns = parts[described ? i + 1 : i].trimmed();
    QStringList qtPatterns;
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString pattern = p.trimmed();
      // On Windows "*.*" also matches names without a dot.
      qtPatterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    if (qtPatterns.isEmpty()) continue;
    const QString name = described ? parts[i].trimmed() : patterns;
    entries << name + QStringLiteral(" (") + qtPatterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

std::optional<std::string> QtUiServices::OpenFileDialog(const std::string& title,
                                                        const std::string& filter,
                                                        const std::string& folder) {
  QFileDialog dialog(DialogParent(), QtText(title), QtText(folder), FileDialogFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().first();
  const std::string sjis = Utf8ToSjis(path.toStdString(), '?');
  // A path that CP932 cannot hold would name another file.
  if (QtText(sjis) != path) {
    Trace("OpenFileDialog: the path has no CP932 form: " + sjis);
    return std::nullopt;
  }
  return sjis;
}

std::optional<std::string> QtUiServices::ChooseFolder(const std::string& title,
                                                      const std::string& folder) {
  const QString path =
      QFileDialog::getExistingDirectory(DialogParent(), QtText(title), QtText(folder));
  if (path.isEmpty()) return std::nullopt;
  const std::string sjis = Utf8ToSjis(path.toStdString(), '?');
  if (QtText(sjis) != path) {
    Trace("ChooseFolder: the path has no CP932 form: " + sjis);
    return std::nullopt;
  }
  return sjis;
}

std::optional<TFontChoice> QtUiServices::ChooseFont(const TFontChoice& initial) {
  QFont font(QtText(initial.name));
  font.setPointSize(std::max(1, initial.pointSize));
  font.setBold(initial.bold);
  font.setItalic(initial.italic);
  QFontDialog dialog(font, DialogParent());
  // A face this machine lacks shows as another, and a style the face lacks (the Japanese faces
  // have no bold or italic) as none; what the user leaves as shown keeps its own value.
  const QFont shown = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  TFontChoice result = initial;
  const bool newFace = chosen.family() != shown.family();
  if (newFace) result.name = ToSjis(chosen.family(), "ChooseFont");
  if (chosen.pointSize() != shown.pointSize() && chosen.pointSize() > 0)
    result.pointSize = chosen.pointSize();
  if (newFace || chosen.bold() != shown.bold()) result.bold = chosen.bold();
  if (newFace || chosen.italic() != shown.italic()) result.italic = chosen.italic();
  return result;
}

std::optional<std::uint32_t> QtUiServices::ChooseColor(std::uint32_t initial) {
  QColorDialog dialog(QtColor(initial), DialogParent());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Bgr(dialog.selectedColor());
}

void QtUiServices::SetClipboardText(const std::string& text) {
  std::string bad;
  const std::string utf8 = SjisToUtf8Checked(text, &bad);
  if (bad.find('\1') != std::string::npos)
    Trace("SetClipboardText: bytes that are no CP932 became U+FFFD: " + text);
  QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
}

std::string QtUiServices::ClipboardText() {
  return ToSjis(QGuiApplication::clipboard()->text(), "ClipboardText");
}

std::optional<QUrl> QtUiServices::ShellUrl(const std::string& target) {
  const QString text = QtText(target).trimmed();
  if (text.isEmpty()) return std::nullopt;
  QString mail = text;
  if (mail.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) mail = mail.mid(7);
  static const QRegularExpression address(QStringLiteral(
      R"(^[^\s@:/\\?"<>()\[\],;]+@[^\s@:/\\?"<>()\[\],;]+\.[^\s@:/\\?"<>()\[\],;]+$)"));
  const QString addressPart = mail.section(QLatin1Char('?'), 0, 0);
  if ((mail != text || !text.contains(QLatin1String("://"))) &&
      address.match(addressPart).hasMatch()) {
    if (addressPart != mail) Trace("ShellOpen: dropped what follows the address: " + target);
    return QUrl(QStringLiteral("mailto:") + addressPart);
  }
  const QUrl url(text, QUrl::TolerantMode);
  static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                   QStringLiteral("ftp"), QStringLiteral("telnet")};
  if (url.isValid() && schemes.contains(url.scheme().toLower()) && !url.host().isEmpty())
    return url;
  return std::nullopt;
}

void QtUiServices::ShellOpen(const std::string& target) {
  const auto url = ShellUrl(target);
  if (!url) {
    Trace("ShellOpen: refused, neither a URL nor a mail address: " + target);
    return;
  }
  if (!QDesktopServices::openUrl(*url)) Trace("ShellOpen: the desktop could not open: " + target);
}

void QtUiServices::Beep() {
  QApplication::beep();
}

void QtUiServices::PlaySoundFile(const std::string& path) {
  sound_->Play(path);
}

void QtUiServices::ProcessMessages() {
  QCoreApplication::processEvents();
}

void QtUiServices::Notify(const std::string& title, const std::string& body) {
  const QString summary = QtText(title);
  const QString text = QtText(body);
  if (notifier_->Notify(summary, text)) return;
  if (tray_ && tray_->isVisible() && QSystemTrayIcon::supportsMessages()) {
    QObject::disconnect(tray_, &QSystemTrayIcon::messageClicked, nullptr, nullptr);
    QObject::connect(tray_, &QSystemTrayIcon::messageClicked, tray_, [this] {
      if (OnNoticeClicked) OnNoticeClicked();
    });
    tray_->showMessage(summary, text, QSystemTrayIcon::Information);
    return;
  }
  Trace("Notify: no notification service and no tray: " + title + ": " + body);
}

}  // namespace corvel
