// The registry of the current user (and the few classes-root keys an engine needs), kept in one
// text file. Key and value names compare without regard to case and keep their case; every value
// round-trips byte for byte; every write replaces the file atomically under a lock, so several
// processes can share it: each reads the file again only when it changed on disk, and a write
// applies its change to what is on disk under the lock. A change that leaves every value as it
// was writes nothing. The file is readable by its owner only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileRead.h"

namespace corvel {

enum class THiveRoot { CurrentUser, ClassesRoot };

struct THiveValue {
  enum Type { String, Dword, Binary } type = String;
  std::string data;        // String, Binary: the bytes
  std::uint32_t dword = 0; // Dword
  static THiveValue Str(std::string s) { return {String, std::move(s), 0}; }
  static THiveValue Dw(std::uint32_t v) { return {Dword, {}, v}; }
  bool operator==(const THiveValue&) const = default;
};

class THive {
 public:
  // $CORVEL_REGISTRY, else $XDG_CONFIG_HOME/corvel/registry.reg, else
  // ~/.config/corvel/registry.reg.
  static std::string DefaultPath();

  // How the file is read: the real reading by default; a test puts its own in place (a read
  // that fails as one without access does, also for the superuser).
  using TReader = std::function<TFileRead(const std::string& path, std::uint64_t maxBytes)>;
  explicit THive(std::string path, TReader read = ReadRegularFile);
  ~THive();
  THive(const THive&) = delete;
  THive& operator=(const THive&) = delete;

  const std::string& Path() const { return path_; }

  // Key paths are backslash-separated ("Software\tav\Corvel\View"); a backslash that is the
  // second byte of a double-byte character is part of the name.
  bool KeyExists(THiveRoot root, std::string_view key) const;
  bool CreateKey(THiveRoot root, std::string_view key);
  // Deletes the key with everything below it; false when it did not exist.
  bool DeleteKey(THiveRoot root, std::string_view key);
  std::optional<THiveValue> ReadValue(THiveRoot root, std::string_view key,
                                      std::string_view name) const;
  // Creates the key (and its parents) when missing.
  bool WriteValue(THiveRoot root, std::string_view key, std::string_view name, THiveValue value);
  bool WriteString(THiveRoot root, std::string_view key, std::string_view name,
                   std::string_view text) {
    return WriteValue(root, key, name, THiveValue::Str(std::string(text)));
  }
  bool DeleteValue(THiveRoot root, std::string_view key, std::string_view name);
  std::vector<std::string> SubKeys(THiveRoot root, std::string_view key) const;
  std::vector<std::string> ValueNames(THiveRoot root, std::string_view key) const;

  // Between BeginUpdate and EndUpdate writes are kept in memory and the file is written once, at
  // the outermost EndUpdate (used where many values are written in a row, as at exit).
  void BeginUpdate();
  bool EndUpdate();

  // True when the file held lines that could not be read; it is kept aside (".bad") before the
  // next write replaces it.
  bool Damaged() const;

  // The files over this size are not read.
  static constexpr std::uint64_t kMaxFileBytes = 16u << 20;
  // Why the file, which exists, could not be read at all (not a regular file, too large, no
  // access, ...); the hive then reads as empty and nothing is written over the file.
  std::optional<std::string> Unreadable() const;
  // Moves the unreadable file aside (".bad", or ".bad.1", ...: never over an existing file), so
  // that the hive starts empty; the name used, or empty when it could not be moved.
  std::string SetAsideUnreadable();

  // The file's text for a set of keys, and the parse of such a text (exposed for the fuzzer).
  struct TKey {
    std::string name;  // full path as first written, e.g. "HKEY_CURRENT_USER\Software\tav"
    std::vector<std::pair<std::string, THiveValue>> values;
    bool operator==(const TKey&) const = default;
  };
  using TKeys = std::map<std::string, TKey>;  // by folded full path
  static std::string Serialize(const TKeys& keys);
  static TKeys Parse(std::string_view text, bool* damaged);

 private:
  void Load() const;     // re-reads the file when it changed on disk
  bool Current() const;  // keys_ holds the text the file has now
  void Hold(int fd) const;
  void RemoveStaleTemps();
  bool Modify(std::function<bool(TKeys&)> change);
  bool Store(const TKeys& keys);
  bool StoreChanged(const TKeys& before);  // Store(keys_) when it differs from `before`

  std::string path_;
  TReader read_;
  mutable TKeys keys_;
  mutable bool damaged_ = false;
  mutable std::string unreadable_;  // why the existing file could not be read
  mutable bool loaded_ = false;
  // The file whose text is in keys_: held open, so that its inode number cannot be given to a
  // later file while it is compared with the one on disk; and its inode, size, mtime and ctime.
  mutable int held_ = -1;
  mutable std::uint64_t stamp_[4] = {0, 0, 0, 0};
  int updateDepth_ = 0;
  std::vector<std::function<bool(TKeys&)>> pending_;  // the changes of the open batch
  TKeys base_;                                        // the keys the open batch began on
};

// A batch of writes for a scope: begun on construction, ended by End or on destruction.
class THiveBatch {
 public:
  explicit THiveBatch(THive& hive) : hive_(&hive) { hive.BeginUpdate(); }
  ~THiveBatch() { End(); }
  THiveBatch(const THiveBatch&) = delete;
  THiveBatch& operator=(const THiveBatch&) = delete;
  bool End() {
    THive* hive = hive_;
    hive_ = nullptr;
    return hive ? hive->EndUpdate() : true;
  }

 private:
  THive* hive_;
};

}  // namespace corvel
