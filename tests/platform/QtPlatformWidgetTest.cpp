#include <gtest/gtest.h>

#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "EventLoopCases.h"
#include "Sjis.h"
#include "TempDir.h"
#include "log/Trace.h"
#include "platform/QtApplication.h"
#include "platform/QtEventLoop.h"
#include "platform/QtUiServices.h"

#ifdef CORVEL_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#endif

namespace corvel {

namespace test {
// The shared behaviours of the real loops, on Qt's loop.
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, EventLoopCases, QtEventLoop);
}  // namespace test

namespace {

using test::Sj;

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The trace file of this run, started once in a folder of its own.
std::string TraceText() {
  static test::TTempDir folder;
  if (!Tracer().FileOpen()) {
    Tracer().SetProgramFolder(folder.Path());
    Tracer().StartTrace("A");
  }
  return Tracer().FileOpen() ? test::ReadFile(Tracer().FilePath()) : "";
}

// Runs `act` on the modal dialog as soon as it shows (the dialog's own loop runs the check).
void OnModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

QPushButton* ButtonLabelled(QWidget* dialog, const QString& label) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == label) return b;
  return nullptr;
}

class TThrowingWidget : public QWidget {
 protected:
  void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("pressed"); }
};

TEST(QtApplication, AnExceptionInAnEventHandlerGoesToTheHookAndTheProgramGoesOn) {
  auto* app = static_cast<TQtApplication*>(QApplication::instance());
  QtEventLoop loop;
  std::vector<std::string> caught;
  loop.SetExceptionHook([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      caught.push_back(x.what());
    }
  });
  app->SetEventLoop(&loop);
  TThrowingWidget w;
  w.resize(80, 60);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::mouseClick(&w, Qt::LeftButton);
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(caught, (std::vector<std::string>{"pressed", "pressed"}));
  bool served = false;
  loop.Post([&] { served = true; });
  loop.ProcessPending();
  EXPECT_TRUE(served);
  app->SetEventLoop(nullptr);
}

TEST(QtEventLoop, WithoutAHookAnExceptionIsTracedAndNeverCrossesQt) {
  QtEventLoop loop;
  TraceText();
  bool after = false;
  loop.Post([] { throw std::runtime_error("no hook here"); });
  loop.Post([&] { after = true; });
  for (int i = 0; i < 100 && !after; ++i) loop.Wait(5);
  EXPECT_TRUE(after);
  EXPECT_NE(TraceText().find("uncaught exception: no hook here"), std::string::npos);
}

TEST(QtApplication, QtsOwnDialogsSpeakJapanese) {
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), U("キャンセル"));
  QColorDialog dialog;
  QStringList labels;
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) labels << b->text();
  EXPECT_TRUE(labels.contains(U("キャンセル"))) << labels.join(' ').toStdString();
}

struct BoxCase {
  TMsgButtons buttons;
  TMsgIcon icon;
  const char* caption;
  QStringList labels;
  const char* defaultLabel;
  const char* click;  // empty: the Escape key
  TMsgResult expected;
  QMessageBox::Icon qtIcon;
  const char* title;
};

TEST(QtUiServices, MessageBoxesShowJapaneseButtonsAndGiveTheAnswerClicked) {
  const BoxCase cases[] = {
      {TMsgButtons::Ok,
       TMsgIcon::Information,
       "お知らせ",
       {"OK"},
       "OK",
       "OK",
       TMsgResult::Ok,
       QMessageBox::Information,
       "お知らせ"},
      {TMsgButtons::OkCancel,
       TMsgIcon::Warning,
       "",
       {"OK", U("キャンセル")},
       "OK",
       "キャンセル",
       TMsgResult::Cancel,
       QMessageBox::Warning,
       "コルベル"},
      {TMsgButtons::OkCancel,
       TMsgIcon::None,
       "確認",
       {"OK", U("キャンセル")},
       "OK",
       "",
       TMsgResult::Cancel,
       QMessageBox::NoIcon,
       "確認"},
      {TMsgButtons::YesNo,
       TMsgIcon::Question,
       "確認",
       {U("はい"), U("いいえ")},
       "はい",
       "いいえ",
       TMsgResult::No,
       QMessageBox::Question,
       "確認"},
      {TMsgButtons::YesNo,
       TMsgIcon::Error,
       "確認",
       {U("はい"), U("いいえ")},
       "はい",
       "はい",
       TMsgResult::Yes,
       QMessageBox::Critical,
       "確認"},
  };
  QtUiServices ui;
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.title);
    QMessageBox* shown = nullptr;
    QStringList labels;
    QString text, title, defaultLabel;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    OnModal([&](QWidget* modal) {
      shown = qobject_cast<QMessageBox*>(modal);
      if (!shown) return modal->close();
      for (QAbstractButton* b : shown->buttons()) labels << b->text();
      text = shown->text();
      format = shown->textFormat();
      title = shown->windowTitle();
      icon = shown->icon();
      if (shown->defaultButton()) defaultLabel = shown->defaultButton()->text();
      if (*c.click)
        ButtonLabelled(shown, U(c.click))->click();
      else
        QTest::keyClick(shown, Qt::Key_Escape);
      return true;
    });
    const TMsgResult result =
        ui.MessageBox(Sj("接続を<b>切断</b>しますか？"), Sj(c.caption), c.buttons, c.icon);
    ASSERT_NE(shown, nullptr);
    labels.sort();
    QStringList expected = c.labels;
    expected.sort();
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(defaultLabel, U(c.defaultLabel));
    EXPECT_EQ(text, U("接続を<b>切断</b>しますか？"));
    EXPECT_EQ(format, Qt::PlainText);  // received text is never taken for markup
    EXPECT_EQ(title, U(c.title));
    EXPECT_EQ(icon, c.qtIcon);
    EXPECT_EQ(result, c.expected);
  }
}

TEST(QtUiServices, ADialogBelongsToTheActiveWindow) {
  QWidget window;
  window.resize(200, 100);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QtUiServices ui;
  QWidget* parent = nullptr;
  OnModal([&](QWidget* modal) {
    parent = modal->parentWidget();
    static_cast<QDialog*>(modal)->reject();
  });
  ui.MessageBox(Sj("本文"), "", TMsgButtons::Ok, TMsgIcon::None);
  EXPECT_EQ(parent, &window);
}

TEST(QtUiServices, APromptGivesTheTextTypedOrNothingWhenCancelled) {
  QtUiServices ui;
  QString label, shownDefault;
  OnModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    auto* edit = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
    if (!edit) return void(modal->close());
    label = dialog->labelText();
    shownDefault = edit->text();
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(U("入力した文字"));
    QApplication::sendEvent(edit, &commit);
    ButtonLabelled(dialog, "OK")->click();
  });
  EXPECT_EQ(ui.Prompt(Sj("入力"), Sj("ハンドル名:"), Sj("既定")), Sj("入力した文字"));
  EXPECT_EQ(label, U("ハンドル名:"));
  EXPECT_EQ(shownDefault, U("既定"));
  OnModal([&](QWidget* modal) {
    QPushButton* cancel = ButtonLabelled(modal, U("キャンセル"));
    if (cancel)
      cancel->click();
    else
      modal->close();
  });
  EXPECT_EQ(ui.Prompt(Sj("入力"), Sj("ハンドル名:"), Sj("既定")), std::nullopt);
}

TEST(QtUiServices, TheFileDialogTakesTheCallersFiltersAndGivesTheChosenPath) {
  struct {
    const char* filter;
    const char* qt;
  } const filters[] = {
      {"*.exe", "*.exe (*.exe)"},
      {"*.*", "*.* (*)"},
      {"*.txt;*.log", "*.txt;*.log (*.txt *.log)"},
      {"プログラム|*.exe|すべて|*.*", "プログラム (*.exe);;すべて (*)"},
      {"", ""},
  };
  for (auto& f : filters)
    EXPECT_EQ(QtUiServices::FileDialogFilter(Sj(f.filter)), U(f.qt)) << f.filter;

  test::TTempDir dir;
  const std::string file = dir.File("接続.exe");
  test::WriteFile(file, "x");
  QtUiServices ui;
  QStringList shownFilters;
  OnModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) return void(modal->close());
    shownFilters = dialog->nameFilters();
    dialog->selectFile(QString::fromStdString(file));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(ui.OpenFileDialog(Sj("エンジンの場所"), "*.exe", Sj(dir.Path())), Sj(file));
  EXPECT_EQ(shownFilters, QStringList{"*.exe (*.exe)"});
  OnModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(ui.OpenFileDialog(Sj("エンジンの場所"), "*.exe", Sj(dir.Path())), std::nullopt);
}

TEST(QtUiServices, TheFontAndColourDialogsGiveWhatWasChosen) {
  QtUiServices ui;
  const TFontChoice initial{Sj("ＭＳ ゴシック"), 12, true, false, 0x0000FF};
  // Accepted as shown: a face this machine lacks keeps its name.
  OnModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  EXPECT_EQ(ui.ChooseFont(initial), initial);
  OnModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QFontDialog*>(modal);
    if (!dialog) return void(modal->close());
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    font.setItalic(true);
    dialog->setCurrentFont(font);
    dialog->accept();
  });
  const auto chosen = ui.ChooseFont(initial);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "DejaVu Sans");
  EXPECT_EQ(chosen->pointSize, 14);
  EXPECT_FALSE(chosen->bold);  // a new face brings its own style
  EXPECT_TRUE(chosen->italic);
  EXPECT_EQ(chosen->color, 0x0000FFu);

  QColor shown;
  OnModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QColorDialog*>(modal);
    if (!dialog) return void(modal->close());
    shown = dialog->currentColor();
    dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
    dialog->accept();
  });
  EXPECT_EQ(ui.ChooseColor(0x00C08040), 0x00332211u);  // 0x00BBGGRR both ways
  EXPECT_EQ(shown, QColor(0x40, 0x80, 0xC0));
  OnModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(ui.ChooseColor(0), std::nullopt);
}

TEST(QtUiServices, TheClipboardCarriesJapaneseBothWaysAndTracesWhatCp932CannotHold) {
  QtUiServices ui;
  ui.SetClipboardText(Sj("日本語の｢ﾃｷｽﾄ｣と①"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), U("日本語の｢ﾃｷｽﾄ｣と①"));
  EXPECT_EQ(ui.ClipboardText(), Sj("日本語の｢ﾃｷｽﾄ｣と①"));
  TraceText();
  QGuiApplication::clipboard()->setText(U("한국 and ?"));
  EXPECT_EQ(ui.ClipboardText(), "?? and ?");
  EXPECT_NE(TraceText().find("ClipboardText: characters without a CP932 form"), std::string::npos);
}

// Takes the URLs that the desktop would open.
class TUrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

TEST(QtUiServices, ShellOpenOpensUrlsAndMailAddressesOnly) {
  struct {
    const char* target;
    const char* url;  // empty: refused
  } const cases[] = {
      {"http://www.nifty.com/chat?room=1", "http://www.nifty.com/chat?room=1"},
      {"HTTPS://Example.JP/A", "https://example.jp/A"},
      {"ftp://ftp.example.jp/pub", "ftp://ftp.example.jp/pub"},
      {"telnet://bbs.example.jp", "telnet://bbs.example.jp"},
      {"someone@example.ne.jp", "mailto:someone@example.ne.jp"},
      {"mailto:someone@example.ne.jp", "mailto:someone@example.ne.jp"},
      {"mailto:a@example.jp?attach=/home/u/.ssh/id_rsa", "mailto:a@example.jp"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"notes.txt", ""},
      {"/usr/bin/xterm", ""},
      {"http://", ""},
      {"@example.jp", ""},
      {"", ""},
  };
  for (auto& c : cases) {
    const auto url = QtUiServices::ShellUrl(Sj(c.target));
    if (*c.url)
      EXPECT_EQ(url, QUrl(U(c.url))) << c.target;
    else
      EXPECT_EQ(url, std::nullopt) << c.target;
  }
  TUrlCatcher catcher;
  for (const char* scheme : {"http", "mailto", "file"})
    QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
  QtUiServices ui;
  TraceText();
  ui.ShellOpen("someone@example.ne.jp");
  ui.ShellOpen("http://www.nifty.com/");
  ui.ShellOpen("file:///etc/passwd");
  for (const char* scheme : {"http", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  EXPECT_EQ(catcher.opened,
            (QList<QUrl>{QUrl("mailto:someone@example.ne.jp"), QUrl("http://www.nifty.com/")}));
  EXPECT_NE(
      TraceText().find("ShellOpen: refused, neither a URL nor a mail address: file:///etc/passwd"),
      std::string::npos);
}

// A short 8 kHz, 8-bit mono PCM sound.
std::string SmallWav() {
  const std::uint32_t samples = 800;
  auto le32 = [](std::uint32_t v) {
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
  };
  auto le16 = [](std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
  std::string wav = "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
                    le32(8000) + le32(8000) + le16(1) + le16(8) + "data" + le32(samples);
  for (std::uint32_t i = 0; i < samples; ++i) wav += char((i / 10) % 2 ? 0xC0 : 0x40);
  return wav;
}

TEST(QtUiServices, PlayingASoundReturnsAtOnceAndFailsQuietlyWithoutAnOutput) {
  test::TTempDir dir;
  const std::string missing = dir.File("ない.wav");
  const std::string wav = dir.File("chime.wav");
  test::WriteFile(wav, SmallWav());
  QtEventLoop loop;
  {
    QtUiServices ui;
    TraceText();
    ui.PlaySoundFile(Sj(missing));
    EXPECT_NE(TraceText().find("PlaySoundFile: no such file: " + Sj(missing)), std::string::npos);
    ui.PlaySoundFile(wav);
    loop.Wait(50);
    ui.PlaySoundFile(wav);  // replaces the first
    loop.Wait(50);
#ifdef CORVEL_HAVE_MULTIMEDIA
    if (QMediaDevices::audioOutputs().isEmpty()) {
      EXPECT_NE(TraceText().find("PlaySoundFile: no audio output: " + wav), std::string::npos);
    }
#else
    EXPECT_NE(TraceText().find("PlaySoundFile: built without sound: " + wav), std::string::npos);
#endif
  }
  loop.Wait(20);  // the sound's end after its player has gone is no harm
}

}  // namespace
}  // namespace corvel

// The application outlives every widget and ends before Qt's own statics do; its notify is the
// net under the event handlers.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  corvel::TQtApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "QtPlatformWidgetTest.moc"
