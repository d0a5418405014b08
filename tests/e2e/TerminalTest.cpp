// A person at a terminal: the console asks the first-run and navigation questions one by one,
// and empty answers take the defaults, which are enough to log on and enter the band.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "E2eText.h"

namespace corvel::e2e {
namespace {

class TTerminal {
 public:
  TTerminal() {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      execl(CORVEL_BIN, CORVEL_BIN, "--headless", "--utf8", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (master_ >= 0) fcntl(master_, F_SETFL, O_NONBLOCK);
    out_.SetFd(master_);
  }
  ~TTerminal() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool Ready() const { return pid_ > 0; }
  // Answers the question that contains `question`.
  bool Answer(const std::string& question, const std::string& answer) {
    if (!out_.WaitFor("[ask] " + question, kWaitMs)) return false;
    const std::string line = answer + "\n";
    return write(master_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }
  bool WaitFor(const std::string& text) { return out_.WaitFor(text, kWaitMs); }
  void Type(const std::string& line) {
    const std::string bytes = line + "\n";
    const ssize_t ignored = write(master_, bytes.data(), bytes.size());
    (void)ignored;
  }
  std::string Transcript() const { return out_.Joined(); }
  const std::vector<std::string>& Lines() const { return out_.Lines(); }
  // Whether the terminal reads whole lines and echoes them, as a shell leaves it.
  bool Cooked() const {
    termios mode{};
    return tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO);
  }
  // The exit status, once the program has ended (-1 when it has not within the wait).
  int Exit() {
    for (int waited = 0; waited < kWaitMs; waited += 50) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      out_.Pump(50);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  TLineReader out_;
};

TEST(E2eTerminal, TheQuestionsAnsweredWithTheirDefaultsLogOnAndEnterTheBand) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TTerminal t;
  ASSERT_TRUE(t.Ready());
  ASSERT_TRUE(t.Answer("IDEdit", "ABC12345")) << t.Transcript();
  ASSERT_TRUE(t.Answer("Kakin", "")) << t.Transcript();
  ASSERT_TRUE(t.Answer("Place: 0 BandA, 1 BandB, 2 BandC, or a forum's name [BandA]", ""));
  ASSERT_TRUE(t.Answer("Handlename", "taro")) << t.Transcript();
  // No engine chosen yet: the first one's first target is taken.
  ASSERT_TRUE(t.WaitFor("[box] 通信ソフトの接続先を指定してください。")) << t.Transcript();
  for (const char* question : {"ForumName", "MyID: the ID to log on with [ABC12345]", "ExeCuted",
                               "HandleName: the handle to enter with (empty: as last time) [taro]",
                               "ChannelCode"})
    ASSERT_TRUE(t.Answer(question, "")) << t.Transcript();
  EXPECT_TRUE(t.WaitFor("[send] do BANDA/taro/1")) << t.Transcript();
  EXPECT_TRUE(t.WaitFor("ＩＤ表示を開始します")) << t.Transcript();
  // The keys edit the line where it is typed; Up recalls the input window's history; nothing
  // of a key's escape sequence reaches the host.
  t.Type("abc\x1b[D\x1b[DX\x1b[H>\x1b[F!\x7f?");
  EXPECT_TRUE(t.WaitFor("[send] >aXbc?")) << t.Transcript();
  t.Type("こんにちは\x1b[D\x1b[3~");
  EXPECT_TRUE(t.WaitFor("[send] こんにち")) << t.Transcript();
  t.Type("\x1b[A\x1b[A");
  EXPECT_TRUE(t.WaitFor("[send] >aXbc?")) << t.Transcript();
  // What is typed before Up is the key of the incremental search.
  t.Type("こん\x1b[A");
  EXPECT_TRUE(t.WaitFor("[send] こんにち")) << t.Transcript();
  std::vector<std::string> sent;
  for (const auto& line : t.Lines())
    if (line.rfind("[send] ", 0) == 0 && line.find("ID") == std::string::npos &&
        line.find('/') == std::string::npos && line.find("do ") == std::string::npos)
      sent.push_back(line.substr(7));
  EXPECT_EQ(sent, (std::vector<std::string>{">aXbc?", "こんにち", ">aXbc?", "こんにち"})) << t.Transcript();
  t.Type(":quit");
  EXPECT_TRUE(t.WaitFor("[answer] OK")) << t.Transcript();
}

// A bad answer is told what is wanted and asked again; ":quit" at a question ends the program.
TEST(E2eTerminal, ABadAnswerIsAskedAgainAndQuitAtAQuestionEndsTheProgram) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TTerminal t;
  ASSERT_TRUE(t.Ready());
  ASSERT_TRUE(t.Answer("IDEdit", "ABC1234")) << t.Transcript();
  ASSERT_TRUE(t.WaitFor("[console] a member ID is three letters and five digits")) << t.Transcript();
  ASSERT_TRUE(t.Answer("IDEdit", "abc12345")) << t.Transcript();
  ASSERT_TRUE(t.Answer("Kakin", "")) << t.Transcript();
  ASSERT_TRUE(t.Answer("Place", "BandX")) << t.Transcript();
  ASSERT_TRUE(t.WaitFor("[console] there is no band BandX")) << t.Transcript();
  ASSERT_TRUE(t.Answer("Place", "1")) << t.Transcript();
  ASSERT_TRUE(t.Answer("Handlename", "taro")) << t.Transcript();
  ASSERT_TRUE(t.Answer("ForumName", "")) << t.Transcript();
  ASSERT_TRUE(t.Answer("MyID: the ID to log on with [ABC12345]", ":quit")) << t.Transcript();
  EXPECT_EQ(t.Exit(), 0) << t.Transcript();
  EXPECT_EQ(t.Transcript().find("[send]"), std::string::npos) << t.Transcript();
}

// Ctrl-C at a question ends the program as a termination signal does, and the terminal is
// given back as it was (the line editor had it in raw mode).
TEST(E2eTerminal, CtrlCAtAQuestionEndsTheProgramAndGivesTheTerminalBack) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TTerminal t;
  ASSERT_TRUE(t.Ready());
  ASSERT_TRUE(t.Answer("IDEdit", "ABC12345")) << t.Transcript();
  ASSERT_TRUE(t.WaitFor("[ask] Kakin")) << t.Transcript();
  EXPECT_FALSE(t.Cooked());
  t.Type("half\x03");
  EXPECT_EQ(t.Exit(), 0) << t.Transcript();
  EXPECT_TRUE(t.Cooked());
}

}  // namespace
}  // namespace corvel::e2e
