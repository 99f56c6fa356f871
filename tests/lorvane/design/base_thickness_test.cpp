// The P.C. base thickness calculator on its texts alone; the page's own wiring is in calculator_pages_test.
#include "lorvane/design/base_thickness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lorvane {
namespace {

TEST(BaseThickness, RoundsToMultiplesOfFiveHundredths) {
  struct Case {
    const char *ftpc, *fn, *x;
    std::optional<std::string> t;
  };
  const Case cases[] = {
      {"5", "1.5", "0.5", "0.45"},      // v = 0.4743
      {"9", "3", "0.125", "0.15"},      // v exactly 0.125: the half goes up
      {"9", "3", "0.12", "0.1"},
      {"9", "3", "-0.125", "-0.1"},     // up is towards plus infinity
      {"4", "0", "0.8", "0"},           // no soil pressure
      {"4", "2", "00", "0"},
      {"-4", "0", "1", "0"},            // 3 fn / ft-pc is -0: still a thickness
      {"-4", "-2", "1", "1.2"},         // both negative: a positive ratio
      {" 6 ", "1e1", ".5", "1.1"},      // v = 1.118
      {"1e-300", "1", "1", "1.73205080756888E+150"},
      {"3", "1", "-0.025", "0"},        // v is the double of -0.025: a half, however it is compiled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ftpc << " / " << c.fn << " / " << c.x);
    EXPECT_EQ(BaseThickness(c.ftpc, c.fn, c.x), c.t);
  }
}

TEST(BaseThickness, GivesNothingWithoutAFiniteThickness) {
  const char* const none[][3] = {
      {"00", "00", "00"},     {"0.0", "3", "1"},   {"000", "3", "1"},  {"-0", "3", "1"},  // the zero guard
      {"4", "-2", "1"},       {"-4", "2", "1"},                                            // root of a negative
      {"", "1", "1"},         {"4", "abc", "1"},   {"4", "1", "1 2"},  {"4,5", "1", "1"},  // not numbers
      {"1e-308", "1e308", "1"}, {"1", "1", "1e308"}, {"1e-300", "1e300", "1e300"},       // beyond the range
  };
  for (const auto& c : none) {
    SCOPED_TRACE(testing::Message() << c[0] << " / " << c[1] << " / " << c[2]);
    EXPECT_EQ(BaseThickness(c[0], c[1], c[2]), std::nullopt);
  }
}

}  // namespace
}  // namespace lorvane
