// Reading a file that the user or another program may have replaced by something else: only a
// regular file is read (a FIFO or a device could block for good or never end), and only up to a
// bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvel {

struct TFileRead {
  enum TStatus {
    Ok,          // `bytes` holds the whole file
    Missing,     // there is no file of that name
    NotRegular,  // a folder, a FIFO, a device, a socket
    TooLarge,    // over the bound
    Failed,      // it could not be opened or read (`error` says why)
  } status = Missing;
  std::string bytes;
  int error = 0;

  bool ok() const { return status == Ok; }
  // There is something at the path that could not be read.
  bool unreadable() const { return status != Ok && status != Missing; }
  // Why it could not be read, in English ("not a regular file", "over 16777216 bytes", ...).
  std::string Reason(std::uint64_t maxBytes) const;
};

// The bound for the small lists the user keeps in the program folder ("rate.txt",
// "AutoMesP.txt", "Replace.txt", ...).
inline constexpr std::uint64_t kMaxListFileBytes = 1u << 20;

// Never blocks on a FIFO; follows symbolic links to what they name.
TFileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes);
// The same into `bytes`, whose storage is reused from one file to the next (`bytes` is empty
// unless the status is Ok); `error` as TFileRead's.
TFileRead::TStatus ReadRegularFileInto(const std::string& path, std::uint64_t maxBytes,
                                       std::string& bytes, int& error);

// The lines of a text file: split at LF, a CR before it dropped; a last line without its end
// counts.
std::vector<std::string> SplitTextLines(const std::string& bytes);

}  // namespace corvel
