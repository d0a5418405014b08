#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvel {

std::string TFileRead::Reason(std::uint64_t maxBytes) const {
  switch (status) {
    case Ok: return {};
    case Missing: return "missing";
    case NotRegular: return "not a regular file";
    case TooLarge: return "over " + std::to_string(maxBytes) + " bytes";
    case Failed: break;
  }
  return std::strerror(error);
}

TFileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  TFileRead result;
  result.status = ReadRegularFileInto(path, maxBytes, result.bytes, result.error);
  return result;
}

TFileRead::TStatus ReadRegularFileInto(const std::string& path, std::uint64_t maxBytes,
                                       std::string& bytes, int& error) {
  // What `bytes` holds already need not be filled again: it is cleared only on failure.
  auto fail = [&bytes](TFileRead::TStatus status) {
    bytes.clear();
    return status;
  };
  error = 0;
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) {
    error = errno;
    return fail(errno == ENOENT ? TFileRead::Missing : TFileRead::Failed);
  }
  if (!S_ISREG(st.st_mode)) return fail(TFileRead::NotRegular);
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return fail(TFileRead::TooLarge);
  // Non-blocking, in case a FIFO took the file's place since.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return fail(errno == ENOENT ? TFileRead::Missing : TFileRead::Failed);
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return fail(TFileRead::NotRegular);
  }
  // Read straight into the string: its size as the file says, and more if it grew meanwhile.
  TFileRead::TStatus status = TFileRead::Ok;
  size_t used = 0;
  bytes.resize(std::max(bytes.size(), static_cast<size_t>(st.st_size) + 1));
  for (;;) {
    if (used == bytes.size()) bytes.resize(std::min<std::uint64_t>(bytes.size() * 2, maxBytes + 1));
    const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      status = TFileRead::Failed;
      break;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (used > maxBytes) {  // it grew while being read
      status = TFileRead::TooLarge;
      break;
    }
  }
  close(fd);
  if (status == TFileRead::Ok)
    bytes.resize(used);
  else
    bytes.clear();
  return status;
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

}  // namespace corvel
