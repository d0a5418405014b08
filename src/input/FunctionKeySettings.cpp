#include "input/FunctionKeySettings.h"

namespace corvel {

namespace {
constexpr std::string_view kEtc = "Etc";
}

void TFunctionKeySettings::Load(const TRegSettings& settings) {
  const TFunctionKeySettings def;
  handleFuncMode = settings.ReadRegBool(kEtc, "HandleFuncMode", def.handleFuncMode);
  autoHandleWho = settings.ReadRegBool(kEtc, "AutoHandleWho", def.autoHandleWho);
  noViewWho = settings.ReadRegBool(kEtc, "NoViewWho", def.noViewWho);
  usePageforRT = settings.ReadRegBool(kEtc, "UsePageforRT", def.usePageforRT);
  toggleMode = settings.ReadRegBool(kEtc, "ToggleMode", def.toggleMode);
  pageFunctionColor = settings.ReadRegColor(kEtc, "PageFunctionColor", def.pageFunctionColor);
  sendFunctionColor = settings.ReadRegColor(kEtc, "SendFunctionColor", def.sendFunctionColor);
  handleFunctionColor = settings.ReadRegColor(kEtc, "HandleFunctionColor", def.handleFunctionColor);
  stringFunctionColor = settings.ReadRegColor(kEtc, "StringFunctionColor", def.stringFunctionColor);
}

void TFunctionKeySettings::Save(TRegSettings& settings) const {
  settings.WriteRegBool(kEtc, "HandleFuncMode", handleFuncMode);
  settings.WriteRegBool(kEtc, "AutoHandleWho", autoHandleWho);
  settings.WriteRegBool(kEtc, "NoViewWho", noViewWho);
  settings.WriteRegBool(kEtc, "UsePageforRT", usePageforRT);
  settings.WriteRegBool(kEtc, "ToggleMode", toggleMode);
  settings.WriteRegColor(kEtc, "PageFunctionColor", pageFunctionColor);
  settings.WriteRegColor(kEtc, "SendFunctionColor", sendFunctionColor);
  settings.WriteRegColor(kEtc, "HandleFunctionColor", handleFunctionColor);
  settings.WriteRegColor(kEtc, "StringFunctionColor", stringFunctionColor);
}

}  // namespace corvel
