// The two calculator pages driven as a student does: type into the lists and fields, press
// the button, read what the page shows. Also the load work of the P.C. base page, the
// static table of page 7, and one offscreen render of each page.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "framework/page.h"
#include "framework/units.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "fixtures/volume_fixture.h"

using tvtest::VolumeDriver;

namespace {

constexpr int kCoefficientPage = 4, kTablePage = 7, kBasePage = 8;

// A fresh page of the footing volume with the pointer actions and typing of a student.
struct PageDriver : VolumeDriver {
  explicit PageDriver(int page) : VolumeDriver(lorvane::volume()) { book->jumpTo(page); }

  void type(const std::string& name, const std::string& text) {
    book->controlEdited(pageNumber(), *page().find(name), text);
  }
  std::string caption(const std::string& name) { return page().el(name).caption(); }
};

// ---- Working stress design: "Get values" --------------------------------------------------

struct Shown {
  std::string fc, k1, k2, qc, qb;
  bool operator==(const Shown&) const = default;
};

[[maybe_unused]] void PrintTo(const Shown& s, std::ostream* os) {
  *os << "fc " << s.fc << ", k1 " << s.k1 << ", k2 " << s.k2 << ", qc " << s.qc << ", qb " << s.qb;
}

struct Coefficients : PageDriver {
  Coefficients() : PageDriver(kCoefficientPage) {}

  Shown press(const std::string& fcu, const std::string& fs, const std::string& alfa) {
    type("fcu", fcu);
    type("fs", fs);
    type("alfa", alfa);
    clickOn("Command1");
    return shown();
  }
  Shown shown() { return {caption("fc"), caption("k1"), caption("k2"), caption("qc"), caption("qb")}; }
};

TEST(CoefficientPage, EveryGradeWithEverySteelAndRatio) {
  struct Row {
    const char *fcu, *fc, *qc, *qb;
    const char* k[4][2];  // alfa 0 / 0.4 with fs 1400, then with fs 2000
  };
  const Row rows[] = {
      {"175", "65", "7", "14", {{"0.295", "1208"}, {"0.261", "1219"}, {"0.326", "1781"}, {"0.347", "1784"}}},
      {"200", "70", "7", "14", {{"0.278", "1200"}, {"0.242", "1214"}, {"0.307", "1770"}, {"0.33", "1775"}}},
      {"225", "80", "8", "16", {{"0.252", "1185"}, {"0.213", "1205"}, {"0.275", "1750"}, {"0.304", "1759"}}},
      {"250", "90", "8", "16", {{"0.234", "1171"}, {"0.193", "1199"}, {"0.252", "1732"}, {"0.289", "1746"}}},
      {"275", "95", "9", "18", {{"0.226", "1165"}, {"0.183", "1196"}, {"0.242", "1723"}, {"0.283", "1740"}}},
      // k1 0.215: polynomial A at fc 100 is 0.2155 in decimals, just below it in doubles.
      {"300", "100", "9", "18", {{"0.215", "1159"}, {"0.17", "1194"}, {"0.233", "1715"}, {"0.274", "1735"}}},
  };
  const char* const steel[4][2] = {{"1400", "0"}, {"1400", "0.4"}, {"2000", "0"}, {"2000", "0.4"}};
  for (const Row& r : rows) {
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "fcu " << r.fcu << ", fs " << steel[c][0] << ", alfa " << steel[c][1]);
      Coefficients page;
      EXPECT_EQ(page.press(r.fcu, steel[c][0], steel[c][1]), (Shown{r.fc, r.k[c][0], r.k[c][1], r.qc, r.qb}));
    }
  }
}

TEST(CoefficientPage, InitialListsAndTypedVariantsOfTheSameNumber) {
  {
    Coefficients page;
    EXPECT_EQ(page.shown(), (Shown{"0.000", "0.000", "1200", "0.000", "0.000"}));
    page.clickOn("Command1");  // 225, 1400, 0 as the lists start
    EXPECT_EQ(page.shown(), (Shown{"80", "0.252", "1185", "8", "16"}));
  }
  for (const char* fcu : {" 225", "225.0", "225 ", "2.25E2"}) {
    Coefficients page;
    EXPECT_EQ(page.press(fcu, "1400", "0"), (Shown{"80", "0.252", "1185", "8", "16"})) << '"' << fcu << '"';
  }
  Coefficients page;
  EXPECT_EQ(page.press("225", "2000", "0.40"), (Shown{"80", "0.304", "1759", "8", "16"}));  // row D
}

TEST(CoefficientPage, PressingAgainGivesTheSameResult) {
  Coefficients page;
  const Shown first = page.press("200", "2000", "0.4");
  page.clickOn("Command1");
  EXPECT_EQ(page.shown(), first);
}

TEST(CoefficientPage, UnmatchedGradeKeepsFcAndTheCoefficientsFollowIt) {
  Coefficients page;
  page.press("225", "1400", "0");
  EXPECT_EQ(page.press("210", "1400", "0"), (Shown{"80", "0.252", "1185", "0", "0"}));
  // On a fresh page fc "0.000" gives the fit's constant terms.
  Coefficients fresh;
  EXPECT_EQ(fresh.press("210", "1400", "0"), (Shown{"0.000", "2.025", "1395", "0", "0"}));
  // No fit for the steel stress: only the rounding runs.
  Coefficients noFit;
  EXPECT_EQ(noFit.press("250", "1500", "0"), (Shown{"90", "0", "1200", "8", "16"}));
}

TEST(CoefficientPage, UnreadableListTextChangesNothing) {
  for (const char* list : {"fcu", "fs", "alfa"}) {
    for (const char* bad : {"", "abc", "225x", "0,4", "1 400"}) {
      SCOPED_TRACE(testing::Message() << list << " \"" << bad << "\"");
      Coefficients page;
      const Shown before = page.press("275", "2000", "0.4");
      page.type(list, bad);
      page.clickOn("Command1");
      EXPECT_EQ(page.shown(), before);
      EXPECT_EQ(page.pageNumber(), kCoefficientPage);
      EXPECT_TRUE(page.tk.boxes.empty());
    }
  }
}

// ---- Allowable stresses: the table of the code ------------------------------------------

TEST(AllowableStressesPage, TableCellsAreTheArrayLabel18) {
  PageDriver d(kTablePage);
  tv::Page& p = d.page();
  EXPECT_EQ(p.el("Label18", 0).caption(), "fcu - kg/cm2");
  EXPECT_EQ(p.el("Label18", 1).caption(), "qc - kg/cm2");
  EXPECT_EQ(p.el("Label18", 2).caption(), "qcp - kg/cm2");
  const char* const rows[4][7] = {
      {"150", "175", "200", "225", "250", "275", "300"},
      {"65", "70", "80", "90", "95", "100", "105"},
      {"7", "7", "8", "8", "9", "9", "9"},
      {"7", "7", "8", "8", "9", "9", "10"},
  };
  const float lefts[] = {2265, 2820, 3375, 3930, 4485, 5040, 5595}, tops[] = {3105, 3435, 3765, 4095};  // rows 330 apart
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 7; ++c) {
      const tv::Element cell = p.el("Label18", 3 + 7 * r + c);
      EXPECT_EQ(cell.caption(), rows[r][c]) << "row " << r << " column " << c;
      EXPECT_EQ(cell.left(), lefts[c]);
      EXPECT_EQ(cell.top(), tops[r]);
    }
  EXPECT_FALSE(p.has("Label18", 31));
}

// ---- P.C. strip bases: "t =" ------------------------------------------------------------

struct Thickness : PageDriver {
  Thickness() : PageDriver(kBasePage) {}

  std::string press(const std::string& ftpc, const std::string& fn, const std::string& x) {
    type("ftpc", ftpc);
    type("fn", fn);
    type("x", x);
    clickOn("Cmdt");
    return caption("t");
  }
};

TEST(BasePage, ThicknessToTheNearestFiveHundredths) {
  struct Case {
    const char *ftpc, *fn, *x, *t;
  };
  const Case cases[] = {
      {"5", "1.5", "0.5", "0.45"},   {"9", "3", "0.125", "0.15"}, {"9", "3", "0.12", "0.1"},
      {"9", "3", "-0.125", "-0.1"},  {"4", "0", "0.7", "0"},      {"6", "2", "0", "0"},
  };
  for (const Case& c : cases) {
    Thickness page;
    EXPECT_EQ(page.press(c.ftpc, c.fn, c.x), c.t) << c.ftpc << " / " << c.fn << " / " << c.x;
  }
}

TEST(BasePage, ZeroOrUnreadableOrNoFiniteThicknessChangesNothing) {
  {
    Thickness page;  // "00" in every field
    page.clickOn("Cmdt");
    EXPECT_EQ(page.caption("t"), "00");
  }
  struct Case {
    const char *ftpc, *fn, *x;
  };
  const Case cases[] = {
      {"0.0", "3", "1"}, {"000", "3", "1"},                       // ft-pc reads as zero
      {"5", "-3", "1"},  {"-5", "3", "1"},                        // 3 fn / ft-pc negative
      {"1e-308", "1e308", "1"},                                    // beyond the double range
      {"", "3", "1"},    {"5", "abc", "1"}, {"5", "3", "1/2"}, {"5,0", "3", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ftpc << " / " << c.fn << " / " << c.x);
    Thickness page;
    ASSERT_EQ(page.press("5", "1.5", "0.5"), "0.45");
    EXPECT_EQ(page.press(c.ftpc, c.fn, c.x), "0.45");
    EXPECT_EQ(page.pageNumber(), kBasePage);
    EXPECT_TRUE(page.tk.boxes.empty());
  }
}

TEST(BasePage, LoadDrawsTheMomentArcAndPutsMBeyondItsTip) {
  PageDriver d(kBasePage);
  tv::Page& p = d.page();
  ASSERT_TRUE(p.hasSurface());
  const tv::Raster& s = *p.surface();
  auto at = [&](double x, double y) { return s.at(tv::pixelOf(static_cast<float>(x)), tv::pixelOf(static_cast<float>(y))); };
  const tv::Rgb green{155, 200, 50}, black{0, 0, 0};

  // ShapeBase at 8670, 2445, 555 high: centre (9030, 2722.5), radius 555, steps 100 to 550.
  const double cx = 9030, cy = 2722.5, r = 555;
  int steps = 0;
  // Under the base the arc stops at its underside (3000, less 30), clear of the soil pressure and "fn".
  for (double i = 100; i <= r; i += 15, ++steps) {
    const double dy = std::sqrt(r * r - i * i);
    if (cy + dy <= 2970) {
      EXPECT_EQ(at(cx - i, cy + dy), green) << "lower point, i = " << i;
    } else {
      EXPECT_NE(at(cx - i, cy + dy), green) << "lower point under the base, i = " << i;
    }
    if (i > 115) {  // the arrowhead's upper stroke runs over the first two upper points
      EXPECT_EQ(at(cx - i, cy - dy), green) << "upper point, i = " << i;
    }
  }
  EXPECT_EQ(steps, 31);
  EXPECT_EQ(at(cx - 580, cy), (tv::Rgb{255, 255, 255}));  // nothing beyond the radius

  // The arrowhead: two black strokes from the tip (8930, about 2176.6).
  const double ax = 8930, ay = cy - std::sqrt(r * r - 100 * 100);
  EXPECT_NEAR(ay, 2176.6, 0.05);
  EXPECT_EQ(at(ax, ay), black);
  EXPECT_EQ(at(ax - 120, ay - 30), black);
  EXPECT_EQ(at(ax - 90, ay + 90), black);

  const tv::Element m = p.el("LblM");
  EXPECT_EQ(m.left(), 8990);
  EXPECT_NEAR(m.top() + m.height() / 2, 2176.6, 0.05);
}

TEST(BasePage, LoadLaysTheFinderBadgeOutAsAStaircase) {
  PageDriver d(kBasePage);
  tv::Page& p = d.page();
  const tv::Element oval = p.el("ShapeYellow");
  ASSERT_EQ(oval.left(), 6945);
  ASSERT_EQ(oval.top(), 6855);
  EXPECT_EQ(p.el("LblAuto", 0).left(), 6885);
  EXPECT_EQ(p.el("LblAuto", 0).top(), 7055);
  for (int k = 1; k <= 7; ++k) {
    const tv::Element prev = p.el("LblAuto", k - 1), e = p.el("LblAuto", k);
    EXPECT_GT(prev.width(), 0);
    EXPECT_EQ(e.left(), prev.left() + prev.width()) << "letter " << k;
    EXPECT_EQ(e.top(), prev.top() - 30) << "letter " << k;
  }
  EXPECT_EQ(p.el("LblAuto", 7).top(), 6845);
  std::string word;
  for (int k = 0; k <= 7; ++k) word += p.el("LblAuto", k).caption();
  EXPECT_EQ(word, "e-finder");
}

TEST(CalculatorPages, ElementNamesAreUniqueWithinEachPage) {
  // The pages name their own elements and the figure kit numbers its own: they must not meet.
  for (int page : {kCoefficientPage, kTablePage, kBasePage}) {
    const tv::PageData data = lorvane::volume().page(page).data();
    std::set<std::pair<std::string, int>> seen;
    for (const tv::ElementData& e : data.elements)
      EXPECT_TRUE(seen.insert({e.name, e.index.value_or(-1)}).second) << "page " << page << ": " << e.name;
  }
}

TEST(CalculatorPages, HandlersAreBoundToElementsThatExist) {
  EXPECT_TRUE(tv::checkBindings(lorvane::volume()).empty());
  PageDriver four(kCoefficientPage);
  EXPECT_TRUE(four.page().def().handles("Command1", tv::Event::Click));
  PageDriver eight(kBasePage);
  EXPECT_TRUE(eight.page().def().handles("Cmdt", tv::Event::Click));
}

// ---- Offscreen renders --------------------------------------------------------------------

TEST(CalculatorPagesRendering, TablesBadgesAndTheArcShow) {
  using tvtest::anyPixel;
  tvtest::QtVolumeDriver d(lorvane::volume());

  d.book->jumpTo(kCoefficientPage);
  QImage four = d.render();
  // The light-blue gap between the k1 header cell and the first value row of the table.
  EXPECT_TRUE(anyPixel(four, QRect(480, 177, 20, 1), qRgb(128, 128, 255)));
  EXPECT_TRUE(anyPixel(four, QRect(440, 475, 20, 10), qRgb(255, 255, 0)));  // the badge's oval

  d.book->jumpTo(kTablePage);
  QImage seven = d.render();
  EXPECT_TRUE(anyPixel(seven, QRect(372, 204, 20, 2), qRgb(255, 255, 192)));  // header band over "300"
  EXPECT_FALSE(anyPixel(seven, QRect(372, 230, 20, 10), qRgb(255, 255, 192)));  // the fc values off it

  d.book->jumpTo(kBasePage);
  QImage eight = d.render();
  // A point of the arc's upper half, i = 300: (8730, 2255.6) in twips; under the base it stops
  // at the underside, clear of the soil pressure and "fn".
  EXPECT_EQ(eight.pixel(tv::pixelOf(8730), tv::pixelOf(2255.6f)) & 0xFFFFFF, qRgb(155, 200, 50) & 0xFFFFFFu);
  EXPECT_FALSE(anyPixel(eight, QRect(tv::pixelOf(8400), tv::pixelOf(3015), tv::pixelOf(600), tv::pixelOf(300)),
                        qRgb(155, 200, 50)));
  EXPECT_TRUE(anyPixel(eight, QRect(590, 490, 20, 8), qRgb(255, 255, 128)));  // the calculator panel
}

}  // namespace
