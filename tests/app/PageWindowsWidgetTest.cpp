// The reply and multi-address windows of the assembled program: a page received from another
// member opens its reply window where the manager placed it, a Japanese answer with Enter goes
// out as a page to the sender, each partner gets a window of its own, and the function keys'
// texts reach the active page window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "AppWindowsFixture.h"
#include "ProgramHostLine.h"
#include "Sjis.h"
#include "host/HostConfig.h"
#include "host/HostForms.h"
#include "input/InputBoxWidget.h"
#include "input/InputFormWidget.h"
#include "pages/MultiPageWidget.h"
#include "pages/RePageWidget.h"

namespace corvel {
namespace {

using test::Sj;

class PageWindowsTest : public test::TAppWindowsFixture {
 protected:
  // A page as the host sends it: its header, then its body.
  void ReceivePage(int job, const std::string& id, const std::string& handle,
                   const std::string& body) {
    app->Link().OnReceive(host::JobPageHeader(job, id, handle));
    app->Link().OnReceive(body);
    loop.Advance(50);
    test::Settle();
  }
  std::vector<RePageFormWidget*> Replies() { return windows->RePages().Windows(); }
};

TEST_F(PageWindowsTest, APageOpensItsReplyWindowAndAJapaneseAnswerGoesBackAsAPage) {
  ReceivePage(12, "ABC01234", Sj("はなこ"), Sj("こんにちは"));
  EXPECT_TRUE(Replies().empty()) << "no reply window while the switch is off";

  Choose("AutoReplyPage");
  EXPECT_TRUE(MenuBar().Action("AutoReplyPage")->isChecked());
  ReceivePage(12, "ABC01234", Sj("はなこ"), Sj("こんにちは"));
  ASSERT_EQ(Replies().size(), 1u);
  RePageFormWidget* reply = Replies()[0];
  EXPECT_TRUE(reply->isVisible());
  EXPECT_EQ(reply->windowTitle(),
            test::Q("ID ABC01234(JOB 12：)への返信"));  // not registered: no handle
  EXPECT_EQ(reply->pos(), QPoint(0, 0));                // the saved place, 0 and 0 by default
  ASSERT_EQ(reply->MessageList()->count(), 1);
  EXPECT_EQ(reply->MessageList()->item(0)->text(), test::Q("こんにちは"));
  test::Shoot(reply, "RePageForm.png");

  test::Commit(reply->InputBox(), test::Q("了解です"));
  QTest::keyClick(reply->InputBox(), Qt::Key_Return);
  test::Settle();
  EXPECT_EQ(test::Utf(LastSent()).find("/page 12 "), 0u) << test::Utf(LastSent());
  EXPECT_NE(LastSent().find(Sj("了解です")), std::string::npos);
  EXPECT_TRUE(Replies().empty());
  EXPECT_EQ(app->Input().Panels().Text(TInputPanel::Reply), "Page(12)");
}

// Another member of the host, on a raw line of its own.
class TRawMember : public host::THostOutput {
 public:
  TRawMember(host::THostWorld& world, const std::string& id, const std::string& path)
      : session_(world, *this) {
    session_.Start();
    session_.OnLine(id);
    session_.OnLine("secret");
    session_.OnLine("do " + path);
  }
  void SendLine(std::string_view) override {}
  void Close() override {}
  void OnPrivateMessage(const host::TPrivateMessage& m) override { messages.push_back(m); }
  void Type(const std::string& line) { session_.OnLine(line); }
  int Job() const { return session_.Job(); }
  std::vector<host::TPrivateMessage> messages;

 private:
  host::THostSession session_;
};

TEST_F(PageWindowsTest, AMembersPageIsAnsweredFromItsReplyWindowAndTheAnswerReachesTheMember) {
  host::THostConfig config;
  config.forums = host::DefaultForums();
  host::THostWorld world(loop, config);
  test::TProgramHostLine line(loop, world, *app);
  onSent = [&](const std::string& text) { line.FromProgram(text); };
  line.LogOn("ABC12345", "BANDA//3");
  TRawMember member(world, "XYZ98765", "BANDA//3");
  loop.Advance(200);
  Choose("AutoReplyPage");

  member.Type("/page " + std::to_string(line.Session().Job()) + " " + Sj("元気？"));
  loop.Advance(200);
  test::Settle();
  ASSERT_EQ(Replies().size(), 1u);
  RePageFormWidget* reply = Replies()[0];
  EXPECT_TRUE(reply->windowTitle().startsWith(test::Q("ID XYZ98765(JOB ")));
  ASSERT_EQ(reply->MessageList()->count(), 1);
  EXPECT_TRUE(reply->MessageList()->item(0)->text().contains(test::Q("元気？")));

  test::Commit(reply->InputBox(), test::Q("元気です"));
  QTest::keyClick(reply->InputBox(), Qt::Key_Return);
  loop.Advance(200);
  test::Settle();
  const std::string page = "/page " + std::to_string(member.Job()) + " ";
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                          [&](const std::string& l) { return l.rfind(page, 0) == 0; }));
  ASSERT_EQ(member.messages.size(), 1u);
  EXPECT_NE(member.messages[0].text.find(Sj("元気です")), std::string::npos)
      << test::Utf(member.messages[0].text);
}

TEST_F(PageWindowsTest, AMessageSentByIDIsAnsweredBySend) {
  Choose("AutoReplyPage");
  Choose("ForRT");
  app->Input().State().CurrentChannel = 1;
  app->Link().OnReceive(host::SendHeader("ABC01234"));
  app->Link().OnReceive(Sj("元気？"));
  loop.Advance(50);
  test::Settle();
  ASSERT_EQ(Replies().size(), 1u);
  EXPECT_EQ(Replies()[0]->windowTitle(), test::Q("ID ABC01234()への返信"));
  test::Commit(Replies()[0]->InputBox(), test::Q("元気です"));
  QTest::keyClick(Replies()[0]->InputBox(), Qt::Key_Return);
  test::Settle();
  EXPECT_EQ(LastSent().substr(0, 15), "/send ABC01234 ") << test::Utf(LastSent());
  EXPECT_NE(LastSent().find(Sj("元気です")), std::string::npos);
  EXPECT_EQ(app->Input().Panels().Text(TInputPanel::Reply), "Send(ABC01234)");
}

TEST_F(PageWindowsTest, EachPartnerGetsAWindowOffsetFromTheLastAndLaterPagesJoinIt) {
  Choose("AutoReplyPage");
  Choose("MultiRePageForm");
  ReceivePage(12, "ABC01234", "hanako", "one");
  ReceivePage(7, "XYZ98765", "taro", "two");
  ReceivePage(12, "ABC01234", "hanako", "three");
  ASSERT_EQ(Replies().size(), 2u);
  EXPECT_EQ(Replies()[1]->pos() - Replies()[0]->pos(), QPoint(40, 20));
  EXPECT_EQ(Replies()[0]->MessageList()->count(), 2);
  EXPECT_EQ(Replies()[1]->MessageList()->count(), 1);

  // Shift and Ctrl together in the input window: the first reply window, then the next.
  windows->Input().activateWindow();
  test::Settle();
  ASSERT_EQ(app->RePages().ActiveForm(), nullptr);
  QTest::keyPress(windows->Input().InputBox(), Qt::Key_Shift, Qt::ControlModifier);
  test::Settle();
  EXPECT_EQ(app->RePages().ActiveForm(), app->RePages().Forms()[0].get());
  QTest::keyPress(Replies()[0]->InputBox(), Qt::Key_Control, Qt::ShiftModifier);
  test::Settle();
  EXPECT_EQ(app->RePages().ActiveForm(), app->RePages().Forms()[1].get());

  // A function key's text goes into the active reply window and is shown there.
  app->Input().SetTextTarget(TTextTarget::RePage);
  app->Input().PutToPageWindow(TTextTarget::RePage, "hello", false);
  EXPECT_EQ(Replies()[1]->InputBox()->text(), QStringLiteral("hello"));
  EXPECT_EQ(Replies()[0]->InputBox()->text(), QString());

  // Closing a window loses nothing of the other's.
  QTest::mouseClick(Replies()[0]->CancelButton(), Qt::LeftButton);
  test::Settle();
  ASSERT_EQ(Replies().size(), 1u);
  EXPECT_EQ(Replies()[0]->windowTitle(), test::Q("ID XYZ98765(JOB 7：)への返信"));
}

TEST_F(PageWindowsTest, FortyPartnersAtOnceWhileAModalWindowIsUpLoseNoPage) {
  Choose("AutoReplyPage");
  Choose("MultiRePageForm");
  for (int i = 0; i < 40; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "ABC%05d", i);
    app->Link().OnReceive(host::JobPageHeader(i + 1, id, "h"));
    app->Link().OnReceive("m" + std::to_string(i));
  }
  // The pages come while a modal window is up; the windows open behind it.
  size_t openWhileModal = 0;
  QMessageBox modal(QMessageBox::Information, QStringLiteral("busy"), QStringLiteral("busy"));
  test::WhenModal([&](QWidget* up) {
    loop.Advance(100);
    test::Settle();
    openWhileModal = Replies().size();
    up->close();
  });
  modal.exec();
  EXPECT_EQ(openWhileModal, 40u);
  ASSERT_EQ(Replies().size(), 40u);
  for (RePageFormWidget* w : Replies()) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_LE(w->x() + w->width(), 1024 + 40);  // the left edge restarts before the screen ends
  }
  // A window closed while its answer waits in the queue: the answer still goes.
  RePageFormWidget* last = Replies().back();
  test::Commit(last->InputBox(), QStringLiteral("bye"));
  QTest::keyClick(last->InputBox(), Qt::Key_Return);
  test::Settle();
  EXPECT_EQ(LastSent().substr(0, 9), "/page 40 ");
  EXPECT_EQ(Replies().size(), 39u);
}

TEST_F(PageWindowsTest, TheMultiAddressWindowSendsOnePagePerDestination) {
  TMultiPageForm& form = app->MultiPages().Form();
  MultiPageFormWidget* window = windows->MultiPage();
  ASSERT_NE(window, nullptr);
  form.AddDestList("12", "ABC01234", "hanako");
  form.AddDestList("7", "XYZ98765", "taro");
  form.AddDestList("12", "ABC01234", "hanako");
  test::Settle();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), test::Q("ＰＡＧＥ送信宛先"));
  ASSERT_EQ(window->SendList()->count(), 2);
  EXPECT_EQ(window->SendList()->item(0)->text(), QStringLiteral(" 12 ABC01234 hanako"));
  test::Shoot(window, "MultiPageForm.png");

  test::Commit(window->PageInputBox(), test::Q("みなさんへ"));
  QTest::mouseClick(window->SendButton(), Qt::LeftButton);
  test::Settle();
  const auto& lines = sent;
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 9), "/page 12 ");
  EXPECT_EQ(lines.back().substr(0, 8), "/page 7 ");
  EXPECT_NE(lines.back().find(Sj("みなさんへ")), std::string::npos);
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(window->PageInputBox()->count(), 1);
  EXPECT_EQ(window->PageInputBox()->itemText(0), test::Q("みなさんへ"));

  // Delete the selected line, then clear.
  form.AddDestList("12", "ABC01234", "hanako");  // listed: the window only shows again
  test::Settle();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->DeleteButton()->isEnabled());
  window->SendList()->setCurrentRow(0);
  QTest::mouseClick(window->DeleteButton(), Qt::LeftButton);
  ASSERT_EQ(form.SendList().size(), 1u);
  EXPECT_EQ(form.ListedIDs()[0], "XYZ98765");
  QTest::mouseClick(window->ClearButton(), Qt::LeftButton);
  EXPECT_TRUE(form.SendList().empty());
  EXPECT_EQ(window->SendList()->count(), 0);
}

}  // namespace
}  // namespace corvel
