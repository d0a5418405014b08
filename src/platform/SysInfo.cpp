#include "platform/SysInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdio>

namespace corvel {

TSystemInfo ReadSystemInfo() {
  TSystemInfo info;
  utsname u{};
  if (uname(&u) == 0) {
    info.osName = u.sysname;
    info.osVersion = u.release;
    info.cpuType = CpuTypeName(u.machine);
  } else {
    info.osName = "UnSuccessful";
    info.cpuType = "UnKnown";
  }
  struct sysinfo s {};
  if (sysinfo(&s) == 0) {
    info.totalMemory = static_cast<std::uint64_t>(s.totalram) * s.mem_unit;
    info.availableMemory = static_cast<std::uint64_t>(s.freeram) * s.mem_unit;
  }
  return info;
}

std::string CpuTypeName(const std::string& machine) {
  if (machine == "i386") return "INTEL_386";
  if (machine == "i486") return "INTEL_486";
  if (machine == "i586" || machine == "i686") return "INTEL_PENTIUM";
  if (machine == "alpha") return "ALPHA_21064";
  return "UnKnown";
}

std::string FormatMegabytes(std::uint64_t bytes) {
  // Hundredths of a megabyte, rounded.
  const std::uint64_t hundredths = (bytes * 100 + 524288) / 1048576;
  std::string whole = std::to_string(hundredths / 100);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  char frac[4];
  std::snprintf(frac, sizeof frac, "%02u", static_cast<unsigned>(hundredths % 100));
  return grouped + "." + frac;
}

}  // namespace corvel
