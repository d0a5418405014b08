#include "app/ReceiveHolding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

// A box that serves the loop while it is up, as a real one does: lines arrive meanwhile.
class TBoxThatServes : public TScriptedUiServices {
 public:
  std::function<void()> whileUp;
  TMsgResult MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                        TMsgIcon icon) override {
    if (whileUp) whileUp();
    return TScriptedUiServices::MessageBox(text, caption, buttons, icon);
  }
  std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                    const std::string& def) override {
    if (whileUp) whileUp();
    return TScriptedUiServices::Prompt(caption, label, def);
  }
};

TEST(ReceiveHolding, LinesArrivingWhileABoxOrThePauseIsUpAreDispatchedAfterwardsInOrder) {
  FakeEventLoop loop;
  std::vector<std::string> dispatched;
  TReceiveGate gate(loop, [&](const std::string& line) { dispatched.push_back(line); });
  TBoxThatServes boxes;
  TReceiveHoldingUi ui(boxes, gate);
  TReceiveHoldingLoop pauseLoop(loop, gate);

  int n = 0;
  boxes.whileUp = [&] {
    gate.Receive("line " + std::to_string(++n));
    EXPECT_TRUE(dispatched.empty());
  };
  ui.MessageBox("?", "", TMsgButtons::OkCancel, TMsgIcon::Question);
  ui.Prompt("", "", "");
  EXPECT_TRUE(dispatched.empty());
  loop.Advance(0);
  EXPECT_EQ(dispatched, (std::vector<std::string>{"line 1", "line 2"}));

  // The navigation's pause: a line the loop delivers meanwhile waits for its end.
  loop.SingleShot(10, [&] { gate.Receive("during the pause"); });
  pauseLoop.Wait(1000);
  EXPECT_EQ(dispatched.size(), 2u);
  loop.Advance(0);
  EXPECT_EQ(dispatched.back(), "during the pause");
}

TEST(ReceiveHolding, AnUnattendedCloseTakesEveryDefaultUnseen) {
  FakeEventLoop loop;
  TReceiveGate gate(loop, [](const std::string&) {});
  TScriptedUiServices boxes;
  boxes.QueueAnswer("Cancel");
  TReceiveHoldingUi ui(boxes, gate);
  ui.SetDefaultsOnly(true);
  EXPECT_EQ(ui.MessageBox("?", "", TMsgButtons::OkCancel, TMsgIcon::Question), TMsgResult::Ok);
  EXPECT_EQ(ui.Prompt("", "", "taro"), "taro");
  EXPECT_TRUE(boxes.Records().empty());
  ui.SetDefaultsOnly(false);
  EXPECT_EQ(ui.MessageBox("?", "", TMsgButtons::OkCancel, TMsgIcon::Question), TMsgResult::Cancel);
}

}  // namespace
}  // namespace corvel
