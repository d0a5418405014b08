#include "data/SideFiles.h"

#include <unistd.h>

#include "core/Analysis.h"
#include "data/DataTexts.h"
#include "data/LightStr.h"
#include "data/SafeFile.h"
#include "platform/Codec.h"
#include "platform/ProgramFolder.h"

namespace corvel {
namespace {
bool IsBlankOrControl(std::string_view ch) {
  if (ch.size() == 2) return ch == "\x81\x40";  // the full-width space
  unsigned char c = static_cast<unsigned char>(ch[0]);
  return c <= 0x20 || c == 0x7F;
}

// A letter or digit, half-width or full-width: what a user ID is made of.
bool IsIdCharacter(std::string_view ch) {
  if (ch.size() == 1) {
    char c = ch[0];
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  if (static_cast<unsigned char>(ch[0]) != 0x82) return false;
  unsigned char t = static_cast<unsigned char>(ch[1]);
  return (t >= 0x4F && t <= 0x58) || (t >= 0x60 && t <= 0x79) || (t >= 0x81 && t <= 0x9A);
}
}  // namespace

TSideFiles::TSideFiles(std::string programFolder, TUiServices& ui)
    : programFolder_(std::move(programFolder)), ui_(ui) {}

std::optional<std::string> TSideFiles::FileName(std::string_view id) {
  if (!IsUserID(id)) return std::nullopt;
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < id.size();) {
    size_t n = IsLeadByte(id[i]) && i + 1 < id.size() ? 2 : 1;
    chars.push_back(id.substr(i, n));
    i += n;
  }
  size_t first = 0, last = chars.size();
  while (first < last && IsBlankOrControl(chars[first])) ++first;
  while (last > first && IsBlankOrControl(chars[last - 1])) --last;
  if (first == last) return std::nullopt;
  std::string name;
  for (size_t i = first; i < last; ++i) {
    if (!IsIdCharacter(chars[i])) return std::nullopt;
    name += chars[i];
  }
  return SjisToUtf8(name) + ".txt";
}

std::string TSideFiles::Folder(TSideKind kind) const {
  return programFolder_ + (kind == TSideKind::Profile ? "/Profile" : "/Memo");
}

std::optional<std::string> TSideFiles::PathOf(TSideKind kind, std::string_view id) const {
  std::optional<std::string> name = FileName(id);
  if (!name) return std::nullopt;
  return Folder(kind) + "/" + *name;
}

bool TSideFiles::Save(TSideKind kind, std::string_view id, const std::vector<std::string>& lines) {
  std::string folder = Folder(kind);
  if (!MakeFolders(folder)) {
    ui_.MessageBox(
        kind == TSideKind::Profile ? datatext::kProfileFolderFailed : datatext::kMemoFolderFailed,
        "Corvel", TMsgButtons::Ok, TMsgIcon::Error);
    return false;
  }
  std::optional<std::string> path = PathOf(kind, id);
  if (!path) return false;
  TLightStrings text;
  text.AddStrings(lines);
  return TSafeFile::Write(*path, text.Text());
}

std::optional<std::vector<std::string>> TSideFiles::Load(TSideKind kind,
                                                         std::string_view id) const {
  std::optional<std::string> path = PathOf(kind, id);
  if (!path) return std::nullopt;
  std::optional<std::string> bytes = TSafeFile::ReadAll(*path);
  if (!bytes) return std::nullopt;
  TLightStrings text;
  text.SetText(*bytes);
  std::vector<std::string> lines;
  text.AssignTo(lines);
  return lines;
}

bool TSideFiles::Exists(TSideKind kind, std::string_view id) const {
  std::optional<std::string> path = PathOf(kind, id);
  return path && ::access(path->c_str(), F_OK) == 0;
}

void TSideFiles::Remove(TSideKind kind, std::string_view id) {
  if (std::optional<std::string> path = PathOf(kind, id)) ::unlink(path->c_str());
}

}  // namespace corvel
