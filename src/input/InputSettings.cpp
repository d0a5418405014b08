#include "input/InputSettings.h"

#include <functional>

namespace corvel {

namespace {
constexpr std::string_view kWindow = "Window";
constexpr std::string_view kView = "View";
constexpr std::string_view kEtc = "Etc";

// Reads that give the default for a value that is not a string, so a damaged value never stops
// the window from opening.
class TReader {
 public:
  explicit TReader(const TRegSettings& s) : s_(s) {}
  bool Bool(std::string_view section, std::string_view name, bool def) const {
    return Try([&] { return s_.ReadRegBool(section, name, def); }, def);
  }
  int Int(std::string_view section, std::string_view name, int def) const {
    return Try([&] { return s_.ReadRegInteger(section, name, def); }, def);
  }
  std::string Text(std::string_view section, std::string_view name, std::string_view def) const {
    return Try([&] { return s_.ReadRegString(section, name, def); }, std::string(def));
  }

 private:
  template <typename F, typename T>
  static T Try(F read, T def) {
    try {
      return read();
    } catch (const ERegistryError&) {
      return def;
    }
  }
  const TRegSettings& s_;
};

struct TBoolField {
  std::string_view section;
  std::string_view name;
  bool TInputSettings::*field;
};

const TBoolField kBools[] = {
    {kView, "I-Button", &TInputSettings::button},
    {kView, "I-Status", &TInputSettings::status},
    {kView, "I-TimePanel", &TInputSettings::timePanel},
    {kView, "I-NTimePanel", &TInputSettings::nTimePanel},
    {kView, "I-NDayPanel", &TInputSettings::nDayPanel},
    {kView, "I-NCostPanel", &TInputSettings::nCostPanel},
    {kView, "I-RTimePanel", &TInputSettings::rTimePanel},
    {kView, "I-RepagePanel", &TInputSettings::repagePanel},
    {kView, "I-ScrPanel", &TInputSettings::scrPanel},
    {kView, "I-MonPanel", &TInputSettings::monPanel},
    {kView, "I-ActivePanel", &TInputSettings::activePanel},
    {kView, "I-OFFPanel", &TInputSettings::offPanel},
    {kView, "I-PopupPanel", &TInputSettings::popupPanel},
    {kView, "I-BeoffButton", &TInputSettings::beoffButton},
    {kView, "I-CenterButton", &TInputSettings::centerButton},
    {kView, "I-RightButton", &TInputSettings::rightButton},
    {kView, "I-HandlePanel", &TInputSettings::handlePanel},
    {kView, "I-Addspace", &TInputSettings::addspace},
    {kView, "I-Addspace98", &TInputSettings::addspace98},
    {kView, "ViewPrior", &TInputSettings::viewPrior},
    {kEtc, "PrePageWho", &TInputSettings::prePageWho},
    {kEtc, "AutoPageWho", &TInputSettings::autoPageWho},
    {kEtc, "CommandDrawMode", &TInputSettings::commandDrawMode},
    {kEtc, "UseHomeEnd", &TInputSettings::useHomeEnd},
    {kEtc, "NoPageNotice", &TInputSettings::noPageNotice},
    {kEtc, "StartConfig2", &TInputSettings::startConfig2},
    {kEtc, "Telnet", &TInputSettings::telnet},
    {kEtc, "ClearViewAtUsers", &TInputSettings::clearViewAtUsers},
    {kEtc, "Randomized", &TInputSettings::randomized},
    {kEtc, "AutoBeOffMode", &TInputSettings::autoBeOffMode},
    {kEtc, "LimitMode", &TInputSettings::limitMode},
    {kEtc, "IfScrambled", &TInputSettings::ifScrambled},
    {kEtc, "If1CH", &TInputSettings::if1CH},
    {kEtc, "IfRT", &TInputSettings::ifRT},
    {kEtc, "AutoHandleChange", &TInputSettings::autoHandleChange},
    {kEtc, "PopupMode", &TInputSettings::popupMode},
};

struct TIntField {
  std::string_view section;
  std::string_view name;
  int TInputSettings::*field;
};

const TIntField kInts[] = {
    {kWindow, "I-Left", &TInputSettings::left},
    {kWindow, "I-Top", &TInputSettings::top},
    {kWindow, "I-Width", &TInputSettings::width},
    {kView, "I-Color", &TInputSettings::color},
    {kView, "FaceMarkColor", &TInputSettings::faceMarkColor},
    {kEtc, "TerminalColumn", &TInputSettings::terminalColumn},
    {kEtc, "PageFuncMode", &TInputSettings::pageFuncMode},
    {kEtc, "LimitMinite", &TInputSettings::limitMinite},
    {kEtc, "RemoteLimitMinite", &TInputSettings::remoteLimitMinite},
};

struct TTextField {
  std::string_view name;
  std::string TInputSettings::*field;
};

const TTextField kTexts[] = {
    {"UploadFolder", &TInputSettings::uploadFolder},
    {"OneselfLeft", &TInputSettings::oneselfLeft},
    {"OneselfRight", &TInputSettings::oneselfRight},
    {"NoPageMessage", &TInputSettings::noPageMessage},
    {"AutoHandleChangePrefix", &TInputSettings::autoHandleChangePrefix},
    {"HandleGroup", &TInputSettings::handleGroup},
    {"UserCheckGroup", &TInputSettings::userCheckGroup},
    {"AutoHandleChangeMacro", &TInputSettings::autoHandleChangeMacro},
    {"AutoPageMessage", &TInputSettings::autoPageMessage},
    {"AutoOpenMessage", &TInputSettings::autoOpenMessage},
};
}  // namespace

std::string DefaultNoPageMessage() {
  // "あなたからのﾒｯｾｰｼﾞはﾁｬｯﾄｱﾀﾞﾌﾟﾀ「コルベル」によりﾌﾞﾛｯｸされています。"
  return "\x82\xa0\x82\xc8\x82\xbd\x82\xa9\x82\xe7\x82\xcc\xd2\xaf\xbe\xb0\xbc\xde\x82\xcd\xc1"
         "\xac\xaf\xc4\xb1\xc0\xde\xcc\xdf\xc0\x81\x75\x83\x52\x83\x8b\x83\x78\x83\x8b\x81\x76\x82"
         "\xc9\x82\xe6\x82\xe8\xcc\xde\xdb\xaf\xb8\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7"
         "\x81\x42";
}

std::string DefaultAutoPageMessage(bool fileExists) {
  // "ただいま離席しております。（自動返信）" or "ただいま離席してます。（自動返信）"
  return fileExists ? "\x82\xbd\x82\xbe\x82\xa2\x82\xdc\x97\xa3\x90\xc8\x82\xb5\x82\xc4\x82\xa8"
                      "\x82\xe8\x82\xdc\x82\xb7\x81\x42\x81\x69\x8e\xa9\x93\xae\x95\xd4\x90\x4d"
                      "\x81\x6a"
                    : "\x82\xbd\x82\xbe\x82\xa2\x82\xdc\x97\xa3\x90\xc8\x82\xb5\x82\xc4\x82\xdc"
                      "\x82\xb7\x81\x42\x81\x69\x8e\xa9\x93\xae\x95\xd4\x90\x4d\x81\x6a";
}

std::string DefaultAutoOpenMessage(bool fileExists) {
  // "ただいま離席してます。（自動返信）" or "ただいま離席してます。（自動応答）"
  return fileExists ? DefaultAutoPageMessage(false)
                    : "\x82\xbd\x82\xbe\x82\xa2\x82\xdc\x97\xa3\x90\xc8\x82\xb5\x82\xc4\x82\xdc"
                      "\x82\xb7\x81\x42\x81\x69\x8e\xa9\x93\xae\x89\x9e\x93\x9a\x81\x6a";
}

void TInputSettings::Load(const TRegSettings& settings, const std::string& programFolder,
                          bool autoMesP, bool autoMesO) {
  *this = TInputSettings();
  uploadFolder = programFolder;
  noPageMessage = DefaultNoPageMessage();
  autoHandleChangePrefix = "\x97\xa3\x90\xc8\x92\x86\x81\x46";  // "離席中："
  autoHandleChangeMacro = autoHandleChangePrefix + "%h";        // "離席中：%h"
  autoPageMessage = DefaultAutoPageMessage(autoMesP);
  autoOpenMessage = DefaultAutoOpenMessage(autoMesO);
  const TReader r(settings);
  for (const auto& f : kBools) this->*f.field = r.Bool(f.section, f.name, this->*f.field);
  for (const auto& f : kInts) this->*f.field = r.Int(f.section, f.name, this->*f.field);
  for (const auto& f : kTexts) this->*f.field = r.Text(kEtc, f.name, this->*f.field);
  for (int n = 1; n <= kPeriodicCount; ++n) {
    TPeriodicSetting& p = periodic[n - 1];
    const std::string num = std::to_string(n);
    p.command = r.Text(kEtc, "AutoCommand" + num, "");
    p.interval = r.Int(kEtc, "AutoInterval" + num, 60);
    p.checked = r.Bool(kEtc, "AutoChecked" + num, false);
  }
  periodic[8].command = "/users";
  periodic[9].command = "/users ";
  if (pageFuncMode != 0 && pageFuncMode != 1) pageFuncMode = 0;
  try {
    settings.ReadRegFont("Input", font, TFontSpec{});
  } catch (const ERegistryError&) {
    font = TFontSpec{};
  }
  try {
    keys.Load(settings);
  } catch (const ERegistryError&) {
    keys = TFunctionKeySettings();
  }
}

void TInputSettings::Save(TRegSettings& settings) const {
  for (const auto& f : kBools) settings.WriteRegBool(f.section, f.name, this->*f.field);
  for (const auto& f : kInts) settings.WriteRegInteger(f.section, f.name, this->*f.field);
  for (const auto& f : kTexts) settings.WriteRegString(kEtc, f.name, this->*f.field);
  for (int n = 1; n <= kPeriodicCount; ++n) {
    const TPeriodicSetting& p = periodic[n - 1];
    const std::string num = std::to_string(n);
    settings.WriteRegString(kEtc, "AutoCommand" + num, p.command);
    settings.WriteRegInteger(kEtc, "AutoInterval" + num, p.interval);
    settings.WriteRegBool(kEtc, "AutoChecked" + num, p.checked);
  }
  settings.WriteRegFont("Input", font);
  keys.Save(settings);
}

}  // namespace corvel
