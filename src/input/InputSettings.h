// The input window's settings, read when the window is created and written back when it is
// destroyed: its bounds and visible parts, the interpreter's options, the timed behaviours and
// the values it keeps for the receive side and the user list.
#pragma once

#include <array>
#include <string>

#include "input/FunctionKeySettings.h"
#include "settings/GenRegist.h"

namespace corvel {

constexpr int kPeriodicCount = 10;

struct TPeriodicSetting {
  std::string command;
  int interval = 60;  // minutes
  bool checked = false;
};

struct TInputSettings {
  // Window
  int left = 0, top = 388, width = 640;
  // View
  int color = 16777215;
  bool button = true, status = true;
  bool timePanel = true, nTimePanel = true, nDayPanel = true, nCostPanel = true, rTimePanel = true;
  bool repagePanel = true, scrPanel = true, monPanel = true, activePanel = true, offPanel = true,
       popupPanel = true;
  bool beoffButton = true, centerButton = false, rightButton = true, handlePanel = true;
  bool addspace = true, addspace98 = false;
  int faceMarkColor = 16777215;
  TFontSpec font;  // the input box (font section "Input")
  bool viewPrior = false;
  // Etc
  int terminalColumn = 79;
  int pageFuncMode = 0;
  bool prePageWho = true;
  bool commandDrawMode = true;
  bool useHomeEnd = true;
  std::string uploadFolder;  // empty: the program folder
  std::string oneselfLeft = "(";
  std::string oneselfRight = ")\xce\xde\xbf\xaf";  // ")ﾎﾞｿｯ"
  std::string noPageMessage;
  bool noPageNotice = false;
  std::string autoHandleChangePrefix;
  bool startConfig2 = true;
  bool telnet = true;
  bool clearViewAtUsers = true, randomized = false, autoBeOffMode = false;
  std::string handleGroup, userCheckGroup = " ";
  bool autoPageWho = true;
  // The timed behaviours.
  int limitMinite = 60, remoteLimitMinite = 5;
  bool limitMode = false;
  std::array<TPeriodicSetting, kPeriodicCount> periodic;
  bool ifScrambled = false, if1CH = false, ifRT = true;
  bool autoHandleChange = true;
  std::string autoHandleChangeMacro;
  std::string autoPageMessage, autoOpenMessage;
  bool popupMode = false;
  // The function keys (HandleFuncMode, AutoHandleWho, NoViewWho, UsePageforRT, colours).
  TFunctionKeySettings keys;

  // `autoMesP` / `autoMesO`: "AutoMesP.txt" / "AutoMesO.txt" exist, which changes the defaults
  // of the two reply texts.
  void Load(const TRegSettings& settings, const std::string& programFolder, bool autoMesP,
            bool autoMesO);
  void Save(TRegSettings& settings) const;
};

// The default texts of the settings above that are Japanese.
std::string DefaultNoPageMessage();
std::string DefaultAutoPageMessage(bool fileExists);
std::string DefaultAutoOpenMessage(bool fileExists);

}  // namespace corvel
