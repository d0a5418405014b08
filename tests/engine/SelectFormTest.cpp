// The engine settings dialog's model over the four engines' installations, the engines'
// connection targets, and EmTerm's start-up macro.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Sjis.h"
#include "TempDir.h"
#include "engine/EngineTexts.h"
#include "engine/IniRegistry.h"
#include "engine/SelectLink.h"
#include "engine/WrappedEmTerm.h"
#include "platform/FakeEventLoop.h"
#include "platform/PollEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Sj;

// An installation of every engine in a temporary folder: targets, hosts and folders.
class EngineInstallTest : public ::testing::Test {
 protected:
  test::TTempDir dir;
  FakeEventLoop loop;
  std::string runFolder = MakeFolders(dir);
  TIpcHub hub{loop, runFolder};
  THive hive{dir.File("registry.reg")};
  TScriptedUiServices ui;
  TEngineEnv env{loop, hub, hive, ui, dir.File("Windows")};
  TEngineLink link{env};
  const std::string comm = "Software\\Tav\\Corvel\\CommEngine";

  static std::string MakeFolders(const test::TTempDir& d) {
    for (const char* f : {"run", "Windows", "EmTerm", "EmTerm/Macro", "EmTerm/Script", "Tessaro"})
      mkdir(d.File(f).c_str(), 0700);
    return d.File("run");
  }

  void SetUp() override {
    const auto cu = THiveRoot::CurrentUser;
    hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "System", dir.File("EmTerm"));
    hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "Macro", dir.File("EmTerm/Macro"));
    hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "EmTerm",
                     dir.File("EmTerm/Script"));
    for (const char* f : {"Script/NIFTY.Emt", "Script/PC-VAN.emt", "Script/notes.txt"})
      test::WriteFile(dir.File(std::string("EmTerm/") + f), "x");
    const std::string hosts = "Software\\Hidemaruo\\HideTerm95\\Host\\";
    for (const std::string& h : {std::string(engine_text::kDialEntry), std::string("NIFTY"),
                                 std::string(engine_text::kTelnetEntry), Sj("ニフティ")})
      hive.CreateKey(cu, hosts + h);
    test::WriteFile(dir.File("Windows/Mopterm.ini"),
                    "[Option]\r\nHostName=not a host\r\n[HOST1]\r\nTel=1\r\nHostName=NIFTY\r\n"
                    "[HOST2]\r\nHostName=" +
                        Sj("ニフティ２") + "\r\n[HOST3]\r\n");
    hive.WriteString(cu, "Software\\Tav\\Tessaro\\Directory", "ExeName",
                     dir.File("Tessaro/Tessaro.exe"));
    for (const char* f : {"Tessaro/NIFTY.ap", "Tessaro/Tessaro.exe", "Tessaro/b.AP"})
      test::WriteFile(dir.File(f), "x");
    link.SetRegRoot("Software\\Tav\\Corvel");
  }
};

TEST_F(EngineInstallTest, TargetListsAndLabelsOfEachEngine) {
  struct Case {
    int index;
    std::vector<std::string> targets;
    std::string label;
  };
  const std::vector<Case> cases = {
      {0, {"NIFTY.Emt", "PC-VAN.emt"}, Sj("emtﾌｧｲﾙ(&S)")},
      {1, {"NIFTY", Sj("ニフティ")}, Sj("接続ﾎｽﾄ(&S)")},
      {2, {"NIFTY", Sj("ニフティ２")}, Sj("接続ﾎｽﾄ(&S)")},
      {3, {"NIFTY.ap", "b.AP"}, Sj("ｱｸｾｽﾘｽﾄ(&S)")},
  };
  TSelectForm form(link);
  EXPECT_EQ(std::string(TSelectForm::Caption()), Sj("通信エンジンの設定"));
  EXPECT_EQ(std::string(TSelectForm::EngineGroupCaption()), Sj("通信ソフトウェア(&C)"));
  EXPECT_EQ(form.EngineNames(), (std::vector<std::string>{"EmTerm95", Sj("秀Term Evolution"),
                                                          "MopTerm for 95/NT", Sj("テッサロ")}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    form.ChangeEngine(c.index);
    EXPECT_EQ(form.EngineIndex(), c.index);
    EXPECT_EQ(form.Targets(), c.targets);
    EXPECT_EQ(form.TargetLabel(), c.label);
    EXPECT_EQ(form.MacroEnabled(), c.index == 0);
  }
}

TEST_F(EngineInstallTest, SwitchingEnginesSavesTheFieldsUnderTheOldEngine) {
  RegWriteString(hive, comm, Sj("秀Term Evolution"), "Select", "NIFTY");
  RegWriteInteger(hive, comm, Sj("秀Term Evolution"), "Access", 2);
  TSelectForm form(link);
  EXPECT_EQ(form.EngineIndex(), 0);
  EXPECT_EQ(form.select, "");
  EXPECT_EQ(form.accessText, "0");

  form.select = "NIFTY.Emt";
  form.macro = "chat.mac";
  form.accessText = "-5";
  form.ChangeEngine(1);
  EXPECT_EQ(RegReadString(hive, comm, "EmTerm95", "Select", ""), "NIFTY.Emt");
  EXPECT_EQ(RegReadString(hive, comm, "EmTerm95", "Macro", ""), "chat.mac");
  EXPECT_EQ(RegReadInteger(hive, comm, "EmTerm95", "Access", 9), 0) << "negative saved as 0";
  EXPECT_EQ(link.EngineIndex(), 1);
  EXPECT_EQ(form.select, "NIFTY") << "refilled from the new engine";
  EXPECT_EQ(form.accessText, "2");

  form.accessText = "3";
  form.ChangeEngine(7);  // no such engine: nothing saved, nothing switched
  EXPECT_EQ(link.EngineIndex(), 1);
  EXPECT_EQ(RegReadInteger(hive, comm, Sj("秀Term Evolution"), "Access", 9), 2);

  form.ChangeEngine(0);
  EXPECT_EQ(form.select, "NIFTY.Emt");
  EXPECT_EQ(form.macro, "chat.mac");
  EXPECT_EQ(RegReadInteger(hive, comm, Sj("秀Term Evolution"), "Access", 9), 3);

  for (auto [typed, saved] : {std::pair{"12", 12}, {"x1", 0}, {"", 0}, {" 4", 0}}) {
    form.accessText = typed;
    form.Ok();
    EXPECT_EQ(RegReadInteger(hive, comm, "EmTerm95", "Access", 9), saved) << typed;
  }
}

TEST_F(EngineInstallTest, FieldsReadBeforeTheLinkSwitchedAreNotSavedIntoTheNewEngine) {
  RegWriteString(hive, comm, "EmTerm95", "Macro", "chat.mac");
  RegWriteString(hive, comm, Sj("秀Term Evolution"), "Select", "NIFTY");
  TSelectForm form(link);  // read from EmTerm
  link.SetEngineIndex(1);  // the stored engine, set at start
  form.ChangeEngine(1);    // the engine the link already uses: the fields are read again
  EXPECT_EQ(form.select, "NIFTY");
  EXPECT_EQ(form.Targets(), (std::vector<std::string>{"NIFTY", Sj("ニフティ")}));
  form.Ok();
  EXPECT_EQ(RegReadString(hive, comm, Sj("秀Term Evolution"), "Macro", "(none)"), "");
  EXPECT_EQ(RegReadString(hive, comm, "EmTerm95", "Macro", ""), "chat.mac");

  TSelectForm stale(link);
  link.SetEngineIndex(0);
  stale.Ok();  // saves what EmTerm has, not HideTerm's target
  EXPECT_EQ(RegReadString(hive, comm, "EmTerm95", "Select", "(none)"), "");
  EXPECT_EQ(RegReadString(hive, comm, "EmTerm95", "Macro", ""), "chat.mac");
}

TEST_F(EngineInstallTest, EmTermWritesItsStartUpMacroBeforeStarting) {
  TWrappedEmTerm emterm(env);
  emterm.SetRegRoot("Software\\Tav\\Corvel");
  emterm.SetSelect("NIFTY.Emt");
  emterm.SetMacro("chat.mac");
  emterm.SetAccess(3);
  const std::string macro = dir.File("EmTerm/Macro/TAV_Login.mac");

  EXPECT_FALSE(emterm.Execute(""));
  EXPECT_FALSE(test::FileExists(macro)) << "no program: no macro";

  test::WriteFile(macro, "an old macro that is replaced");
  EXPECT_TRUE(emterm.Execute("/bin/true"));
  const std::string expected =
      Sj("'program title  : EmTerm95 自動起動マクロ\r\n"
         "'updated        : 2026/12/24\r\n"
         "'made by        : Corvel\r\n"
         "'note           : このマクロは、自動的に作成されます。\r\n"
         "termopen \"NIFTY.Emt\"\r\n"
         "if login(3) > 0 then\r\n"
         "  $include \"chat.mac\"\r\n"
         "else\r\n"
         "  msgbox \"接続に失敗しました。\",64\r\n"
         "end if\r\n");
  EXPECT_EQ(test::ReadFile(macro), expected);

  EXPECT_FALSE(emterm.Execute(dir.File("EmTerm/Emterm.exe"))) << "a program that is not one";
  EXPECT_EQ(emterm.GetExeName(), dir.File("EmTerm/Emterm.exe"));
}

TEST_F(EngineInstallTest, EmTermGetsTheScriptAndMacroAsArgumentsOfTheirOwn) {
  const std::string program = dir.File("EmTerm/show args");
  test::WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.txt\"\n");
  chmod(program.c_str(), 0700);
  TWrappedEmTerm emterm(env);
  emterm.SetRegRoot("Software\\Tav\\Corvel");
  emterm.SetSelect("My Host.Emt");
  ASSERT_TRUE(emterm.Execute(program));
  PollEventLoop real;
  auto done = [&] { return test::ReadFile(program + ".txt").find(".mac\n") != std::string::npos; };
  for (int i = 0; i < 1000 && !done(); ++i) real.Wait(10);
  EXPECT_EQ(test::ReadFile(program + ".txt"), "My Host.Emt\n/r\nTAV_Login.mac\n");
}

TEST_F(EngineInstallTest, MissingInstallationsGiveNoProgramAndNoTargets) {
  THive empty(dir.File("empty.reg"));
  TEngineEnv bare{loop, hub, empty, ui, dir.File("NoWindows")};
  TEngineLink bareLink(bare);
  for (int i = 0; i < TEngineLink::kEngineCount; ++i) {
    SCOPED_TRACE(i);
    bareLink.SetEngineIndex(i);
    EXPECT_EQ(bareLink.Engine()->GetExeName(), "");
    std::vector<std::string> targets{"stale"};
    bareLink.GetAccessList(targets);
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(bareLink.GetSelect(), "") << "no registry root: nothing stored";
    ui.QueueAnswer(std::nullopt);
    EXPECT_FALSE(bareLink.ExecuteEngine());
  }
}

}  // namespace
}  // namespace corvel
