#include <gtest/gtest.h>

#include "Sjis.h"
#include "TempDir.h"
#include "input/Kakin.h"

namespace corvel {
namespace {
using test::Sj;

TEST(ChargeRate, WithoutRateFileOneMeteredCourse) {
  test::TTempDir dir;
  TChargeRate rate(dir.File("rate.txt"));
  ASSERT_EQ(rate.CourseCount(), 1);
  EXPECT_EQ(rate.Course(0).name, Sj("従量コース"));
  EXPECT_EQ(rate.GetCharge(0, 10, 59), 80);  // seconds do not count
  EXPECT_EQ(rate.GetRemaindedTime(0, 10, 59), -1);
}

TEST(ChargeRate, ReadsCoursesWithSpacesInNamesAndBadFieldsAsZero) {
  test::TTempDir dir;
  test::WriteFile(dir.File("rate.txt"), "10 1500 10 " + Sj("テレホ コース") + "\r\n" + "\r\n" +
                                            "5x -3 7 bad\r\n" + "3 100\r\n");
  TChargeRate rate(dir.File("rate.txt"));
  ASSERT_EQ(rate.CourseCount(), 4);
  EXPECT_EQ(rate.Course(0).freeHours, 10);
  EXPECT_EQ(rate.Course(0).baseCharge, 1500);
  EXPECT_EQ(rate.Course(0).rate, 10);
  EXPECT_EQ(rate.Course(0).name, Sj("テレホ コース"));
  EXPECT_EQ(rate.Course(1).rate, 0);  // a blank line keeps its number, without figures
  EXPECT_EQ(rate.Course(1).name, "");
  EXPECT_EQ(rate.Course(2).freeHours, 0);
  EXPECT_EQ(rate.Course(2).baseCharge, 0);
  EXPECT_EQ(rate.Course(2).rate, 7);
  EXPECT_EQ(rate.Course(2).name, "bad");
  EXPECT_EQ(rate.Course(3).baseCharge, 100);
  EXPECT_EQ(rate.Course(3).rate, 0);
  EXPECT_EQ(rate.Course(4).name, rate.Course(0).name);  // outside the rows: course 0
  EXPECT_EQ(rate.Course(99).name, rate.Course(0).name);
  EXPECT_EQ(rate.Course(-1).name, rate.Course(0).name);
}

TEST(ChargeRate, EmptyFileStillHasACourse) {
  test::TTempDir dir;
  test::WriteFile(dir.File("rate.txt"), "");
  TChargeRate rate(dir.File("rate.txt"));
  EXPECT_EQ(rate.CourseCount(), 1);
  EXPECT_EQ(rate.GetCharge(0, 2, 0), 16);
}

TEST(ChargeRate, MonthFiguresAndCorrection) {
  test::TTempDir dir;
  test::WriteFile(dir.File("rate.txt"), "0 200 8 a\r\n5 1000 10 b\r\n");
  TChargeRate rate(dir.File("rate.txt"));
  rate.SetMonthMinutes(30);
  EXPECT_EQ(rate.GetCharge(0, 10, 0), 200 + 8 * 40);
  rate.SetMonthMinutes(200);
  EXPECT_EQ(rate.GetRemaindedTime(1, 40, 1), 300 - 41 - 200);
  EXPECT_EQ(rate.GetRemaindedTime(1, 40, 0), 300 - 40 - 200);
  // The host reports 400 minutes and 3500 yen for course b: 100 minutes past the included 300.
  rate.SetMonthMinutes(400);
  rate.SetMonthCharge(3500);
  rate.SetAdditionalCharge(50);
  rate.Initialize(1);
  // correction = 3500 - 10 * 100 = 2500; charge = 1000 + 10 * (410 - 300) + 50 + 2500.
  EXPECT_EQ(rate.GetCharge(1, 10, 0), 1000 + 1100 + 50 + 2500);
  // Within the included hours the correction is left as it was.
  rate.SetMonthMinutes(100);
  rate.SetMonthCharge(0);
  rate.Initialize(1);
  EXPECT_EQ(rate.GetCharge(1, 0, 0), 1000 + 50 + 2500);
  rate.SetMonthMinutes(300);  // exactly the included hours: still within them
  rate.Initialize(1);
  EXPECT_EQ(rate.GetCharge(1, 0, 0), 1000 + 50 + 2500);
}

TEST(ChargeRate, HugeFiguresWrapInsteadOfOverflowing) {
  test::TTempDir dir;
  test::WriteFile(dir.File("rate.txt"), "2147483647 2147483647 2147483647 x\r\n");
  TChargeRate rate(dir.File("rate.txt"));
  rate.SetMonthMinutes(2147483647);
  // Every figure is taken modulo 2^32 as a signed 32-bit number. With M = 2^31 - 1:
  // free minutes M * 60 wrap to -60; the total 2M to -2, past free by 58; 58 * M wraps to -58.
  EXPECT_EQ(rate.GetCharge(0, 2147483647, 1), 2147483647 - 58);
  // Used minutes M + 1 wrap to -2^31: -60 + 2^31 - M.
  EXPECT_EQ(rate.GetRemaindedTime(0, 2147483647, 1), -59);
  // The correction: the month's charge less M * (M + 60), which wraps to -59.
  rate.SetMonthCharge(2147483647);
  rate.Initialize(0);
  EXPECT_EQ(rate.GetCharge(0, 2147483647, 1), -1);  // (M - 58) + (M + 59) = 2^32 - 1
}

}  // namespace
}  // namespace corvel
