#include "HostTestSupport.h"

namespace corvel::test {

TClassified Classify(std::string_view line, int currentChannel) {
  TAnalysis a;
  TLineKind kind = a.SetString(line, currentChannel);
  return {std::string(line),    kind,
          std::string(a.ID()),  std::string(a.Text()),
          std::string(a.Job()), std::string(a.Channel())};
}

TTestClient::TTestClient(host::THostWorld& world, bool trusted)
    : session_(std::make_unique<host::THostSession>(world, *this, trusted)) {
  session_->Start();
}

void TTestClient::SendLine(std::string_view line) {
  lines_.emplace_back(line);
  if (step_ >= steps_.size()) return;
  const std::string& wait = steps_[step_].wait;
  // The auto-pilot's match: the line begins with the wait text (or the wait text is empty).
  if (!wait.empty() && line.substr(0, wait.size()) != wait) return;
  const TScriptStep& step = steps_[step_++];
  if (step.action) return;
  size_t start = 0;
  for (size_t end; (end = step.send.find('\r', start)) != std::string::npos; start = end + 1)
    queued_.push_back(step.send.substr(start, end - start));
  queued_.push_back(step.send.substr(start));
}

void TTestClient::Pump() {
  if (pumping_) return;
  pumping_ = true;
  while (!queued_.empty()) {
    std::string next = std::move(queued_.front());
    queued_.pop_front();
    session_->OnLine(next);
  }
  pumping_ = false;
}

void TTestClient::Type(std::string_view utf8) {
  TypeRaw(Sj(utf8));
}

void TTestClient::TypeRaw(std::string_view sjis) {
  queued_.emplace_back(sjis);
  Pump();
}

int TTestClient::LogOn(std::string_view id) {
  Type(id);
  Type("secret");
  return session_->Job();
}

int TTestClient::Enter(std::string_view id, std::string_view path) {
  int job = LogOn(id);
  Type(std::string("do ") + std::string(path));
  Take();
  return job;
}

std::vector<std::string> TTestClient::Take() {
  std::vector<std::string> out(lines_.begin() + static_cast<long>(taken_), lines_.end());
  taken_ = lines_.size();
  return out;
}

std::vector<TClassified> TTestClient::TakeClassified(int channel) {
  std::vector<TClassified> out;
  for (const auto& l : Take()) out.push_back(Classify(l, channel));
  return out;
}

void TTestClient::RunScript(std::vector<TScriptStep> steps) {
  steps_ = std::move(steps);
  step_ = 0;
}

TTestHost::TTestHost() {
  config.forums = host::DefaultForums();
}

void TTestHost::Open() {
  world = std::make_unique<host::THostWorld>(loop, config);
}

TTestClient& TTestHost::Connect(bool trusted) {
  if (!world) Open();
  clients.push_back(std::make_unique<TTestClient>(*world, trusted));
  return *clients.back();
}

int Find(const std::vector<std::string>& lines, std::string_view prefix) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].substr(0, prefix.size()) == prefix) return static_cast<int>(i);
  return -1;
}

std::vector<TClassified> OfKind(const std::vector<TClassified>& lines, TLineKind kind) {
  std::vector<TClassified> out;
  for (const auto& l : lines)
    if (l.kind == kind) out.push_back(l);
  return out;
}

std::string Dump(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  | " + Utf(l) + "\n";
  return out;
}

}  // namespace corvel::test
