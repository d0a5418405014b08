// The console's own commands against the real program: a line typed before any engine is
// refused, the list views print their rows on request, and a run whose ":expect" gave up ends
// with status 3.
#include <gtest/gtest.h>

#include "E2eText.h"

namespace corvel::e2e {
namespace {

// ":users" until a row holding `text` is printed; false when none came within the wait.
bool WaitForUserRow(TCorvelRun& c, const std::string& text) {
  for (int tries = 0; tries < kWaitMs / 200; ++tries) {
    c.Type(":users");
    if (!c.WaitFor("[users end]")) return false;
    for (const auto& row : c.Tagged("users"))
      if (row.find(text) != std::string::npos) return true;
    c.Type(":wait 200");
  }
  return false;
}

TEST(E2eConsole, ARefusedLineTheUserListOnRequestAndAnExpectThatGaveUp) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TRawMember bob(world.Port(), "BOB00002", "bob");
  ASSERT_TRUE(bob.LogOn()) << bob.Transcript();
  ASSERT_TRUE(bob.EnterBand("BANDA", 1)) << bob.Transcript();

  TCorvelRun& c = *world.Start();
  c.Type(":firstrun IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro");
  c.Type("too early");
  ASSERT_TRUE(c.WaitFor("[console] ☆通信エンジンと接続されていないので送信しませんでした"))
      << c.Transcript();
  c.Type(":engine 0");
  c.Type(
      ":navigate ExeCuted=1 ForumName=BandA GoHandle=1 HandleName=taro GoChannel=1 "
      "ChannelCode=1");
  ASSERT_TRUE(c.WaitFor("ＩＤ表示を開始します")) << c.Transcript();
  c.Type("/users");
  ASSERT_TRUE(WaitForUserRow(c, "BOB00002")) << c.Transcript();
  c.Type(":help");
  ASSERT_TRUE(c.WaitFor("[help end]")) << c.Transcript();
  c.Type(":expect 1s no such line");
  ASSERT_TRUE(c.WaitFor("[expect-timeout] no such line")) << c.Transcript();
  EXPECT_EQ(c.Quit(), 3) << c.Transcript();

  // Nothing of the refused line went out.
  for (const auto& sent : c.Tagged("send")) EXPECT_EQ(sent.find("too early"), std::string::npos);
  // JOB, CH, ID, GROUP, HANDLE, without the blanks that align the cells; the handle last.
  bool bobRow = false;
  for (const auto& row : c.Tagged("users")) {
    if (row.find("BOB00002") == std::string::npos) continue;
    bobRow = true;
    EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 4) << row;
    EXPECT_EQ(row.substr(row.rfind('\t') + 1), "bob") << row;
    EXPECT_EQ(row.rfind("\t1\tBOB00002\t\tbob"), row.find('\t')) << row;
  }
  EXPECT_TRUE(bobRow) << c.Transcript();
}

}  // namespace
}  // namespace corvel::e2e
