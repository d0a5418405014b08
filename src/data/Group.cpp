#include "data/Group.h"

#include <algorithm>

#include "data/DataTexts.h"
#include "data/LightStr.h"
#include "data/SafeFile.h"
#include "log/Trace.h"
#include "platform/Codec.h"

namespace corvel {
namespace {
constexpr char kCategory = 'E';
constexpr const char* kClass = "TGroupMgr";
constexpr size_t kPropertyColumn = 41;  // 0-based position of the D

bool IsGroupLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
  return s;
}

// At most `limit` bytes, never ending inside a double-byte character.
std::string_view CutAt(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s;
  size_t end = 0;
  while (end < limit) {
    size_t n = IsLeadByte(s[end]) ? 2 : 1;
    if (end + n > limit) break;
    end += n;
  }
  return s.substr(0, end);
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return lower(x) < lower(y);
  });
}

bool HasProperty(const std::string& line) {
  return line.size() > kPropertyColumn && line[kPropertyColumn] != ' ';
}
}  // namespace

TGroupMgr::TGroupMgr(const TProgramFolder& folder, TUiServices& ui, const TDiskSteps& disk)
    : ui_(ui), disk_(disk), path_(folder.File("CorvelGP.dat")) {
  TTraceScope trace(kCategory, kClass, "Create");
  if (std::optional<std::string> bytes = TSafeFile::ReadAll(path_, disk_)) {
    TLightStrings text;
    text.SetCapacity(static_cast<int>(std::count(bytes->begin(), bytes->end(), '\n')) + 1);
    text.SetText(*bytes);
    text.AssignTo(lines_);
    OptimizeGroup();
    return;
  }
  // A file that is there but cannot be read (no regular file, too large, no access) is
  // reported and kept aside: the defaults replace it at exit.
  if (TSafeFile::Exists(path_)) {
    ui_.MessageBox(datatext::kGroupUnreadable, "Corvel", TMsgButtons::Ok, TMsgIcon::Error);
    TSafeFile::KeepAside(path_, path_ + ".bad", true, disk_);
  }
  lines_ = {
      MakeGroupLine('A', datatext::kGroupA, false), MakeGroupLine('B', datatext::kGroupB, false),
      MakeGroupLine('C', datatext::kGroupC, false), MakeGroupLine('D', datatext::kGroupD, false),
      MakeGroupLine('E', datatext::kGroupE, true)};
}

TGroupMgr::~TGroupMgr() {
  TTraceScope trace(kCategory, kClass, "Destroy");
  SaveFile(path_);
}

std::string TGroupMgr::MakeGroupLine(char letter, std::string_view name, bool autoDelete) {
  std::string line(1, letter);
  line += CutAt(name, kNameLength);
  // A line break would split the line in the group file.
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  if (autoDelete) {
    line.resize(kPropertyColumn, ' ');
    line += 'D';
  }
  return line;
}

int TGroupMgr::IndexOfGroup(char letter) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (!lines_[i].empty() && lines_[i][0] == letter) return static_cast<int>(i);
  return -1;
}

bool TGroupMgr::GroupExists(std::string_view group) const {
  return !group.empty() && IndexOfGroup(group[0]) >= 0;
}

std::string TGroupMgr::GetGroupName(char letter) const {
  int i = IndexOfGroup(letter);
  if (i < 0) return {};
  return std::string(Trim(std::string_view(lines_[i]).substr(1, kNameLength)));
}

bool TGroupMgr::GetGroupProperty(char letter) const {
  int i = IndexOfGroup(letter);
  return i >= 0 && HasProperty(lines_[i]);
}

int TGroupMgr::GetAutoDeletedGroupCount() const {
  int count = 0;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (GetGroupProperty(c)) ++count;
  return count;
}

bool TGroupMgr::AddGroup(char letter, std::string_view name, bool autoDelete) {
  TTraceScope trace(kCategory, kClass, "AddGroup");
  if (!IsGroupLetter(letter) || IndexOfGroup(letter) >= 0) return false;
  lines_.push_back(MakeGroupLine(letter, name, autoDelete));
  OptimizeGroup();
  return true;
}

bool TGroupMgr::DeleteGroup(char letter) {
  TTraceScope trace(kCategory, kClass, "DeleteGroup");
  if (letter >= 'A' && letter <= 'E') return false;
  int i = IndexOfGroup(letter);
  if (i < 0) return false;
  lines_.erase(lines_.begin() + i);
  return true;
}

bool TGroupMgr::RenameGroupName(char letter, std::string_view name, bool autoDelete) {
  TTraceScope trace(kCategory, kClass, "RenameGroupName");
  int i = IndexOfGroup(letter);
  if (i < 0) return false;
  lines_[i] = MakeGroupLine(letter, name, autoDelete);
  return true;
}

void TGroupMgr::OptimizeGroup() {
  TTraceScope trace(kCategory, kClass, "OptimizeGroup");
  bool unknown = false;
  std::erase_if(lines_, [&unknown](const std::string& line) {
    if (Trim(line).empty()) return true;
    if (IsGroupLetter(line[0])) return false;
    unknown = true;
    return true;
  });
  // Told once, however many lines went.
  if (unknown)
    ui_.MessageBox(datatext::kUnknownGroupLine, "Corvel", TMsgButtons::Ok, TMsgIcon::Warning);
  std::stable_sort(lines_.begin(), lines_.end(), LessIgnoringCase);
  if (GetAutoDeletedGroupCount() == 0) {
    ui_.MessageBox(datatext::kNoAutoDeleteGroup, "Corvel", TMsgButtons::Ok, TMsgIcon::Information);
    RenameGroupName('E', GetGroupName('E'), true);
  }
}

bool TGroupMgr::SaveFile(const std::string& path) {
  TTraceScope trace(kCategory, kClass, "SaveFile");
  TLightStrings text;
  text.AddStrings(lines_);
  if (TSafeFile::Write(path, text.Text(), disk_)) return true;
  ui_.MessageBox(datatext::kGroupSaveFailed, "Corvel", TMsgButtons::Ok, TMsgIcon::Error);
  return false;
}

}  // namespace corvel
