#include "engine/LinkEngine.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/EngineTexts.h"
#include "engine/WrappedEmTerm.h"
#include "engine/WrappedHideTerm.h"
#include "engine/WrappedMopTerm.h"
#include "engine/WrappedTessaro.h"
#include "log/Trace.h"

namespace corvel {
namespace {

constexpr char kClass[] = "TEngineLink";

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TEngineLink::TEngineLink(TEngineEnv& env) : env_(env) {
  TTraceScope scope('L', kClass, "Create");
  engineNames_ = {engine_text::kEmTerm, engine_text::kHideTerm, engine_text::kMopTerm,
                  engine_text::kTessaro};
  SetEngineIndex(0);
}

TEngineLink::~TEngineLink() {
  TTraceScope scope('L', kClass, "Destroy");
  DisableTimer();
  onDisconnect_ = nullptr;
  if (engine_) {
    engine_->OnDisconnect = nullptr;
    engine_->Disconnect();
    engine_.reset();
  }
}

std::unique_ptr<TWrappedCustomEngine> TEngineLink::MakeEngine(int index) {
  switch (index) {
    case 0:
      return std::make_unique<TWrappedEmTerm>(env_);
    case 1:
      return std::make_unique<TWrappedHideTerm>(env_);
    case 2:
      return std::make_unique<TWrappedMopTerm>(env_);
    default:
      return std::make_unique<TWrappedTessaro>(env_);
  }
}

void TEngineLink::SetEngineIndex(int index) {
  TTraceScope scope('L', kClass, "SetEngineIndex");
  if (index < 0 || index >= kEngineCount) return;
  engine_.reset();
  engine_ = MakeEngine(index);
  engine_->OnReceiveData = [this](TWrappedCustomEngine& sender, const std::string& data) {
    ReceiveData(sender, data);
  };
  engine_->SetRegRoot(regRoot_);
  engine_->SetBinMode(binMode_);
  engine_->OnDisconnect = onDisconnect_;
  engine_->OnConnect = onConnect_;
  engine_->OnClose = onClose_;
  engineIndex_ = index;
}

void TEngineLink::ReceiveData(TWrappedCustomEngine&, const std::string& data) {
  TTraceScope scope('L', kClass, "ReceiveData");
  Tracer().TraceValue('L', data);
  if (OnReceive) OnReceive(data);
}

void TEngineLink::SendLine(const std::string& line, bool secret) {
  TTraceScope scope('L', kClass, "SendLine");
  Tracer().TraceValue('L', secret ? std::string("********") : line);
  std::string out = line;
  if (!out.empty() && static_cast<unsigned char>(out.back()) == 0x8D && telnet_) {
    out += ' ';
    if (OnAddSpace) OnAddSpace();
  }
  out.erase(std::remove(out.begin(), out.end(), '\x1A'), out.end());
  out += '\r';
  queue_.push_back(std::move(out));
  EnableTimer();
}

void TEngineLink::EnableTimer() {
  if (timer_ == 0)
    timer_ = env_.loop.StartTimer(static_cast<std::uint32_t>(interval_), [this] { Tick(); });
}

void TEngineLink::DisableTimer() {
  if (timer_ != 0) env_.loop.StopTimer(timer_);
  timer_ = 0;
}

void TEngineLink::SetInterval(int ms) {
  if (ms < 0) return;
  interval_ = ms;
  if (timer_ != 0) {
    DisableTimer();
    EnableTimer();
  }
}

void TEngineLink::Tick() {
  if (!queue_.empty()) {
    std::string line = std::move(queue_.front());
    queue_.pop_front();
    if (engine_) engine_->SendData(line);
  }
  if (queue_.empty()) DisableTimer();
}

bool TEngineLink::CoonnectEngine() {
  TTraceScope scope('L', kClass, "CoonnectEngine");
  return engine_ ? engine_->Connect() : false;
}

void TEngineLink::DisconnectEngine() {
  TTraceScope scope('L', kClass, "DisconnectEngine");
  if (engine_) engine_->Disconnect();
}

bool TEngineLink::ExecuteEngine() {
  TTraceScope scope('L', kClass, "ExecuteEngine");
  if (!engine_) return false;
  std::string path = engine_->GetExeName();
  if (path.empty() || !FileExists(path)) {
    std::string folder;
    if (auto slash = path.rfind('/'); slash != std::string::npos) folder = path.substr(0, slash);
    if (auto chosen = env_.ui.OpenFileDialog(engine_->GetEngineName(), "*.exe", folder))
      path = *chosen;
  }
  if (path.empty()) return false;
  bool ok = engine_->Execute(path);
  if (!ok) engine_->DoDisconnected();
  return ok;
}

void TEngineLink::ChangeFormStatus(bool visible) {
  TTraceScope scope('L', kClass, "ChangeFormStatus");
  if (!visible && engine_ && engine_->EngineWindow() != 0)
    env_.hub.Post(engine_->EngineWindow(), kWmSysCommand, kScMinimize, 0);
}

void TEngineLink::SelectAccess() {
  if (OnSelectAccess) OnSelectAccess(*this);
}

std::string TEngineLink::GetEngineName() const {
  return engine_ ? engine_->GetEngineName() : "";
}

void TEngineLink::GetAccessList(std::vector<std::string>& list) const {
  list.clear();
  if (engine_) engine_->GetAccessList(list);
}

void TEngineLink::SetSelect(const std::string& value) {
  if (engine_) engine_->SetSelect(value);
}
std::string TEngineLink::GetSelect() const {
  return engine_ ? engine_->GetSelect() : "";
}
void TEngineLink::SetMacro(const std::string& value) {
  if (engine_) engine_->SetMacro(value);
}
std::string TEngineLink::GetMacro() const {
  return engine_ ? engine_->GetMacro() : "";
}
void TEngineLink::SetAccess(int value) {
  if (engine_) engine_->SetAccess(value);
}
int TEngineLink::GetAccess() const {
  return engine_ ? engine_->GetAccess() : 0;
}
void TEngineLink::SetTarget(const std::string& select, const std::string& macro, int access) {
  THiveBatch batch(env_.hive);
  SetSelect(select);
  SetMacro(macro);
  SetAccess(access);
}

void TEngineLink::SetBinMode(bool value) {
  binMode_ = value;
  if (engine_) engine_->SetBinMode(value);
}

void TEngineLink::SetRegRoot(std::string root) {
  regRoot_ = std::move(root);
  if (engine_) engine_->SetRegRoot(regRoot_);
}

void TEngineLink::SetOnDisconnect(TNotifyEvent e) {
  onDisconnect_ = std::move(e);
  if (engine_) engine_->OnDisconnect = onDisconnect_;
}

void TEngineLink::SetOnConnect(TNotifyEvent e) {
  onConnect_ = std::move(e);
  if (engine_) engine_->OnConnect = onConnect_;
}

void TEngineLink::SetOnClose(TNotifyEvent e) {
  onClose_ = std::move(e);
  if (engine_) engine_->OnClose = onClose_;
}

}  // namespace corvel
