// The input window as the function keys see it: plain state, and every call recorded in order.
#pragma once

#include <string>
#include <vector>

#include "input/FunctionKeyHost.h"
#include "input/InputBox.h"

namespace corvel::test {

class TRecordingFunctionKeyHost : public IFunctionKeyHost {
 public:
  int currentChannel = 5;
  int chatMode = 0;
  std::string ownHandle = "me";
  std::string savedHandle;
  bool terminalShown = true;
  TTextTarget target = TTextTarget::InputBox;
  TInputBox box;
  std::vector<std::string> calls;  // "SendLine /who x", "SendPage /page |12|0|ID", ...

  int CurrentChannel() const override { return currentChannel; }
  int ChatMode() const override { return chatMode; }
  std::string OwnHandle() const override { return ownHandle; }
  std::string SavedHandle() const override { return savedHandle; }
  bool TerminalFormVisible() const override { return terminalShown; }
  void SendPage(const std::string& command, const std::string& destination, bool immediate,
                const std::string& id) override {
    calls.push_back("SendPage " + command + "|" + destination + "|" + (immediate ? "1" : "0") +
                    "|" + id);
  }
  void AddHistory(const std::string& text) override { calls.push_back("AddHistory " + text); }
  void AddInputHistory(const std::string& line) override {
    calls.push_back("AddInputHistory " + line);
  }
  void SendLine(const std::string& text) override { calls.push_back("SendLine " + text); }
  void SetWhoReplyWindow(int lines) override {
    calls.push_back("WhoReplyWindow " + std::to_string(lines));
  }
  TInputBox& InputBox() override { return box; }
  void FocusInputBox() override { calls.push_back("FocusInputBox"); }
  void EnterInputBox() override { calls.push_back("Enter " + box.Text()); }
  TTextTarget ActiveTextTarget() const override { return target; }
  void PutToPageWindow(TTextTarget t, const std::string& text, bool enter) override {
    calls.push_back(std::string(t == TTextTarget::MultiPage ? "MultiPage " : "RePage ") + text +
                    (enter ? " +enter" : ""));
  }
  void SelectPickUser(const std::string& id) override { calls.push_back("SelectPick " + id); }
  void AddPickStack(const std::string& id) override { calls.push_back("PickStack " + id); }
  void AddCommonList(const std::string& id) override { calls.push_back("CommonList " + id); }
  void EtcViewerAddLine(const std::string& text, int kind) override {
    calls.push_back("Etc" + std::to_string(kind) + " " + text);
  }
  void SetMemoPanel(const std::string& text) override { calls.push_back("Memo " + text); }

  // The recorded calls that begin with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

}  // namespace corvel::test
