#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "TempDir.h"
#include "platform/FileRead.h"

namespace corvel {
namespace {

TEST(FileRead, OnlyARegularFileWithinTheBoundIsRead) {
  struct TCase {
    const char* what;
    std::function<void(const std::string&)> make;
    TFileRead::TStatus status;
  };
  const std::vector<TCase> cases = {
      {"a file", [](const std::string& p) { test::WriteFile(p, "a\r\nb\nc"); }, TFileRead::Ok},
      {"nothing", [](const std::string&) {}, TFileRead::Missing},
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, TFileRead::NotRegular},
      {"a link to /dev/zero", [](const std::string& p) { symlink("/dev/zero", p.c_str()); },
       TFileRead::NotRegular},
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); }, TFileRead::NotRegular},
      {"a file over the bound", [](const std::string& p) { test::WriteFile(p, std::string(11, 'x')); },
       TFileRead::TooLarge},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TTempDir dir;
    const std::string path = dir.File("f.txt");
    c.make(path);
    const TFileRead read = ReadRegularFile(path, 10);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.unreadable(), c.status != TFileRead::Ok && c.status != TFileRead::Missing);
    if (read.ok()) {
      EXPECT_EQ(SplitTextLines(read.bytes), (std::vector<std::string>{"a", "b", "c"}));
    }
  }
}

}  // namespace
}  // namespace corvel
