// Replacing files so that a kill or a full disk never leaves a file half written: the new
// content goes to a temporary file beside the old one, is flushed to disk, and is renamed over
// it; the folder is synced after.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace corvel {

// The steps by which files reach the disk, each one call of the system. The real ones are the
// default everywhere; a test puts its own in place to see their order or to make one fail.
struct TDiskSteps {
  std::function<bool(int fd, std::string_view bytes)> write;  // all of `bytes`, at the end
  std::function<bool(int fd)> syncFile;
  std::function<bool(const std::string& from, const std::string& to)> rename;
  std::function<bool(const std::string& folder)> syncFolder;
  std::function<std::optional<std::string>(const std::string& path)> read;  // the whole file

  static const TDiskSteps& Real();
};

class TSafeFile {
 public:
  // The temporary name used beside `path` ("Corvel.dat.new").
  static std::string TempName(const std::string& path);
  // The folder part of `path` ("." when it has none).
  static std::string FolderOf(const std::string& path);

  // Writes `bytes` to a fresh file at `path` (any old file of that name is removed first) and
  // flushes it to disk. On failure the partial file is removed.
  static bool WriteDurably(const std::string& path, std::string_view bytes,
                           const TDiskSteps& disk = TDiskSteps::Real());
  // Renames `from` over `to`, then syncs the folder. False when either fails: after a failed
  // sync `to` is the new file, which a crash may still take back to the old one.
  static bool Replace(const std::string& from, const std::string& to,
                      const TDiskSteps& disk = TDiskSteps::Real());
  // Replaces `path` with `bytes` atomically.
  static bool Write(const std::string& path, std::string_view bytes,
                    const TDiskSteps& disk = TDiskSteps::Real());
  // Makes `copy` a file with the content of `source` (a hard link, or a copy where links are
  // not possible), replacing an old `copy` atomically.
  static bool Snapshot(const std::string& source, const std::string& copy,
                       const TDiskSteps& disk = TDiskSteps::Real());
  // Puts `path` aside under `base`, or `base`.1, `base`.2, ... (the first free name; never one
  // that exists), moving it when `move` is set and copying it otherwise. The name used, or
  // nothing on failure (the file is then left where it is).
  static std::optional<std::string> KeepAside(const std::string& path, const std::string& base,
                                              bool move,
                                              const TDiskSteps& disk = TDiskSteps::Real());
  static bool SyncFolder(const std::string& folder, const TDiskSteps& disk = TDiskSteps::Real());
  static bool Exists(const std::string& path);
  // Files over this size are not read.
  static constexpr std::uint64_t kMaxBytes = 64u << 20;
  // The whole file, or nothing when it cannot be read, is no regular file (a FIFO, a device) or
  // is over the bound.
  static std::optional<std::string> ReadAll(const std::string& path,
                                            const TDiskSteps& disk = TDiskSteps::Real());
};

}  // namespace corvel
