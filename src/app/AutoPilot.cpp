#include "app/AutoPilot.h"

#include "log/Trace.h"

namespace corvel {
namespace {

constexpr char kCategory = 'A';
constexpr const char* kClass = "TAutoPilot";
constexpr std::size_t kColumns = 80;

// What the trace shows of a send text.
std::string_view Shown(std::string_view text, bool secret) {
  return secret ? "********" : text;
}

}  // namespace

bool TAutoPilot::Matches(std::string_view line, std::string_view wait) {
  if (line.starts_with(wait)) return true;  // also an empty wait text
  const std::size_t n = line.size();
  if (n > kColumns && n <= 2 * kColumns) return line.substr(kColumns).starts_with(wait);
  if (n > 2 * kColumns && n <= 3 * kColumns) return line.substr(2 * kColumns).starts_with(wait);
  return false;
}

void TAutoPilot::SetEnabled(bool enabled) {
  TTraceScope scope(kCategory, kClass, "SetEnabled");
  Tracer().TraceValue(kCategory, enabled ? "True" : "False");
  enabled_ = enabled;
  index_ = 0;
  ++generation_;
  if (!enabled) {
    steps_.clear();
    closeWindow_ = nullptr;
  }
}

void TAutoPilot::SetStrings(std::string_view wait, std::string_view send, bool secret) {
  TTraceScope scope(kCategory, kClass, "SetStrings");
  Tracer().TraceValue(kCategory, wait);
  Tracer().TraceValue(kCategory, Shown(send, secret));
  if (enabled_) return;
  steps_.push_back({std::string(wait), std::string(send), skSend, secret});
}

void TAutoPilot::SetAction(std::string_view text) {
  TTraceScope scope(kCategory, kClass, "SetAction");
  Tracer().TraceValue(kCategory, text);
  if (enabled_) return;
  steps_.push_back({std::string(text), std::string(), skAction, false});
}

const TAutoPilot::TStep* TAutoPilot::Current() const {
  if (!enabled_ || index_ >= steps_.size()) return nullptr;
  return &steps_[index_];
}

std::string TAutoPilot::GetWaitString() const {
  TTraceScope scope(kCategory, kClass, "GetWaitString");
  const TStep* step = Current();
  return step ? step->wait : std::string();
}

std::string TAutoPilot::GetSendString() const {
  TTraceScope scope(kCategory, kClass, "GetSendString");
  const TStep* step = Current();
  return step ? step->send : std::string();
}

int TAutoPilot::GetAction() const {
  TTraceScope scope(kCategory, kClass, "GetAction");
  const TStep* step = Current();
  return step ? step->kind : skNone;
}

void TAutoPilot::ProcessLine(std::string_view line) {
  TTraceScope scope(kCategory, kClass, "ProcessLine");
  const TStep* step = Current();
  if (!step || !Matches(line, step->wait)) return;
  Tracer().TraceValue(kCategory, line);

  const TStep fired = *step;  // a handler may replace the steps
  const unsigned generation = generation_;
  // Copies of the handlers run, so that a handler may replace itself.
  if (fired.kind == skSend) {
    Tracer().TraceValue(kCategory, Shown(fired.send, fired.secret));
    if (TSendHandler send = onSend_) send(fired.send, fired.secret);
  } else if (TActionHandler action = onAction_) {
    action(fired.wait);
  }
  if (generation != generation_) return;  // the handler ended or replaced the script

  if (++index_ >= steps_.size()) Finish();
}

void TAutoPilot::Finish() {
  Tracer().TraceMessage(kCategory, "AutoPilot finished");
  if (IClosableWindow* window = closeWindow_) window->Close();
  SetEnabled(false);
  onSend_ = nullptr;
  onAction_ = nullptr;
}

void TRoomEntryPilot::AnswerPrompt(const std::string& prompt, const std::string& answer) {
  pilot_.SetEnabled(false);
  pilot_.SetStrings(prompt, answer);
  pilot_.SetOnSend(
      [this](const std::string& text, bool secret) { sender_.SendLine(text, secret); });
  pilot_.SetEnabled(true);
}

}  // namespace corvel
