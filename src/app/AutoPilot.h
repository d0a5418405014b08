// The auto-pilot: a short script played against the host. Each step waits for a received line
// that begins with its wait text and then sends its send text (a send step) or raises its wait
// text as an action (an action step). When the last step has fired the script ends: the window
// to close is closed, the auto-pilot is disabled and forgets its steps and handlers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/IClosableWindow.h"
#include "app/ILineSender.h"
#include "core/DispatchTargets.h"
#include "input/SelectCHForm.h"

namespace corvel {

struct TAutoPilotStep {
  std::string wait;
  std::string send;  // empty for an action step
  int kind;          // TAutoPilot::skSend or skAction
  bool secret;
  bool operator==(const TAutoPilotStep&) const = default;
};

class TAutoPilot : public IAutoPilotMatcher {
 public:
  enum TStepKind { skNone = 0, skSend = 1, skAction = 2 };
  // Called with the text to send; `secret` marks a password, which is never traced.
  using TSendHandler = std::function<void(const std::string& text, bool secret)>;
  using TActionHandler = std::function<void(const std::string& text)>;

  // Stores the flag and rewinds to the first step; disabling deletes the steps and forgets
  // the window to close.
  void SetEnabled(bool enabled);
  bool Enabled() const override { return enabled_; }

  // Append a step; ignored while enabled.
  void SetStrings(std::string_view wait, std::string_view send, bool secret = false);
  void SetAction(std::string_view text);

  // The current step; empty texts and kind skNone when disabled or past the end.
  std::string GetWaitString() const;
  std::string GetSendString() const;
  int GetAction() const;

  void ProcessLine(std::string_view line) override;

  void SetCloseWindow(IClosableWindow* window) { closeWindow_ = window; }
  IClosableWindow* CloseWindow() const { return closeWindow_; }
  void SetOnSend(TSendHandler handler) { onSend_ = std::move(handler); }
  void SetOnAction(TActionHandler handler) { onAction_ = std::move(handler); }

  const std::vector<TAutoPilotStep>& Steps() const { return steps_; }
  std::size_t StepCount() const { return steps_.size(); }
  std::size_t StepIndex() const { return index_; }

  // True when `line` answers the wait text `wait`: at its start, or, for a line joined from
  // 80-column pieces (81 to 240 bytes), at the start of its last piece.
  static bool Matches(std::string_view line, std::string_view wait);

 private:
  using TStep = TAutoPilotStep;
  const TStep* Current() const;
  void Finish();

  std::vector<TAutoPilotStep> steps_;
  std::size_t index_ = 0;
  bool enabled_ = false;
  // Counts script changes, so that a handler that replaces or ends the script is not
  // followed by an advance of the new one.
  unsigned generation_ = 0;
  IClosableWindow* closeWindow_ = nullptr;
  TSendHandler onSend_;
  TActionHandler onAction_;
};

// The auto-pilot as the room selection uses it: the answer goes out through the engine link.
class TRoomEntryPilot : public IRoomEntryPilot {
 public:
  TRoomEntryPilot(TAutoPilot& pilot, ILineSender& sender) : pilot_(pilot), sender_(sender) {}
  void AnswerPrompt(const std::string& prompt, const std::string& answer) override;

 private:
  TAutoPilot& pilot_;
  ILineSender& sender_;
};

}  // namespace corvel
