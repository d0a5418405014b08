#include "data/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/FileRead.h"

namespace corvel {
namespace {
constexpr int kMaxAsideNames = 1000;

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Creates `path`, which must not exist, with `bytes`, flushed to disk.
bool CreateExclusive(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = WriteAllTo(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(path.c_str());
  return ok;
}
}  // namespace

std::string TSafeFile::TempName(const std::string& path) {
  return path + ".new";
}

std::string TSafeFile::FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool TSafeFile::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> TSafeFile::ReadAll(const std::string& path) {
  TFileRead file = ReadRegularFile(path, kMaxBytes);
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}

bool TSafeFile::SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool TSafeFile::WriteDurably(const std::string& path, std::string_view bytes) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  return CreateExclusive(path, bytes);
}

bool TSafeFile::Replace(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(FolderOf(to));
  return true;
}

bool TSafeFile::Write(const std::string& path, std::string_view bytes) {
  std::string temp = TempName(path);
  if (!WriteDurably(temp, bytes)) return false;
  if (Replace(temp, path)) return true;
  ::unlink(temp.c_str());
  return false;
}

bool TSafeFile::Snapshot(const std::string& source, const std::string& copy) {
  std::string temp = TempName(copy);
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return false;
  if (::link(source.c_str(), temp.c_str()) != 0) {
    std::optional<std::string> bytes = ReadAll(source);
    if (!bytes || !CreateExclusive(temp, *bytes)) return false;
  }
  bool ok = Replace(temp, copy);
  // rename() leaves both names when they are links to one file, as after a save cut short
  // between making the backup and placing the new file.
  ::unlink(temp.c_str());
  return ok;
}

std::optional<std::string> TSafeFile::KeepAside(const std::string& path, const std::string& base,
                                                bool move) {
  std::optional<std::string> bytes;
  for (int n = 0; n < kMaxAsideNames; ++n) {
    std::string name = n == 0 ? base : base + "." + std::to_string(n);
    if (move) {
      // Whatever it is (a folder, a FIFO, a link), it moves under a name that is still free.
      if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(FolderOf(name));
        return name;
      }
      if (errno == EEXIST) continue;
    }
    bool placed = ::link(path.c_str(), name.c_str()) == 0;
    if (!placed && errno == EEXIST) continue;
    if (!placed) {
      // No hard links here: a copy under a name that is still free.
      if (!bytes) bytes = ReadAll(path);
      if (!bytes) return std::nullopt;
      placed = CreateExclusive(name, *bytes);
      if (!placed && errno == EEXIST) continue;
      if (!placed) return std::nullopt;
    }
    SyncFolder(FolderOf(name));
    if (move) {
      ::unlink(path.c_str());
      SyncFolder(FolderOf(path));
    }
    return name;
  }
  return std::nullopt;
}

}  // namespace corvel
