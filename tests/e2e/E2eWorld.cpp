#include "E2eWorld.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/Codec.h"
#include "platform/Hive.h"
#include "settings/GenRegist.h"

namespace corvel::e2e {
namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Starts `args` with its standard input and output on pipes (either may be left out) and its
// standard error appended to `errorFile`.
pid_t Spawn(const std::vector<std::string>& args, int* in, int* out, const std::string& errorFile) {
  int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1};
  if (in && pipe2(inPipe, O_CLOEXEC) != 0) return -1;
  if (out && pipe2(outPipe, O_CLOEXEC) != 0) return -1;
  const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(in ? inPipe[0] : null, 0);
    dup2(out ? outPipe[1] : null, 1);
    dup2(err >= 0 ? err : null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (err >= 0) close(err);
  if (in) {
    close(inPipe[0]);
    *in = inPipe[1];
  }
  if (out) {
    close(outPipe[1]);
    *out = outPipe[0];
    fcntl(*out, F_SETFL, O_NONBLOCK);
  }
  return pid;
}

bool Run(const std::vector<std::string>& args, const std::string& errorFile) {
  const pid_t pid = Spawn(args, nullptr, nullptr, errorFile);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace

// ---- TLineReader

bool TLineReader::Pump(int ms) {
  if (ended_ || fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return true;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n == 0) {
      ended_ = true;
      break;
    }
    if (n < 0) break;  // nothing more for now
    pending_.append(buf, static_cast<size_t>(n));
  }
  size_t start = 0;
  for (size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string line = pending_.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
  }
  pending_.erase(0, start);
  return !ended_;
}

bool TLineReader::WaitFor(std::string_view text, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    for (size_t i = cursor_; i < lines_.size(); ++i) {
      if (lines_[i].find(text) != std::string::npos) {
        cursor_ = i + 1;
        return true;
      }
    }
    if (ended_ || MsLeft(end) == 0) return false;
    Pump(std::min(MsLeft(end), 50));
  }
}

std::string TLineReader::Joined() const {
  std::string all;
  for (const auto& l : lines_) all += l + "\n";
  return all;
}

// ---- TRawMember

TRawMember::TRawMember(int port, std::string id, std::string handle)
    : id_(std::move(id)), handle_(std::move(handle)) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd_);
    fd_ = -1;
  } else {
    fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  in_.SetFd(fd_);
}

TRawMember::~TRawMember() { HangUp(); }

void TRawMember::HangUp() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  in_.SetFd(-1);
}

void TRawMember::Send(std::string_view utf8) {
  const std::string bytes = Utf8ToSjis(utf8) + "\r\n";
  if (fd_ >= 0) {
    const ssize_t ignored = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    (void)ignored;
  }
}

bool TRawMember::LogOn() {
  if (fd_ < 0 || !WaitFor("Enter User-ID")) return false;
  Send(id_);
  if (!WaitFor("Enter Password")) return false;
  Send("any");
  const std::string loggedOn = Utf8ToSjis("ログオンしました  JOB ");
  if (!in_.WaitFor(loggedOn, kWaitMs)) return false;
  for (auto it = in_.Lines().rbegin(); it != in_.Lines().rend(); ++it)
    if (it->rfind(loggedOn, 0) == 0) job_ = std::atoi(it->c_str() + loggedOn.size());
  return job_ > 0;
}

bool TRawMember::EnterBand(const std::string& band, int channel) {
  Send("do " + band + "/" + handle_ + "/" + std::to_string(channel));
  return WaitFor("*Welcome to CB Band");
}

// The member's lines come in CP932; the test speaks UTF-8.
bool TRawMember::WaitFor(std::string_view utf8, int ms) { return in_.WaitFor(Utf8ToSjis(utf8), ms); }
std::string TRawMember::Transcript() const { return SjisToUtf8(in_.Joined()); }

// ---- TCorvelRun

TCorvelRun::TCorvelRun(const std::string& errorFile, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {CORVEL_BIN, "--headless", "--utf8"};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = Spawn(argv, &in_, &outFd_, errorFile);
  out_.SetFd(outFd_);
}

TCorvelRun::~TCorvelRun() {
  if (in_ >= 0) close(in_);
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outFd_ >= 0) close(outFd_);
}

void TCorvelRun::Type(std::string_view line) {
  std::string bytes(line);
  bytes += '\n';
  if (in_ >= 0) {
    const ssize_t ignored = write(in_, bytes.data(), bytes.size());
    (void)ignored;
  }
}

int TCorvelRun::Quit() {
  Type(":quit");
  return CloseInput();
}

int TCorvelRun::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
  return WaitForExit();
}

int TCorvelRun::Signal(int sig) {
  if (pid_ > 0) kill(pid_, sig);
  return WaitForExit();
}

int TCorvelRun::WaitForExit() {
  const auto end = Clock::now() + std::chrono::milliseconds(kWaitMs);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (MsLeft(end) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    out_.Pump(20);
  }
  pid_ = -1;
  while (out_.Pump(0)) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> TCorvelRun::Tagged(std::string_view tag) const {
  const std::string prefix = "[" + std::string(tag) + "] ";
  std::vector<std::string> texts;
  for (const auto& l : out_.Lines())
    if (l.rfind(prefix, 0) == 0) texts.push_back(l.substr(prefix.size()));
  return texts;
}

// ---- TE2eWorld

TE2eWorld::TE2eWorld(const std::string& members) {
  for (const char* name : {"run", "home", "Windows"})
    mkdir(dir_.File(name).c_str(), 0700);
  setenv("CORVEL_RUNTIME_DIR", dir_.File("run").c_str(), 1);
  setenv("CORVEL_REGISTRY", RegistryFile().c_str(), 1);
  setenv("CORVEL_HOME", dir_.File("home").c_str(), 1);
  setenv("CORVEL_WINDOWS_DIR", dir_.File("Windows").c_str(), 1);

  std::vector<std::string> hostArgs = {NIFTY_HOST_BIN, "--listen", "127.0.0.1:0", "--no-bots",
                                       "--seed", "1"};
  if (!members.empty()) {
    corvel::test::WriteFile(dir_.File("members.txt"), members);
    hostArgs.insert(hostArgs.end(), {"--users", dir_.File("members.txt")});
  }
  host_ = Spawn(hostArgs, nullptr, &hostOut_, dir_.File("host.err"));
  // "nifty-host: listening on 127.0.0.1:PORT (0 bots)"
  TLineReader banner(hostOut_);
  if (host_ > 0 && banner.WaitFor("listening on 127.0.0.1:", kWaitMs)) {
    const std::string& line = banner.Lines().back();
    port_ = std::atoi(line.c_str() + line.find("127.0.0.1:") + 10);
  }
  if (port_ > 0)
    installed_ = Run({CORVEL_ENGINE_BIN, "install", dir_.File("engines"), "--host",
                      "127.0.0.1:" + std::to_string(port_), "--id", kOwnID, "--password",
                      kPassword},
                     dir_.File("install.err"));
}

TE2eWorld::~TE2eWorld() {
  runs_.clear();
  KillEngines();
  KillHost();
  if (hostOut_ >= 0) close(hostOut_);
}

void TE2eWorld::SetSetting(const std::string& section, const std::string& name,
                           const std::string& value) {
  THive hive(RegistryFile());
  TRegSettings(hive).WriteRegString(section, name, value);
}

std::string TE2eWorld::Setting(const std::string& section, const std::string& name) const {
  THive hive(RegistryFile());
  return TRegSettings(hive).ReadRegString(section, name, "(none)");
}

std::string TE2eWorld::Home(const std::string& name) const {
  return name.empty() ? dir_.File("home") : dir_.File("home") + "/" + name;
}

TCorvelRun* TE2eWorld::Start(std::vector<std::string> args) {
  runs_.push_back(std::make_unique<TCorvelRun>(dir_.File("corvel.err"), args));
  corvel_ = runs_.back().get();
  return corvel_;
}

bool TE2eWorld::LogOnToBand(int engine, int channel) {
  TCorvelRun& c = Corvel();
  c.Type(":firstrun IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro");
  c.Type(":engine " + std::to_string(engine));
  c.Type(":navigate ExeCuted=1 ForumName=BandA GoHandle=1 HandleName=taro GoChannel=1 "
         "ChannelCode=" +
         std::to_string(channel));
  // The last answer of the commands the program sends on arrival.
  return c.WaitFor("[etc 0] *Welcome to CB Band A*") && c.WaitFor("ＩＤ表示を開始します");
}

int TE2eWorld::OwnJob() const {
  const std::string notice = "[etc 0] ログオンしました  JOB ";
  for (const auto& l : corvel_->Lines())
    if (l.rfind(notice, 0) == 0) return std::atoi(l.c_str() + notice.size());
  return 0;
}

void TE2eWorld::KillEngines() {
  const std::string engines = dir_.File("engines") + "/";
  DIR* proc = opendir("/proc");
  if (!proc) return;
  while (dirent* e = readdir(proc)) {
    const pid_t pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    const std::string cmdline = corvel::test::ReadFile("/proc/" + std::string(e->d_name) + "/cmdline");
    if (cmdline.rfind(engines, 0) == 0) kill(pid, SIGKILL);
  }
  closedir(proc);
}

void TE2eWorld::KillHost() {
  if (host_ <= 0) return;
  kill(host_, SIGTERM);
  waitpid(host_, nullptr, 0);
  host_ = -1;
}

}  // namespace corvel::e2e
