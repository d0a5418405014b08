// The engine link on the fake event loop, with an in-process window standing in for 秀Term's
// main window: what leaves per tick, the forms a line takes, the events and the trace.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Sjis.h"
#include "TempDir.h"
#include "engine/LinkEngine.h"
#include "engine/WrappedHideTerm.h"
#include "engine/WrappedTessaro.h"
#include "log/Trace.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using H = TWrappedHideTerm;

struct TRecorded {
  std::uint32_t msg;
  std::int64_t wparam, lparam;
  std::string text;  // the zero-terminated text of the block
};

class LinkTest : public ::testing::Test {
 protected:
  test::TTempDir dir;
  FakeEventLoop loop;
  std::string runFolder = MakeRunFolder(dir);
  TIpcHub hub{loop, runFolder};
  THive hive{dir.File("registry.reg")};
  TScriptedUiServices ui;
  TEngineEnv env{loop, hub, hive, ui, dir.File("Windows")};
  std::vector<TRecorded> engineGot;
  bool online = true;
  std::unique_ptr<TIpcWindow> engine;  // 秀Term's main window
  std::unique_ptr<TEngineLink> link;
  std::vector<std::string> received;
  int connects = 0, disconnects = 0, closes = 0, spaces = 0;

  static std::string MakeRunFolder(const test::TTempDir& d) {
    mkdir(d.File("run").c_str(), 0700);
    return d.File("run");
  }

  void SetUp() override {
    Tracer().SetProgramFolder(dir.File("home"));
    Tracer().StartTrace("L");
    engine = hub.CreateWindow("HideTermFrameClass", "HideTerm", [this](const TIpcMessage& m) {
      engineGot.push_back({m.msg, m.wparam, m.lparam, TSharedBlock::Read(m.payload)});
      return TIpcReply{m.msg == H::kQueryOnline ? (online ? 1 : 0) : 1, {}};
    });
    ASSERT_TRUE(engine);
    link = std::make_unique<TEngineLink>(env);
    link->SetRegRoot("Software\\Tav\\Corvel");
    link->OnReceive = [this](const std::string& l) { received.push_back(l); };
    link->OnAddSpace = [this] { ++spaces; };
    link->SetOnConnect([this] { ++connects; });
    link->SetOnDisconnect([this] { ++disconnects; });
    link->SetOnClose([this] { ++closes; });
    link->SetEngineIndex(1);
  }

  void TearDown() override { link.reset(); }

  std::vector<std::string> TextsOf(std::uint32_t msg) const {
    std::vector<std::string> out;
    for (auto& r : engineGot)
      if (r.msg == msg) out.push_back(r.text);
    return out;
  }

  THwnd AdapterWindow() const { return hub.FindWindow("TWrappedHideTerm"); }

  void ConnectLink() {
    ASSERT_TRUE(link->CoonnectEngine());
    engineGot.clear();
  }

  std::string TraceText() const { return test::ReadFile(Tracer().FilePath()); }
};

TEST_F(LinkTest, QueuedLinesLeaveOnePerTick) {
  ConnectLink();
  for (int i = 0; i < 10; ++i) link->SendLine("line " + std::to_string(i));
  EXPECT_EQ(link->QueuedLines(), 10u);
  loop.Advance(999);  // the interval starts at 1000 ms
  EXPECT_TRUE(TextsOf(H::kSendData).empty());
  link->SetInterval(50);
  for (size_t tick = 1; tick <= 10; ++tick) {
    loop.Advance(50);
    ASSERT_EQ(TextsOf(H::kSendData).size(), tick);
    EXPECT_EQ(TextsOf(H::kSendData).back(), "line " + std::to_string(tick - 1) + "\r");
  }
  EXPECT_FALSE(link->SendTimerEnabled()) << "the timer stops with the queue empty";
  EXPECT_EQ(loop.TimerCount(), 0u);
  // The engine was given the length of the text with the block.
  for (auto& r : engineGot)
    if (r.msg == H::kSendData) {
      EXPECT_EQ(r.lparam, static_cast<std::int64_t>(r.text.size()));
    }
}

TEST_F(LinkTest, LineFormsOnTheWayOut) {
  struct Case {
    std::string line;
    bool telnet;
    std::string sent;
    int spaces;
  };
  const Case cases[] = {
      {"first\x1a line\x1a", false, "first line\r", 0},
      {"", true, "\r", 0},
      {"\x82\x8d", true, "\x82\x8d \r", 1},  // ends in 0x8D: a blank for the telnet server
      {"\x82\x8d", false, "\x82\x8d\r", 0},
      {"x\x8d\x1a", true, "x\x8d\r", 0},  // the blank is decided before Ctrl-Z goes
      {test::Sj("ソ"), true, test::Sj("ソ") + "\r", 0},
  };
  ConnectLink();
  link->SetInterval(50);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.line));
    engineGot.clear();
    spaces = 0;
    link->SetTelnet(c.telnet);
    link->SendLine(c.line);
    loop.Advance(50);
    EXPECT_EQ(TextsOf(H::kSendData), std::vector<std::string>{c.sent});
    EXPECT_EQ(spaces, c.spaces);
  }
}

TEST_F(LinkTest, SecretLineIsTracedAsAsterisks) {
  ConnectLink();
  link->SetInterval(50);
  link->SendLine("s3cret", true);
  link->SendLine("visible");
  loop.Advance(100);
  EXPECT_EQ(TextsOf(H::kSendData), (std::vector<std::string>{"s3cret\r", "visible\r"}));
  const std::string trace = TraceText();
  EXPECT_EQ(trace.find("s3cret"), std::string::npos);
  EXPECT_NE(trace.find("********"), std::string::npos);
  EXPECT_NE(trace.find("visible"), std::string::npos);
}

TEST_F(LinkTest, EngineIndexOutOfRangeKeepsTheAdapterAndTheQueueOutlivesAChange) {
  TWrappedCustomEngine* before = link->Engine();
  for (int bad : {4, -1}) {
    link->SetEngineIndex(bad);
    EXPECT_EQ(link->Engine(), before);
    EXPECT_EQ(link->EngineIndex(), 1);
  }
  link->SendLine("kept");
  link->SetBinMode(true);
  link->SetEngineIndex(3);
  EXPECT_EQ(link->GetEngineName(), link->EngineNames()[3]);
  EXPECT_EQ(link->Engine()->RegRoot(), "Software\\Tav\\Corvel");
  EXPECT_TRUE(link->Engine()->BinMode());
  ASSERT_TRUE(link->Engine()->OnConnect);
  link->Engine()->DoConnected();
  EXPECT_EQ(connects, 1) << "the link's handlers are copied into the new adapter";
  EXPECT_EQ(link->QueuedLines(), 1u);
}

TEST_F(LinkTest, ExecuteAsksForTheProgramWhenNoneIsInstalled) {
  ui.QueueAnswer(std::nullopt);
  EXPECT_FALSE(link->ExecuteEngine());
  ASSERT_EQ(ui.Records().size(), 1u);
  EXPECT_EQ(ui.Records()[0].kind, TUiRecord::OpenFile);
  EXPECT_TRUE(engineGot.empty());

  // A chosen program, with the engine already running: linked, hung up, connected.
  link->SetSelect("NIFTY-Serve");
  ui.QueueAnswer(dir.File("HideTerm.exe"));
  ASSERT_TRUE(link->ExecuteEngine());
  EXPECT_EQ(TextsOf(H::kExecuteCommand),
            (std::vector<std::string>{"hangup", "connect \"NIFTY-Serve\""}));
  EXPECT_EQ(TextsOf(H::kSetReceiver2).size(), 1u);
  EXPECT_EQ(connects, 1);
  const std::string trace = TraceText();
  for (const char* t :
       {"found runnning HideTerm.exe", "success to find runnning HideTerm.exe",
        "sent command \"Hangup\" to HideTerm.exe",
        "sent command \"Connect NIFTY-Serve\" to HideTerm.exe", "communicating started"})
    EXPECT_NE(trace.find(t), std::string::npos) << t;
}

TEST_F(LinkTest, MinimisesTheEngineWindowOnlyWhenHidden) {
  ConnectLink();
  link->ChangeFormStatus(true);
  loop.ProcessPending();
  EXPECT_TRUE(engineGot.empty());
  link->ChangeFormStatus(false);
  loop.ProcessPending();
  ASSERT_EQ(engineGot.size(), 1u);
  EXPECT_EQ(engineGot[0].msg, kWmSysCommand);
  EXPECT_EQ(engineGot[0].wparam, kScMinimize);
}

TEST_F(LinkTest, ReceivedTextInLineAndBinaryModes) {
  ConnectLink();
  const THwnd adapter = AdapterWindow();
  ASSERT_NE(adapter, 0u);
  auto deliver = [&](const std::string& text) {
    std::string block = text;
    block += '\0';
    ASSERT_TRUE(hub.Send(adapter, H::kLineReceived, 0, 0, block));
  };
  deliver("\nfirst");
  deliver("");
  EXPECT_EQ(received, (std::vector<std::string>{"first", "/Notification null"}));

  received.clear();
  link->SetBinMode(true);
  EXPECT_EQ(TextsOf(H::kSetBinaryMode).size(), 1u);
  deliver("abc\r\nde");
  deliver("f\r\r\nrest");
  EXPECT_EQ(received, (std::vector<std::string>{"abc", "def", "/Notification null"}));
}

TEST_F(LinkTest, LostEngineIsReportedOnce) {
  ConnectLink();
  EXPECT_EQ(connects, 1);
  link->SetInterval(50);
  online = false;
  link->SendLine("one");
  link->SendLine("two");
  loop.Advance(100);
  EXPECT_EQ(disconnects, 1);
  EXPECT_TRUE(TextsOf(H::kSendData).empty());
  EXPECT_EQ(link->QueuedLines(), 0u) << "lines leave the queue also when they cannot be sent";

  // The watch thread's notice after that changes nothing.
  ASSERT_TRUE(hub.Send(AdapterWindow(), H::kCommunicatingStopped, 0, 0));
  EXPECT_EQ(disconnects, 1);
  EXPECT_NE(TraceText().find("received event \"Communicating stopped \" from HideTerm.exe"),
            std::string::npos);
}

TEST_F(LinkTest, LineTooLongForTheBlockIsRefusedWithoutLosingTheLink) {
  ConnectLink();
  link->SetInterval(50);
  link->SendLine(std::string(H::kBlockSize - 2, 'x'));  // with its CR and zero: fits exactly
  link->SendLine(std::string(H::kBlockSize - 1, 'y'));
  loop.Advance(100);
  ASSERT_EQ(TextsOf(H::kSendData).size(), 1u);
  EXPECT_EQ(TextsOf(H::kSendData)[0].size(), H::kBlockSize - 1);
  EXPECT_EQ(disconnects, 0);
  EXPECT_TRUE(link->Engine()->Communicating());
  EXPECT_NE(TraceText().find("longer than the shared block"), std::string::npos);
}

}  // namespace
}  // namespace corvel

namespace corvel {
namespace {

using T = TWrappedTessaro;

// テッサロ's form in this process: which of its messages are sent and which posted.
TEST_F(LinkTest, TessaroStartsAndStopsCommunicatingAndSaysGoodbye) {
  std::vector<TIpcMessage> form;
  auto tessaro = hub.CreateWindow("TTessaroForm", "", [&](const TIpcMessage& m) {
    form.push_back(m);
    return TIpcReply{1, {}};
  });
  link->SetEngineIndex(3);
  ASSERT_TRUE(link->CoonnectEngine());
  const THwnd adapter = hub.FindWindow("TWrappedTessaro");
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form[0].msg, T::kCommunicating);
  EXPECT_TRUE(form[0].sent) << "start communicating is sent";
  EXPECT_EQ(static_cast<THwnd>(form[0].wparam), adapter) << "with the window to report to";
  EXPECT_EQ(connects, 1);

  auto block = [](std::string s) {
    s += '\0';
    return s;
  };
  ASSERT_TRUE(hub.Send(adapter, T::kLineReceived, 0, 0, block("\nhello")));
  ASSERT_TRUE(hub.Send(adapter, T::kLineReceived, 0, 0, block("")));
  ASSERT_TRUE(hub.Send(adapter, T::kLineClosed, 0, 0));
  EXPECT_EQ(received, (std::vector<std::string>{"hello", "/Notification null"}));
  EXPECT_EQ(closes, 1);

  link->SetInterval(50);
  link->SendLine("out");
  loop.Advance(50);
  ASSERT_EQ(form.size(), 2u);
  EXPECT_EQ(form[1].msg, T::kSendLine);
  EXPECT_EQ(TSharedBlock::Read(form[1].payload), "out\r");

  form.clear();
  link->SetEngineIndex(1);  // the adapter goes while linked
  loop.ProcessPending();
  ASSERT_EQ(form.size(), 2u);
  EXPECT_EQ(form[0].msg, T::kAdapterGone);
  EXPECT_EQ(form[1].msg, T::kCommunicating);
  EXPECT_FALSE(form[0].sent || form[1].sent) << "both posted";
  EXPECT_EQ(disconnects, 1);

  // The link's end disconnects first: the engine hears "stop communicating" only.
  link->SetEngineIndex(3);
  ASSERT_TRUE(link->CoonnectEngine());
  form.clear();
  link.reset();
  loop.ProcessPending();
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form[0].msg, T::kCommunicating);
  EXPECT_FALSE(form[0].sent);
  EXPECT_EQ(disconnects, 1) << "the link clears its disconnect handler before it goes";
}

}  // namespace
}  // namespace corvel
