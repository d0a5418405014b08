// Each adapter against its real stand-in process, with a TCP host inside the test.
#include <gtest/gtest.h>
#include <signal.h>

#include <set>

#include "EngineWorld.h"
#include "Sjis.h"
#include "engine/LinkEngine.h"
#include "log/Trace.h"

namespace corvel {
namespace {

struct TEngineCase {
  const char* name;
  int index;
  const char* select;
  bool reportsClose;    // the protocol carries the line closing
  bool watchesProcess;  // the end of the engine's process is noticed without a send
  size_t blockSize;     // 0: no shared block
};

void PrintTo(const TEngineCase& c, std::ostream* os) { *os << c.name; }

const TEngineCase kEngines[] = {
    {"EmTerm", 0, "NIFTY-Serve.Emt", false, false, 0},
    {"HideTerm", 1, "NIFTY-Serve", false, true, 1024},
    {"MopTerm", 2, "NIFTY-Serve", true, false, 0},
    {"Tessaro", 3, "NIFTY-Serve.ap", true, true, 4096},
};

class AdapterTest : public ::testing::TestWithParam<TEngineCase> {
 protected:
  test::TEngineWorld world;
  test::TTestHost host{world.loop};
  std::unique_ptr<TEngineLink> link;
  std::vector<std::string> received;
  int connects = 0, disconnects = 0, closes = 0;

  void SetUp() override {
    Tracer().SetProgramFolder(world.dir.File("home"));
    Tracer().StartTrace("L");
  }

  void MakeLink() {
    link = std::make_unique<TEngineLink>(world.env);
    link->SetRegRoot("Software\\Tav\\Corvel");
    link->SetEngineIndex(GetParam().index);
    link->SetInterval(50);
    link->OnReceive = [this](const std::string& l) { received.push_back(l); };
    link->SetOnConnect([this] { ++connects; });
    link->SetOnDisconnect([this] { ++disconnects; });
    link->SetOnClose([this] { ++closes; });
    link->SetSelect(GetParam().select);
  }

  // Starts the engine through the link and waits for its line to reach the host.
  void StartEngine() {
    MakeLink();
    ASSERT_TRUE(link->ExecuteEngine());
    if (GetParam().index == 0) {  // EmTerm is linked once its windows are up
      ASSERT_TRUE(world.WaitUntil([&] { return link->CoonnectEngine(); }));
    }
    ASSERT_TRUE(world.WaitUntil([&] { return host.HasClient(); })) << "the engine reached the host";
  }

  bool Received(size_t n) {
    return world.WaitUntil([&] { return received.size() >= n; });
  }

  std::string TraceText() {
    return test::ReadFile(Tracer().FilePath());
  }
};

TEST_P(AdapterTest, LogsOnAndCarriesLinesBothWaysInOrder) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "ABC12345", "s3cret"));
  StartEngine();
  EXPECT_EQ(connects, 1);

  host.Write(" Enter User-ID  --->\r\n");
  ASSERT_TRUE(world.WaitUntil([&] { return host.Lines().size() >= 1; }));
  host.Write(" Enter Password --->\r\n");
  ASSERT_TRUE(world.WaitUntil([&] { return host.Lines().size() >= 2; }));
  EXPECT_EQ(host.Lines()[0], "ABC12345");
  EXPECT_EQ(host.Lines()[1], "s3cret");
  // IAC DO ECHO, IAC WILL SGA: both refused; the bytes never reach the program.
  const std::string banner = test::Sj("ようこそ");
  host.Write("\xff\xfd\x01\xff\xfb\x03" + banner + "\r\n\r\n\x82\xa0\x80\xa0\xfd raw\r\nlast\r\n");
  ASSERT_TRUE(Received(6));
  const std::vector<std::string> expected = {" Enter User-ID  --->", " Enter Password --->", banner,
                                             "/Notification null", "\x82\xa0\x80\xa0\xfd raw", "last"};
  EXPECT_EQ(received, expected);
  EXPECT_NE(host.Raw().find("\xff\xfc\x01"), std::string::npos) << "DO answered with WONT";
  EXPECT_NE(host.Raw().find("\xff\xfe\x03"), std::string::npos) << "WILL answered with DONT";

  link->SetTelnet(true);
  int spaces = 0;
  link->OnAddSpace = [&] { ++spaces; };
  link->SendLine("first\x1a line");
  link->SendLine("");
  link->SendLine(test::Sj("ソ"));  // ends in 0x5C: no blank
  link->SendLine("\x82\x8d");
  link->SendLine("secret", true);
  ASSERT_TRUE(world.WaitUntil([&] { return host.Lines().size() >= 7; }));
  const std::vector<std::string> sent(host.Lines().begin() + 2, host.Lines().end());
  EXPECT_EQ(sent, (std::vector<std::string>{"first line", "", test::Sj("ソ"), "\x82\x8d ",
                                            "secret"}));
  EXPECT_EQ(spaces, 1);
  EXPECT_EQ(TraceText().find("secret\r\n"), std::string::npos) << "a secret line is not traced";
  EXPECT_EQ(disconnects, 0);
}

TEST_P(AdapterTest, LineLongerThanTheSharedBlockIsRefusedAndTheLinkStaysUp) {
  if (GetParam().blockSize == 0) GTEST_SKIP() << "this engine takes no shared block";
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  StartEngine();
  link->SendLine(std::string(GetParam().blockSize, 'x'));  // with its CR it cannot fit
  link->SendLine("after");
  ASSERT_TRUE(world.WaitUntil([&] { return !host.Lines().empty(); }));
  EXPECT_EQ(host.Lines(), std::vector<std::string>{"after"});
  EXPECT_EQ(disconnects, 0);
  EXPECT_NE(TraceText().find("longer than the shared block"), std::string::npos);
}

TEST_P(AdapterTest, HostHangingUpClosesTheLine) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  StartEngine();
  host.Write("hello\r\n");
  ASSERT_TRUE(Received(1));
  host.HangUp();
  if (GetParam().reportsClose) {
    ASSERT_TRUE(world.WaitUntil([&] { return closes == 1; }));
  } else {
    world.loop.Wait(300);
    EXPECT_EQ(closes, 0) << "this engine's protocol has no line-closed notice";
  }
  EXPECT_EQ(received, std::vector<std::string>{"hello"});
}

TEST_P(AdapterTest, EngineKilledDisconnectsOnceAndLaterSendsReportNothingMore) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  StartEngine();
  ASSERT_TRUE(link->Engine()->Communicating());
  world.KillEngines();
  if (GetParam().watchesProcess) {
    ASSERT_TRUE(world.WaitUntil([&] { return disconnects == 1; }));
  } else {
    link->SendLine("gone?");
    ASSERT_TRUE(world.WaitUntil([&] { return disconnects == 1; }));
  }
  link->SendLine("one");
  link->SendLine("two");
  world.WaitUntil([&] { return link->QueuedLines() == 0; });
  world.loop.Wait(100);
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(link->Engine()->Communicating());
  EXPECT_NE(TraceText().find("communicating stopped"), std::string::npos);
}

TEST_P(AdapterTest, UnansweredTargetFailsInsideTheEngine) {
  int deadPort;
  {
    test::TTestHost closed(world.loop);
    deadPort = closed.Port();
  }
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(deadPort), "", ""));
  MakeLink();
  ASSERT_TRUE(link->ExecuteEngine());
  if (GetParam().index == 0) {
    ASSERT_TRUE(world.WaitUntil([&] { return link->CoonnectEngine(); }));
  }
  static const char* kLogs[] = {"EmTerm/Emterm.log", "HideTerm/HideTerm.log",
                                "MopTerm/MopTerm.log", "Tessaro/Tessaro.log"};
  const std::string log = world.EnginesFolder() + "/" + kLogs[GetParam().index];
  ASSERT_TRUE(world.WaitUntil([&] {
    return test::ReadFile(log).find("cannot open the line to 127.0.0.1") != std::string::npos;
  }));
  if (GetParam().reportsClose) {
    EXPECT_TRUE(world.WaitUntil([&] { return closes == 1; }));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdapterTest, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvel
