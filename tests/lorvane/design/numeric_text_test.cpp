// Numeric text rules of the footing volume's calculators.
#include "lorvane/design/numeric_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace lorvane {
namespace {

// Expected reading of a prefix that overflows, and the direction in which nextafter climbs.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Blanks and tabs around the number are skipped, and digits may be missing on one side of the
// point, as in ".5" and "5.". The values are compared exactly, so each reading must be the very
// double the compiler makes of the literal.
TEST(NumberFromText, ReadsTheStrictGrammar) {
  struct Case {
    std::string_view text;
    double value;
  };
  const Case cases[] = {
      {" 40 ", 40},        {"00", 0},          {"0.000", 0},
      {"0.278", 0.278},    {"1200", 1200},     {"0.3", 0.3},
      {"-0.15", -0.15},    {".5", 0.5},        {"5.", 5},
      {"+2", 2},           {"-.5", -0.5},      {"1E3", 1000},
      {"1e3", 1000},       {"2.5E-3", 0.0025}, {"1e+2", 100},
      {"\t 7\t", 7},       {"1E-05", 1e-5},    {"1.7976931348623157E+308", 1.7976931348623157e308},
      {"4.9E-324", 4.9e-324},
      // Too small for a double: zero is the nearest.
      {"1e-400", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
    const auto value = NumberFromText(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
  }
  // EXPECT_EQ holds -0 and 0 equal, so only the sign bit shows that an underflow keeps its minus.
  EXPECT_TRUE(std::signbit(*NumberFromText("-1e-400")));
}

// The whole text must be one number: a valid start such as "12abc" is not enough. Overflow is
// refused while underflow is read as zero, so a finite double can have a display text that does
// not read back.
TEST(NumberFromText, RejectsEverythingElse) {
  const std::string_view texts[] = {
      "",     "   ",  "abc",    "12abc", "1 2",   ".",     "+",    "-",
      "+-1",  "--1",  "1..2",   "1.2.3", "1e",    "1e+",   "e5",   ".e1",
      "1e2.5", "1,5", "1 000",  "0x10",  "inf",   "nan",   "40 t", "1e5x",
      "1E999", "-1e400",
      // The display text of the largest double lies beyond the range.
      "1.79769313486232E+308",
  };
  for (const std::string_view text : texts) {
    EXPECT_FALSE(NumberFromText(text).has_value()) << "text \"" << text << "\"";
  }
}

// Unlike the strict reader this one has an answer for any text: 0 where no number starts, and
// infinity on overflow. An exponent without digits is dropped whole, so "1e+" gives 1, and "-.5."
// ends at its second point.
TEST(LeadingNumberFromText, ReadsTheLongestNumberPrefix) {
  struct Case {
    std::string_view text;
    double value;
  };
  const Case cases[] = {
      {"12", 12},     {"12abc", 12},  {"abc", 0},      {"", 0},
      {"  7.5E1x", 75}, {"1e", 1},    {"1e+", 1},      {"-.5.", -0.5},
      {"+", 0},       {"1 2", 1},     {" -3", -3},     {"1e999", kInf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingNumberFromText(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// The plain layout runs from 0.0001 up to just under 1E+15; outside it the exponent has a sign and
// at least two digits. Negative zero loses its sign.
TEST(TextFromNumber, ShowsFifteenSignificantDigitsTrimmed) {
  struct Case {
    double value;
    std::string_view text;
  };
  const Case cases[] = {
      {42, "42"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {(2.1 - 0.3) / 2, "0.9"},
      {0.19, "0.19"},
      {-0.15, "-0.15"},
      {-1234.5, "-1234.5"},
      {100000, "100000"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {-2.5e-9, "-2.5E-09"},
      {1e15, "1E+15"},
      {999999999999999, "999999999999999"},
      {1e100, "1E+100"},
      {1.5e-300, "1.5E-300"},
      // The rounded magnitude decides the form.
      {999999999999999.9, "1E+15"},
      {0.00009999999999999999, "0.0001"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextFromNumber(c.value), c.text) << "value " << c.value;
  }
}

TEST(RoundHalfUp, GoesUpOnHalvesTheWayTheDoubleLies) {
  struct Case {
    double x;
    int k;
    double expected;
  };
  // The result is a multiple of 1/k, and the product x times k decides what counts as a half.
  // 2.675 times 100 comes to exactly 267.5 in doubles and goes up to 268; 1.005 times 100 stays
  // just under 100.5 and falls to 100.
  const Case cases[] = {
      {2.675, 100, 2.68},  {1.005, 100, 1},     {0.125, 100, 0.13},
      {-0.125, 100, -0.12}, {2.5, 1, 3},        {-2.5, 1, -2},
      {18.381, 10, 18.4},  {2.63, 20, 2.65},    {0.278, 1000, 0.278},
      {-78.105, 100, -78.1}, {0, 100, 0},
      // -0.005 lies a hair below -0.005: times 100 it rounds to -0.5, the half goes up to 0.
      // Fused into one multiply-add the hair survives and floor gives -1.
      {-0.005, 100, 0},     {-0.025, 20, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfUp(c.x, c.k), c.expected) << c.x << " with k " << c.k;
  }
  // 2.63 times 20 is 52.6, the nearest whole number is 53, and 53 / 20 must show without stray
  // digits.
  EXPECT_EQ(TextFromNumber(RoundHalfUp(2.63, 20)), "2.65");
}

// Qt programs switch to the user's locale; the numeric text must not follow.
TEST(NumericText, IgnoresTheProcessLocale) {
  // Copied into a string because later setlocale calls may overwrite the storage behind the
  // returned pointer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                                "fr_FR.utf8", "de_DE", "fr_FR"};
  const char* chosen = nullptr;
  for (const char* name : commaLocales) {
    // A successful call has already switched the process, so the loop leaves with that locale in
    // force; a failed one changes nothing, which is why the skip below has nothing to restore.
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  // All results are collected before the locale is put back and checked only afterwards: a failing
  // ASSERT returns at once and would leave the comma locale on for the tests that follow.
  const auto readPoint = NumberFromText("1.5");
  const auto readComma = NumberFromText("1,5");
  const std::string shown = TextFromNumber(1.5e-7);
  const std::string shownDecimal = TextFromNumber(1.25);
  std::setlocale(LC_ALL, previous.c_str());

  ASSERT_TRUE(readPoint.has_value()) << chosen;
  EXPECT_EQ(*readPoint, 1.5);
  EXPECT_FALSE(readComma.has_value());
  EXPECT_EQ(shown, "1.5E-07");
  EXPECT_EQ(shownDecimal, "1.25");
}

// The C library's "%.15G" (in the "C" locale of this test) has the same
// layout, except that it keeps the sign of negative zero.
std::string ReferenceText(double x) {
  // The longest text is 22 characters, as in "-1.23456789012345E-308", plus the terminator.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", x);
  const std::string text = buffer;
  return text == "-0" ? "0" : text;
}

TEST(TextFromNumber, AgreesWithCLibraryFormatting) {
  std::mt19937_64 random(20240611);
  auto check = [](double x) {
    // ASSERT returns from the lambda only, so the loops go on after a mismatch. The hexfloat
    // output names the exact double.
    ASSERT_EQ(TextFromNumber(x), ReferenceText(x)) << std::hexfloat << x;
  };
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns reach every exponent, subnormals and both signs; infinities and NaNs are
    // left out.
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) check(x);
  }
  // Short decimals at every scale, where trimming and the choice of layout
  // matter most.
  for (int i = 0; i < 20000; ++i) {
    // Up to eight digits, with exponents from -20 to 20. A zero mantissa with the minus sign also
    // brings in negative zero.
    const auto mantissa = static_cast<long long>(random() % 100000000);
    const int exponent = static_cast<int>(random() % 41) - 20;
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    check(std::strtod(text.c_str(), nullptr) * ((random() & 1) ? -1 : 1));
  }
  // Around the edges of the plain layout and 15-digit ties.
  for (const double edge : {1e-4, 1e-5, 1e15, 1e14, 100000000000000.5, 0.5}) {
    double below = edge;
    double above = edge;
    // Doubles just below 1E+15 lie 0.125 apart, so 200 steps pass 999999999999999.5, where
    // rounding to 15 digits changes the layout.
    for (int i = 0; i < 200; ++i) {
      check(below);
      check(above);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, kInf);
    }
  }
}

// A random text of the number grammar, and the same with stray text after it.
std::string RandomNumberText(std::mt19937_64& random) {
  auto digits = [&](int most) {
    std::string s(random() % (most + 1), '0');
    for (char& c : s) c = static_cast<char>('0' + random() % 10);
    return s;
  };
  std::string text;
  const char* const signs[] = {"", "+", "-"};
  text += signs[random() % 3];
  std::string integer = digits(20);
  std::string fraction;
  const bool point = random() % 2 == 0;
  if (point) fraction = digits(20);
  // A number needs a digit on at least one side of the point; a lone "." would not be one.
  if (integer.empty() && fraction.empty()) integer = "0";
  text += integer;
  if (point) text += "." + fraction;
  if (random() % 2 == 0) {
    text += (random() % 2 == 0) ? "e" : "E";
    text += signs[random() % 3];
    std::string exponent = digits(3);
    // Without a digit here strtod would stop before the "e" and the text would no longer be a
    // number as a whole. Three digits are enough to overflow and underflow.
    text += exponent.empty() ? "7" : exponent;
  }
  return text;
}

TEST(NumberFromText, AgreesWithCLibraryReading) {
  std::mt19937_64 random(7);
  // None of these can lengthen the number they follow, so the prefix keeps the value of the text
  // without the stray.
  const char* const strays[] = {"abc", "e", "E+", "..", " 7", ",5", "e-z"};
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomNumberText(random);
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    // Checks the generator itself: if strtod stopped early, the expected value would belong to a
    // prefix only.
    ASSERT_EQ(end, text.c_str() + text.size()) << text;

    const auto value = NumberFromText("  " + text + " ");
    if (std::isinf(expected)) {
      EXPECT_FALSE(value.has_value()) << text;
    } else {
      ASSERT_TRUE(value.has_value()) << text;
      // Comparing bits tells -0 from 0 and allows no difference in the last place.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*value),
                std::bit_cast<std::uint64_t>(expected))
          << text;
    }
    const std::string withStray = text + strays[random() % std::size(strays)];
    EXPECT_FALSE(NumberFromText(withStray).has_value()) << withStray;
    // Holds for overflowing texts too, where the prefix reader must return the infinity that the
    // strict reader refuses.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(LeadingNumberFromText(" " + withStray)),
              std::bit_cast<std::uint64_t>(expected))
        << withStray;
  }
}

}  // namespace
}  // namespace lorvane
