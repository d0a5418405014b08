#include "platform/Hive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Codec.h"
#include "platform/FileRead.h"
#include "platform/ProgramFolder.h"

// File layout:
//   CORVEL-HIVE 1
//   [HKEY_CURRENT_USER\Software\tav\Corvel\View]
//   "Name"="text"          bytes 0x00-0x1F, 0x7F, quote and backslash escaped as \xHH, \", \\ (and so on)
//   "Count"=dword:0000000a
//   "Blob"=hex:01,ff
// Key components escape '%', '[', ']', '\' and control bytes as %HH.

namespace corvel {
namespace {

constexpr std::string_view kHeader = "CORVEL-HIVE 1";

const char* RootName(THiveRoot root) {
  return root == THiveRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_CLASSES_ROOT";
}

// Case folding of ASCII letters that are not the second byte of a double-byte character.
std::string Fold(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = out[i];
    if (IsLeadByte(c)) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    }
  }
  return out;
}

// Whether Fold(name) equals `folded`, without making the folded copy.
bool FoldsTo(std::string_view name, std::string_view folded) {
  if (name.size() != folded.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = name[i];
    if (IsLeadByte(c)) {
      if (name[i] != folded[i]) return false;
      if (++i < name.size() && name[i] != folded[i]) return false;
    } else if (static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c) !=
               static_cast<unsigned char>(folded[i])) {
      return false;
    }
  }
  return true;
}

// Splits a key path at backslashes that are characters of their own; drops empty parts.
std::vector<std::string> SplitKey(std::string_view key) {
  std::vector<std::string> parts;
  std::string cur;
  for (size_t i = 0; i < key.size(); ++i) {
    unsigned char c = key[i];
    if (IsLeadByte(c) && i + 1 < key.size()) {
      cur += key[i];
      cur += key[++i];
    } else if (c == '\\') {
      if (!cur.empty()) parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += key[i];
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

std::string FullPath(THiveRoot root, std::string_view key) {
  std::string path = RootName(root);
  for (auto& p : SplitKey(key)) {
    path += '\\';
    path += p;
  }
  return path;
}

const char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, char prefix, unsigned char c) {
  out += prefix;
  if (prefix == '\\') out += 'x';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string QuoteString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(out, '\\', c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

// Reads a quoted string at `pos`; advances past it.
bool UnquoteString(std::string_view line, size_t& pos, std::string& out) {
  if (pos >= line.size() || line[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    char c = line[pos++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (pos >= line.size()) return false;
    char e = line[pos++];
    if (e == '"' || e == '\\') {
      out += e;
    } else if (e == 'x' && pos + 2 <= line.size() && HexDigit(line[pos]) >= 0 &&
               HexDigit(line[pos + 1]) >= 0) {
      out += static_cast<char>(HexDigit(line[pos]) * 16 + HexDigit(line[pos + 1]));
      pos += 2;
    } else {
      return false;
    }
  }
  return false;
}

std::string EscapeKey(std::string_view full) {
  // `full` has raw '\' separators between components.
  std::string out;
  for (auto& part : SplitKey(full)) {
    if (!out.empty()) out += '\\';
    for (unsigned char c : part) {
      if (c == '%' || c == '[' || c == ']' || c == '\\' || c < 0x20 || c == 0x7F)
        AppendHex(out, '%', c);
      else
        out += static_cast<char>(c);
    }
  }
  return out;
}

// In the file every backslash inside a component is escaped, so each raw one separates.
bool UnescapeKey(std::string_view text, std::vector<std::string>& parts) {
  parts.assign(1, std::string());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      parts.emplace_back();
    } else if (c == '%') {
      if (i + 2 >= text.size()) return false;
      int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      parts.back() += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      parts.back() += c;
    }
  }
  for (auto& p : parts)
    if (p.empty()) return false;
  return true;
}

// Moves `path` to `base`, or `base`.1, `base`.2, ...: the first name that is free; an existing
// file is never replaced. The name used, or empty when the file could not be moved.
std::string MoveAside(const std::string& path, const std::string& base) {
  for (int n = 0; n < 1000; ++n) {
    std::string name = n == 0 ? base : base + "." + std::to_string(n);
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
      return name;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // No exclusive rename here: a second link, then the first name goes.
    if (link(path.c_str(), name.c_str()) == 0) {
      unlink(path.c_str());
      return name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// What tells one text of the file from another: inode, size, modification and change times.
void StampOf(const struct stat& st, std::uint64_t stamp[4]) {
  auto ns = [](const timespec& t) {
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(t.tv_nsec);
  };
  stamp[0] = static_cast<std::uint64_t>(st.st_ino);
  stamp[1] = static_cast<std::uint64_t>(st.st_size);
  stamp[2] = ns(st.st_mtim);
  stamp[3] = ns(st.st_ctim);
}

// The writers' lock, beside the file (its folder made first); a write goes ahead without it
// when it cannot be had.
class TFileLock {
 public:
  explicit TFileLock(const std::string& path) {
    const std::string folder = FolderOf(path);
    if (!folder.empty()) MakeFolders(folder);
    fd_ = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~TFileLock() {
    if (fd_ >= 0) close(fd_);
  }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

std::string THive::DefaultPath() {
  if (const char* p = std::getenv("CORVEL_REGISTRY"); p && *p) return p;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c)
    return std::string(c) + "/corvel/registry.reg";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/corvel/registry.reg";
}

THive::THive(std::string path, TReader read) : path_(std::move(path)), read_(std::move(read)) {
  RemoveStaleTemps();
}

void THive::RemoveStaleTemps() {
  // A writer killed between writing its temporary file and renaming it leaves the file behind.
  const std::string folder = FolderOf(path_);
  const std::string prefix = path_.substr(folder.empty() ? 0 : folder.size() + 1) + ".tmp.";
  std::vector<std::string> stale;
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (std::string_view(entry->d_name).starts_with(prefix))
        stale.push_back(folder.empty() ? entry->d_name : folder + "/" + entry->d_name);
    closedir(dir);
  }
  if (stale.empty()) return;
  // Every write happens under the lock, so while it is held no temporary file is in use.
  int lock = open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return;
  if (flock(lock, LOCK_EX) == 0)
    for (const std::string& name : stale) unlink(name.c_str());
  close(lock);
}

std::string THive::Serialize(const TKeys& keys) {
  std::string out(kHeader);
  out += '\n';
  for (auto& [folded, key] : keys) {
    out += "\n[";
    out += EscapeKey(key.name);
    out += "]\n";
    for (auto& [name, v] : key.values) {
      out += QuoteString(name);
      out += '=';
      switch (v.type) {
        case THiveValue::String:
          out += QuoteString(v.data);
          break;
        case THiveValue::Dword: {
          char buf[16];
          std::snprintf(buf, sizeof buf, "dword:%08x", v.dword);
          out += buf;
          break;
        }
        case THiveValue::Binary:
          out += "hex:";
          for (size_t i = 0; i < v.data.size(); ++i) {
            if (i) out += ',';
            unsigned char c = v.data[i];
            out += kHex[c >> 4];
            out += kHex[c & 15];
          }
          break;
      }
      out += '\n';
    }
  }
  return out;
}

THive::TKeys THive::Parse(std::string_view text, bool* damaged) {
  TKeys keys;
  bool bad = false;
  TKey* current = nullptr;
  size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    bool complete = end != std::string_view::npos;
    if (!complete) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      first = false;
      if (line == kHeader) continue;
      bad = true;  // not our header: read what can be read
    }
    if (line.empty()) continue;
    if (!complete) {  // a last line without its end: the file was cut short
      bad = true;
      break;
    }
    if (line.front() == '[') {
      current = nullptr;
      std::vector<std::string> parts;
      if (line.back() != ']' || !UnescapeKey(line.substr(1, line.size() - 2), parts)) {
        bad = true;
        continue;
      }
      if (Fold(parts[0]) != "hkey_current_user" && Fold(parts[0]) != "hkey_classes_root") {
        bad = true;
        continue;
      }
      std::string name;
      for (auto& p : parts) {
        if (!name.empty()) name += '\\';
        name += p;
      }
      // Parents exist whenever a child does.
      std::string prefix;
      for (size_t i = 0; i < parts.size(); ++i) {
        if (i) prefix += '\\';
        prefix += parts[i];
        auto& k = keys[Fold(prefix)];
        if (k.name.empty()) k.name = prefix;
      }
      current = &keys[Fold(name)];
      continue;
    }
    if (!current) {
      bad = true;
      continue;
    }
    size_t p = 0;
    std::string name;
    if (!UnquoteString(line, p, name) || p >= line.size() || line[p] != '=') {
      bad = true;
      continue;
    }
    ++p;
    std::string_view rest = line.substr(p);
    THiveValue value;
    if (!rest.empty() && rest.front() == '"') {
      size_t q = 0;
      std::string data;
      if (!UnquoteString(rest, q, data) || q != rest.size()) {
        bad = true;
        continue;
      }
      value = THiveValue::Str(std::move(data));
    } else if (rest.substr(0, 6) == "dword:" && rest.size() == 14) {
      std::uint32_t v = 0;
      bool ok = true;
      for (char c : rest.substr(6)) {
        int d = HexDigit(c);
        if (d < 0) ok = false;
        v = v * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
      }
      if (!ok) {
        bad = true;
        continue;
      }
      value = THiveValue::Dw(v);
    } else if (rest.substr(0, 4) == "hex:") {
      std::string data;
      std::string_view h = rest.substr(4);
      bool ok = true;
      for (size_t i = 0; i < h.size(); i += 3) {
        if (i + 2 > h.size() || HexDigit(h[i]) < 0 || HexDigit(h[i + 1]) < 0 ||
            (i + 2 < h.size() && h[i + 2] != ',')) {
          ok = false;
          break;
        }
        data += static_cast<char>(HexDigit(h[i]) * 16 + HexDigit(h[i + 1]));
      }
      if (!ok) {
        bad = true;
        continue;
      }
      value.type = THiveValue::Binary;
      value.data = std::move(data);
    } else {
      bad = true;
      continue;
    }
    bool replaced = false;
    std::string folded = Fold(name);
    for (auto& [n, v] : current->values)
      if (FoldsTo(n, folded)) {
        v = value;
        replaced = true;
      }
    if (!replaced) current->values.emplace_back(std::move(name), std::move(value));
  }
  if (damaged) *damaged = bad;
  return keys;
}

void THive::Hold(int fd) const {
  if (held_ >= 0) close(held_);
  held_ = fd;
}

THive::~THive() {
  Hold(-1);
}

bool THive::Current() const {
  struct stat st {};
  if (!loaded_ || held_ < 0 || stat(path_.c_str(), &st) != 0) return false;
  std::uint64_t stamp[4];
  StampOf(st, stamp);
  return std::equal(stamp, stamp + 4, stamp_);
}

void THive::Load() const {
  if (updateDepth_ > 0 && loaded_) return;  // a batch works on its own copy
  if (Current()) return;
  auto empty = [this](std::string reason) {
    keys_.clear();
    damaged_ = false;
    unreadable_ = std::move(reason);
    loaded_ = true;
  };
  // The file is held before it is read: one that replaces it meanwhile has another inode, so
  // it is read at the next look.
  const int fd = open(path_.c_str(), O_PATH | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    const int error = errno;
    if (fd >= 0) close(fd);
    Hold(-1);
    empty(error == ENOENT ? "" : std::strerror(error));
    return;
  }
  Hold(fd);
  StampOf(st, stamp_);
  // Only a regular file of a bounded size is read; anything else (a folder, a FIFO, a device,
  // a file that cannot be opened or read) leaves the hive empty and the file untouched.
  TFileRead file = read_(path_, kMaxFileBytes);
  if (file.status == TFileRead::Missing) return empty("");
  if (!file.ok()) return empty(file.Reason(kMaxFileBytes));
  const std::string& text = file.bytes;
  unreadable_.clear();
  keys_ = Parse(text, &damaged_);
  loaded_ = true;
}

bool THive::Damaged() const {
  Load();
  return damaged_;
}

std::optional<std::string> THive::Unreadable() const {
  Load();
  if (unreadable_.empty()) return std::nullopt;
  return unreadable_;
}

std::string THive::SetAsideUnreadable() {
  std::string name = MoveAside(path_, path_ + ".bad");
  if (!name.empty()) loaded_ = false;
  return name;
}

bool THive::Store(const TKeys& keys) {
  // A file that exists but could not be read is never written over.
  if (!unreadable_.empty()) return false;
  std::string folder = FolderOf(path_);
  if (!folder.empty()) MakeFolders(folder);
  if (damaged_) {
    // Keep the damaged file aside rather than overwrite it.
    if (MoveAside(path_, path_ + ".bad").empty() && errno != ENOENT) return false;
    damaged_ = false;
  }
  std::string text = Serialize(keys);
  std::string tmp = path_ + ".tmp." + std::to_string(getpid());
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  fchmod(fd, 0600);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The file written is what keys_ holds: it stays held and stamped, and is not read back.
  const int hold = fsync(fd) == 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (hold < 0 || close(fd) != 0) {
    if (hold >= 0) close(hold);
    unlink(tmp.c_str());
    return false;
  }
  struct stat st {};
  if (std::rename(tmp.c_str(), path_.c_str()) != 0 || fstat(hold, &st) != 0) {
    close(hold);
    unlink(tmp.c_str());
    return false;
  }
  Hold(hold);
  StampOf(st, stamp_);
  return true;
}

bool THive::StoreChanged(const TKeys& before) {
  if (!unreadable_.empty()) return false;
  if (keys_ == before && !damaged_) return true;
  return Store(keys_);
}

bool THive::Modify(std::function<bool(TKeys&)> change) {
  if (updateDepth_ > 0) {
    // Applied now for the reads of the batch, and again over the file at its end.
    Load();
    if (!change(keys_)) return false;
    pending_.push_back(std::move(change));
    return true;
  }
  TFileLock lock(path_);
  Load();  // what another process wrote meanwhile, when the file changed
  const TKeys before = keys_;
  const bool ok = change(keys_) && StoreChanged(before);
  if (!ok) loaded_ = false;
  return ok;
}

void THive::BeginUpdate() {
  if (updateDepth_++ == 0) {
    Load();
    base_ = keys_;
    pending_.clear();
  }
}

bool THive::EndUpdate() {
  if (updateDepth_ == 0 || --updateDepth_ > 0) return true;
  auto changes = std::move(pending_);
  pending_.clear();
  TKeys base = std::move(base_);
  base_.clear();
  if (changes.empty()) return true;
  TFileLock lock(path_);
  bool ok = true;
  if (Current()) {
    // The file is still the one the batch began on: its changes are in keys_ already.
    ok = StoreChanged(base);
  } else {
    // Replays the batch's changes, in order, over what is on disk now.
    Load();
    const TKeys before = keys_;
    for (auto& change : changes) change(keys_);
    ok = StoreChanged(before);
  }
  if (!ok) loaded_ = false;
  return ok;
}

bool THive::KeyExists(THiveRoot root, std::string_view key) const {
  Load();
  return keys_.count(Fold(FullPath(root, key))) != 0;
}

bool THive::CreateKey(THiveRoot root, std::string_view key) {
  if (KeyExists(root, key)) return true;
  std::string full = FullPath(root, key);
  return Modify([=](TKeys& keys) {
    std::string prefix;
    for (auto& p : SplitKey(full)) {
      if (!prefix.empty()) prefix += '\\';
      prefix += p;
      auto& k = keys[Fold(prefix)];
      if (k.name.empty()) k.name = prefix;
    }
    return true;
  });
}

bool THive::DeleteKey(THiveRoot root, std::string_view key) {
  if (!KeyExists(root, key)) return false;
  std::string folded = Fold(FullPath(root, key));
  if (SplitKey(folded).size() < 2) return false;  // a root is never deleted
  return Modify([=](TKeys& keys) {
    for (auto it = keys.begin(); it != keys.end();) {
      const std::string& k = it->first;
      if (k == folded || (k.size() > folded.size() && k.compare(0, folded.size(), folded) == 0 &&
                          k[folded.size()] == '\\'))
        it = keys.erase(it);
      else
        ++it;
    }
    return true;
  });
}

std::optional<THiveValue> THive::ReadValue(THiveRoot root, std::string_view key,
                                           std::string_view name) const {
  Load();
  auto it = keys_.find(Fold(FullPath(root, key)));
  if (it == keys_.end()) return std::nullopt;
  std::string folded = Fold(name);
  for (auto& [n, v] : it->second.values)
    if (FoldsTo(n, folded)) return v;
  return std::nullopt;
}

bool THive::WriteValue(THiveRoot root, std::string_view key, std::string_view name,
                       THiveValue value) {
  std::string full = FullPath(root, key);
  std::string folded = Fold(name);
  std::string nameText(name);
  return Modify([=](TKeys& keys) {
    std::string prefix;
    TKey* target = nullptr;
    for (auto& p : SplitKey(full)) {
      if (!prefix.empty()) prefix += '\\';
      prefix += p;
      auto& k = keys[Fold(prefix)];
      if (k.name.empty()) k.name = prefix;
      target = &k;
    }
    for (auto& [n, v] : target->values)
      if (FoldsTo(n, folded)) {
        v = value;
        return true;
      }
    target->values.emplace_back(nameText, value);
    return true;
  });
}

bool THive::DeleteValue(THiveRoot root, std::string_view key, std::string_view name) {
  if (!ReadValue(root, key, name)) return false;
  std::string folded = Fold(FullPath(root, key));
  std::string foldedName = Fold(name);
  return Modify([=](TKeys& keys) {
    auto it = keys.find(folded);
    if (it == keys.end()) return false;
    auto& vals = it->second.values;
    for (auto v = vals.begin(); v != vals.end(); ++v)
      if (FoldsTo(v->first, foldedName)) {
        vals.erase(v);
        return true;
      }
    return false;
  });
}

std::vector<std::string> THive::SubKeys(THiveRoot root, std::string_view key) const {
  Load();
  std::vector<std::string> out;
  std::string folded = Fold(FullPath(root, key));
  size_t depth = SplitKey(folded).size();
  for (auto& [k, v] : keys_) {
    if (k.size() <= folded.size() + 1 || k.compare(0, folded.size(), folded) != 0 ||
        k[folded.size()] != '\\')
      continue;
    auto parts = SplitKey(v.name);
    if (parts.size() == depth + 1) out.push_back(parts.back());
  }
  return out;
}

std::vector<std::string> THive::ValueNames(THiveRoot root, std::string_view key) const {
  Load();
  std::vector<std::string> out;
  auto it = keys_.find(Fold(FullPath(root, key)));
  if (it != keys_.end())
    for (auto& [n, v] : it->second.values) out.push_back(n);
  return out;
}

}  // namespace corvel
