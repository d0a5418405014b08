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
bool CreateExclusive(const std::string& path, std::string_view bytes, const TDiskSteps& disk) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = disk.write(fd, bytes) && disk.syncFile(fd);
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    const int error = errno;
    ::unlink(path.c_str());
    errno = error;
  }
  return ok;
}

// A regular file within the bound: a FIFO or a device never blocks or floods the reader.
std::optional<std::string> ReadWhole(const std::string& path) {
  TFileRead file = ReadRegularFile(path, TSafeFile::kMaxBytes);
  if (!file.ok()) return std::nullopt;
  return std::move(file.bytes);
}

bool SyncFolderOnDisk(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

const TDiskSteps& TDiskSteps::Real() {
  static const TDiskSteps real{WriteAllTo, [](int fd) { return ::fsync(fd) == 0; },
                               [](const std::string& from, const std::string& to) {
                                 return ::rename(from.c_str(), to.c_str()) == 0;
                               },
                               SyncFolderOnDisk, ReadWhole};
  return real;
}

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

std::optional<std::string> TSafeFile::ReadAll(const std::string& path, const TDiskSteps& disk) {
  return disk.read(path);
}

bool TSafeFile::SyncFolder(const std::string& folder, const TDiskSteps& disk) {
  return disk.syncFolder(folder);
}

bool TSafeFile::WriteDurably(const std::string& path, std::string_view bytes,
                             const TDiskSteps& disk) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  return CreateExclusive(path, bytes, disk);
}

bool TSafeFile::Replace(const std::string& from, const std::string& to, const TDiskSteps& disk) {
  if (!disk.rename(from, to)) return false;
  return SyncFolder(FolderOf(to), disk);
}

bool TSafeFile::Write(const std::string& path, std::string_view bytes, const TDiskSteps& disk) {
  std::string temp = TempName(path);
  if (!WriteDurably(temp, bytes, disk)) return false;
  if (Replace(temp, path, disk)) return true;
  ::unlink(temp.c_str());
  return false;
}

bool TSafeFile::Snapshot(const std::string& source, const std::string& copy,
                         const TDiskSteps& disk) {
  std::string temp = TempName(copy);
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return false;
  if (::link(source.c_str(), temp.c_str()) != 0) {
    std::optional<std::string> bytes = ReadAll(source, disk);
    if (!bytes || !CreateExclusive(temp, *bytes, disk)) return false;
  }
  bool ok = Replace(temp, copy, disk);
  // rename() leaves both names when they are links to one file, as after a save cut short
  // between making the backup and placing the new file.
  ::unlink(temp.c_str());
  return ok;
}

std::optional<std::string> TSafeFile::KeepAside(const std::string& path, const std::string& base,
                                                bool move, const TDiskSteps& disk) {
  std::optional<std::string> bytes;
  for (int n = 0; n < kMaxAsideNames; ++n) {
    std::string name = n == 0 ? base : base + "." + std::to_string(n);
    if (move) {
      // Whatever it is (a folder, a FIFO, a link), it moves under a name that is still free.
      if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
        // Both names' folders, as after a link and an unlink.
        SyncFolder(FolderOf(name), disk);
        SyncFolder(FolderOf(path), disk);
        return name;
      }
      if (errno == EEXIST) continue;
    }
    bool placed = ::link(path.c_str(), name.c_str()) == 0;
    if (!placed && errno == EEXIST) continue;
    if (!placed) {
      // No hard links here: a copy under a name that is still free.
      if (!bytes) bytes = ReadAll(path, disk);
      if (!bytes) return std::nullopt;
      placed = CreateExclusive(name, *bytes, disk);
      if (!placed && errno == EEXIST) continue;
      if (!placed) return std::nullopt;
    }
    SyncFolder(FolderOf(name), disk);
    if (move) {
      ::unlink(path.c_str());
      SyncFolder(FolderOf(path), disk);
    }
    return name;
  }
  return std::nullopt;
}

}  // namespace corvel
