// What the function keys and handle slots need of the input window and the windows around it.
#pragma once

#include <string>

namespace corvel {

class TInputBox;

// Where a slot's text goes: the page windows take it in preference to the input box.
enum class TTextTarget { InputBox, MultiPage, RePage };

class IFunctionKeyHost {
 public:
  virtual ~IFunctionKeyHost() = default;

  // The interpreter state of the input window.
  virtual int CurrentChannel() const = 0;
  virtual int ChatMode() const = 0;  // 0 CB, 1 RT, 2 CR
  virtual std::string OwnHandle() const = 0;
  virtual std::string SavedHandle() const = 0;
  // The main window's menu item `TerminalFormVisible` is ticked.
  virtual bool TerminalFormVisible() const = 0;

  // The input window's page send (page list, function keys and resends use it).
  virtual void SendPage(const std::string& command, const std::string& destination, bool immediate,
                        const std::string& id) = 0;
  // One host line through the send path with its length limit and command log.
  virtual void AddHistory(const std::string& text) = 0;
  // A line into the input history (browsed with Up and Down), not sent.
  virtual void AddInputHistory(const std::string& line) = 0;
  // One host line straight through the engine link.
  virtual void SendLine(const std::string& text) = 0;
  virtual void SetWhoReplyWindow(int lines) = 0;

  // The input box, and which window takes a slot's text.
  virtual TInputBox& InputBox() = 0;
  virtual void FocusInputBox() = 0;
  // Enters the input box's line as the Enter key does.
  virtual void EnterInputBox() = 0;
  virtual TTextTarget ActiveTextTarget() const = 0;
  // Inserts text into the multi-page or reply-page window's input; `enter` sends it from there.
  virtual void PutToPageWindow(TTextTarget target, const std::string& text, bool enter) = 0;

  // The main window's pick list selects the user, and its pick stack takes the ID.
  virtual void SelectPickUser(const std::string& id) = 0;
  virtual void AddPickStack(const std::string& id) = 0;
  // The user list's common list takes the ID.
  virtual void AddCommonList(const std::string& id) = 0;
  // A line for the terminal window's auxiliary view (kind 4: a notice).
  virtual void EtcViewerAddLine(const std::string& text, int kind) = 0;
  // The status bar's memo panel.
  virtual void SetMemoPanel(const std::string& text) = 0;
};

}  // namespace corvel
