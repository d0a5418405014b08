// The small transport pieces: the receive line buffer, the file list, the registry routines,
// and the DDE server and client of the engine layer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempDir.h"
#include "engine/Buffer.h"
#include "engine/DDEClient.h"
#include "engine/DDEServer.h"
#include "engine/FileList.h"
#include "engine/IniRegistry.h"
#include "engine/SharedBlock.h"
#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {

// A host that never ends a line cannot fill the memory: the line comes in pieces.
TEST(LineBufferTest, ALineWithoutItsEndComesInPiecesNeverInsideACharacter) {
  TLineBuffer b;
  std::string text = "x";
  while (text.size() < 3 * TLineBuffer::kMaxLine) text += "\x82\xa0";  // あ
  b.Append(text);
  std::string joined;
  while (!b.HasNoLine()) {
    std::string piece = b.TakeLine();
    EXPECT_LE(piece.size(), TLineBuffer::kMaxLine);
    EXPECT_NE(piece.back(), '\x82') << "cut inside a character";
    joined += piece;
  }
  EXPECT_LT(b.Data().size(), TLineBuffer::kMaxLine);
  b.Append("\r");
  joined += b.TakeLine();
  EXPECT_EQ(joined, text);
}

TEST(LineBufferTest, CutsAtCarriageReturnsAndDropsLineFeeds) {
  TLineBuffer b;
  EXPECT_TRUE(b.HasNoLine());
  EXPECT_EQ(b.TakeLine(), "");
  b.Append("abc\r\nde");
  EXPECT_FALSE(b.HasNoLine());
  EXPECT_EQ(b.TakeLine(), "abc");
  EXPECT_TRUE(b.HasNoLine());
  EXPECT_EQ(b.TakeLine(), "") << "no line: the rest waits";
  EXPECT_EQ(b.Data(), "de");
  b.Append(std::string("f\n\0\x82\xa0\r\r", 7));
  EXPECT_EQ(b.TakeLine(), std::string("def\0\x82\xa0", 6)) << "every other byte is kept";
  EXPECT_EQ(b.TakeLine(), "");
  EXPECT_TRUE(b.HasNoLine());
  b.Append("x\r");
  b.Clear();
  EXPECT_TRUE(b.HasNoLine());
  EXPECT_EQ(b.Data(), "");
}

class FileListTest : public ::testing::Test {
 protected:
  test::TTempDir dir;
  void SetUp() override {
    mkdir(dir.File("sub").c_str(), 0700);
    mkdir(dir.File("folder.Emt").c_str(), 0700);
    for (const char* f : {"b.Emt", "a.emt", "c.txt", "noext", "sub/d.Emt"})
      test::WriteFile(dir.File(f), "x");
  }
};

TEST_F(FileListTest, DefaultsGiveBareNamesOfFilesOnly) {
  TFileList list;
  std::vector<std::string> found{"stale"};
  list.Find(dir.Path(), found);
  EXPECT_EQ(found, (std::vector<std::string>{"a.emt", "b.Emt", "c.txt", "noext"}));
  EXPECT_EQ(list.Result(), found);
}

TEST_F(FileListTest, MaskRecursionAndFullPaths) {
  TFileList list;
  list.mask = "*.Emt";
  std::vector<std::string> found;
  list.Find(dir.Path() + "/", found);
  EXPECT_EQ(found, (std::vector<std::string>{"a.emt", "b.Emt"})) << "the mask ignores case";
  list.recursive = true;
  list.fullPath = true;
  std::vector<std::string> seen;
  list.onFile = [&](const std::string& p) { seen.push_back(p); };
  list.Find(dir.Path(), found);
  const std::string base = dir.Path() + "/";
  EXPECT_EQ(found, (std::vector<std::string>{base + "a.emt", base + "b.Emt", base + "sub/d.Emt"}));
  EXPECT_EQ(seen, found);
  list.Find(dir.File("missing"), found);
  EXPECT_TRUE(found.empty());
}

TEST(IniRegistryTest, ValuesRoundTripAndFallBackToTheDefault) {
  test::TTempDir dir;
  THive hive(dir.File("registry.reg"));
  const char* key = "Software\\Tav\\Corvel\\CommEngine";
  RegWriteString(hive, key, "EmTerm95", "Select", "NIFTY.Emt");
  RegWriteInteger(hive, key, "EmTerm95", "Access", -3);
  EXPECT_EQ(RegReadString(hive, key, "EmTerm95", "Select", "d"), "NIFTY.Emt");
  EXPECT_EQ(RegReadInteger(hive, key, "EmTerm95", "Access", 7), -3);
  EXPECT_TRUE(hive.ReadValue(THiveRoot::CurrentUser, std::string(key) + "\\EmTerm95", "Select"))
      << "the section is a sub-key, the identifier a value";
  EXPECT_EQ(RegReadString(hive, key, "EmTerm95", "Macro", "d"), "d");
  EXPECT_EQ(RegReadInteger(hive, key, "Other", "Access", 7), 7);
  RegWriteString(hive, key, "EmTerm95", "Access", "12x");
  EXPECT_EQ(RegReadInteger(hive, key, "EmTerm95", "Access", 7), 7) << "not a number";
}

// A server and a client of this process talk through their own endpoints.
class DdeTest : public ::testing::Test {
 protected:
  test::TTempDir dir;
  FakeEventLoop loop;
  TIpcHub hub{loop, MakeRunFolder(dir)};

  static std::string MakeRunFolder(const test::TTempDir& d) {
    mkdir(d.File("run").c_str(), 0700);
    return d.File("run");
  }
  static std::string Z(std::string s) {
    s += '\0';
    return s;
  }
};

TEST_F(DdeTest, ServerAcceptsItsTopicAndPassesPokedText) {
  std::vector<std::string> texts;
  TDDEServer server(hub, [&](const std::string& t) { texts.push_back(t); });
  ASSERT_TRUE(server.Registered());
  TDdeClientEndpoint client(hub, nullptr, nullptr);

  EXPECT_FALSE(client.Connect("Corvel", "System"));
  EXPECT_FALSE(client.Connect("Other", "PeltaDDEConv0"));
  EXPECT_FALSE(client.Poke("PeltaDDE0", Z("no conversation")));
  const TDdePairs ours{{"Corvel", "PeltaDDEConv0"}};
  EXPECT_EQ(client.WildConnect("", ""), ours);
  EXPECT_EQ(client.WildConnect("corvel", ""), ours);
  EXPECT_TRUE(client.WildConnect("Mopterm", "").empty());

  ASSERT_TRUE(client.Connect("CORVEL", "peltaddeconv0"));
  for (const char* poked : {"\n", "", "\nline one", "line two\n"})
    EXPECT_TRUE(client.Poke("PeltaDDE0", Z(poked))) << "acknowledged";
  EXPECT_EQ(texts, (std::vector<std::string>{"line one", "line two\n"}));

  // Unacknowledged pokes arrive later, in the order made.
  texts.clear();
  for (const char* poked : {"a", "\n", "b", "c"})
    EXPECT_TRUE(client.PokeAsync("PeltaDDE0", Z(poked)));
  EXPECT_TRUE(texts.empty());
  loop.ProcessPending();
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
  client.Disconnect();
  EXPECT_FALSE(client.PokeAsync("PeltaDDE0", Z("after")));
}

TEST_F(DdeTest, ClientTakesLinesAndTheLineClosingFromTheAdviseLoop) {
  std::vector<std::string> executes;
  std::string rawExecute;
  int adviseStarts = 0;
  TDdeServerEndpoint mopterm(hub, "Mopterm", [&](const TDdeRequest& r) -> TDdeAnswer {
    switch (r.type) {
      case TDdeType::Connect:
        return {DdeNameEqual(r.topic, "Pilot"), {}};
      case TDdeType::AdviseStart:
        ++adviseStarts;
        return {DdeNameEqual(r.item, "RecData"), {}};
      case TDdeType::Execute:
        rawExecute = r.data;
        executes.push_back(TSharedBlock::Read(r.data));
        return {true, {}};
      default:
        return {true, {}};
    }
  });
  std::vector<std::string> lines;
  int closed = 0;
  TEXDDEClient client(
      hub, [&](const std::string& l) { lines.push_back(l); }, [&] { ++closed; });
  ASSERT_TRUE(client.Connected());
  EXPECT_EQ(adviseStarts, 1);

  for (const char* data : {"#Rhello", "#R", "#P", "??"})
    EXPECT_EQ(mopterm.Advise("recdata", Z(data)), 1);
  loop.ProcessPending();
  EXPECT_EQ(lines, (std::vector<std::string>{"hello", "/Notification null"}));
  EXPECT_EQ(closed, 1);

  EXPECT_TRUE(client.Execute("#Slogon"));
  loop.ProcessPending();
  EXPECT_EQ(executes, std::vector<std::string>{"#Slogon"});
  EXPECT_EQ(rawExecute, Z("#Slogon")) << "sent zero-terminated";
}

TEST_F(DdeTest, ClientWithoutItsServerIsNotConnected) {
  TEXDDEClient client(hub, nullptr, nullptr);
  EXPECT_FALSE(client.Connected());
  EXPECT_FALSE(client.Execute("#Sx"));
}

}  // namespace
}  // namespace corvel
