// Reading and writing the daily log's values in the settings store, for the log's owner.
#pragma once

#include "log/Log.h"
#include "settings/GenRegist.h"

namespace corvel {

inline TLogSettings ReadLogSettings(const TRegSettings& reg) {
  TLogSettings s;
  s.Active = reg.ReadRegBool("Log", "Active", s.Active);
  s.preName = reg.ReadRegString("Log", "preName", s.preName);
  s.folder = reg.ReadRegString("Log", "folder", s.folder);
  s.user = reg.ReadRegBool("Log", "user", s.user);
  s.command = reg.ReadRegBool("Log", "command", s.command);
  s.etc = reg.ReadRegBool("Log", "etc", s.etc);
  s.page = reg.ReadRegBool("Log", "page", s.page);
  return s;
}

inline void WriteLogSettings(TRegSettings& reg, const TLogSettings& s) {
  reg.WriteRegBool("Log", "Active", s.Active);
  reg.WriteRegString("Log", "preName", s.preName);
  reg.WriteRegString("Log", "folder", s.folder);
  reg.WriteRegBool("Log", "user", s.user);
  reg.WriteRegBool("Log", "command", s.command);
  reg.WriteRegBool("Log", "etc", s.etc);
  reg.WriteRegBool("Log", "page", s.page);
}

}  // namespace corvel
