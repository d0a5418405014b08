// The windowed program's whole chain in this process: Qt's loop with the real IPC, the simulated
// host and an engine stand-in as processes, a member of the host on a raw line. The navigation
// window's "Go" takes the program into the band, a line typed into the input window reaches the
// member, and the member's talk is drawn in the main view where the view placed it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

#include "E2eText.h"
#include "E2eWorld.h"
#include "WindowedRun.h"
#include "app/AppDialogsWidget.h"
#include "app/AppWidgets.h"
#include "app/Config2Widget.h"
#include "app/ConsoleProgram.h"
#include "input/InputBoxWidget.h"
#include "input/InputFormWidget.h"
#include "Sjis.h"
#include "platform/Codec.h"
#include "platform/InstanceLock.h"
#include "platform/QtEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "platform/SystemFolders.h"
#include "views/CorvelViewWidget.h"
#include "views/TerminalFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel::e2e {
namespace {

using corvel::test::Sj;

TEST(WholeChain, TheNavigationTakesTheWindowsIntoABandWhereTalkGoesBothWays) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TRawMember bob(world.Port(), "BOB00002", "bob");
  ASSERT_TRUE(bob.LogOn()) << bob.Transcript();
  ASSERT_TRUE(bob.EnterBand("BANDA", 1)) << bob.Transcript();

  {
    TWindowedRun run;
    TCorvelApp& app = run.App();
    TAppWidgets& windows = run.Windows();
    // The host's welcome ends the navigation, which closes its window.
    ASSERT_TRUE(run.IntoBand(1)) << run.Ui().BoxTexts().size();

    // Japanese typed through the input method and entered reaches the member.
    InputBoxWidget* box = windows.Input().InputBox();
    box->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("こんばんは、みなさん"));
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), QString::fromUtf8("こんばんは、みなさん"));
    EXPECT_EQ(test::Utf(app.Input().Box().Text()), "こんばんは、みなさん");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(app.Input().Box().Text(), "");
    EXPECT_TRUE(ServeUntil([&] { return bob.WaitFor("(1,taro) こんばんは、みなさん", 10); }))
        << bob.Transcript();

    // The member's talk is drawn in the main view where the view placed it.
    bob.Send("やあ、たろうさん");
    TCorvelView& main = app.Terminal().View(TTerminalView::Main);
    ASSERT_TRUE(ServeUntil([&] { return ViewHas(main, Sj("やあ、たろうさん")); }));
    CorvelViewWidget& mainWidget = windows.Terminal().ViewWidget(TTerminalView::Main);
    ServeUntil([] { return true; });
    QApplication::processEvents();
    const QImage shot = mainWidget.grab().toImage();
    int inked = 0, lines = 0;
    for (const TPaintOp& op : main.Buffer()) {
      if (op.kind != TPaintOp::Text || op.text.find(Sj("たろうさん")) == std::string::npos)
        continue;
      ++lines;
      const QRect rect(mainWidget.ClientOrigin() + QPoint(op.x, op.y),
                       QSize(main.Measure().TextWidth(op.text), main.LineHeight()));
      const QColor background = shot.pixelColor(rect.topLeft() + QPoint(0, main.LineHeight() - 1));
      for (int x = rect.left(); x < rect.right(); ++x)
        for (int y = rect.top(); y < rect.bottom(); ++y)
          if (rect.intersects(shot.rect()) && shot.rect().contains(x, y) &&
              shot.pixelColor(x, y) != background)
            ++inked;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_GT(inked, 20);
    // The windows of the chat side by side, as on a desktop: the terminal window above the
    // input window, the user list window (carrying the menu) at the right.
    QDir().mkpath(CORVEL_SCREENSHOT_DIR);
    const QPixmap terminal = windows.Terminal().grab();
    const QPixmap input = windows.Input().grab();
    const QPixmap users = windows.Users().grab();
    QImage desktop(std::max(terminal.width(), input.width()) + users.width() + 24,
                   std::max(terminal.height() + input.height(), users.height()) + 24,
                   QImage::Format_RGB32);
    desktop.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&desktop);
    painter.drawPixmap(8, 8, terminal);
    painter.drawPixmap(8, 16 + terminal.height(), input);
    painter.drawPixmap(16 + std::max(terminal.width(), input.width()), 8, users);
    painter.end();
    desktop.save(QStringLiteral(CORVEL_SCREENSHOT_DIR "/chat.png"));

    windows.CloseUnattended();
    EXPECT_TRUE(windows.Closed());
  }
  world.KillEngines();
}

}  // namespace
}  // namespace corvel::e2e

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
