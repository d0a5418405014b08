#include "data/PickEngine.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/Analysis.h"
#include "data/DataFile.h"
#include "data/DataTexts.h"
#include "data/SafeFile.h"
#include "data/SideFiles.h"
#include "log/Trace.h"

namespace corvel {
namespace {
constexpr char kCategory = 'E';
constexpr const char* kClass = "TPickData";
constexpr size_t kHandleWidth = 40;
constexpr const char* kCaption = "Corvel";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
  return s;
}

// A record's texts are lines of the data file: a line end inside one would split the record.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

std::string Column(std::string_view s, size_t from, size_t count) {
  if (from >= s.size()) return {};
  return std::string(s.substr(from, count));
}

// One part of a display date: leading zeros shown as spaces, right-aligned in `width`.
std::string DatePart(std::string_view s, size_t from, size_t count) {
  std::string part = Column(s, from, count);
  for (char& c : part) {
    if (c != '0') break;
    c = ' ';
  }
  if (part.size() < count) part.insert(0, count - part.size(), ' ');
  return part;
}

int CounterOf(std::string_view attribute) {
  char c = attribute.empty() ? 'E' : attribute[0];
  return (c >= 'A' && c <= 'Z' ? c : 'E') - 'A';
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

const std::vector<std::string> kNoLines;
}  // namespace

TPickData::TPickData(const TProgramFolder& folder, TUiServices& ui, TEventLoop& loop,
                     const TDiskSteps& disk)
    : ui_(ui),
      loop_(loop),
      disk_(disk),
      dataPath_(folder.File("Corvel.dat")),
      backupPath_(folder.File("Corvel.bak")),
      sideFiles_(std::make_unique<TSideFiles>(folder.Path(), ui)),
      groups_(std::make_unique<TGroupMgr>(folder, ui, disk)) {
  TTraceScope trace(kCategory, kClass, "Create");
  if (!ReadAllData(dataPath_)) return;
  if (lastReadRecords_ == 0) {
    // Nothing could be read: the file is kept aside rather than lost (an empty one goes).
    struct stat st {};
    if (lstat(dataPath_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
      std::remove(dataPath_.c_str());
    else
      TSafeFile::KeepAside(dataPath_, dataPath_ + ".bad", true, disk_);
  } else if (lastReadPartial_) {
    // The records after the error were not read: a whole copy keeps them.
    TSafeFile::KeepAside(dataPath_, dataPath_ + ".bad", false, disk_);
  }
}

TPickData::~TPickData() {
  {
    TTraceScope trace(kCategory, kClass, "Destroy");
    SaveAtExit();
  }
  groups_.reset();
}

std::string TPickData::Today() const {
  TLocalTime t = loop_.LocalTime();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%4d%2d%2d", t.year, t.month, t.day);
  return buffer;
}

bool TPickData::ReadAllData(const std::string& path) {
  TTraceScope trace(kCategory, kClass, "ReadAllData");
  Tracer().TraceValue(kCategory, path);
  lastReadRecords_ = 0;
  lastReadPartial_ = false;
  if (!TSafeFile::Exists(path)) return false;
  std::optional<std::string> bytes = TSafeFile::ReadAll(path, disk_);
  if (!bytes) {
    ui_.MessageBox(datatext::kDataUnreadable, kCaption, TMsgButtons::Ok, TMsgIcon::Error);
    lastReadPartial_ = true;
    return true;
  }
  TDataFileReader reader(*bytes);
  TDataRecord record;
  std::string today;
  for (;;) {
    TDataFileReader::TStatus status = reader.Next(record);
    if (status == TDataFileReader::TStatus::End) break;
    if (status != TDataFileReader::TStatus::Record) {
      // The first damaged place is reported, once for the file; a damaged record is skipped
      // and every record after it is still read.
      if (!lastReadPartial_) {
        std::string text = status == TDataFileReader::TStatus::BadId ? datatext::kBadIdLine
                                                                     : datatext::kBadRecord;
        text += std::to_string(reader.LineNumber()) + ")";
        ui_.MessageBox(text, kCaption, TMsgButtons::Ok, TMsgIcon::Error);
      }
      lastReadPartial_ = true;
      if (status == TDataFileReader::TStatus::BadId && reader.Resync()) continue;
      break;
    }
    std::string attr = TDataFile::PadAttribute(record.attribute);
    if (!groups_->GroupExists(attr)) {
      std::string name = datatext::kGroupPrefix;
      name += attr[0];
      groups_->AddGroup(attr[0], name, false);
    }
    if (Trim(std::string_view(attr).substr(3, 8)).empty()) {
      if (today.empty()) today = Today();
      attr = attr.substr(0, 3) + today + attr.substr(11);
    }
    int pos = GetDataCount();
    ids_.emplace_back(record.id);
    handles_.emplace_back(record.handleLine);
    memos_.emplace_back(record.memo);
    IncGroupCount(attr);
    attrs_.push_back(std::move(attr));
    index_.Insert(pos, record.id);
    ++lastReadRecords_;
  }
  loadedAttrs_ = attrs_;
  return true;
}

std::string TPickData::BuildDataFile(std::vector<size_t>& purged) {
  std::string out;
  size_t size = 0;
  for (size_t i = 0; i < ids_.size(); ++i)
    size += ids_[i].size() + handles_[i].size() + memos_[i].size() + attrs_[i].size() + 8;
  out.reserve(size);
  for (size_t i = 0; i < ids_.size(); ++i) {
    ui_.ProcessMessages();
    const std::string& attr = attrs_[i];
    if (groups_->GroupExists(attr) && !groups_->GetGroupProperty(attr[0]))
      TDataFile::AppendRecord(out, {ids_[i], handles_[i], memos_[i], attr});
    else
      purged.push_back(i);
  }
  return out;
}

void TPickData::DeleteSideFilesOf(const std::vector<size_t>& purged) {
  for (size_t i : purged) {
    const std::string& attr = attrs_[i];
    if (attr.size() > 2 && attr[2] == 'P') DeleteProfileData(ids_[i]);
    if (attr.size() > 19 && attr[19] == 'M') DeleteMemo2Data(ids_[i]);
  }
}

bool TPickData::WriteAllData(const std::string& path) {
  TTraceScope trace(kCategory, kClass, "WriteAllData");
  Tracer().TraceValue(kCategory, path);
  if (ids_.empty()) return true;
  std::vector<size_t> purged;
  if (!TSafeFile::Write(path, BuildDataFile(purged), disk_)) {
    ui_.MessageBox(datatext::kDataSaveFailed, kCaption, TMsgButtons::Ok, TMsgIcon::Error);
    return false;
  }
  DeleteSideFilesOf(purged);
  return true;
}

void TPickData::SaveAtExit() {
  bool exists = TSafeFile::Exists(dataPath_);
  if (ids_.empty()) {
    // Nothing to write: the old file, if one appeared meanwhile, becomes the backup.
    if (exists) TSafeFile::Replace(dataPath_, backupPath_, disk_);
    return;
  }
  TTraceScope trace(kCategory, kClass, "WriteAllData");
  std::vector<size_t> purged;
  std::string bytes = BuildDataFile(purged);
  // The new file is complete on disk before anything old is touched; Corvel.dat is replaced
  // by a rename, so at every moment it is either the old file or the new one.
  std::string temp = TSafeFile::TempName(dataPath_);
  bool ok = TSafeFile::WriteDurably(temp, bytes, disk_);
  // A file that was read only in part (it is kept whole as Corvel.dat.bad) never replaces the
  // backup.
  if (ok && exists && !(lastReadPartial_ && TSafeFile::Exists(backupPath_)))
    ok = TSafeFile::Snapshot(dataPath_, backupPath_, disk_);
  if (ok) ok = TSafeFile::Replace(temp, dataPath_, disk_);
  if (!ok) {
    std::remove(temp.c_str());
    ui_.MessageBox(datatext::kDataSaveFailed, kCaption, TMsgButtons::Ok, TMsgIcon::Error);
    return;
  }
  DeleteSideFilesOf(purged);
}

bool TPickData::AddData(std::string_view id, std::string_view handle, std::string_view alias,
                        std::string_view memo, std::string_view group, bool autoRegist,
                        bool hasMemo2, const TLines* memo2Lines, bool hasProfile,
                        const TLines* profileLines) {
  TTraceScope trace(kCategory, kClass, "AddData");
  Tracer().TraceValue(kCategory, id);
  // Only a user ID on one line can be read back from the data file.
  if (!IsUserID(id) || id.find_first_of("\r\n") != std::string_view::npos) return true;
  const TLines& memo2 = memo2Lines ? *memo2Lines : kNoLines;
  const TLines& profile = profileLines ? *profileLines : kNoLines;
  std::string columns(1, groups_->GroupExists(group) ? group[0] : 'E');
  columns += autoRegist ? 'A' : ' ';
  columns += hasProfile ? 'P' : ' ';
  std::string handleLine = OneLine(handle);
  if (handleLine.size() < kHandleWidth) handleLine.resize(kHandleWidth, ' ');
  handleLine += OneLine(alias);

  bool ok = true;
  int pos = index_.Find(id);
  if (pos < 0) {
    if (GetDataCount() >= kMaxRecords) return true;
    std::string date = Today();
    std::string attr = columns + date + date;
    pos = GetDataCount();
    ids_.emplace_back(id);
    handles_.push_back(std::move(handleLine));
    memos_.push_back(OneLine(memo));
    IncGroupCount(attr);
    loadedAttrs_.push_back(attr);
    attrs_.push_back(std::move(attr));
    if (hasMemo2 && !memo2.empty()) ok = CreateMemo2Data(id, memo2) && ok;
    if (hasProfile && !profile.empty()) ok = CreateProfileData(id, profile) && ok;
    index_.Insert(pos, id);
    return ok;
  }
  std::string& attr = attrs_[pos];
  DecGroupCount(attr);
  IncGroupCount(columns);
  handles_[pos] = std::move(handleLine);
  memos_[pos] = OneLine(memo);
  attr.replace(0, 3, columns);
  if (hasMemo2 && !memo2.empty())
    ok = CreateMemo2Data(id, memo2) && ok;
  else
    DeleteMemo2Data(id);
  if (hasProfile && !profile.empty())
    ok = CreateProfileData(id, profile) && ok;
  else
    DeleteProfileData(id);
  return ok;
}

void TPickData::SetAttributeColumn(size_t pos, size_t column, char value) {
  std::string& attr = attrs_[pos];
  if (attr.size() <= column) attr.resize(column + 1, ' ');
  attr[column] = value;
}

void TPickData::ChangeGroup(std::string_view id, std::string_view group) {
  TTraceScope trace(kCategory, kClass, "ChangeGroup");
  Tracer().TraceValue(kCategory, id);
  int pos = index_.Find(id);
  if (pos < 0) return;
  DecGroupCount(attrs_[pos]);
  SetAttributeColumn(pos, 0, groups_->GroupExists(group) ? group[0] : 'E');
  IncGroupCount(attrs_[pos]);
}

void TPickData::ChangePageStatus(std::string_view id, bool status) {
  TTraceScope trace(kCategory, kClass, "ChangePageStatus");
  Tracer().TraceValue(kCategory, id);
  int pos = index_.Find(id);
  if (pos >= 0) SetAttributeColumn(pos, 1, status ? 'A' : ' ');
}

void TPickData::UpdateDate(std::string_view id) {
  TTraceScope trace(kCategory, kClass, "UpdateDate");
  Tracer().TraceValue(kCategory, id);
  int pos = index_.Find(id);
  if (pos < 0) return;
  std::string& attr = attrs_[pos];
  if (attr.size() < 19) attr.resize(19, ' ');
  attr.replace(11, 8, Today());
}

void TPickData::AddProfileData(std::string_view id, TLines& lines) {
  TTraceScope trace(kCategory, kClass, "AddProfileData");
  Tracer().TraceValue(kCategory, id);
  int pos = index_.Find(id);
  if (pos < 0 || lines.empty()) return;
  SetAttributeColumn(pos, 2, 'P');
  TLines old = sideFiles_->Load(TSideKind::Profile, id).value_or(TLines{});
  const size_t n = lines.size();
  bool changed = old.size() <= n || !StartsWith(old[0], "==[");
  for (size_t i = 0; !changed && i < n; ++i) changed = lines[i] != old[i + 1];
  // The newest stored version has more lines than the one received: it changed too.
  if (!changed && old.size() > n + 1) changed = !StartsWith(old[n + 1], "==[");
  if (!changed) {
    ui_.MessageBox(std::string(id) + datatext::kProfileUnchanged, kCaption, TMsgButtons::Ok,
                   TMsgIcon::Information);
    return;
  }
  TLocalTime t = loop_.LocalTime();
  char header[64];
  std::snprintf(header, sizeof header, "==[%02d/%02d/%02d %02d:%02d:%02d]==", t.year % 100, t.month,
                t.day, t.hour, t.minute, t.second);
  lines.insert(lines.begin(), header);
  lines.insert(lines.end(), old.begin(), old.end());
  CreateProfileData(id, lines);
}

bool TPickData::FindData(std::string_view id) {
  int pos = index_.Find(id);
  if (pos < 0) {
    curId_.clear();
    curHandle_.clear();
    curMemo_.clear();
    curAttr_.assign(1, ' ');
    curLoadedAttr_.assign(1, ' ');
    return false;
  }
  curId_.assign(id);
  curHandle_ = handles_[pos];
  curMemo_ = memos_[pos];
  curAttr_ = attrs_[pos];
  curLoadedAttr_ = loadedAttrs_[pos];
  return true;
}

void TPickData::LoadCursor(size_t pos) {
  curId_ = ids_[pos];
  curHandle_ = handles_[pos];
  curMemo_ = memos_[pos];
  curAttr_ = attrs_[pos];
  curLoadedAttr_ = loadedAttrs_[pos];
}

void TPickData::ClearCursor() {
  curId_.clear();
  curHandle_.clear();
  curMemo_.clear();
  curAttr_.clear();
  curLoadedAttr_.clear();
}

bool TPickData::FindNextData(std::string_view text) {
  if (text.empty()) {
    ClearCursor();
    searchPos_ = 0;
    return false;
  }
  if (text == " ") {
    if (searchPos_ >= ids_.size()) return false;
    LoadCursor(searchPos_++);
    return true;
  }
  std::string key = ToHalfWidthUpper(text);
  while (searchPos_ < ids_.size()) {
    size_t pos = searchPos_++;
    if (ids_[pos].find(key) != std::string::npos ||
        ToHalfWidthUpper(handles_[pos]).find(key) != std::string::npos ||
        ToHalfWidthUpper(memos_[pos]).find(key) != std::string::npos) {
      LoadCursor(pos);
      return true;
    }
  }
  return false;
}

std::string TPickData::GetHandle() const {
  return std::string(Trim(std::string_view(curHandle_).substr(0, kHandleWidth)));
}

std::string TPickData::GetAlias() const {
  if (curHandle_.size() <= kHandleWidth) return {};
  return std::string(Trim(std::string_view(curHandle_).substr(kHandleWidth)));
}

std::string TPickData::GetGroup() const {
  if (!groups_->GroupExists(curAttr_)) return "E";
  return std::string(1, curAttr_[0]);
}

bool TPickData::IsAutoRegist() const {
  return curAttr_.size() > 1 && curAttr_[1] == 'A';
}

bool TPickData::HasProfile() const {
  return curAttr_.size() > 2 && curAttr_[2] == 'P';
}

std::string TPickData::GetRegistDate() const {
  return DatePart(curAttr_, 3, 4) + "/" + DatePart(curAttr_, 7, 2) + "/" + DatePart(curAttr_, 9, 2);
}

std::string TPickData::GetUpdateDate() const {
  return DatePart(curLoadedAttr_, 11, 4) + "/" + DatePart(curLoadedAttr_, 15, 2) + "/" +
         DatePart(curLoadedAttr_, 17, 2);
}

void TPickData::GetProfileData(TLines& lines) {
  TTraceScope trace(kCategory, kClass, "GetProfileData");
  Tracer().TraceValue(kCategory, curId_);
  lines.clear();
  std::optional<TLines> loaded = sideFiles_->Load(TSideKind::Profile, curId_);
  if (loaded) lines = std::move(*loaded);
  int pos = index_.Find(curId_);
  if (pos >= 0) SetAttributeColumn(pos, 2, loaded ? 'P' : ' ');
}

void TPickData::GetMemo2Data(TLines& lines) {
  TTraceScope trace(kCategory, kClass, "GetMemo2Data");
  Tracer().TraceValue(kCategory, curId_);
  lines.clear();
  std::optional<TLines> loaded = sideFiles_->Load(TSideKind::Memo, curId_);
  if (loaded) lines = std::move(*loaded);
  int pos = index_.Find(curId_);
  if (pos >= 0) SetAttributeColumn(pos, 19, loaded ? 'M' : ' ');
}

int TPickData::GetGroupDataCount(char letter) const {
  if (letter < 'A' || letter > 'Z') return 0;
  return groupCounts_[letter - 'A'];
}

void TPickData::IncGroupCount(std::string_view attribute) {
  ++groupCounts_[CounterOf(attribute)];
}

void TPickData::DecGroupCount(std::string_view attribute) {
  --groupCounts_[CounterOf(attribute)];
}

bool TPickData::CreateProfileData(std::string_view id, const TLines& lines) {
  TTraceScope trace(kCategory, kClass, "CreateProfileData");
  Tracer().TraceValue(kCategory, id);
  return sideFiles_->Save(TSideKind::Profile, id, lines);
}

bool TPickData::CreateMemo2Data(std::string_view id, const TLines& lines) {
  TTraceScope trace(kCategory, kClass, "CreateMemo2Data");
  Tracer().TraceValue(kCategory, id);
  return sideFiles_->Save(TSideKind::Memo, id, lines);
}

void TPickData::DeleteProfileData(std::string_view id) {
  TTraceScope trace(kCategory, kClass, "DeleteProfileData");
  Tracer().TraceValue(kCategory, id);
  sideFiles_->Remove(TSideKind::Profile, id);
}

void TPickData::DeleteMemo2Data(std::string_view id) {
  TTraceScope trace(kCategory, kClass, "DeleteMemo2Data");
  Tracer().TraceValue(kCategory, id);
  sideFiles_->Remove(TSideKind::Memo, id);
}

}  // namespace corvel
