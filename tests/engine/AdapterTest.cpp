// Each adapter against its real stand-in process, with a TCP host inside the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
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
  bool reportsClose;               // the protocol carries the line closing
  bool watchesProcess;             // the end of the engine's process is noticed without a send
  size_t blockSize;                // 0: no shared block
  const char* log;                 // the stand-in's own log
  const char* missingTarget;       // what the stand-in logs when Select names nothing it has
  std::vector<const char*> trace;  // lines the adapter traces on the way to a line both ways
};

void PrintTo(const TEngineCase& c, std::ostream* os) {
  *os << c.name;
}

const TEngineCase kEngines[] = {
    {"EmTerm",
     0,
     "NIFTY-Serve.Emt",
     false,
     false,
     0,
     "EmTerm/Emterm.log",
     "target file missing",
     {"communicating started"}},
    {"HideTerm",
     1,
     "NIFTY-Serve",
     false,
     true,
     1024,
     "HideTerm/HideTerm.log",
     "no host entry",
     {"not found runnning HideTerm.exe", "success to execute HideTerm.exe",
      "success to find runnning HideTerm.exe", "sent command \"set receiver 2\" to HideTerm.exe",
      "communicating started", "sent command \"Hangup\" to HideTerm.exe",
      "sent command \"Connect NIFTY-Serve\" to HideTerm.exe",
      "received event \"Line received\" from HideTerm.exe",
      "sent command \"query online\" to HideTerm.exe",
      "sent command \"send data\" to HideTerm.exe"}},
    {"MopTerm",
     2,
     "NIFTY-Serve",
     true,
     false,
     0,
     "MopTerm/MopTerm.log",
     "no [HOST0]",
     {"trial to execute MopTerm.exe", "success to execute MopTerm.exe", "communicating started",
      "success to talk to MopTerm.exe", "send command \"Open Line\" to MopTerm.exe",
      "received event \"Line Received\" from MopTerm.exe"}},
    {"Tessaro",
     3,
     "NIFTY-Serve.ap",
     true,
     true,
     4096,
     "Tessaro/Tessaro.log",
     "target file missing",
     {"not found runnning Tessaro.exe", "sent command \"Minimize\" to Tessaro.exe",
      "success to execute Tessaro.exe", "success to find running Tessaro.exe",
      "sent command \"Start communicating\" to Tessaro.exe", "communicating started",
      "success to talk to running Tessaro.exe",
      "sent command \"Open line to NIFTY-Serve.ap\" to Tessaro.exe",
      "received event \"Line Received\" from Tessaro.exe",
      "sent command \"Send Line\" to Tessaro.exe"}},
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

  std::string EngineLog() const {
    return test::ReadFile(world.EnginesFolder() + "/" + GetParam().log);
  }

  std::string TraceText() { return test::ReadFile(Tracer().FilePath()); }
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
  // CR NUL is a telnet server's bare carriage return: the NUL is no part of the next line. A
  // sub-negotiation is dropped whole; IAC IAC is the byte 0xFF.
  host.Write("\xff\xfd\x01\xff\xfb\x03" + banner + "\r\n\r\n\x82\xa0\x80\xa0\xfd raw\r\nbare" +
             std::string("\r\0", 2) + "la\xff\xfa\x18\x01\xff\xf0st\xff\xff\r\n");
  ASSERT_TRUE(Received(7));
  const std::vector<std::string> expected = {" Enter User-ID  --->",
                                             " Enter Password --->",
                                             banner,
                                             "/Notification null",
                                             "\x82\xa0\x80\xa0\xfd raw",
                                             "bare",
                                             "last\xff"};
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
  EXPECT_EQ(sent,
            (std::vector<std::string>{"first line", "", test::Sj("ソ"), "\x82\x8d ", "secret"}));
  EXPECT_EQ(spaces, 1);
  EXPECT_EQ(disconnects, 0);
  const std::string trace = TraceText();
  EXPECT_EQ(trace.find("secret"), std::string::npos) << "a secret line is not traced";
  EXPECT_EQ(trace.find("s3cret"), std::string::npos);
  EXPECT_EQ(EngineLog().find("s3cret"), std::string::npos) << "nor logged by the engine";
  size_t at = 0;
  for (const char* line : GetParam().trace) {
    auto found = trace.find(line, at);
    EXPECT_NE(found, std::string::npos) << "in order: " << line;
    if (found != std::string::npos) at = found;
  }
}

// The engines that take the lines to send through a shared block.
class SharedBlockAdapterTest : public AdapterTest {};

TEST_P(SharedBlockAdapterTest, LineLongerThanTheSharedBlockIsRefusedAndTheLinkStaysUp) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  StartEngine();
  link->SendLine(std::string(GetParam().blockSize, 'x'));  // with its CR it cannot fit
  link->SendLine("after");
  ASSERT_TRUE(world.WaitUntil([&] { return !host.Lines().empty(); }));
  EXPECT_EQ(host.Lines(), std::vector<std::string>{"after"});
  EXPECT_EQ(disconnects, 0);
  EXPECT_NE(TraceText().find("longer than the shared block"), std::string::npos);
}

// Garbage, a frame longer than allowed and a frame cut off by a hang-up, sent to every window
// of the program: each such peer is dropped with a trace line, and the engine's lines go on.
TEST_P(AdapterTest, BadFramesToTheProgramDropOnlyThatPeer) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  StartEngine();
  std::string tooLong = ipcframe::Encode(ipcframe::kPost, 1029, 0, 0, "");
  const std::uint32_t huge = TIpcHub::kMaxPayload + 1;
  std::memcpy(tooLong.data() + 12, &huge, 4);
  const std::string frames[] = {
      "garbage, not a frame at all.....",
      tooLong,
      ipcframe::Encode(ipcframe::kSend, 1029, 0, 0, "cut off here").substr(0, 40),
  };
  int peers = 0;
  for (auto& w : world.hub.EnumWindows()) {
    if (w.pid != getpid()) continue;
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(w.handle));
    for (const std::string& bytes : frames) {
      int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s/%s.sock", world.hub.Folder().c_str(),
                    hex);
      ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
      ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(bytes.size()));
      close(fd);
      ++peers;
    }
  }
  ASSERT_GT(peers, 0);
  host.Write("after\r\n");
  ASSERT_TRUE(Received(1));
  EXPECT_EQ(received, std::vector<std::string>{"after"});
  EXPECT_EQ(disconnects, 0);
  const std::string trace = TraceText();
  for (const char* fault : {"not a message", "longer than allowed", "hung up mid-frame"})
    EXPECT_NE(trace.find(fault), std::string::npos) << fault;
}

// 秀Term in binary mode hands on the bytes as they came; the adapter cuts the lines itself.
class BinaryModeAdapterTest : public AdapterTest {};

TEST_P(BinaryModeAdapterTest, BinaryModeGivesTheSameLines) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  MakeLink();
  link->SetBinMode(true);
  ASSERT_TRUE(link->ExecuteEngine());
  ASSERT_TRUE(world.WaitUntil([&] { return host.HasClient(); }));
  host.Write("one\r\ntw");
  ASSERT_TRUE(Received(1));
  host.Write("o\r\n\r\n");
  ASSERT_TRUE(Received(3));
  EXPECT_EQ(received, (std::vector<std::string>{"one", "two", "/Notification null"}));
  EXPECT_NE(TraceText().find("sent command \"set binary mode\" to HideTerm.exe"),
            std::string::npos);
}

// A line longer than a message carries comes in pieces of one length, none cut inside a
// double-byte character, and the lines after it follow; so does the rest of a stray telnet
// sub-negotiation start that never ends.
TEST_P(AdapterTest, OverlongLinesComeInPiecesAndNothingAfterThemIsHeldBack) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  StartEngine();
  std::string longLine;
  while (longLine.size() < TIpcHub::kMaxPayload + 5000) longLine += "x\x82\xa0";  // x あ
  host.WriteInThread(longLine + "\r\nafter\r\n\xff\xfa\x18" + std::string(20000, 'y') +
                     "\r\nlast\r\n");
  ASSERT_TRUE(world.WaitUntil(
      [&] { return !received.empty() && received.back() == "last"; }, 30000))
      << received.size() << " lines";
  host.Join();
  std::string joined;
  size_t i = 0;
  for (; i < received.size() && received[i] != "after"; ++i) {
    EXPECT_LE(received[i].size(), 1024u);
    EXPECT_NE(received[i].back(), '\x82') << "cut inside a character";
    joined += received[i];
  }
  EXPECT_EQ(joined, longLine);
  ASSERT_LT(i, received.size());
  EXPECT_EQ(received.back(), "last");
  EXPECT_EQ(disconnects, 0);
}

// The program stalls (its loop does not run) longer than a message may wait to be handed over,
// while the host sends: no line is lost, the engine waits and then goes on.
TEST_P(AdapterTest, AStalledProgramLosesNoLine) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  StartEngine();
  host.Write("start\r\n");
  ASSERT_TRUE(Received(1));
  constexpr int kLines = 20000;
  std::string burst;
  for (int n = 0; n < kLines; ++n) burst += "line " + std::to_string(n) + "\r\n";
  host.WriteInThread(burst + "end\r\n");
  std::this_thread::sleep_for(std::chrono::seconds(7));  // the stall itself
  ASSERT_TRUE(world.WaitUntil([&] { return !received.empty() && received.back() == "end"; }, 60000))
      << received.size() << " lines, the last " << received.back();
  host.Join();
  ASSERT_EQ(received.size(), static_cast<size_t>(kLines) + 2);
  for (int n = 0; n < kLines; ++n) ASSERT_EQ(received[n + 1], "line " + std::to_string(n));
  EXPECT_EQ(disconnects, 0);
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
    ASSERT_TRUE(
        world.WaitUntil([&] { return EngineLog().find("the host hung up") != std::string::npos; }));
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
  // Both sends were tried: a second report would have come with one of them.
  ASSERT_TRUE(world.WaitUntil([&] { return link->QueuedLines() == 0; }));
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
  ASSERT_TRUE(world.WaitUntil(
      [&] { return EngineLog().find("cannot open the line to 127.0.0.1") != std::string::npos; }));
  if (GetParam().reportsClose) {
    EXPECT_TRUE(world.WaitUntil([&] { return closes == 1; }));
  }
}

// A host whose queue of connections is full drops the engine's attempt unanswered; the
// engine goes on answering the program meanwhile, and gives up on its own.
TEST_P(AdapterTest, SilentHostFailsTheOpenWhileTheEngineStillAnswers) {
  int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(listen(silent, 0), 0);
  ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    connect(fillers.back(), reinterpret_cast<sockaddr*>(&addr), len);
  }
  const std::string where = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  ASSERT_TRUE(world.Install(where, "", ""));
  MakeLink();
  ASSERT_TRUE(link->ExecuteEngine());
  if (GetParam().index == 0) {
    ASSERT_TRUE(world.WaitUntil([&] { return link->CoonnectEngine(); }));
  }
  link->SendLine("while it dials");
  ASSERT_TRUE(world.WaitUntil([&] { return link->QueuedLines() == 0; }));
  EXPECT_EQ(EngineLog().find("cannot open the line"), std::string::npos)
      << "the engine answered before its attempt ended";
  EXPECT_TRUE(world.WaitUntil(
      [&] { return EngineLog().find("cannot open the line to " + where) != std::string::npos; }));
  if (GetParam().reportsClose) {
    EXPECT_TRUE(world.WaitUntil([&] { return closes == 1; }));
  }
  for (int fd : fillers) close(fd);
  close(silent);
}

TEST_P(AdapterTest, MissingTargetFailsInsideTheEngine) {
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(host.Port()), "", ""));
  MakeLink();
  link->SetSelect("Gone");
  ASSERT_TRUE(link->ExecuteEngine());
  if (GetParam().index == 0) {
    ASSERT_TRUE(world.WaitUntil([&] { return link->CoonnectEngine(); }));
  }
  ASSERT_TRUE(world.WaitUntil([&] {
    return EngineLog().find(GetParam().missingTarget) != std::string::npos;
  })) << EngineLog();
  if (GetParam().reportsClose) {
    EXPECT_TRUE(world.WaitUntil([&] { return closes == 1; }));
  }
  EXPECT_FALSE(host.HasClient());
}

std::vector<TEngineCase> EnginesWhere(bool (*has)(const TEngineCase&)) {
  std::vector<TEngineCase> out;
  for (const TEngineCase& c : kEngines)
    if (has(c)) out.push_back(c);
  return out;
}

std::string EngineName(const ::testing::TestParamInfo<TEngineCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Engines, AdapterTest, ::testing::ValuesIn(kEngines), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, SharedBlockAdapterTest,
                         ::testing::ValuesIn(EnginesWhere([](const TEngineCase& c) {
                           return c.blockSize > 0;
                         })),
                         EngineName);
// Only 秀Term has a binary receive mode.
INSTANTIATE_TEST_SUITE_P(Engines, BinaryModeAdapterTest,
                         ::testing::ValuesIn(EnginesWhere([](const TEngineCase& c) {
                           return c.index == 1;
                         })),
                         EngineName);

}  // namespace
}  // namespace corvel
