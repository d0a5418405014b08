#include <gtest/gtest.h>

#include <memory>

#include "Sjis.h"
#include "TempDir.h"
#include "pages/MPMgr.h"
#include "pages/RePageMgr.h"
#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {

using test::Sj;
using V = std::vector<std::string>;

// The page queue and the input window, recording what the page windows ask of them.
class TPageRecorder : public IPageQueue, public IPageInput {
 public:
  void Add(const std::string& job, const std::string& id, const std::string& message,
           const std::string& label) override {
    sent.push_back(job + "|" + id + "|" + message + "|" + label);
  }
  void OnWhoAnswer(const std::string&, const std::string&) override {}
  void TouchActivity() override { ++keys; }
  void ShowReplyTarget(const std::string& text, int width) override {
    panel = text + "@" + std::to_string(width);
  }
  // The templates "[%p]" and "<%p>" stand for the expanded header and footer.
  std::string PageHeader(bool pageMode) override { return pageMode ? "[Page]" : "[Send]"; }
  std::string PageFooter(bool pageMode) override { return pageMode ? "<Page>" : "<Send>"; }
  int ChatMode() const override { return mode; }
  bool UsePageforRT() const override { return pageForRT; }
  void FocusInputBox() override { inputFocused = true; }
  bool ViewPriority() const override { return onTop; }

  V sent;
  int keys = 0;
  std::string panel;
  int mode = 0;
  bool pageForRT = true;
  bool inputFocused = false;
  bool onTop = false;
};

class RePageTest : public ::testing::Test {
 protected:
  RePageTest() : hive(dir.File("registry.reg")), settings(hive) {}
  TRePageManager& Manager() {
    if (!manager) manager = std::make_unique<TRePageManager>(settings, loop, rec, rec, 640);
    return *manager;
  }
  // A page arrives: the receive side posts it, the loop delivers the message.
  void Page(const std::string& id, const std::string& job, const std::string& message) {
    Manager().PostPendingPage(id, job, "H" + id.substr(0, 1), message);
    loop.Advance(0);
  }
  std::vector<std::pair<int, int>> Places() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& f : manager->Forms()) out.emplace_back(f->Top(), f->Left());
    return out;
  }

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TPageRecorder rec;
  std::unique_ptr<TRePageManager> manager;
};

TEST_F(RePageTest, WithOneWindowAtATimeOtherSendersOpenNoWindow) {
  Page("AAA11111", "3", "first");
  Page("BBB22222", "4", "from b");
  Page("AAA11111", "3", "second");
  ASSERT_EQ(manager->Forms().size(), 1u);
  const TRePageForm& form = *manager->Forms()[0];
  EXPECT_EQ(form.ID(), "AAA11111");
  EXPECT_EQ(form.MessageList(), (V{"first", "second"}));
  EXPECT_EQ(form.Caption(), Sj("ID AAA11111(JOB 3：HA)への返信"));
}

TEST_F(RePageTest, TwoPagesPostedInOneLineBothArrive) {
  Manager().MultiRePageForm = true;
  Manager().PostPendingPage("AAA11111", "", "Aki", "one");
  Manager().PostPendingPage("BBB22222", "", "Ben", "two");
  loop.Advance(0);
  ASSERT_EQ(manager->Forms().size(), 2u);
  EXPECT_EQ(manager->Forms()[0]->MessageList(), V{"one"});
  EXPECT_EQ(manager->Forms()[1]->MessageList(), V{"two"});
  EXPECT_EQ(manager->Forms()[1]->Caption(), Sj("ID BBB22222(Ben)への返信"));
}

TEST_F(RePageTest, WindowsOpenStepByStepAndRestartAtTheLeft) {
  settings.WriteRegInteger("Window", "RP-Top", 100);
  settings.WriteRegInteger("Window", "RP-Left", 200);
  Manager().MultiRePageForm = true;
  rec.onTop = true;
  for (const char* id : {"AAA11111", "BBB22222", "CCC33333", "DDD44444", "EEE55555"})
    Page(id, "", "hi");
  // 640 pixels of screen: 200, 240, 280, 320 fit a 300-pixel window, 360 does not.
  EXPECT_EQ(Places(), (std::vector<std::pair<int, int>>{
                          {100, 200}, {120, 240}, {140, 280}, {160, 320}, {180, 20}}));
  EXPECT_TRUE(manager->Forms()[0]->StayOnTop);
  EXPECT_EQ(manager->Forms()[0]->Width(), 300);
  EXPECT_EQ(manager->Forms()[0]->Height(), 112);

  // A new window follows the last one; the first window's place is kept when it closes.
  manager->Forms()[0]->Close();
  Page("FFF66666", "", "next");
  EXPECT_EQ(Places().back(), (std::pair<int, int>{200, 60}));
  for (const char* id : {"FFF66666", "EEE55555", "DDD44444", "CCC33333", "BBB22222"})
    manager->Find(id)->Close();
  Page("GGG77777", "", "again");
  EXPECT_EQ(Places(), (std::vector<std::pair<int, int>>{{120, 240}}));
  manager.reset();
  EXPECT_EQ(settings.ReadRegInteger("Window", "RP-Top", 0), 120);
  EXPECT_EQ(settings.ReadRegInteger("Window", "RP-Left", 0), 240);
}

TEST_F(RePageTest, EnterAnswersThroughThePageQueueWithHeaderAndFooter) {
  struct {
    const char* id;
    const char* job;
    bool sent;
    const char* queued;
    const char* panel;
  } cases[] = {
      {"AAA11111", "12", true, "12|AAA11111|[Page] thanks<Page>|", "Page(12)@63"},
      {"AAA11111", "", true, "|AAA11111|[Send] thanks<Send>|", "Send(AAA11111)@90"},
      {"AAA11111", "1234", false, "", ""},  // no job number
      {"A1", "", false, "", ""},            // no user ID
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + "/" + c.job);
    manager.reset();
    rec.sent.clear();
    rec.panel.clear();
    Page(c.id, c.job, "hello");
    TRePageForm* form = manager->Find(c.id);
    ASSERT_NE(form, nullptr);
    form->InputBox = "thanks";
    EXPECT_EQ(form->Enter(), c.sent);
    EXPECT_EQ(rec.sent, c.sent ? V{c.queued} : V{});
    EXPECT_EQ(rec.panel, c.panel);
    EXPECT_EQ(manager->Forms().size(), c.sent ? 0u : 1u);
  }
  EXPECT_GT(rec.keys, 0);  // every key refreshes the activity time
}

TEST_F(RePageTest, ActivateCyclesThroughTheWindowsAndBackToTheInputBox) {
  Manager().MultiRePageForm = true;
  for (const char* id : {"AAA11111", "BBB22222"}) Page(id, "", "hi");
  manager->SetActiveForm(nullptr);  // another window has the focus
  manager->Activate();
  EXPECT_EQ(manager->ActiveForm(), manager->Find("AAA11111"));
  manager->Activate();
  EXPECT_EQ(manager->ActiveForm(), manager->Find("BBB22222"));
  EXPECT_TRUE(manager->Find("BBB22222")->InputFocused);
  EXPECT_FALSE(manager->Find("AAA11111")->InputFocused);
  manager->Activate();
  EXPECT_EQ(manager->ActiveForm(), nullptr);
  EXPECT_TRUE(rec.inputFocused);

  // A function key's text goes to the active window and can be sent at once.
  manager->Activate();
  EXPECT_TRUE(manager->InsertText("ok", true));
  EXPECT_EQ(rec.sent, (V{"|AAA11111|[Send] ok<Send>|"}));
  EXPECT_EQ(manager->Find("AAA11111"), nullptr);
  EXPECT_FALSE(manager->InsertText("x", false));  // no reply window has the focus
}

TEST_F(RePageTest, APagePostedAfterTheManagerIsGoneIsDropped) {
  Manager().PostPendingPage("AAA11111", "", "Aki", "late");
  manager.reset();
  loop.Advance(0);  // must not touch the freed manager
  SUCCEED();
}

class MultiPageTest : public RePageTest {
 protected:
  TMultiPageManager mp{settings, rec, rec};
};

TEST_F(MultiPageTest, EachIDIsListedOnceAndTheMessageGoesToEveryLine) {
  EXPECT_FALSE(mp.Exists());
  mp.AddDestList("3", "AAA11111", "Aki");
  mp.AddDestList("12", "BBB22222", Sj("ベン"));
  mp.AddDestList("5", "AAA11111", "Aki again");
  mp.AddDestList("", "CCC33333", "Cho");  // met in a room: no job
  TMultiPageForm& form = mp.Form();
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.SendList(),
            (V{"  3 AAA11111 Aki", " 12 BBB22222 " + Sj("ベン"), "    CCC33333 Cho"}));
  EXPECT_EQ(form.Caption(), Sj("ＰＡＧＥ送信宛先"));

  form.Send();  // no message: nothing
  EXPECT_TRUE(rec.sent.empty());
  form.PageInputBox = "meet at 9";
  form.Send();
  EXPECT_EQ(rec.sent, (V{"3|AAA11111|[Page]meet at 9<Page>|", "12|BBB22222|[Page]meet at 9<Page>|",
                         "|CCC33333|[Send]meet at 9<Send>|"}));
  EXPECT_EQ(form.PageInputBox, "");
  EXPECT_FALSE(form.Visible);
}

TEST_F(MultiPageTest, OutsideCBTheJobIsUsedOnlyInRTWithPagesForRT) {
  mp.AddDestList("3", "AAA11111", "Aki");
  struct {
    int mode;
    bool pageForRT;
    const char* queued;
  } cases[] = {
      {1, true, "3|AAA11111|[Page]m<Page>|"},
      {1, false, "|AAA11111|[Send]m<Send>|"},
      {2, true, "|AAA11111|[Send]m<Send>|"},
  };
  for (const auto& c : cases) {
    rec.sent.clear();
    rec.mode = c.mode;
    rec.pageForRT = c.pageForRT;
    mp.Form().PageInputBox = "m";
    mp.Form().Send();
    EXPECT_EQ(rec.sent, V{c.queued}) << c.mode << c.pageForRT;
  }
}

TEST_F(MultiPageTest, DeleteClearAndTheTenMessageHistory) {
  for (const char* id : {"AAA11111", "BBB22222", "CCC33333"}) mp.AddDestList("1", id, "x");
  TMultiPageForm& form = mp.Form();
  form.Selected = 1;
  form.Delete();
  EXPECT_EQ(form.ListedIDs(), (V{"AAA11111", "CCC33333"}));
  mp.AddDestList("1", "BBB22222", "x");  // deleted, so listed again
  EXPECT_EQ(form.SendList().size(), 3u);
  form.Clear();
  EXPECT_TRUE(form.SendList().empty());

  for (int i = 1; i <= 11; ++i) {
    form.PageInputBox = "m" + std::to_string(i);
    form.Send();
  }
  ASSERT_EQ(form.History().size(), 10u);
  EXPECT_EQ(form.History().front(), "m11");
  EXPECT_EQ(form.History().back(), "m2");  // the oldest is gone
}

}  // namespace
}  // namespace corvel
