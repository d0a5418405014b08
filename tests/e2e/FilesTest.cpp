// What a session leaves behind: users listings registering IDs, a captured profile stored after
// the confirmation, the daily log, the data file and its backup, the group file and the
// registry; and the program's start-up guards.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include <filesystem>

#include "E2eText.h"
#include "platform/Codec.h"
#include "platform/Hive.h"

namespace corvel::e2e {
namespace {

using corvel::test::FileExists;
using corvel::test::ReadFile;

std::string Utf(const std::string& path) { return SjisToUtf8(ReadFile(path)); }

// The permission bits of a file or folder.
unsigned Mode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777u : 0u;
}

// The daily logs in `folder`, in UTF-8, one after the other. Each is named after the program's
// date when it was opened, which its start banner "Log開始 YYYY/MM/DD" shows.
std::string DailyLogs(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 13 && name.rfind("Nif", 0) == 0 && name.ends_with(".log"))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_FALSE(names.empty()) << "no daily log";
  std::string all;
  for (const std::string& name : names) {
    const std::string log = Utf(folder + "/" + name);
    const size_t banner = log.find("Log開始 ");
    EXPECT_NE(banner, std::string::npos) << name;
    if (banner == std::string::npos) continue;
    const std::string date = log.substr(banner + std::string("Log開始 ").size(), 10);
    EXPECT_EQ(name, "Nif" + date.substr(2, 2) + date.substr(5, 2) + date.substr(8, 2) + ".log")
        << date;
    all += log;
  }
  return all;
}

constexpr const char* kMembers =
    "user BOB00002 - bob\n"
    "profile BOB00002 東京都在住です。\n"
    "profile BOB00002 趣味は将棋。\n";

TEST(FilesTest, ListingsProfilesLogsAndTheDataFilesAfterQuit) {
  TE2eWorld world(kMembers);
  ASSERT_TRUE(world.Ready());
  // As the settings dialogs leave them: new IDs of listings registered in group A, the log on.
  world.SetSetting("Etc", "AutoGet", "1");
  world.SetSetting("Etc", "AutoGetGroup", "A");
  world.SetSetting("Log", "Active", "1");
  world.SetSetting("Log", "user", "1");
  TRawMember bob(world.Port(), "BOB00002", "bob");
  ASSERT_TRUE(bob.LogOn());
  ASSERT_TRUE(bob.EnterBand("BANDA", 1));

  TCorvelRun& c = *world.Start({"-trace"});
  ASSERT_TRUE(world.LogOnToBand(1)) << c.Transcript();
  c.Type("/users");
  ASSERT_TRUE(c.WaitFor("[etc 4] ☆/uコマンド終了")) << c.Transcript();
  c.Type("/profile BOB00002");
  EXPECT_TRUE(c.WaitFor("[etc 5] 東京都在住です。")) << c.Transcript();
  EXPECT_TRUE(c.WaitFor("[etc 5] 趣味は将棋。")) << c.Transcript();
  ASSERT_TRUE(c.WaitFor("[box] BOB00002のﾌﾟﾛﾌｨｰﾙを登録／追加しますか？")) << c.Transcript();
  EXPECT_TRUE(c.WaitFor("[answer] OK"));
  bob.Send("また明日");
  ASSERT_TRUE(c.WaitFor("[main] (1,BOB00002,bob) また明日")) << c.Transcript();
  c.Type("おやすみ");
  ASSERT_TRUE(c.WaitFor("[main] (1,ABC12345,taro) おやすみ")) << c.Transcript();
  ASSERT_EQ(c.Quit(), 0) << c.Transcript();

  // The listing registered bob in group A with his handle; his profile beside the data file.
  const std::string data = Utf(world.Home("Corvel.dat"));
  EXPECT_NE(data.find("BOB00002\r\nbob"), std::string::npos) << data;
  EXPECT_FALSE(FileExists(world.Home("Corvel.bak"))) << "no data file existed before";
  EXPECT_NE(Utf(world.Home("Profile/BOB00002.txt")).find("\r\n東京都在住です。\r\n趣味は将棋。\r\n"),
            std::string::npos);
  EXPECT_TRUE(FileExists(world.Home("CorvelGP.dat")));
  // The daily log: the listing (user option) and the talk.
  const std::string log = DailyLogs(world.Home());
  EXPECT_NE(log.find("Log開始"), std::string::npos);
  EXPECT_NE(log.find("BOB00002 bob"), std::string::npos) << log;
  EXPECT_NE(log.find("(1,BOB00002,bob) また明日"), std::string::npos) << log;
  EXPECT_NE(log.find("(1,ABC12345,taro) おやすみ"), std::string::npos) << log;
  EXPECT_NE(log.find("Log終了"), std::string::npos);
  // What they hold is private: every file made in the program folder is the owner's alone.
  for (const auto& f : std::filesystem::directory_iterator(world.Home())) {
    if (f.path().extension() == ".log" && f.path().filename().string().rfind("Nif", 0) == 0) {
      EXPECT_EQ(Mode(f.path().string()), 0600u) << f.path();
    }
  }
  EXPECT_EQ(Mode(world.Home("Trace")), 0700u);
  int traceFiles = 0;
  for (const auto& f : std::filesystem::directory_iterator(world.Home("Trace"))) {
    ++traceFiles;
    EXPECT_EQ(Mode(f.path().string()), 0600u) << f.path();
  }
  EXPECT_EQ(traceFiles, 1);
  for (const char* name : {"Corvel.dat", "CorvelGP.dat", "Profile/BOB00002.txt"})
    EXPECT_EQ(Mode(world.Home(name)), 0600u) << name;
  // The registry: the first-run's ID, the engine chosen, the log settings written back.
  EXPECT_EQ(world.Setting("Log", "Active"), "1");
  EXPECT_NE(ReadFile(world.RegistryFile()).find("ABC12345"), std::string::npos);

  // The next run keeps what the first wrote as the backup.
  TCorvelRun& again = *world.Start();
  ASSERT_EQ(again.Quit(), 0) << again.Transcript();
  EXPECT_EQ(ReadFile(world.Home("Corvel.bak")), Utf8ToSjis(data));
  EXPECT_NE(Utf(world.Home("Corvel.dat")).find("BOB00002\r\nbob"), std::string::npos);
}

TEST(FilesTest, ALogThatCannotBeWrittenIsSwitchedOffInTheSettings) {
  TE2eWorld world(kMembers);
  ASSERT_TRUE(world.Ready());
  world.SetSetting("Log", "Active", "1");
  world.SetSetting("Log", "folder", world.File("no/such/folder"));
  TCorvelRun& c = *world.Start();
  EXPECT_TRUE(c.WaitFor("[box] ログが作成できません。")) << c.Transcript();
  ASSERT_EQ(c.Quit(), 0) << c.Transcript();
  EXPECT_EQ(world.Setting("Log", "Active"), "0");
  EXPECT_EQ(world.Setting("Log", "folder"), world.File("no/such/folder"));
}

TEST(FilesTest, AProfileDeclinedInTheAnswersFileIsNotStored) {
  TE2eWorld world(kMembers);
  ASSERT_TRUE(world.Ready());
  world.SetSetting("Etc", "AutoGet", "1");
  TRawMember bob(world.Port(), "BOB00002", "bob");
  ASSERT_TRUE(bob.LogOn());
  ASSERT_TRUE(bob.EnterBand("BANDA", 1));
  // Every box takes the next answer: first the navigation's notice of no engine target.
  corvel::test::WriteFile(world.File("answers.txt"), "OK\nCancel\n");
  TCorvelRun& c = *world.Start({"--answers", world.File("answers.txt")});
  ASSERT_TRUE(world.LogOnToBand(2)) << c.Transcript();
  c.Type("/users");
  ASSERT_TRUE(c.WaitFor("[etc 4] ☆/uコマンド終了")) << c.Transcript();
  c.Type("/profile BOB00002");
  ASSERT_TRUE(c.WaitFor("[box] BOB00002のﾌﾟﾛﾌｨｰﾙを登録／追加しますか？")) << c.Transcript();
  EXPECT_TRUE(c.WaitFor("[answer] Cancel")) << c.Transcript();
  EXPECT_EQ(c.Quit(), 0) << c.Transcript();
  EXPECT_FALSE(FileExists(world.Home("Profile/BOB00002.txt")));
}

TEST(E2eStartUp, ATerminationSignalSavesAsQuitDoes) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  world.SetSetting("Etc", "AutoGet", "1");
  world.SetSetting("Etc", "AutoGetGroup", "A");
  TCorvelRun& c = *world.Start();
  ASSERT_TRUE(world.LogOnToBand(3)) << c.Transcript();
  c.Type("/users");
  ASSERT_TRUE(c.WaitFor("[etc 4] ☆/uコマンド終了")) << c.Transcript();
  c.Type(":wait 600000");
  EXPECT_EQ(c.Signal(SIGTERM), 0) << c.Transcript();
  EXPECT_NE(ReadFile(world.Home("Corvel.dat")).find("ABC12345\r\ntaro"), std::string::npos)
      << c.Transcript();
}

TEST(E2eStartUp, ASecondCopyIsRefusedUnlessNoCheck) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TCorvelRun& first = *world.Start();
  first.Type(":firstrun IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro");
  first.Type(":state");
  ASSERT_TRUE(first.WaitFor("[state end]")) << first.Transcript();

  TCorvelRun& second = *world.Start();
  EXPECT_EQ(second.CloseInput(), 1);
  EXPECT_TRUE(Contains(second.Tagged("box"), "すでに「コルベル」が起動されています。"))
      << second.Transcript();
  TCorvelRun& unchecked = *world.Start({"-NoCheck"});
  unchecked.Type(":state");
  EXPECT_TRUE(unchecked.WaitFor("[state end]")) << unchecked.Transcript();
  EXPECT_EQ(first.Quit(), 0);
  // The copy started with "-nocheck" holds the lock as well.
  TCorvelRun& third = *world.Start();
  EXPECT_EQ(third.CloseInput(), 1);
  EXPECT_TRUE(Contains(third.Tagged("box"), "すでに「コルベル」が起動されています。"))
      << third.Transcript();
  EXPECT_EQ(unchecked.Quit(), 0);
}

TEST(E2eStartUp, ASettingThatCannotBeReadIsReportedAndKept) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  const char* key = "Software\\Tav\\Corvel\\Etc";
  THive(world.RegistryFile()).WriteValue(THiveRoot::CurrentUser, key, "AutoGet", THiveValue::Dw(1));
  TCorvelRun& c = *world.Start();
  EXPECT_EQ(c.CloseInput(), 1);
  EXPECT_TRUE(c.WaitFor("[box] Invalid data type for 'AutoGet'")) << c.Transcript();
  EXPECT_EQ(THive(world.RegistryFile()).ReadValue(THiveRoot::CurrentUser, key, "AutoGet"),
            THiveValue::Dw(1));
}

// The navigation's mail step meets a setting it cannot read: the error handler records it and
// tells the user, and the console reads on; a termination signal still saves and ends.
TEST(E2eStartUp, AfterAnErrorInAConsoleCommandTheProgramGoesOn) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  corvel::test::WriteFile(world.Home("Error.log"), "--------------[26/12/01 10:00:00]\r\n");
  THive(world.RegistryFile())
      .WriteValue(THiveRoot::CurrentUser, "Software\\Tav\\Corvel\\Etc", "SupportMailAddress",
                  THiveValue::Dw(1));
  corvel::test::WriteFile(world.File("answers.txt"), "Yes\nOK\nOK\n");
  TCorvelRun& c = *world.Start({"--answers", world.File("answers.txt")});
  c.Type(":firstrun IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro");
  c.Type(":engine 3");
  c.Type(":navigate ExeCuted=1 ForumName=BandA GoHandle=1 HandleName=taro GoChannel=1 "
         "ChannelCode=1");
  // The handler's own message needs the same setting: its second failure is what is shown.
  EXPECT_TRUE(c.WaitFor("[box] Error Message:Invalid data type for 'SupportMailAddress'"))
      << c.Transcript();
  c.Type(":state");
  EXPECT_TRUE(c.WaitFor("[state end]")) << c.Transcript();
  EXPECT_EQ(c.Signal(SIGTERM), 0) << c.Transcript();
  const std::string log = ReadFile(world.Home("Error.log"));
  EXPECT_NE(log.find("Error Message : Invalid data type for 'SupportMailAddress'"),
            std::string::npos)
      << log;
  // The navigation window's operation is what failed.
  EXPECT_NE(log.find("  Error Object  : TConfig2Form\r\n"), std::string::npos) << log;
}

TEST(E2eStartUp, TheEngineEndingIsReportedAndTheChatLeft) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TCorvelRun& c = *world.Start();
  ASSERT_TRUE(world.LogOnToBand(3)) << c.Transcript();
  world.KillEngines();
  EXPECT_TRUE(c.WaitFor("[etc 4] ☆通信エンジンとの接続が切れました。")) << c.Transcript();
  c.Type(":state");
  ASSERT_TRUE(c.WaitFor("[state end]")) << c.Transcript();
  EXPECT_EQ(StateValue(c, "CurrentChannel"), "0");
  EXPECT_EQ(c.Quit(), 0) << c.Transcript();
}

TEST(E2eStartUp, TheHostGoingAwayIsReportedAndTheProgramGoesOn) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TCorvelRun& c = *world.Start();
  ASSERT_TRUE(world.LogOnToBand(3)) << c.Transcript();
  world.KillHost();
  EXPECT_TRUE(c.WaitFor("[etc 4] ☆回線が切断されました。")) << c.Transcript();
  // Bytes of every kind, typed: handled as input, nothing breaks.
  c.Type(std::string("\x01\x7f\xff\xfe abc \x82", 10));
  c.Type("まだ動いています");
  c.Type(":state");
  EXPECT_TRUE(c.WaitFor("[state end]")) << c.Transcript();
  EXPECT_EQ(StateValue(c, "CurrentChannel"), "0") << "the chat was left with the line";
  EXPECT_EQ(c.Quit(), 0) << c.Transcript();
}

}  // namespace
}  // namespace corvel::e2e
