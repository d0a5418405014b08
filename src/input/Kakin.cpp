#include "input/Kakin.h"

#include <cstdint>

#include "core/Analysis.h"
#include "log/Trace.h"
#include "platform/FileRead.h"

namespace corvel {

namespace {

std::int32_t FieldValue(std::string_view text) {
  long long value = 0;
  if (!ParseDecimal(text, value) || value > INT32_MAX) return 0;
  return static_cast<std::int32_t>(value);
}

// "従量コース"
constexpr const char* kMeteredCourse = "\x8f\x5d\x97\xca\x83\x52\x81\x5b\x83\x58";

// 32-bit arithmetic that wraps as the figures' type does, instead of overflowing.
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

TEachData ParseRateLine(const std::string& line) {
  TEachData data;
  std::string_view rest = line;
  std::int32_t* numbers[] = {&data.freeHours, &data.baseCharge, &data.rate};
  for (std::int32_t* number : numbers) {
    size_t space = rest.find(' ');
    *number = FieldValue(rest.substr(0, space));
    if (space == std::string_view::npos) return data;
    rest.remove_prefix(space + 1);
  }
  data.name.assign(rest);
  return data;
}

TChargeRate::TChargeRate(const std::string& rateFile) {
  TTraceScope scope('K', "TChargeRate", "Create");
  TFileRead file = ReadRegularFile(rateFile, kMaxListFileBytes);
  if (!file.ok()) {
    courses_.push_back({0, 200, 8, kMeteredCourse});
    return;
  }
  for (const std::string& line : SplitTextLines(file.bytes)) courses_.push_back(ParseRateLine(line));
  // An empty file still needs a course to fall back on.
  if (courses_.empty()) courses_.push_back({0, 200, 8, kMeteredCourse});
}

TChargeRate::~TChargeRate() {
  TTraceScope scope('K', "TChargeRate", "Destroy");
}

const TEachData& TChargeRate::Course(int course) const {
  if (course < 0 || course >= CourseCount()) course = 0;
  return courses_[course];
}

std::int32_t TChargeRate::GetCharge(int course, std::int32_t minutes, std::int32_t) const {
  TTraceScope scope('K', "TChargeRate", "GetCharge");
  const TEachData& c = Course(course);
  if (monthMinutes_ <= 0) return Mul(c.rate, minutes);
  std::int32_t total = Add(minutes, monthMinutes_);
  std::int32_t free = Mul(c.freeHours, 60);
  std::int32_t charge = c.baseCharge;
  if (total > free) charge = Add(charge, Mul(c.rate, Sub(total, free)));
  return Add(Add(charge, additionalCharge_), correction_);
}

std::int32_t TChargeRate::GetRemaindedTime(int course, std::int32_t minutes,
                                           std::int32_t seconds) const {
  TTraceScope scope('K', "TChargeRate", "GetRemaindedTime");
  if (monthMinutes_ <= 0) return -1;
  std::int32_t used = seconds > 0 ? Add(minutes, 1) : minutes;
  return Sub(Sub(Mul(Course(course).freeHours, 60), used), monthMinutes_);
}

void TChargeRate::Initialize(int course) {
  TTraceScope scope('K', "TChargeRate", "Initialize");
  const TEachData& c = Course(course);
  std::int32_t free = Mul(c.freeHours, 60);
  if (monthMinutes_ > 0 && monthMinutes_ > free)
    correction_ = Sub(monthCharge_, Mul(c.rate, Sub(monthMinutes_, free)));
}

}  // namespace corvel
