// The chat-room selection window "部屋の選択": the room listing the host sends, optionally only
// the rooms opened by registered IDs; entering the selected room and creating a room.
#pragma once

#include <string>
#include <vector>

#include "core/DispatchTargets.h"
#include "data/PickEngine.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"

namespace corvel {

// The input window as the room selection uses it.
class ISelectCHInput {
 public:
  virtual ~ISelectCHInput() = default;
  virtual int CurrentChannel() const = 0;
  virtual void SetCurrentChannel(int channel) = 0;
  // The local channel command (moves to a channel or room).
  virtual void Command_C(const std::string& channel) = 0;
};

// The auto-pilot as the room selection uses it: any running script is replaced by one step
// that answers a line beginning with `prompt` with `answer`.
class IRoomEntryPilot {
 public:
  virtual ~IRoomEntryPilot() = default;
  virtual void AnswerPrompt(const std::string& prompt, const std::string& answer) = 0;
};

class TSelectCHForm : public IConferenceSelect {
 public:
  TSelectCHForm(ISelectCHInput& input, ILinkSender& sender, IRoomEntryPilot& pilot, TUiServices& ui,
                TPickData& data);

  static std::string Caption();
  static std::string NamePrompt();  // the host's question for the name in a room

  // Raised when the window opened or closed, or the rows shown or the selection changed.
  TSignal<> OnChanged;

  // Shown by the receive side when a room listing begins, and by the navigation.
  void Open();
  void Close();
  bool Exists() const override { return open_; }
  // A row of the room listing; a room listed again replaces its old row.
  void AddRow(const std::string& line) override;

  // "登録されたIDの部屋だけ表示する".
  void SetRegisteredOnly(bool on);
  bool RegisteredOnly() const { return registeredOnly_; }
  // The rows shown, and the selected one of them (-1 for none).
  const std::vector<std::string>& Rows() const { return shown_; }
  int Selected = -1;
  void Select(int row);

  // The name to enter a room with (the navigation's handle); empty for none.
  void SetHandle(std::string handle) { handle_ = std::move(handle); }
  const std::string& Handle() const { return handle_; }

  // "入る(&G)" or a double click on a row.
  void Enter();
  // "部屋を自分で作成(&N)".
  void CreateRoom();

 private:
  static std::string RoomNumber(const std::string& line);
  bool ByRegisteredID(const std::string& line);
  void Refilter();

  ISelectCHInput& input_;
  ILinkSender& sender_;
  IRoomEntryPilot& pilot_;
  TUiServices& ui_;
  TPickData& data_;
  bool open_ = false;
  bool registeredOnly_ = false;
  std::vector<std::string> rows_, shown_;
  std::string handle_;
};

}  // namespace corvel
