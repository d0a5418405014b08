// Reply and multi-address pages between users of the simulated host, in process on the fake
// clock: the program's reply window, multi-address window, page queue and page list on one
// side, other users typing on the other.
#include <gtest/gtest.h>

#include <memory>

#include "Sjis.h"
#include "QuietPickListWindow.h"
#include "TempDir.h"
#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "host/HostConfig.h"
#include "host/HostSession.h"
#include "host/HostWorld.h"
#include "pages/MPMgr.h"
#include "pages/PageForm.h"
#include "pages/PageQueue.h"
#include "pages/RePageMgr.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Sj;

// Another user of the host: types lines and keeps the private messages it gets.
class TOtherUser : public host::THostOutput {
 public:
  TOtherUser(host::THostWorld& world, const std::string& id, const std::string& path)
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

// The program's line: host lines are delivered one at a time from the loop; a private message
// goes to the page list and the reply windows and a user listing row answers the page queue's
// "/who", as the receive side does.
class TProgramLine : public host::THostOutput, public IPageSendPath, public IChatLog {
 public:
  TProgramLine(FakeEventLoop& loop, host::THostWorld& world)
      : loop_(loop), session_(world, *this) {}
  void Connect(TPageForm& pages, TRePageManager& rePages, IPageQueue& queue) {
    pages_ = &pages;
    rePages_ = &rePages;
    queue_ = &queue;
  }
  void LogOn(const std::string& id, const std::string& path) {
    session_.Start();
    session_.OnLine(id);
    session_.OnLine("secret");
    session_.OnLine("do " + path);
    loop_.Advance(100);
  }

  // From the host.
  void SendLine(std::string_view line) override {
    loop_.Post([this, line = std::string(line)] {
      TAnalysis analysis;
      if (analysis.SetString(line, 3) == lkUserListRow)
        queue_->OnWhoAnswer(TrimBlanks(analysis.Job()), std::string(analysis.ID()));
    });
  }
  void Close() override {}
  void OnPrivateMessage(const host::TPrivateMessage& m) override {
    loop_.Post([this, m] {
      const std::string job = m.byJob ? std::to_string(m.fromJob) : "";
      pages_->DrawLine(job, m.fromId, m.text, m.fromHandle);
      rePages_->PostPendingPage(m.fromId, job, m.fromHandle, m.text);
    });
  }
  // To the host.
  void AddHistory(const std::string& text) override { Send(text); }
  void SendLine(const std::string& text) override { Send(text); }
  int CurrentChannel() const override { return 3; }
  void SetWhoReplyWindow(int) override {}
  void EtcViewerAddLine(const std::string& text, int) override { notices.push_back(text); }
  // The logs.
  void WriteLog(std::string_view) override {}
  void WriteUserLog(std::string_view) override {}
  void WriteCommandLog(std::string_view) override {}
  void WriteEtcLog(std::string_view) override {}
  void WritePageLog(std::string_view line) override { pageLog.emplace_back(line); }

  int Job() const { return session_.Job(); }
  std::vector<std::string> sent, notices, pageLog;

 private:
  void Send(const std::string& text) {
    sent.push_back(text);
    loop_.Post([this, text] { session_.OnLine(text); });
  }
  FakeEventLoop& loop_;
  host::THostSession session_;
  TPageForm* pages_ = nullptr;
  TRePageManager* rePages_ = nullptr;
  IPageQueue* queue_ = nullptr;
};

// The input window's page header "(%p:%h)" for the handle "Aki", and its chat mode.
class TPageInput : public IPageInput {
 public:
  void TouchActivity() override {}
  void ShowReplyTarget(const std::string&, int) override {}
  std::string PageHeader(bool pageMode) override { return pageMode ? "(Page:Aki)" : "(Send:Aki)"; }
  std::string PageFooter(bool) override { return ""; }
  int ChatMode() const override { return 0; }
  bool UsePageforRT() const override { return true; }
  void FocusInputBox() override {}
  bool ViewPriority() const override { return false; }
};

class PagesHostTest : public ::testing::Test {
 protected:
  PagesHostTest() : hive(dir.File("registry.reg")), settings(hive) {
    config.forums = host::DefaultForums();
    world = std::make_unique<host::THostWorld>(loop, config);
    line = std::make_unique<TProgramLine>(loop, *world);
    data = std::make_unique<TPickData>(folder, ui, loop);
    pages = std::make_unique<TPageForm>(settings, loop, *data, mainWindow);
    queue = std::make_unique<TPageQueue>(loop, *line, *line, pages->SentPages());
    rePages = std::make_unique<TRePageManager>(settings, loop, *queue, input, 1024);
    line->Connect(*pages, *rePages, *queue);
    line->LogOn("AAA00001", "BANDA//3");
  }

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TProgramFolder folder{dir.Path()};
  host::THostConfig config;
  std::unique_ptr<host::THostWorld> world;
  std::unique_ptr<TProgramLine> line;
  std::unique_ptr<TPickData> data;
  test::TQuietPickListWindow mainWindow;
  TPageInput input;
  std::unique_ptr<TPageForm> pages;
  std::unique_ptr<TPageQueue> queue;
  std::unique_ptr<TRePageManager> rePages;
};

TEST_F(PagesHostTest, AReplyWindowAnswersAPageThroughTheHost) {
  TOtherUser ben(*world, "BBB00002", "BANDA//3");
  TOtherUser aJob(*world, "CCC00003", "BANDA//5");  // someone else on the host
  ben.Type("/page " + std::to_string(line->Job()) + " " + Sj("こんばんは"));
  loop.Advance(100);

  ASSERT_EQ(rePages->Forms().size(), 1u);
  TRePageForm& form = *rePages->Forms()[0];
  EXPECT_EQ(form.ID(), "BBB00002");
  EXPECT_EQ(form.Job(), std::to_string(ben.Job()));
  EXPECT_EQ(form.MessageList(), std::vector<std::string>{Sj("こんばんは")});

  form.InputBox = Sj("やあ");
  ASSERT_TRUE(form.Enter());
  loop.Advance(3000);
  // The queue asked who BBB00002 is now and paged the job the host reported.
  ASSERT_EQ(line->sent.size(), 2u);
  EXPECT_EQ(line->sent[0], "/who BBB00002");
  EXPECT_EQ(line->sent[1], "/page " + std::to_string(ben.Job()) + " (Page:Aki) " + Sj("やあ"));
  ASSERT_EQ(ben.messages.size(), 1u);
  EXPECT_EQ(ben.messages[0].fromId, "AAA00001");
  EXPECT_EQ(ben.messages[0].text, "(Page:Aki) " + Sj("やあ"));
  EXPECT_TRUE(aJob.messages.empty());

  // The page list holds the page received and the answer, under the one partner.
  EXPECT_EQ(pages->PageStackList().RowCount(), 2);
  EXPECT_EQ(pages->IDList().RowCount(), 1);
  EXPECT_EQ(pages->LastReceivedID(), "BBB00002");
  EXPECT_EQ(pages->RowsWithoutID(), 0);
}

TEST_F(PagesHostTest, TheMultiAddressWindowPagesEveryDestination) {
  TOtherUser ben(*world, "BBB00002", "BANDA//3");
  TOtherUser cho(*world, "CCC00003", "BANDA//4");
  TOtherUser dan(*world, "DDD00004", "BANDA//3");
  TMultiPageManager multi(settings, *queue, input);
  multi.AddDestList(std::to_string(ben.Job()), "BBB00002", "Ben");
  multi.AddDestList(std::to_string(cho.Job()), "CCC00003", "Cho");
  multi.Form().PageInputBox = "meet at 9";
  multi.Form().Send();
  loop.Advance(3000);

  for (TOtherUser* user : {&ben, &cho}) {
    ASSERT_EQ(user->messages.size(), 1u);
    EXPECT_EQ(user->messages[0].fromId, "AAA00001");
    EXPECT_EQ(user->messages[0].text, "(Page:Aki)meet at 9");
    EXPECT_TRUE(user->messages[0].byJob);
  }
  EXPECT_TRUE(dan.messages.empty());
  EXPECT_EQ(pages->PageStackList().RowCount(), 2);
  EXPECT_EQ(line->pageLog.size(), 2u);
}

}  // namespace
}  // namespace corvel
