// corvel-probe idstore, run as the outside checks run it: a script in, rows out.
#include <gtest/gtest.h>

#include <cstdio>

#include "StoreFixture.h"

namespace corvel {
namespace {
using test::HandleLine;
using test::Rec;

class IdStoreProbeTest : public ::testing::Test, public test::TStoreFolder {
 protected:
  std::string Run(const std::string& script, const std::string& options = "") {
    Write("script.txt", script);
    std::string command = std::string(CORVEL_PROBE) + " idstore '" + dir.Path() + "' " + options +
                          " < '" + File("script.txt") + "'";
    std::FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(p), 0);
    return out;
  }
};

TEST_F(IdStoreProbeTest, CommandsPrintRecordsCountsAndGroups) {
  Write("Corvel.dat", Rec("ABC12345", HandleLine("Taro", "nick"), "memo", "BAP2024 5 32025 1 9"));
  std::string out =
      Run("find ABC12345\n"
          "find XYZ00001\n"
          "add XYZ00001\tHanako\t\tnote\tC\t1\n"
          "group ABC12345 E\n"
          "pagestatus XYZ00001 0\n"
          "all\n"
          "search hana\n"
          "count\n"
          "groupcount E\n"
          "addgroup F\tFriends\tD\n"
          "addgroup F\tAgain\t\n"
          "delgroup C\n"
          "renamegroup F\tPals\t\n"
          "groups\n"
          "frobnicate\n"
          "exit\n"
          "count\n");
  std::vector<std::string> rows;
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\n', start);
    rows.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_GE(rows.size(), 18u) << out;
  EXPECT_EQ(rows[0], "found\tABC12345\tTaro\tnick\tmemo\tB\t1\t1\t2024/ 5/ 3\t2025/ 1/ 9");
  EXPECT_EQ(rows[1], "missing\t\t\t\t\tE\t0\t0\t    /  /  \t    /  /  ");
  EXPECT_EQ(rows[2], "found\tABC12345\tTaro\tnick\tmemo\tE\t1\t1\t2024/ 5/ 3\t2025/ 1/ 9");
  const std::string added = "found\tXYZ00001\tHanako\t\tnote\tC\t0\t0\t";
  EXPECT_EQ(rows[3].substr(0, added.size()), added);
  EXPECT_EQ(rows[4], rows[3]);
  EXPECT_EQ(rows[5], "2");
  EXPECT_EQ(rows[6], "1");
  EXPECT_EQ(rows[7], "true");
  EXPECT_EQ(rows[8], "false");
  EXPECT_EQ(rows[9], "false");
  EXPECT_EQ(rows[10], "true");
  EXPECT_EQ(rows[11], "A" + test::Sj("グループＡ"));
  EXPECT_EQ(rows[15], "E" + test::Sj("ごみ箱") + std::string(41 - 7, ' ') + "D");
  EXPECT_EQ(rows[16], "FPals");
  EXPECT_EQ(rows[17].substr(0, 6), "error\t");
  EXPECT_EQ(rows.size(), 18u) << "nothing is read after exit";
  // The exit wrote the files: A's record moved to the recycle bin and was purged.
  EXPECT_EQ(Read("Corvel.bak"),
            Rec("ABC12345", HandleLine("Taro", "nick"), "memo", "BAP2024 5 32025 1 9"));
  std::string written = Read("Corvel.dat");
  EXPECT_EQ(written.find("ABC12345"), std::string::npos);
  EXPECT_EQ(written.substr(0, 10), "XYZ00001\r\n");
  EXPECT_NE(Read("CorvelGP.dat").find("FPals\r\n"), std::string::npos);
}

TEST_F(IdStoreProbeTest, MessageBoxesArePrintedEscapedInTheChosenEncoding) {
  Write("CorvelGP.dat", "1bad\r\nEbin\r\n");
  std::string out =
      Run("add ABC12345\th\t\t\tA\t0\n"
          "profile ABC12345\tline\n"
          "profile ABC12345\tline\n",
          "--utf8");
  EXPECT_EQ(out,
            "[box] 既定外のｸﾞﾙｰﾌﾟが登録されていますので削除します。\\x0D"
            "該当ｸﾞﾙｰﾌﾟに属しているﾃﾞｰﾀは、すべてｸﾞﾙｰﾌﾟEに移動されます。\n"
            "[box] 自動削除用のｸﾞﾙｰﾌﾟが設定されていませんので、\\x0D"
            "ｸﾞﾙｰﾌﾟEを自動削除用のｸﾞﾙｰﾌﾟとして設定します。\n"
            "[box] ABC12345のﾌﾟﾛﾌｨｰﾙは更新されていません\n");
  // Group A is not defined: the record went to E and was purged with its profile at exit.
  EXPECT_TRUE(Exists("Profile"));
  EXPECT_FALSE(Exists("Profile/ABC12345.txt"));
  EXPECT_EQ(Read("Corvel.dat"), "");
}

}  // namespace
}  // namespace corvel
