// The navigation window "自動ナビゲーションの設定": takes the user from a fresh engine start, or
// from wherever the line is, into the chosen CB band, forum conference or chat rooms, by loading
// the auto-pilot with wait/send pairs and one final "do" command built from its fields. It can
// mail an existing "Error.log" to the maker during the same log-on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/AutoPilot.h"
#include "app/Config2Mail.h"
#include "app/IClosableWindow.h"
#include "app/IEngineControl.h"
#include "app/IInputCommands.h"
#include "app/ILineSender.h"
#include "app/INavigationData.h"
#include "app/INavigationInput.h"
#include "app/INavigationLists.h"
#include "platform/EventLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "settings/GenRegist.h"

namespace corvel {

// What the window works with; all of it outlives the window.
struct TConfig2Services {
  TAutoPilot& pilot;
  TEventLoop& loop;
  TUiServices& ui;
  TRegSettings& settings;
  TProgramFolder folder;
  IInputCommands& commands;
  INavigationInput& input;
  INavigationLists& lists;
  IEngineControl& engine;
  ILineSender& sender;
  INavigationData& data;
  IErrorMailDialog& mailDialog;
};

class TConfig2Form : public IClosableWindow {
 public:
  static constexpr std::uint32_t kBlinkIntervalMs = 500;

  explicit TConfig2Form(TConfig2Services services);
  ~TConfig2Form() override;
  TConfig2Form(const TConfig2Form&) = delete;
  TConfig2Form& operator=(const TConfig2Form&) = delete;

  // Raised when the lists, the fields, the enabled state, the controls shown or the visibility
  // changed (the widget shows the window while Visible).
  TSignal<> OnChanged;
  // Raised when the caption changed (it blinks while the window navigates).
  TSignal<> OnCaptionChanged;

  // Fills the lists, chooses the stored users request and the current forum; asks for the
  // engine's connection target when none is set.
  void Show(std::string groupLetters);
  bool Visible() const { return visible_; }
  const std::string& Caption() const { return caption_; }
  // Every control but cancel is disabled while navigating.
  bool ControlsEnabled() const { return controlsEnabled_; }

  // The dialog's fields.
  std::string MyID;
  std::string ForumName;
  bool ExeCuted = false;
  bool withSlash = false;
  bool GoScramble = false;
  std::string ScrambleCode;
  bool GoHandle = false;
  std::string HandleName;
  bool GoChannel = false;
  int ChannelCode = 1;
  bool GoBill = false;
  bool UserCheck = false;
  int UserCheckIndex = 0;  // the entry of UserCheckList
  bool NotEnterRT = false;
  bool Hello = false;
  std::string pass;
  bool CreateRoom = false;
  std::string RoomTitle;

  // "NIFTY SERVEへの接続から行う" can be disabled by the owner (its tick then counts for nothing).
  void SetExecutedEnabled(bool enabled);
  bool ExecutedEnabled() const { return executedEnabled_; }

  // The mail dialog to ask instead of the one the window was made with (the windowed front end
  // puts its dialog here); null for that one again.
  void SetMailDialog(IErrorMailDialog* dialog) { mailDialog_ = dialog; }

  const std::vector<std::string>& ForumList() const { return forums_; }
  const std::vector<std::string>& IDList() const { return ids_; }
  const std::vector<std::string>& UserCheckList() const { return userChecks_; }
  // The room-creation fields show for the chat rooms only, the conference switch for forums.
  bool CreateRoomVisible() const;
  bool NotEnterRTVisible() const;

  // A forum chosen from the list: its stored defaults fill the entry fields and the ID.
  void ChooseForum(const std::string& forum);
  // The destination typed: the controls shown follow it; no defaults are loaded.
  void SetForumText(const std::string& text);

  // The engine's connection target (shown after "接続先："), and its settings dialog.
  std::string ConnectionTarget() const { return s_.engine.ConnectionTarget(); }
  void OpenEngineSettings();

  // "Ｇo!(&O)" and "ｷｬﾝｾﾙ".
  void Go();
  void Cancel();
  // Closes the window (the auto-pilot does this when the script ends).
  void Close() override;
  void SetOnClose(std::function<void()> handler) { onClose_ = std::move(handler); }

  // The last "do" command built by Go.
  const std::string& FinalCommand() const { return finalCommand_; }
  const std::vector<std::string>& MailText() const { return mail_; }

 private:
  TNavigationValues Values() const;
  std::string UserCheckSelector() const;
  void MailPrepared(std::string& wait);
  void AddReLogOn(std::string& wait);
  std::string DestinationPath(const std::string& code);
  void OnPilotSend(const std::string& text, bool secret);
  void OnPilotAction(const std::string& text);
  void Tick();
  void StopTimer();

  TConfig2Services s_;
  bool visible_ = false;
  bool controlsEnabled_ = true;
  bool executedEnabled_ = true;
  std::string caption_;
  std::string groupLetters_;
  std::vector<std::string> forums_, ids_, userChecks_;
  std::vector<std::string> mail_;
  std::string finalCommand_;
  TEventLoop::TimerId timer_ = 0;
  bool firstTick_ = false;
  bool blinkOn_ = false;
  unsigned goGeneration_ = 0;  // advanced by cancel, so a Go waiting its pause stops
  std::function<void()> onClose_;
  IErrorMailDialog* mailDialog_ = nullptr;
};

}  // namespace corvel
