// The application assembled in-process: what its start and its exit do to the settings file.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "HeadlessAppFixture.h"

namespace corvel {
namespace {

constexpr auto CU = THiveRoot::CurrentUser;
constexpr const char* kAccent = "Software\\tav\\Corvel\\Accent";

// Counts the times a file in `folder` named `name` is replaced by another (how the settings
// file is written), as the system reports them.
class TReplacements {
 public:
  TReplacements(const std::string& folder, std::string name)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(std::move(name)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~TReplacements() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }
  // The replacements since the last call.
  int Take() {
    int count = 0;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len && name_ == e->name) ++count;
        p += sizeof(inotify_event) + e->len;
      }
    }
    return count;
  }

 private:
  int fd_;
  std::string name_;
};

class AppExitTest : public test::THeadlessAppFixture {
 protected:
  std::unique_ptr<TCorvelApp> MakeApp() { return THeadlessAppFixture::MakeApp(false); }
  std::optional<std::string> OnDisk(const char* key, const char* name) {
    std::optional<THiveValue> v = THive(path).ReadValue(CU, key, name);
    if (!v) return std::nullopt;
    return v->data;
  }

};

TEST_F(AppExitTest, TheExitReplacesEverySectionItRewritesInOneWrite) {
  THive(path).WriteString(CU, kAccent, "AccentStringNum", "2");
  THive(path).WriteString(CU, kAccent, "AccentString1", "taro");
  auto app = MakeApp();
  app->Activate();
  ASSERT_TRUE(app->CloseRequest());
  // A kill from here on finds the old file whole: the accent word is still there.
  EXPECT_EQ(OnDisk(kAccent, "AccentString1"), "taro");
  struct stat before{};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  app.reset();
  EXPECT_EQ(OnDisk(kAccent, "AccentString1"), "taro");
  EXPECT_TRUE(OnDisk("Software\\tav\\Corvel\\Window", "NT-Left"));
  struct stat after{};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
}

TEST_F(AppExitTest, TheStartWritesOnceTheExitOnceAndAnIdleRunAgainNothing) {
  TReplacements writes(dir.Path(), "registry.reg");
  ASSERT_TRUE(writes.Ok());
  auto app = MakeApp();
  EXPECT_EQ(writes.Take(), 1);  // the windows' values of the start, the program folder's
  EXPECT_EQ(OnDisk("Software\\tav\\Corvel\\Directory", "OnExecuting"), dir.File("home"));
  app->Activate();
  loop.Advance(10000);
  ASSERT_TRUE(app->CloseRequest());
  app.reset();
  EXPECT_EQ(writes.Take(), 1);
  EXPECT_TRUE(OnDisk("Software\\tav\\Corvel\\Window", "NT-Left"));

  // Nothing differs from what is stored: the file is left as it is.
  app = MakeApp();
  app->Activate();
  loop.Advance(10000);
  ASSERT_TRUE(app->CloseRequest());
  app.reset();
  EXPECT_EQ(writes.Take(), 0);
}

// A window that cannot start (its setting cannot be read): the windows made before it write
// back what they read, in one write, and the setting stays as it was.
TEST_F(AppExitTest, AWindowThatFailsToStartLeavesOneWriteOfTheWindowsMadeBefore) {
  const char* window = "Software\\tav\\Corvel\\Window";
  THive(path).WriteValue(CU, window, "NT-Left", THiveValue::Dw(1));
  TReplacements writes(dir.Path(), "registry.reg");
  ASSERT_TRUE(writes.Ok());
  EXPECT_ANY_THROW(MakeApp());
  EXPECT_EQ(writes.Take(), 1);
  EXPECT_TRUE(OnDisk(window, "U-Left"));  // the user list, made before the terminal window
  EXPECT_EQ(THive(path).ReadValue(CU, window, "NT-Left"), THiveValue::Dw(1));
}

TEST_F(AppExitTest, ASettingsFileThatCannotBeReadIsKeptUnlessTheUserAgrees) {
  mkdir(path.c_str(), 0700);  // read fails
  ui.QueueAnswer("No");
  {
    auto app = MakeApp();
    EXPECT_FALSE(app->SettingsSaved());
    app->CloseRequest();
  }
  ASSERT_FALSE(ui.Records().empty());
  EXPECT_EQ(ui.Records()[0].answer, "No");
  EXPECT_NE(ui.Records()[0].text.find(path), std::string::npos);
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));  // untouched, nothing written over it

  ui.QueueAnswer("Yes");
  {
    auto app = MakeApp();
    EXPECT_TRUE(app->SettingsSaved());
    app->CloseRequest();
  }
  ASSERT_EQ(stat((path + ".bad").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(OnDisk("Software\\tav\\Corvel\\Window", "NT-Left"));
}

// A FIFO in place of any file read at start-up would block the start for good.
TEST_F(AppExitTest, StartingWithFifosInPlaceOfEveryFileReportsEachOnceAndGoesOn) {
  const std::vector<std::string> names = {"Corvel.dat",   "CorvelGP.dat", "rate.txt",
                                          "AutoMesP.txt", "AutoMesO.txt", "IgnoreSuf.txt",
                                          "Replace.txt"};
  for (const std::string& name : names) mkfifo(dir.File("home/" + name).c_str(), 0600);
  mkfifo(path.c_str(), 0600);
  ui.QueueAnswer("No");  // keep the settings file as it is
  {
    auto app = MakeApp();
    app->CloseRequest();
  }
  std::vector<std::string> boxes = ui.BoxTexts();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string shown = name.ends_with(".dat") ? name.substr(0, 0) : dir.File("home/" + name);
    if (shown.empty()) continue;
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [&](const std::string& b) { return b.find(shown) != std::string::npos; }),
              1);
  }
  EXPECT_EQ(boxes.size(), 1u + 5u + 2u);  // settings, five lists, data and group file
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The data files were set aside and written anew.
  EXPECT_TRUE(test::FileExists(dir.File("home/CorvelGP.dat.bad")));
  ASSERT_EQ(stat(dir.File("home/CorvelGP.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

}  // namespace
}  // namespace corvel
