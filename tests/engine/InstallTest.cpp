// `corvel-engine install` into a fresh folder: the four programs, and what each adapter reads
// of them, with the ready target first and its password readable by the owner only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "EngineWorld.h"
#include "engine/LinkEngine.h"

namespace corvel {
namespace {

int RunInstall(const std::string& arguments) {
  std::string command =
      std::string("'") + CORVEL_ENGINE_BIN + "' " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(InstallTest, EveryAdapterFindsItsEngineAndTheReadyTargetFirst) {
  test::TEngineWorld world;
  ASSERT_TRUE(world.Install("127.0.0.1:8023", "ABC12345", "pa55word"));
  const std::string root = world.EnginesFolder();
  struct Case {
    int index;
    std::string exe;
    std::string firstTarget;
  };
  const Case cases[] = {
      {0, root + "/EmTerm/Emterm.exe", "NIFTY-Serve.Emt"},
      {1, root + "/HideTerm/HideTerm.exe", "NIFTY-Serve"},
      {2, root + "/MopTerm/MopTerm.exe", "NIFTY-Serve"},
      {3, root + "/Tessaro/Tessaro.exe", "NIFTY-Serve.ap"},
  };
  TEngineLink link(world.env);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    link.SetEngineIndex(c.index);
    EXPECT_EQ(link.Engine()->GetExeName(), c.exe);
    EXPECT_EQ(ModeOf(c.exe) & 0111, 0111u) << "a program";
    std::vector<std::string> targets;
    link.GetAccessList(targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], c.firstTarget);
  }
  auto command = world.hive.ReadValue(THiveRoot::ClassesRoot, "MopTerm\\Shell\\Open\\Command", "");
  ASSERT_TRUE(command);
  EXPECT_EQ(command->data.substr(0, command->data.find(' ')), root + "/MopTerm/MopTerm.exe");

  // Files that hold the password are the owner's only.
  for (const std::string& f :
       {root + "/EmTerm/Script/NIFTY-Serve.Emt", root + "/Tessaro/NIFTY-Serve.ap",
        world.env.windowsFolder + "/Mopterm.ini", world.hive.Path()}) {
    EXPECT_EQ(ModeOf(f), 0600u) << f;
    EXPECT_NE(test::ReadFile(f).find("pa55word"), std::string::npos) << f;
  }
}

TEST(InstallTest, AnotherInstallReplacesTheTarget) {
  test::TEngineWorld world;
  ASSERT_TRUE(world.Install("127.0.0.1:8023", "ABC12345", "pw"));
  ASSERT_TRUE(world.Install("127.0.0.1:9000", "", ""));
  const std::string ap = test::ReadFile(world.EnginesFolder() + "/Tessaro/NIFTY-Serve.ap");
  EXPECT_NE(ap.find("Host=127.0.0.1:9000"), std::string::npos);
  EXPECT_EQ(ap.find("pw"), std::string::npos);
  auto host = world.hive.ReadValue(THiveRoot::CurrentUser,
                                   "Software\\Hidemaruo\\HideTerm95\\Host\\NIFTY-Serve", "Host");
  ASSERT_TRUE(host);
  EXPECT_EQ(host->data, "127.0.0.1:9000");
  EXPECT_FALSE(world.hive.ReadValue(
      THiveRoot::CurrentUser, "Software\\Hidemaruo\\HideTerm95\\Host\\NIFTY-Serve", "Password"))
      << "no password left behind";
}

TEST(InstallTest, BadArgumentsAreRefused) {
  test::TEngineWorld world;
  const std::string dir = "'" + world.EnginesFolder() + "'";
  for (const std::string& args :
       {std::string("install"), "install " + dir + " --host nowhere", "install " + dir + " --id",
        "install " + dir + " --colour red", std::string("")})
    EXPECT_EQ(RunInstall(args), 2) << args;
  EXPECT_FALSE(test::FileExists(world.EnginesFolder() + "/Tessaro/Tessaro.exe"));
}

}  // namespace
}  // namespace corvel
