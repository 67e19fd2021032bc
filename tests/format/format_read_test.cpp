// Fixed-column reads of coefficient lines and single fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format/format.h"

using namespace fluidprop::detail;

namespace {

struct FieldCase {
  const char* text;  // the field's columns
  int d;
  double value;
};

TEST(ReadField, NumbersAsWritten) {
  const FieldCase cases[] = {
      {"    1.5", 0, 1.5},
      {"  -1.5E-3", 0, -1.5e-3},
      {"1.0D+05", 0, 1.0e5},
      {"1.0d5", 0, 1.0e5},
      {"1.0+05", 0, 1.0e5},        // exponent written with its sign only
      {"  2.5-2", 0, 2.5e-2},
      {"1 2 3.5", 0, 123.5},       // blanks inside are ignored
      {"        ", 3, 0.0},        // an all-blank field is 0
      {"", 3, 0.0},
      {"  12345678", 8, 0.12345678},  // implied decimals: the last d digits
      {"  123", 2, 1.23},
      {"   -5", 3, -0.005},
      {"1234567E2", 6, 123.4567},
      {"  1.5", 2, 1.5},           // a written point overrides d
      {".5", 0, 0.5},
      {"5.", 0, 5.0},
      {"+", 0, 0.0},               // a sign without digits reads as 0
      {"  -0.0", 0, 0.0},
      {"1e-400", 0, 0.0},          // below the range of a double: 0
      {"0.8314339D-01", 0, 0.08314339},
  };
  for (const FieldCase& c : cases) {
    double v = -99.0;
    ASSERT_TRUE(read_field(c.text, c.d, false, &v)) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
    if (c.value == 0.0) {
      EXPECT_FALSE(std::signbit(v)) << "no negative zero from " << c.text;
    }
  }
}

TEST(ReadField, CorrectlyRounded) {
  // 0.1 and 2.2250738585072011e-308 need correct decimal conversion.
  double v = 0.0;
  ASSERT_TRUE(read_field("  1", 1, false, &v));
  EXPECT_EQ(v, 0.1);
  ASSERT_TRUE(read_field("0.7123456789012D+00", 0, false, &v));
  EXPECT_EQ(v, 0.7123456789012);
}

TEST(ReadField, NotANumber) {
  const char* bad[] = {"1x3", "inf", "nan", "1.2.3", "E5", "1E", "1E+", "--1", "1e400", "-1D999",
                       "1,5", "0x10", "1.5\r"};
  for (const char* b : bad) {
    double v = 7.0;
    EXPECT_FALSE(read_field(b, 0, false, &v)) << '"' << b << '"';
    EXPECT_EQ(v, 7.0) << "target untouched for " << b;
  }
}

TEST(ReadField, IntegerField) {
  double v = 0.0;
  EXPECT_TRUE(read_field(" 42", 0, true, &v));
  EXPECT_EQ(v, 42.0);
  EXPECT_TRUE(read_field(" -7", 0, true, &v));
  EXPECT_EQ(v, -7.0);
  EXPECT_TRUE(read_field("   ", 0, true, &v));
  EXPECT_EQ(v, 0.0);
  EXPECT_FALSE(read_field("1.", 0, true, &v));
  EXPECT_FALSE(read_field("1E2", 0, true, &v));
}

TEST(ReadFixed, CoefficientLines) {
  double r = 0, gamma = 0, tmax = 0, tmin = 0, pmax = 0, dc = 0, pc = 0;
  double* t7[] = {&r, &gamma, &tmax, &tmin, &pmax, &dc, &pc};
  const std::string line89 =
      "0.08314339-0.5600000E-02  400.00   83.80  100.00 13.4074  4.8630";
  ASSERT_TRUE(read_fixed(line89, "(F10.8,E14.8,3F8.2,2F8.4)", t7, 7));
  EXPECT_EQ(r, 0.08314339);
  EXPECT_EQ(gamma, -0.0056);
  EXPECT_EQ(tmax, 400.0);
  EXPECT_EQ(tmin, 83.8);
  EXPECT_EQ(pmax, 100.0);
  EXPECT_EQ(dc, 13.4074);
  EXPECT_EQ(pc, 4.863);

  double a = 0, b = 0, c = 0;
  double* t3[] = {&a, &b, &c};
  ASSERT_TRUE(read_fixed(" 0.1234567890123D+01-0.9876543210987D-03 0.1000000000000D+00",
                         "(3D20.13)", t3, 3));
  EXPECT_EQ(a, 1.234567890123);
  EXPECT_EQ(b, -0.0009876543210987);
  EXPECT_EQ(c, 0.1);
  // Only the first field wanted: the rest of the line is not looked at.
  a = 0;
  ASSERT_TRUE(read_fixed(" 0.5000000000000D+00 garbage", "(3D20.13)", t3, 1));
  EXPECT_EQ(a, 0.5);

  double e[7] = {};
  double* t7e[] = {&e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6]};
  ASSERT_TRUE(read_fixed(" .123456E+01 .234567E-02-.345678E+03  1.00000E00           0"
                         "   123456E-3    5.00000\r\n",
                         "(7E12.6)", t7e, 7));
  const double want[7] = {1.23456, 0.00234567, -345.678, 1.0, 0.0, 0.123456e-3, 5.0};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(e[i], want[i]) << "field " << i + 1;
}

TEST(ReadFixed, PositionalFields) {
  // Neighbouring fields may touch; a short line reads as padded with blanks;
  // a Windows line end does not reach the last field.
  double a = -1, b = -1, c = -1;
  double* t[] = {&a, &b, &c};
  ASSERT_TRUE(read_fixed("4.0E+021.0399E2", "(E7.1,E8.4)", t, 2));
  EXPECT_EQ(a, 400.0);
  EXPECT_EQ(b, 103.99);
  ASSERT_TRUE(read_fixed("   12", "(F5.0,F5.0,F5.0)", t, 3));
  EXPECT_EQ(a, 12.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 0.0);
  ASSERT_TRUE(read_fixed("  1.5  2.5\r", "(2F5.0)", t, 2));
  EXPECT_EQ(b, 2.5);
  ASSERT_TRUE(read_fixed("xxx  1.5", "(3X,F5.0)", t, 1));
  EXPECT_EQ(a, 1.5);
  ASSERT_TRUE(read_fixed("", "(2F5.0)", t, 2));
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
}

TEST(ReadFixed, BadFieldOrTooFewFields) {
  double a = 0, b = 0;
  double* t[] = {&a, &b};
  EXPECT_FALSE(read_fixed("  1.5  abc", "(2F5.0)", t, 2));
  EXPECT_FALSE(read_fixed("  1.5", "(F5.0)", t, 2));
  EXPECT_FALSE(read_fixed(std::string(10000, '9'), "(F10000.0)", t, 1));  // overflows
  std::string long_line(10000, ' ');
  long_line.replace(0, 5, "  2.5");
  EXPECT_TRUE(read_fixed(long_line, "(F5.0)", t, 1));
  EXPECT_EQ(a, 2.5);
}

}  // namespace
