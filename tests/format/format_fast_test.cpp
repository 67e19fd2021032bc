// The quick paths of the format engine against independent forms:
// Fw.d fields against the exact decimal expansion of the value rounded half
// away from zero by hand, for values of every magnitude, exact ties and their
// neighbours; records longer than the engine's line buffer; format texts
// parsed once (a buffer reused for another text, more texts than the
// engine keeps, several threads at once).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/fluid_fixture.h"
#include "format/format.h"

using namespace fluidprop::detail;

namespace {

// Fw.d by hand: the exact digits of |v| (printf prints them all), rounded
// at d decimals half away from zero; no digit before the point when d > 0
// and the rounded magnitude is below 1, "0." for d = 0, a sign only when a
// digit is not zero; w asterisks when it does not fit or v is not finite.
// (Held to values with |v| 10^d below 2^52, where a unit of the last digit
// is no finer than the double itself: beyond, a tie is moved up by one
// unit in the last place of the double, which is more than half a unit of
// the last digit.)
std::string fixed_by_hand(double v, int w, int d) {
  const std::string stars(static_cast<std::size_t>(w), '*');
  if (!std::isfinite(v)) return stars;
  std::vector<char> buf(1500);
  std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(v));
  std::string exact = buf.data();
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(d));
  const bool up = exact[point + 1 + static_cast<std::size_t>(d)] >= '5';
  for (std::size_t i = digits.size(); up && i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
      if (i == 0) digits.insert(0, 1, '1');
    } else {
      ++digits[i];
      break;
    }
  }
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(d));
  const std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(d));
  whole.erase(0, whole.find_first_not_of('0'));
  if (d == 0 && whole.empty()) whole = "0";
  std::string text = whole + "." + fraction;
  if (std::signbit(v) && text.find_first_of("123456789") != std::string::npos) text = "-" + text;
  if (static_cast<int>(text.size()) > w) return stars;
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string engine_fixed(double v, int w, int d) {
  return format_field(FormatItem{FormatItem::F, "", w, d}, FormatValue(v));
}

TEST(FixedFields, EveryMagnitudeAgainstTheExactDigits) {
  std::mt19937_64 gen(20240612);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    const int d = static_cast<int>(gen() % 13);
    const int w = 1 + static_cast<int>(gen() % 45);
    const double v = (gen() & 1 ? -1.0 : 1.0) * mantissa(gen) *
                     std::pow(10.0, static_cast<int>(gen() % 30) - 12);
    if (!(std::fabs(v) * std::pow(10.0, d) < 0x1p52)) continue;
    ASSERT_EQ(engine_fixed(v, w, d), fixed_by_hand(v, w, d)) << "F" << w << "." << d << " of "
                                                             << v;
  }
}

// a 10^d exactly halfway between two integers, and the doubles next to it.
TEST(FixedFields, TiesAndTheirNeighbours) {
  std::mt19937_64 gen(7);
  for (int i = 0; i < 8000; ++i) {
    const int d = static_cast<int>(gen() % 9);
    const int w = 4 + static_cast<int>(gen() % 20);
    // (2k + 1) / 2^(d+1) times 10^d is (2k + 1) 5^d / 2: a tie at d decimals.
    const double tie = std::ldexp(2.0 * static_cast<double>(gen() % 50000000) + 1.0, -(d + 1));
    for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), -tie}) {
      ASSERT_EQ(engine_fixed(v, w, d), fixed_by_hand(v, w, d)) << "F" << w << "." << d << " of "
                                                               << v;
    }
  }
  // Decimal-looking values that are not ties in binary, and round numbers.
  for (double v : {0.5, 2.5, 1.005, 2.675, 4.35, 0.125, 0.375, 8726.5, 99999999.5, 99999999.4,
                   1e8, 123456789.0, 0.0, -0.0, 1e-300, 5e-324}) {
    for (int d = 0; d <= 10; ++d)
      for (int w : {1, 5, 9, 12, 20, 41, 60})
        EXPECT_EQ(engine_fixed(v, w, d), fixed_by_hand(v, w, d)) << "F" << w << "." << d << " of "
                                                                 << v;
  }
}

// A record of 60 fields (540 columns) outgrows the line buffer: the fields
// past its end are rendered where the line continues.
TEST(FixedFields, RecordLongerThanTheLineBuffer) {
  std::vector<FormatValue> values;
  std::string expected;
  for (int i = 0; i < 60; ++i) {
    const double v = (i % 7 - 3) * 1234.5678 / (i + 1);
    values.push_back(FormatValue(v));
    expected += fixed_by_hand(v, 9, 2);
  }
  const std::vector<std::string> records = format_records("(60F9.2)", values.data(), 60);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], expected);
}

TEST(FormatTexts, ParsedOnceAndKept) {
  const char* text = "(' T=',F7.2)";
  const FormatText* first = cached_format(text);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cached_format(text), first);
  EXPECT_EQ(format_records(text, {300.0}), std::vector<std::string>{" T= 300.00"});
  const FormatText parsed(text);
  const FormatValue v(300.0);
  EXPECT_EQ(format_records(parsed, &v, 1), std::vector<std::string>{" T= 300.00"});
  StringConsole a, b;
  write_format(a.console, parsed, {300.0});
  write_format(b.console, text, {300.0});
  EXPECT_EQ(a.output(), b.output());
}

// One buffer, two texts in turn: the second is not taken for the first.
TEST(FormatTexts, ABufferReusedForAnotherText) {
  char buf[32];
  std::strcpy(buf, "(F6.2)");
  EXPECT_EQ(format_records(buf, {1.0}), std::vector<std::string>{"  1.00"});
  std::strcpy(buf, "(I3)");
  EXPECT_EQ(format_records(buf, {5}), std::vector<std::string>{"  5"});
  std::strcpy(buf, "(F6.2)");
  EXPECT_EQ(format_records(buf, {1.0}), std::vector<std::string>{"  1.00"});
}

// More distinct texts than the engine keeps: each still renders as itself.
TEST(FormatTexts, MoreTextsThanTheTableHolds) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back("('" + std::to_string(i) + "',F" + std::to_string(4 + i % 9) + ".1)");
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 3000; ++i) {
      const int w = 4 + i % 9;
      ASSERT_EQ(format_records(texts[static_cast<std::size_t>(i)].c_str(), {2.25}),
                std::vector<std::string>{std::to_string(i) + fixed_by_hand(2.25, w, 1)});
    }
}

// Texts met for the first time on several threads at once.
TEST(FormatTexts, SeveralThreadsAtOnce) {
  std::vector<std::string> texts;
  for (int i = 0; i < 200; ++i) texts.push_back("(F" + std::to_string(8 + i % 5) + ".3,' #" + std::to_string(i) + "')");
  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        const std::string& text = texts[static_cast<std::size_t>((i + 25 * t) % 200)];
        const int k = (i + 25 * t) % 200;
        const std::string want = fixed_by_hand(1.5, 8 + k % 5, 3) + " #" + std::to_string(k);
        if (format_records(text.c_str(), {1.5}) != std::vector<std::string>{want}) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

}  // namespace
