// The charge table: the courses of rate.txt and the month's figures the host reports, giving the
// estimated charge of the month so far and the included minutes left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/DispatchTargets.h"

namespace corvel {

// One course.
struct TEachData {
  std::int32_t freeHours = 0;   // hours of connection included in the base charge
  std::int32_t baseCharge = 0;  // yen per month
  std::int32_t rate = 0;        // yen per minute beyond the included hours
  std::string name;
};

class TChargeRate : public IChargeTable {
 public:
  // Loads the courses from `rateFile` (rate.txt); without it, the one metered course.
  explicit TChargeRate(const std::string& rateFile);
  ~TChargeRate() override;

  // The estimated charge in yen for a running connection of `minutes` (and `seconds`, which do
  // not enter the charge).
  std::int32_t GetCharge(int course, std::int32_t minutes, std::int32_t seconds) const;
  // The included minutes left, or -1 while the month minutes are not known.
  std::int32_t GetRemaindedTime(int course, std::int32_t minutes, std::int32_t seconds) const;
  // Computes the correction once the three host figures have arrived.
  void Initialize(int course) override;

  void SetMonthMinutes(std::int32_t minutes) override { monthMinutes_ = minutes; }
  void SetMonthCharge(std::int32_t yen) override { monthCharge_ = yen; }
  void SetAdditionalCharge(std::int32_t yen) override { additionalCharge_ = yen; }

  int CourseCount() const { return static_cast<int>(courses_.size()); }
  // A number outside the rows selects course 0.
  const TEachData& Course(int course) const;

 private:
  std::vector<TEachData> courses_;
  std::int32_t monthCharge_ = 0;
  std::int32_t additionalCharge_ = 0;
  std::int32_t monthMinutes_ = 0;
  std::int32_t correction_ = 0;
};

// One line of rate.txt: four fields separated by single spaces, the name being everything after
// the third space; a numeric field that is empty, no number or negative reads as 0.
TEachData ParseRateLine(const std::string& line);

}  // namespace corvel
