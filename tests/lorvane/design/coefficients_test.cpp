// The working-stress coefficient calculator on its texts alone; the page's own
// wiring and the table of every grade, steel stress and ratio are in calculator_pages_test.
#include "lorvane/design/coefficients.h"

#include <gtest/gtest.h>

namespace lorvane {
namespace {

// The texts of a freshly built page.
CoefficientTexts fresh(std::string fcu, std::string fs, std::string alfa) {
  return {std::move(fcu), std::move(fs), std::move(alfa), "0.000", "0.000", "1200"};
}

TEST(Coefficients, UnmatchedSteelOrRatioOnlyRoundsWhatTheLabelsHold) {
  // No fit runs, yet the rounding does: "0.000" becomes "0", "1200" stays.
  for (const auto& [fs, alfa] : {std::pair{"1500", "0"}, std::pair{"1400", "0.3"}, std::pair{"2000", "1"}}) {
    SCOPED_TRACE(std::string(fs) + " / " + alfa);
    EXPECT_EQ(GetCoefficients(fresh("225", fs, alfa)), (CoefficientResults{"80", "0", "1200", "8", "16"}));
  }
  CoefficientTexts earlier{"250", "1", "0", "90", "0.12345", "1234.5"};
  EXPECT_EQ(GetCoefficients(earlier), (CoefficientResults{"90", "0.123", "1235", "8", "16"}));
}

TEST(Coefficients, UnmatchedGradeKeepsFcAndComputesFromIt) {
  // A fresh page's fc "0.000" gives the constant terms of the fit.
  EXPECT_EQ(GetCoefficients(fresh("210", "1400", "0")), (CoefficientResults{"0.000", "2.025", "1395", "0", "0"}));
  EXPECT_EQ(GetCoefficients(fresh("210", "2000", "0.4")), (CoefficientResults{"0.000", "2.392", "2003", "0", "0"}));
  // fc copied character for character, not rewritten.
  CoefficientTexts after225{"210", "1400", "0", "80", "0.252", "1185"};
  EXPECT_EQ(GetCoefficients(after225), (CoefficientResults{"80", "0.252", "1185", "0", "0"}));
}

TEST(Coefficients, UnreadableTextChangesNothing) {
  const CoefficientTexts good = fresh("225", "1400", "0");
  for (std::string CoefficientTexts::*field : {&CoefficientTexts::fcu, &CoefficientTexts::fs, &CoefficientTexts::alfa}) {
    for (const char* bad : {"", "abc", "225x", "1 400", "0,4"}) {
      CoefficientTexts t = good;
      t.*field = bad;
      SCOPED_TRACE(testing::Message() << "\"" << bad << "\"");
      EXPECT_EQ(GetCoefficients(t), std::nullopt);
    }
  }
  // Labels that hold no number (they never do on the page) or an fc the fits overflow on.
  CoefficientTexts noK2 = good;
  noK2.fcu = "210";
  noK2.fs = "1";
  noK2.k2 = "-";
  EXPECT_EQ(GetCoefficients(noK2), std::nullopt);
  CoefficientTexts hugeFc{"210", "1400", "0", "1e300", "0", "0"};
  EXPECT_EQ(GetCoefficients(hugeFc), std::nullopt);
}

}  // namespace
}  // namespace lorvane
