#include "data/LogSearch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "log/Trace.h"
#include "platform/Codec.h"
#include "platform/FileRead.h"
#include "platform/WideClones.h"

namespace corvel {
namespace {

bool SameAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Newlines in [from, to), 32 bytes at a time (with AVX2 where the processor has it).
CORVEL_WIDE_CLONES std::size_t CountLines(const char* from, const char* to) {
  typedef unsigned char TBytes __attribute__((vector_size(32)));
  std::size_t n = 0;
  while (to - from >= 32) {
    // Each lane counts up to 255 blocks before the lanes are summed.
    TBytes sum = {};
    for (int k = 0; k < 255 && to - from >= 32; ++k, from += 32) {
      TBytes v;
      std::memcpy(&v, from, sizeof v);
      sum -= reinterpret_cast<TBytes>(v == '\n');
    }
    for (int lane = 0; lane < 32; ++lane) n += sum[lane];
  }
  for (; from < to; ++from) n += *from == '\n';
  return n;
}

}  // namespace

int LogFileDate(std::string_view name, std::string_view preName, int thisYear) {
  constexpr std::string_view kExtension = ".log";
  if (name.size() != preName.size() + 6 + kExtension.size()) return 0;
  if (!SameAsciiCase(name.substr(0, preName.size()), preName)) return 0;
  if (!SameAsciiCase(name.substr(name.size() - kExtension.size()), kExtension)) return 0;
  const std::string_view digits = name.substr(preName.size(), 6);
  int v[3] = {};
  for (size_t i = 0; i < 6; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return 0;
    v[i / 2] = v[i / 2] * 10 + (digits[i] - '0');
  }
  const int month = v[1], day = v[2];
  if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
  int year = thisYear / 100 * 100 + v[0];
  if (year > thisYear + 1) year -= 100;
  return year * 10000 + month * 100 + day;
}

std::string LogDateText(int date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", date / 10000 % 10000, date / 100 % 100,
                date % 100);
  return text;
}

TLogSearch::TLogSearch(std::string folder, std::string preName, int thisYear)
    : folder_(std::move(folder)), preName_(std::move(preName)), thisYear_(thisYear) {
  query_ = std::make_unique<TLogQuery>("");
}

std::vector<TLogFile> TLogSearch::ListFiles() {
  std::vector<TLogFile> files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder_, error), end;
  if (error) {
    skipped_.push_back({folder_, error.message()});
    Tracer().TraceMessage('C', "log folder unreadable: " + folder_ + ": " + error.message());
    return files;
  }
  for (; it != end; it.increment(error)) {
    if (error) {
      skipped_.push_back({folder_, error.message()});
      break;
    }
    std::string name = it->path().filename().string();
    const int date = LogFileDate(name, preName_, thisYear_);
    if (date == 0) continue;
    files.push_back({name, it->path().string(), date});
  }
  std::sort(files.begin(), files.end(), [](const TLogFile& a, const TLogFile& b) {
    return a.date != b.date ? a.date < b.date : a.name < b.name;
  });
  return files;
}

void TLogSearch::Start(std::string_view query) {
  TTraceScope trace('C', "TLogSearch", "Start");
  Tracer().TraceValue('C', std::string(query));
  query_ = std::make_unique<TLogQuery>(query);
  hits_.clear();
  skipped_.clear();
  next_ = 0;
  bytesRead_ = 0;
  learnt_ = false;
  files_ = query_->Empty() ? std::vector<TLogFile>{} : ListFiles();
}

bool TLogSearch::Step() {
  if (Done()) return false;
  const TLogFile& file = files_[next_++];
  TFileRead read;
  read.status = ReadRegularFileInto(file.path, kMaxFileBytes, buffer_, read.error);
  if (!read.ok()) {
    // A log that vanished since the listing is no longer there to search.
    if (read.status != TFileRead::Missing) {
      skipped_.push_back({file.name, read.Reason(kMaxFileBytes)});
      Tracer().TraceMessage('C', "log skipped: " + file.name + ": " + read.Reason(kMaxFileBytes));
    }
  } else {
    bytesRead_ += buffer_.size();
    Search(file, buffer_);
  }
  return !Done();
}

void TLogSearch::Run(std::string_view query) {
  Start(query);
  while (Step()) {
  }
}

void TLogSearch::Search(const TLogFile& file, std::string_view bytes) {
  // The first log read shows which bytes are rare in these logs.
  constexpr size_t kSampleBytes = 64 * 1024;
  if (!learnt_ && !bytes.empty()) {
    query_->Learn(bytes.substr(0, kSampleBytes));
    learnt_ = true;
  }
  // Lines are counted only up to each hit.
  const char* counted = bytes.data();
  std::size_t line = 1;
  query_->FindLines(bytes, [&](size_t start, size_t end) {
    line += CountLines(counted, bytes.data() + start);
    counted = bytes.data() + start;
    std::string_view text = bytes.substr(start, end - start);
    if (text.size() > kMaxHitText) {
      // Cut where a character ends.
      size_t cut = 0;
      while (cut < kMaxHitText) {
        const size_t width = IsLeadByte(text[cut]) && cut + 1 < text.size() ? 2 : 1;
        if (cut + width > kMaxHitText) break;
        cut += width;
      }
      text = text.substr(0, cut);
    }
    hits_.push_back({file.name, file.path, file.date, static_cast<int>(line), std::string(text)});
    return hits_.size() < kMaxHits;
  });
}

}  // namespace corvel
