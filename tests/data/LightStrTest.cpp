#include <gtest/gtest.h>

#include <sstream>

#include "Sjis.h"
#include "TempDir.h"
#include "data/LightStr.h"

namespace corvel {
namespace {

std::vector<std::string> Lines(const TLightStrings& list) {
  std::vector<std::string> out;
  list.AssignTo(out);
  return out;
}

TEST(LightStrings, GrowsInStepsOf32AndKeepsOrderThroughEdits) {
  TLightStrings list;
  for (int i = 0; i < 33; ++i) EXPECT_EQ(list.Add(std::to_string(i)), i);
  EXPECT_EQ(list.Capacity(), 64);
  list.Insert(0, "first");
  list.Delete(33);  // "32"
  list.Exchange(1, 2);
  list.Put(3, "three");
  EXPECT_EQ(list.Count(), 33);
  EXPECT_EQ(list.Get(0), "first");
  EXPECT_EQ(list.Get(1), "1");
  EXPECT_EQ(list.Get(2), "0");
  EXPECT_EQ(list.Get(3), "three");
  EXPECT_EQ(list.Get(32), "31");
  EXPECT_EQ(list.IndexOf("31"), 32);
  EXPECT_EQ(list.IndexOf("3"), 4);
  EXPECT_EQ(list.IndexOf("thre"), -1);
}

TEST(LightStrings, AnIndexOutsideTheListFailsWithTheListMessage) {
  TLightStrings list;
  list.Add("a");
  const std::string message = test::Sj("インデックスがリストの範囲を超えています");
  auto expectError = [&](auto&& op) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const TListIndexError& e) {
      EXPECT_EQ(e.what(), message);
    }
  };
  expectError([&] { list.Get(1); });
  expectError([&] { list.Get(-1); });
  expectError([&] { list.Put(1, "x"); });
  expectError([&] { list.Delete(1); });
  expectError([&] { list.Exchange(0, 1); });
  expectError([&] { list.Insert(2, "x"); });
  EXPECT_EQ(list.Count(), 1);
}

TEST(LightStrings, TextSplitsAtEveryLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    TLightStrings list;
    list.SetText(c.text);
    EXPECT_EQ(Lines(list), c.lines) << c.text;
  }
  TLightStrings list;
  list.Assign({"x", "", "\x82\xa0"});
  EXPECT_EQ(list.Text(), "x\r\n\r\n\x82\xa0\r\n");
}

TEST(LightStrings, CommaTextQuotesWhatWouldNotSplitBack) {
  TLightStrings list;
  list.Assign({"plain", "two words", "a,b", "say \"hi\"", "", "form\ffeed"});
  EXPECT_EQ(list.GetCommaText(), "plain,\"two words\",\"a,b\",\"say \"\"hi\"\"\",,\"form\ffeed\"");
  TLightStrings back;
  back.SetCommaText(list.GetCommaText());
  EXPECT_EQ(Lines(back), Lines(list));
  back.SetCommaText("x,\"y z\",w");
  EXPECT_EQ(Lines(back), (std::vector<std::string>{"x", "y z", "w"}));
  back.SetCommaText("");
  EXPECT_EQ(back.Count(), 0);
}

TEST(LightStrings, FilesAndStreamsKeepTheBytes) {
  test::TTempDir dir;
  TLightStrings list;
  list.Assign({test::Sj("ａｂｃ"), "\xff\x80 broken", ""});
  ASSERT_TRUE(list.SaveToFile(dir.File("l.txt")));
  EXPECT_EQ(test::ReadFile(dir.File("l.txt")), list.Text());

  TLightStrings loaded;
  loaded.Add("old");
  ASSERT_TRUE(loaded.LoadFromFile(dir.File("l.txt")));
  EXPECT_EQ(Lines(loaded), Lines(list));
  // The capacity is first estimated from the size: one line per 28 bytes.
  test::WriteFile(dir.File("big.txt"), std::string(28 * 100, 'x'));
  ASSERT_TRUE(loaded.LoadFromFile(dir.File("big.txt")));
  EXPECT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.Capacity(), 100);
  EXPECT_FALSE(loaded.LoadFromFile(dir.File("missing.txt")));
  EXPECT_EQ(loaded.Count(), 1);

  std::stringstream stream;
  stream << "skip";
  list.SaveToStream(stream);
  stream.seekg(4);
  TLightStrings fromStream;
  fromStream.LoadFromStream(stream);
  EXPECT_EQ(Lines(fromStream), Lines(list));
  std::stringstream big(std::string(28 * 100, 'x'));
  fromStream.LoadFromStream(big);
  EXPECT_EQ(fromStream.Count(), 1);
  EXPECT_EQ(fromStream.Capacity(), 100);
}

}  // namespace
}  // namespace corvel
