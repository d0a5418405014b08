#include "EngineLog.h"

#include <cstdio>
#include <ctime>

namespace corvel::standin {

void TEngineLog::Write(std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", name_.c_str(), static_cast<int>(text.size()), text.data());
  if (FILE* f = std::fopen(path_.c_str(), "ab")) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &tm);
    std::fprintf(f, "%s %.*s\r\n", stamp, static_cast<int>(text.size()), text.data());
    std::fclose(f);
  }
}

}  // namespace corvel::standin
