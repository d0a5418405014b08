#include "app/StartUp.h"

#include <gtest/gtest.h>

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
  ASSERT_TRUE(first.Begin(TCommandLine(), tracer, ui));
  EXPECT_TRUE(ui.BoxTexts().empty());

  TStartUp second;
  EXPECT_FALSE(second.Begin(TCommandLine({"-trace=E"}), tracer, ui));
  ASSERT_EQ(ui.BoxTexts().size(), 1u);
  EXPECT_EQ(test::Utf(ui.BoxTexts()[0]), "すでに「コルベル」が起動されています。");

  TStartUp unchecked;
  EXPECT_TRUE(unchecked.Begin(TCommandLine({"-NOCHECK"}), tracer, ui));
  EXPECT_EQ(ui.BoxTexts().size(), 1u);

  first.End();
  TStartUp after;
  EXPECT_TRUE(after.Begin(TCommandLine(), tracer, ui));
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
    ASSERT_TRUE(s.Begin(TCommandLine(c.args), t, ui));
    EXPECT_EQ(t.FileOpen(), c.file) << c.args.size();
    EXPECT_EQ(t.Categories(), c.categories);
    EXPECT_EQ(t.Timing(), c.timing);
  }
}

}  // namespace
}  // namespace corvel
