#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "TempDir.h"
#include "platform/FakeEventLoop.h"
#include "platform/Ipc.h"
#include "platform/PollEventLoop.h"
#include "platform/Process.h"

namespace corvel {
namespace {

std::string HexName(THwnd h) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

int RawConnect(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A peer process with one window "TestPeer": message 1 answers wparam + lparam and the payload
// reversed; posts are collected and message 2 answers them joined; message 3 sends message 7
// to the window named in wparam and answers its result plus one.
struct IpcFixture : ::testing::Test {
  test::TTempDir dir;
  std::string folder = dir.File("run");
  std::vector<std::string> faults;
  pid_t peer = 0;

  IpcFixture() { mkdir(folder.c_str(), 0700); }
  ~IpcFixture() override {
    if (peer > 0) {
      kill(peer, SIGKILL);
      waitpid(peer, nullptr, 0);
    }
  }

  void StartPeer() {
    peer = fork();
    if (peer != 0) return;
    PollEventLoop loop;
    TIpcHub hub(loop, folder);
    std::string posts;
    auto w = hub.CreateWindow("TestPeer", "peer title", [&](const TIpcMessage& m) -> TIpcReply {
      if (m.msg == 1)
        return {m.wparam + m.lparam, std::string(m.payload.rbegin(), m.payload.rend())};
      if (m.msg == 2) return {static_cast<std::int64_t>(posts.size()), posts};
      if (m.msg == 3) {
        auto r = hub.Send(static_cast<THwnd>(m.wparam), 7, 0, 0);
        return {r ? r->result + 1 : -1, {}};
      }
      if (!m.sent) posts += m.payload;
      return {};
    });
    loop.Run();
    _exit(0);
  }

  THwnd WaitForPeer(TIpcHub& hub, TEventLoop& loop) {
    EXPECT_TRUE(WaitForInputIdle(hub, loop, peer, 10000));
    return hub.FindWindow("TestPeer");
  }
};

TEST_F(IpcFixture, SendPostFindAndEnumerateBetweenProcesses) {
  StartPeer();
  PollEventLoop loop;
  TIpcHub hub(loop, folder);
  auto mine = hub.CreateWindow("Mine", "child", nullptr, 0);
  auto child = hub.CreateWindow("Edit", "", nullptr, mine->Handle());
  THwnd w = WaitForPeer(hub, loop);
  ASSERT_NE(w, 0u);

  auto info = hub.WindowInfo(w);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->pid, peer);
  EXPECT_EQ(info->title, "peer title");
  EXPECT_EQ(hub.FindWindow("Edit"), 0u) << "a child window is not top-level";
  ASSERT_EQ(hub.ChildWindows(mine->Handle()).size(), 1u);
  EXPECT_EQ(hub.ChildWindows(mine->Handle())[0].handle, child->Handle());
  EXPECT_EQ(hub.EnumWindows().size(), 3u);

  std::string bytes("\x82\xa0\x00\xff", 4);
  auto r = hub.Send(w, 1, 40, 2, bytes);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, 42);
  EXPECT_EQ(r->payload, std::string(bytes.rbegin(), bytes.rend()));

  for (const char* p : {"one ", "two ", "three"}) EXPECT_TRUE(hub.Post(w, 5, 0, 0, p));
  r = hub.Send(w, 2, 0, 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->payload, "one two three");
}

TEST_F(IpcFixture, SendThatWaitsStillServesOwnWindows) {
  StartPeer();
  PollEventLoop loop;
  TIpcHub hub(loop, folder);
  int served = 0;
  auto mine = hub.CreateWindow("Mine", "", [&](const TIpcMessage& m) -> TIpcReply {
    ++served;
    return {m.msg == 7 ? 41 : 0, {}};
  });
  THwnd w = WaitForPeer(hub, loop);
  auto r = hub.Send(w, 3, static_cast<std::int64_t>(mine->Handle()), 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, 42);
  EXPECT_EQ(served, 1);
}

TEST_F(IpcFixture, WindowOfAnEndedProcessIsGone) {
  StartPeer();
  PollEventLoop loop;
  TIpcHub hub(loop, folder);
  THwnd w = WaitForPeer(hub, loop);
  ASSERT_TRUE(hub.Send(w, 1, 1, 1));
  kill(peer, SIGKILL);
  waitpid(peer, nullptr, 0);
  peer = 0;
  EXPECT_FALSE(hub.Send(w, 1, 1, 1));
  EXPECT_FALSE(hub.Post(w, 5, 0, 0, "x"));
  EXPECT_FALSE(hub.IsWindow(w));
  EXPECT_TRUE(hub.EnumWindows().empty());
  EXPECT_FALSE(test::FileExists(folder + "/" + HexName(w) + ".info")) << "stale files removed";
}

TEST_F(IpcFixture, EndpointIsPrivateToItsOwner) {
  FakeEventLoop loop;
  TIpcHub hub(loop, folder);
  auto w = hub.CreateWindow("Mine", "", nullptr);
  struct stat st {};
  ASSERT_EQ(stat((folder + "/" + HexName(w->Handle()) + ".sock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, getuid());
}

// Bytes a broken peer writes, then hangs up or not; the endpoint drops it with a trace line,
// and the next well-formed sender is served.
TEST_F(IpcFixture, BadFramesDropThePeerAndTheEndpointGoesOn) {
  struct Case {
    const char* name;
    std::string bytes;
    bool hangUp;
    const char* fault;
  };
  std::string tooLong = ipcframe::Encode(ipcframe::kSend, 1, 0, 0, "");
  std::uint32_t huge = TIpcHub::kMaxPayload + 1;
  std::memcpy(tooLong.data() + 12, &huge, 4);
  std::string reply = ipcframe::Encode(ipcframe::kReply, 1, 0, 0, "");
  const Case cases[] = {
      {"garbage", "GET / HTTP/1.0\r\n\r\n0123456789abcdef0123", false, "not a message"},
      {"too long", tooLong, false, "longer than allowed"},
      {"answer where a message belongs", reply, false, "not a message"},
      {"hang-up mid-frame", ipcframe::Encode(ipcframe::kPost, 1, 0, 0, "abcdef").substr(0, 35),
       true, "hung up mid-frame"},
      {"truncated header", ipcframe::Encode(ipcframe::kPost, 1, 0, 0, "").substr(0, 10), true,
       "hung up mid-frame"},
  };
  FakeEventLoop loop;
  TIpcHub hub(loop, folder, [&](std::string_view f) { faults.emplace_back(f); });
  int handled = 0;
  auto w = hub.CreateWindow("Mine", "", [&](const TIpcMessage& m) -> TIpcReply {
    ++handled;
    return {m.wparam * 2, {}};
  });
  const std::string path = folder + "/" + HexName(w->Handle()) + ".sock";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    faults.clear();
    int fd = RawConnect(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
    if (c.hangUp) close(fd);
    for (int i = 0; i < 3; ++i) loop.ProcessPending();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    if (!c.hangUp) {
      char b;
      EXPECT_EQ(read(fd, &b, 1), 0) << "the peer was dropped";
      close(fd);
    }
    EXPECT_EQ(handled, 0);

    int good = RawConnect(path);
    std::string frame = ipcframe::Encode(ipcframe::kSend, 9, 21, 0, "");
    ASSERT_EQ(write(good, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    loop.ProcessPending();
    char answer[ipcframe::kHeaderSize];
    ASSERT_EQ(read(good, answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
    ipcframe::THeader h{};
    ASSERT_EQ(ipcframe::Peek(std::string_view(answer, sizeof answer), h, 0),
              ipcframe::TParse::Complete);
    EXPECT_EQ(h.wparam, 42);
    close(good);
    loop.ProcessPending();
    handled = 0;
  }
}

// A peer that asks and never reads its answer holds neither the loop nor its memory: the answer
// waits while others are served, and the peer goes when it has not taken it in time. Peers
// that connect and never finish a frame are bounded in number.
TEST_F(IpcFixture, APeerThatTakesNoAnswerOrNeverFinishesHoldsNothingUp) {
  FakeEventLoop loop;
  TIpcHub hub(loop, folder, [&](std::string_view f) { faults.emplace_back(f); });
  auto w = hub.CreateWindow("Mine", "", [&](const TIpcMessage& m) -> TIpcReply {
    if (m.msg == 5) return {1, std::string(TIpcHub::kMaxPayload, 'a')};
    return {m.wparam * 2, {}};
  });
  const std::string path = folder + "/" + HexName(w->Handle()) + ".sock";
  auto count = [&](const char* text) {
    return std::count_if(faults.begin(), faults.end(),
                         [&](const std::string& f) { return f.find(text) != std::string::npos; });
  };
  std::vector<int> silent;
  for (int i = 0; i < 3; ++i) {
    int fd = RawConnect(path);
    ASSERT_GE(fd, 0);
    const std::string ask = ipcframe::Encode(ipcframe::kSend, 5, 0, 0, "");
    ASSERT_EQ(write(fd, ask.data(), ask.size()), static_cast<ssize_t>(ask.size()));
    silent.push_back(fd);
  }
  loop.ProcessPending();
  EXPECT_EQ(faults.size(), 0u);  // still waiting for them, not stuck on them

  int good = RawConnect(path);
  std::string frame = ipcframe::Encode(ipcframe::kSend, 9, 21, 0, "");
  ASSERT_EQ(write(good, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  loop.ProcessPending();
  char answer[ipcframe::kHeaderSize];
  ASSERT_EQ(read(good, answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
  ipcframe::THeader h{};
  ASSERT_EQ(ipcframe::Peek(std::string_view(answer, sizeof answer), h, 0),
            ipcframe::TParse::Complete);
  EXPECT_EQ(h.wparam, 42);
  EXPECT_EQ(faults.size(), 0u);

  loop.Advance(TIpcHub::kDefaultSendTimeoutMs + 100);
  EXPECT_EQ(count("does not take its answer"), 3);
  for (int fd : silent) close(fd);

  // Half frames from more peers than the cap: the oldest go first.
  faults.clear();
  std::vector<int> half;
  const std::string start =
      ipcframe::Encode(ipcframe::kPost, 1, 0, 0, std::string(1000, 'x')).substr(0, 500);
  for (size_t i = 0; i < TIpcHub::kMaxConnections + 10; ++i) {
    int fd = RawConnect(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    half.push_back(fd);
    loop.ProcessPending();
  }
  EXPECT_EQ(count("too many connections"), 11);  // ten past the cap, and the good peer's
  char b;
  EXPECT_EQ(read(half.front(), &b, 1), 0) << "the oldest was dropped";
  for (int fd : half) close(fd);
  close(good);
}

// As root: a process of another user can neither reach the folder nor, when the modes are
// opened up by hand, get past the endpoint's check of its credentials.
TEST_F(IpcFixture, AnotherUserIsRefused) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run a peer under another uid";
  PollEventLoop loop;
  TIpcHub hub(loop, folder, [&](std::string_view f) { faults.emplace_back(f); });
  int handled = 0;
  auto w = hub.CreateWindow("Mine", "", [&](const TIpcMessage&) -> TIpcReply {
    ++handled;
    return {1, {}};
  });
  const std::string path = folder + "/" + HexName(w->Handle()) + ".sock";
  // 0: connect refused; 1: connected but dropped without an answer; 2: answered.
  auto tryAsNobody = [&] {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    pid_t child = fork();
    if (child == 0) {
      char result = 0;
      if (setgid(65534) == 0 && setuid(65534) == 0) {
        int fd = RawConnect(path);
        if (fd >= 0) {
          result = 1;
          std::string frame = ipcframe::Encode(ipcframe::kSend, 1, 0, 0, "");
          // The endpoint may already have dropped us: no SIGPIPE, that is the answer.
          if (send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) > 0) {
            char b[ipcframe::kHeaderSize];
            if (read(fd, b, sizeof b) > 0) result = 2;
          }
        }
      } else {
        result = 9;
      }
      ssize_t ignored = write(report[1], &result, 1);
      (void)ignored;
      _exit(0);
    }
    close(report[1]);
    char result = -1;
    auto watch = loop.WatchReadable(report[0], [&] {
      if (result == -1 && read(report[0], &result, 1) != 1) result = -2;
    });
    for (int i = 0; i < 500 && result == -1; ++i) loop.Wait(10);
    loop.Unwatch(watch);
    waitpid(child, nullptr, 0);
    close(report[0]);
    return result;
  };
  EXPECT_EQ(tryAsNobody(), 0) << "the private folder keeps another user out";
  chmod(dir.Path().c_str(), 0755);
  chmod(folder.c_str(), 0755);
  chmod(path.c_str(), 0666);
  EXPECT_EQ(tryAsNobody(), 1) << "the credentials check drops another user";
  EXPECT_EQ(handled, 0);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults[0].find("another user"), std::string::npos);
}

// As root, the other way round: an endpoint that another user made in a folder opened up by
// hand is found, but neither sent nor posted to.
TEST_F(IpcFixture, AnEndpointOfAnotherUserIsNotUsed) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run a peer under another uid";
  chmod(dir.Path().c_str(), 0755);
  chmod(folder.c_str(), 0777);
  peer = fork();
  if (peer == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(9);
    PollEventLoop loop;
    TIpcHub hub(loop, folder);
    auto w = hub.CreateWindow("Theirs", "", [](const TIpcMessage&) { return TIpcReply{1, {}}; });
    if (!w) _exit(8);
    loop.Run();
    _exit(0);
  }
  PollEventLoop loop;
  TIpcHub hub(loop, folder, [&](std::string_view f) { faults.emplace_back(f); });
  ASSERT_TRUE(WaitForInputIdle(hub, loop, peer, 10000));
  THwnd theirs = hub.FindWindow("Theirs");
  ASSERT_NE(theirs, 0u);
  EXPECT_FALSE(hub.Send(theirs, 1, 0, 0));
  EXPECT_FALSE(hub.Post(theirs, 1, 0, 0));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("another user"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace corvel
