// Replacing files so that a kill or a full disk never leaves a file half written: the new
// content goes to a temporary file beside the old one, is flushed to disk, and is renamed over
// it; the folder is synced after.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvel {

class TSafeFile {
 public:
  // The temporary name used beside `path` ("Corvel.dat.new").
  static std::string TempName(const std::string& path);
  // The folder part of `path` ("." when it has none).
  static std::string FolderOf(const std::string& path);

  // Writes `bytes` to a fresh file at `path` (any old file of that name is removed first) and
  // flushes it to disk. On failure the partial file is removed.
  static bool WriteDurably(const std::string& path, std::string_view bytes);
  // Renames `from` over `to`, then syncs the folder.
  static bool Replace(const std::string& from, const std::string& to);
  // Replaces `path` with `bytes` atomically.
  static bool Write(const std::string& path, std::string_view bytes);
  // Makes `copy` a file with the content of `source` (a hard link, or a copy where links are
  // not possible), replacing an old `copy` atomically.
  static bool Snapshot(const std::string& source, const std::string& copy);
  // Puts `path` aside under `base`, or `base`.1, `base`.2, ... (the first free name; never one
  // that exists), moving it when `move` is set and copying it otherwise. The name used, or
  // nothing on failure (the file is then left where it is).
  static std::optional<std::string> KeepAside(const std::string& path, const std::string& base,
                                              bool move);
  static bool SyncFolder(const std::string& folder);
  static bool Exists(const std::string& path);
  // Files over this size are not read.
  static constexpr std::uint64_t kMaxBytes = 64u << 20;
  // The whole file, or nothing when it cannot be read, is no regular file (a FIFO, a device) or
  // is over the bound.
  static std::optional<std::string> ReadAll(const std::string& path);
};

}  // namespace corvel
