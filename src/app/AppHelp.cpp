#include "app/AppHelp.h"

#include <sys/stat.h>

#include "core/CorvelProcRemote.h"

namespace corvel {
namespace {

constexpr const char* kName = "\x83\x52\x83\x8b\x83\x78\x83\x8b";  // コルベル
// "バージョン情報"
constexpr const char* kVersionCaption = "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8f\xee\x95\xf1";
// "ヘルプが見つかりません："
constexpr const char* kMissing =
    "\x83\x77\x83\x8b\x83\x76\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1"
    "\x81\x46";

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string TAppHelp::VersionCaption() {
  return kVersionCaption;
}

std::string TAppHelp::VersionText() {
  return std::string(kName) + " " + TRemoteKeywords::kVersion;
}

std::string TAppHelp::HelpFile() const {
  for (const std::string& folder : folders_) {
    if (folder.empty()) continue;
    const std::string path = folder + "/" + kHelpFileName;
    if (IsFile(path)) return path;
  }
  return "";
}

std::string TAppHelp::MissingMessage() const {
  std::string message = std::string(kMissing) + kHelpFileName;
  for (const std::string& folder : folders_)
    if (!folder.empty()) message += "\r\n" + folder;
  return message;
}

}  // namespace corvel
