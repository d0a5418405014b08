#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) {
    result.error = errno;
    result.status = errno == ENOENT ? TFileRead::Missing : TFileRead::Failed;
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.status = TFileRead::NotRegular;
    return result;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    result.status = TFileRead::TooLarge;
    return result;
  }
  // Non-blocking, in case a FIFO took the file's place since.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    result.status = errno == ENOENT ? TFileRead::Missing : TFileRead::Failed;
    return result;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    result.status = TFileRead::NotRegular;
    return result;
  }
  result.bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = errno;
      result.status = TFileRead::Failed;
      result.bytes.clear();
      break;
    }
    if (n == 0) {
      result.status = TFileRead::Ok;
      break;
    }
    result.bytes.append(buffer, static_cast<size_t>(n));
    if (result.bytes.size() > maxBytes) {  // it grew while being read
      result.status = TFileRead::TooLarge;
      result.bytes.clear();
      break;
    }
  }
  close(fd);
  return result;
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
