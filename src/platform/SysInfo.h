// What the error log says about the machine: the operating system, the processor and the memory.
#pragma once

#include <cstdint>
#include <string>

namespace corvel {

struct TSystemInfo {
  std::string osName;     // the kernel's name ("Linux")
  std::string osVersion;  // its release ("6.1.0-18-amd64")
  std::string osExtra;    // further version text; empty here
  std::string cpuType;    // one of the processor names the log knows, or "UnKnown"
  std::uint64_t totalMemory = 0;      // physical memory, bytes
  std::uint64_t availableMemory = 0;  // of which free, bytes
};

TSystemInfo ReadSystemInfo();

// The log's name for a processor architecture as uname reports it ("i486" -> "INTEL_486").
std::string CpuTypeName(const std::string& machine);

// Bytes as megabytes with thousands separators and two decimals: 1,234.50
std::string FormatMegabytes(std::uint64_t bytes);

}  // namespace corvel
