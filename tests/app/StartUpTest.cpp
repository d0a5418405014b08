#include "app/StartUp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "Sjis.h"
#include "TempDir.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

struct StartUpFixture : ::testing::Test {
  test::TTempDir dir;
  TTracer tracer;
  TScriptedUiServices ui;
  StartUpFixture() {
    setenv("CORVEL_RUNTIME_DIR", dir.File("run").c_str(), 1);
    tracer.SetProgramFolder(dir.Path());
    SetProgramName("corvel");
  }
  ~StartUpFixture() override { unsetenv("CORVEL_RUNTIME_DIR"); }
};

TEST_F(StartUpFixture, ASecondCopyIsRefusedWithTheMessageUnlessNoCheck) {
  TStartUp first;
  ASSERT_TRUE(first.Begin(TCommandLine(), tracer, ui, dir.Path()));
  EXPECT_TRUE(ui.BoxTexts().empty());

  TStartUp second;
  EXPECT_FALSE(second.Begin(TCommandLine({"-trace=E"}), tracer, ui, dir.Path()));
  ASSERT_EQ(ui.BoxTexts().size(), 1u);
  EXPECT_EQ(test::Utf(ui.BoxTexts()[0]), "すでに「コルベル」が起動されています。");

  TStartUp unchecked;
  EXPECT_TRUE(unchecked.Begin(TCommandLine({"-NOCHECK"}), tracer, ui, dir.Path()));
  EXPECT_EQ(ui.BoxTexts().size(), 1u);

  first.End();
  unchecked.End();
  TStartUp after;
  EXPECT_TRUE(after.Begin(TCommandLine(), tracer, ui, dir.Path()));
}

// "-nocheck" skips the test but still holds the lock, as every copy holds the mutex.
TEST_F(StartUpFixture, ACopyWithNoCheckStillKeepsAPlainCopyOut) {
  TStartUp unchecked;
  ASSERT_TRUE(unchecked.Begin(TCommandLine({"-nocheck"}), tracer, ui, dir.Path()));
  TStartUp alsoUnchecked;
  EXPECT_TRUE(alsoUnchecked.Begin(TCommandLine({"-nocheck"}), tracer, ui, dir.Path()));
  TStartUp plain;
  EXPECT_FALSE(plain.Begin(TCommandLine(), tracer, ui, dir.Path()));
  ASSERT_EQ(ui.BoxTexts().size(), 1u);
  EXPECT_EQ(test::Utf(ui.BoxTexts()[0]), "すでに「コルベル」が起動されています。");
  unchecked.End();
  alsoUnchecked.End();
  TStartUp after;
  EXPECT_TRUE(after.Begin(TCommandLine(), tracer, ui, dir.Path()));
}

// Copies of different sessions (runtime folders) still share no program folder.
TEST_F(StartUpFixture, TheProgramFolderIsLockedToo) {
  TStartUp first;
  ASSERT_TRUE(first.Begin(TCommandLine(), tracer, ui, dir.Path()));
  setenv("CORVEL_RUNTIME_DIR", dir.File("other-run").c_str(), 1);
  TStartUp second;
  EXPECT_FALSE(second.Begin(TCommandLine(), tracer, ui, dir.Path()));
  ASSERT_EQ(ui.BoxTexts().size(), 1u);
  EXPECT_EQ(test::Utf(ui.BoxTexts()[0]), "すでに「コルベル」が起動されています。");
  test::TTempDir otherFolder;
  TStartUp elsewhere;
  EXPECT_TRUE(elsewhere.Begin(TCommandLine(), tracer, ui, otherFolder.Path()));
}

TEST_F(StartUpFixture, AFolderThatCannotBeUsedIsNamed) {
  // The runtime folder's path is taken by a file.
  test::WriteFile(dir.File("taken"), "x");
  setenv("CORVEL_RUNTIME_DIR", dir.File("taken").c_str(), 1);
  TStartUp s;
  EXPECT_FALSE(s.Begin(TCommandLine({"-nocheck"}), tracer, ui, dir.Path()));
  ASSERT_EQ(ui.BoxTexts().size(), 1u);
  EXPECT_EQ(test::Utf(ui.BoxTexts()[0]),
            "フォルダ「" + dir.File("taken") + "」を使用できません。\nフォルダではありません。");

  // A program folder that cannot hold the lock.
  setenv("CORVEL_RUNTIME_DIR", dir.File("run").c_str(), 1);
  TStartUp t;
  EXPECT_FALSE(t.Begin(TCommandLine(), tracer, ui, dir.File("missing")));
  ASSERT_EQ(ui.BoxTexts().size(), 2u);
  EXPECT_EQ(test::Utf(ui.BoxTexts()[1]),
            "フォルダ「" + dir.File("missing") + "」を使用できません。\n書き込めません。");
}

TEST_F(StartUpFixture, ARuntimeFolderOfAnotherUserIsNamed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to hand a folder to another user";
  ASSERT_EQ(mkdir(dir.File("theirs").c_str(), 0700), 0);
  ASSERT_EQ(chown(dir.File("theirs").c_str(), 65534, 65534), 0);
  setenv("CORVEL_RUNTIME_DIR", dir.File("theirs").c_str(), 1);
  TStartUp s;
  EXPECT_FALSE(s.Begin(TCommandLine(), tracer, ui, dir.Path()));
  ASSERT_EQ(ui.BoxTexts().size(), 1u);
  EXPECT_EQ(test::Utf(ui.BoxTexts()[0]),
            "フォルダ「" + dir.File("theirs") + "」を使用できません。\n他のユーザーのものです。");
}

TEST_F(StartUpFixture, TraceSwitchesChooseTheCategories) {
  struct Case {
    std::vector<std::string> args;
    bool file;
    std::string categories;
    bool timing;
  };
  for (const Case& c : std::vector<Case>{{{"-Trace"}, true, "MPUTI", false},
                                         {{"-trace=EmA", "-time"}, true, "EmA", true},
                                         {{"-trace="}, false, "A", false},
                                         {{}, false, "A", false}}) {
    TTracer t;
    t.SetProgramFolder(dir.Path());
    TStartUp s;
    ASSERT_TRUE(s.Begin(TCommandLine(c.args), t, ui, dir.Path()));
    EXPECT_EQ(t.FileOpen(), c.file) << c.args.size();
    EXPECT_EQ(t.Categories(), c.categories);
    EXPECT_EQ(t.Timing(), c.timing);
  }
}

}  // namespace
}  // namespace corvel
