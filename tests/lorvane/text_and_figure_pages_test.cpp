// The footing volume's text-and-figure pages 3, 5, 6 and 9: every quoted text where the
// page puts it, the drawing conventions of their figures, and a few pixels on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "framework/figure_kit.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "fixtures/volume_fixture.h"

using namespace tv;

namespace {

// Builds a page's data on first request and keeps it for the rest of the run. Map nodes do not
// move when other pages are inserted, so the returned reference, and the element pointers that
// withCaption takes from it, stay valid across later calls.
const PageData& dataOf(int page) {
  static std::map<int, PageData> built;
  // try_emplace puts an empty PageData in place for a new page number and reports it in fresh.
  // Only then is the page's builder run, so asking for page 5 again returns the same object
  // without building it a second time.
  auto [it, fresh] = built.try_emplace(page);
  if (fresh) it->second = lorvane::volume().page(page).data();
  return it->second;
}

// Finds the labels whose caption equals the text exactly, in the order the page lists them. The
// pointers refer to the cached page, not to copies. The result is empty when nothing matches, so a
// caller must check that before it takes the first entry.
std::vector<const ElementData*> withCaption(int page, const std::string& caption) {
  std::vector<const ElementData*> out;
  for (const auto& e : dataOf(page).elements)
    if (e.kind == Kind::Label && e.caption == caption) out.push_back(&e);
  return out;
}

// Tells the lines and labels of the page frame from the page's own content, by name. The region
// test skips these elements because they stand outside the figures.
bool isChrome(const ElementData& e) {
  static const std::set<std::string> names{"Line1",  "Line2",       "Label112",  "Label113", "Label114",
                                           "LblExit", "LblContents", "LblReturn", "LblNext",  "LblPrint"};
  return names.count(e.name) != 0;
}

// A bullet is known by its looks, not its name: a shape of exactly 120 by 120 filled with pure
// red. A change to the bullets' size or colour must be made here too, or the bulleted texts will
// fail and the region test will treat the squares as figure parts.
bool isBullet(const ElementData& e) {
  return e.kind == Kind::Shape && e.width == 120 && e.height == 120 && e.fillColor == RGB(255, 0, 0);
}

// The role decides what the position test expects: a heading is 12 point bold, the other two are
// 9.75 point regular. Only Body must wrap within a column, and only Bulleted must have a red
// square beside it.
enum class Role { Heading, Body, Bulleted };

// One expected label. The position is the label's top left corner in page units, compared without
// tolerance.
struct Quoted {
  int page;
  const char* caption;
  float left, top;
  Role role;
};

// Each caption here must occur once and only once on its page, and is compared character for
// character, so a text reworded on the page must be reworded here as well.
const Quoted kQuoted[] = {
    {3, "1. Loads", 660, 1410, Role::Heading},
    {3, "Loads considered in design are :", 660, 1905, Role::Body},
    {3, "Dead load", 1005, 2340, Role::Bulleted},
    {3, "Live load", 1005, 2640, Role::Bulleted},
    {3, "Wind load", 1005, 2925, Role::Bulleted},
    {3, "Seismic load", 1005, 3225, Role::Bulleted},
    {3, "All loads are to be assumed according to the Egyptian Code for Loads.", 675, 3675, Role::Body},
    {3, "2. Contact stress", 660, 4485, Role::Heading},
    {3,
     "The contact stress depends on the type of soil and rigidity of foundation. However, for design purpose it is "
     "assumed that the contact stress will be uniform. This is accounted for by reducing the allowable stresses in "
     "concrete and steel reinforcement by about 10 to 15 %.",
     660, 4950, Role::Body},
    {3, "3. Allowable foundation stresses", 660, 6465, Role::Heading},
    {3,
     "The allowable foundation stresses are those calculated from the bearing capacity equations with a factor of "
     "safety of 3 when considering dead and live loads and 2 when considering wind or seismic loads. Consideration "
     "will be given also to settlement.",
     660, 6990, Role::Body},
    {3, "4. Design loads", 6510, 1410, Role::Heading},
    {3,
     "Loads are always calculated for the super structure from its top down to ground level. Loads at foundation "
     "level with be higher by the difference in weight between the foundation elements and soil. Therefore, this "
     "difference is substituted by increasing the calculated loads by a percentage, depending on the magnitude of "
     "the load. This pecentage is 2 % for heavy loads, and decreases to 10 % for light loads. For dwellings, this "
     "percentage is commonly taken 5 %.",
     6510, 1905, Role::Body},
    {5, "6. Design sections", 660, 1410, Role::Heading},
    {5,
     "Foundations can be designed applying the working stress design principles. The following relations are "
     "applied :",
     660, 1905, Role::Body},
    {5, "Sections for bending moment", 915, 2610, Role::Bulleted},
    {5, "The considered sections are those adjacent to columns, or walls.", 630, 3045, Role::Body},
    {5, "Sections for shear", 6585, 2610, Role::Bulleted},
    {5, "Two cases are considered, i) wide beam shear, ii) punch shear.", 6300, 3045, Role::Body},
    {6, "Bond stresses", 900, 1350, Role::Bulleted},
    {6,
     "Bond stresses are checked by calculating the force between concrete and steel bars and dividing it by the "
     "surficial area.",
     660, 1785, Role::Body},
    {6, "Embedded length", 7020, 1350, Role::Bulleted},
    {6,
     "Steel bars should be embedded into concrete a distance long enough so that bond stresses are not exceeded.",
     6765, 1785, Role::Body},
    {6, "Dowels", 7020, 4860, Role::Bulleted},
    {6,
     "Dowels should be embedded into the footing a distance long enough so that bond stresses are not exceeded.",
     6765, 5295, Role::Body},
    {9, "10. Design of R.C. strip footing", 660, 1410, Role::Heading},
    {9,
     "There are different types of R.C. strip footings. For normal loading conditions a flat strip footing is used. "
     "Strip footing with a web (    ) is used for difficult soil conditions.",
     660, 1905, Role::Body},
};

// Texts of the figures, and the region of the page they stand in (left, top, right, bottom).
struct FigureText {
  // The page and exact caption to look up. Every label with that caption has to stand in the
  // region, not just one of them.
  int page;
  const char* caption;
  RectF region;
};

// Turns the edges used in the tables into the origin and size that RectF stores: span(7500, 4470,
// 9615, 5700) becomes a box at 7500, 4470 that is 2115 wide and 1230 high.
RectF span(float l, float t, float r, float b) { return RectF{l, t, r - l, b - t}; }

const FigureText kFigureTexts[] = {
    {3, "P", span(7500, 4470, 9615, 5700)},
    {3, "P'", span(7500, 4470, 9615, 5700)},
    {3, "P' = 1.02 to 1.10 P", span(6510, 6345, 8715, 6915)},
    {5, "M1 = fn . A1 . (c/2)", span(750, 7000, 3135, 7800)},
    {5, "M2 = fn . A2 . (c'/2)", span(750, 7000, 3135, 7800)},
    {5, "c'", span(750, 5400, 3135, 7000)},
    {5, "1 m", span(3525, 5400, 4800, 7000)},
    {5, "1:1", span(6435, 3810, 8880, 4850)},
    {5, "Q1 = fn . A1", span(6435, 7000, 8880, 7800)},
    {5, "Q2 = fn . A2", span(6435, 7000, 8880, 7800)},
    {5, "L", span(6435, 5400, 8880, 7100)},
    {5, "B", span(6360, 5400, 8880, 7100)},  // on its dimension just left of the plan
    {5, "1:2", span(9345, 3810, 11355, 4850)},
    {5, "d/2", span(9345, 5400, 11355, 7000)},
    {5, "Area = A3", span(9345, 5400, 11355, 7000)},
    {5, "Q3 = fn . A3", span(9345, 7000, 11355, 7800)},
    {6, "Q1 (bond) = fn . A1", span(1485, 2730, 4320, 7380)},
    {6, "Q2 (bond) = fn . A2", span(1485, 2730, 4320, 7380)},
    {6, "Area = A1", span(1485, 2730, 4320, 7380)},
    {6, "Area = A2", span(1485, 2730, 4320, 7380)},
    {6, "dd", span(6990, 2640, 10680, 4515)},
    {6, "T", span(6990, 2640, 10680, 4515)},
    {6, "Area of bar = As", span(6990, 2640, 10680, 4515)},
    {6, "Perimeter of bar =", span(6990, 2640, 10680, 4515)},
    {6, "Diameter of bar =", span(6990, 2640, 10680, 4515)},
    {6, "dd ", span(7965, 6285, 10920, 7890)},
    {9, "(a) Flat strip footing", span(705, 3255, 3250, 5445)},
    {9, "(b) Strip footing with sloping top", span(3250, 3255, 5790, 5445)},
    {9, "(c) Strip footing with a web", span(705, 5445, 3250, 7635)},
    {9, "(d) Strip footing with enlarged web", span(3250, 5445, 5790, 7635)},
    {9, "R.C. wall", span(7620, 3915, 11190, 7050)},
    {9, "Flat strip P.C. base or lean concrete", span(7620, 3915, 11190, 7050)},
};

}  // namespace

TEST(LorvaneTextPages, EveryQuotedTextStandsWhereThePagePutsIt) {
  for (const Quoted& q : kQuoted) {
    const auto found = withCaption(q.page, q.caption);
    // Stops the whole test unless there is exactly one match, since the next line reads the first
    // entry.
    ASSERT_EQ(found.size(), 1u) << "page " << q.page << ": " << q.caption;
    const ElementData& e = *found[0];
    EXPECT_EQ(e.left, q.left) << q.caption;
    EXPECT_EQ(e.top, q.top) << q.caption;
    EXPECT_FALSE(e.opaque) << q.caption;
    EXPECT_EQ(e.foreColor, RGB(0, 0, 0)) << q.caption;
    EXPECT_EQ(e.font.family, "MS Sans Serif") << q.caption;
    EXPECT_EQ(e.font.size, q.role == Role::Heading ? 12 : 9.75f) << q.caption;
    EXPECT_EQ(e.font.bold, q.role == Role::Heading) << q.caption;
    if (q.role == Role::Body) {
      // Word-wrapped within a column, never running into the right-hand column or off the page.
      EXPECT_TRUE(e.wordWrap && e.autoSize) << q.caption;
      EXPECT_GE(e.width, 4700) << q.caption;
      // A narrow text that starts in the left column must end by 5940, any other by 11760. A body
      // text at 660 may thus be 5280 wide, and one at 6510 may be 5250. A text 6000 or more wide
      // counts as running across both columns.
      EXPECT_LE(e.left + e.width, q.left < 6000 && e.width < 6000 ? 5940 : 11760) << q.caption;
    }
    // A bulleted text has its red square just left of it, centred on its first line.
    const auto& all = dataOf(q.page).elements;
    // The square's right edge must lie less than 240 left of the text and its top 45 to 60 below
    // the label's top. For "Dead load" at 1005, 2340 the right edge falls between 765 and 1005 and
    // the top between 2385 and 2400.
    const bool bulleted = std::any_of(all.begin(), all.end(), [&](const ElementData& b) {
      return isBullet(b) && b.left + b.width < e.left && b.left + b.width > e.left - 240 && b.top >= e.top + 45 &&
             b.top <= e.top + 60;
    });
    // Works both ways: a bulleted text without its square fails, and so does a heading or body
    // text that has one beside it.
    EXPECT_EQ(bulleted, q.role == Role::Bulleted) << q.caption;
  }
}

TEST(LorvaneTextPages, FigureTextsStandInTheirFigures) {
  for (const FigureText& t : kFigureTexts) {
    const auto found = withCaption(t.page, t.caption);
    // Without this check a missing caption would pass, because the loop below would have nothing
    // to test.
    ASSERT_FALSE(found.empty()) << "page " << t.page << ": " << t.caption;
    for (const ElementData* e : found)
      EXPECT_TRUE(t.region.contains(e->left, e->top)) << "page " << t.page << ": " << t.caption << " at " << e->left
                                                      << ", " << e->top;
  }
  // The figure numbers and slope marks are red MS Mincho; "fn" is purple on both design pages.
  for (int page : {5, 6}) {
    EXPECT_FALSE(withCaption(page, "fn").empty()) << page;
    for (const ElementData* e : withCaption(page, "fn")) EXPECT_EQ(e->foreColor, RGB(128, 0, 128));
    // A mark that a page does not carry is passed over here; those that are present must all have
    // this font and colour.
    for (const char* n : {"1", "2", "3", "1:1", "1:2"})
      for (const ElementData* e : withCaption(page, n)) {
        EXPECT_EQ(e->font.family, "MS Mincho") << n;
        EXPECT_EQ(e->foreColor, RGB(255, 0, 0)) << n;
      }
  }
  // The region table does not list these repeated captions for page 5, so their number is checked
  // here.
  EXPECT_EQ(withCaption(5, "3").size(), 3u);  // two punching sections and the perimeter's mark
  EXPECT_EQ(withCaption(5, "Area = A1").size(), 2u);
  EXPECT_EQ(withCaption(5, "Area = A2").size(), 2u);
  EXPECT_GE(withCaption(5, "c").size(), 2u);
  // Page 3's loads are red body text; the framed rule is bold purple.
  for (const char* p : {"P", "P'"}) {
    // Both captions are in the region table, so the loop at the top has already ended the test if
    // either were missing and there is a first entry to read.
    EXPECT_EQ(withCaption(3, p)[0]->foreColor, RGB(255, 0, 0));
    EXPECT_EQ(withCaption(3, p)[0]->font.size, 9.75f);
  }
  const ElementData& rule = *withCaption(3, "P' = 1.02 to 1.10 P")[0];
  // The rule's text starts 195 right of and 150 below the corner of its frame, which is looked for
  // further down by its exact box and must have a visible border.
  EXPECT_EQ((std::pair{rule.left, rule.top}), (std::pair{6705.0f, 6495.0f}));
  EXPECT_EQ(rule.foreColor, RGB(128, 0, 128));
  EXPECT_TRUE(rule.font.bold);
  const auto& p3 = dataOf(3).elements;
  EXPECT_TRUE(std::any_of(p3.begin(), p3.end(), [](const ElementData& e) {
    return e.kind == Kind::Shape && e.left == 6510 && e.top == 6345 && e.width == 2205 && e.height == 570 &&
           e.borderStyle != BorderStyle::None;
  }));
}

TEST(LorvaneTextPages, GreekCaptionsAreSetInTheSymbolFont) {
  // A multiset, because "p . f" stands on the page twice and both copies must be counted, while
  // their order does not matter. In the Symbol font the letters p, f and S show as pi, phi and
  // capital sigma.
  std::multiset<std::string> greek;
  for (const auto& e : dataOf(6).elements)
    if (e.font.family == "Symbol") {
      EXPECT_EQ(e.font.charset, 2);
      greek.insert(e.caption);
    }
  EXPECT_EQ(greek, (std::multiset<std::string>{"p . f", "p . f", "f", "S p . f"}));
}

TEST(LorvaneTextPages, FiguresFollowTheDrawingConventionsOfTheirPage) {
  // What differs between the pages: the shade that outlines concrete, the shade that must not
  // appear on any line there, and whether blue labels hide what lies behind them. Page 9 swaps the
  // two shades of the other pages.
  struct Case {
    int page;
    Colour concrete, otherConcrete;
    bool opaqueLabels;
  };
  const Case cases[] = {
      {3, RGB(142, 154, 116), RGB(114, 124, 90), false},
      {5, RGB(142, 154, 116), RGB(114, 124, 90), true},
      {6, RGB(142, 154, 116), RGB(114, 124, 90), true},
      {9, RGB(114, 124, 90), RGB(142, 154, 116), false},
  };
  for (const Case& c : cases) {
    int concrete = 0;
    std::set<std::string> names;
    for (const auto& e : dataOf(c.page).elements) {
      // Inserting a name that is already in the set reports false, so an element name used twice
      // on one page fails and is printed.
      EXPECT_TRUE(names.insert(e.name).second) << "page " << c.page << ": " << e.name;
      if (e.kind == Kind::Line && e.borderColor == c.concrete) ++concrete;
      EXPECT_FALSE(e.kind == Kind::Line && e.borderColor == c.otherConcrete) << c.page;
      // Hatched areas carry no border.
      if (e.kind == Kind::Shape && e.fillColor == RGB(128, 128, 255)) {
        EXPECT_EQ(e.borderStyle, BorderStyle::None);
      }
      if (e.kind == Kind::Label && e.foreColor == RGB(0, 0, 255)) {
        EXPECT_EQ(e.opaque, c.opaqueLabels) << e.caption;
      }
    }
    // Makes sure the outlines are there at all; the ban on the other shade would also hold on a
    // page with no concrete lines.
    EXPECT_GE(concrete, 4) << c.page;
  }
  // Page 9's reinforcement is red with round bar dots: nine on each of the four sections.
  int dots = 0;
  for (const auto& e : dataOf(9).elements)
    if (e.kind == Kind::Shape && e.shape == ShapeKind::Circle && e.fillColor == RGB(192, 0, 0)) ++dots;
  EXPECT_EQ(dots, 36);
}

TEST(LorvaneTextPages, FigureLinesStayInsideTheirRegions) {
  // Per page: the regions its figures are drawn in (with room for their outer labels).
  const std::map<int, std::vector<RectF>> regions = {
      {3, {span(7500, 4470, 9616, 5700), span(6510, 6345, 8715, 6915)}},
      {5, {span(600, 3555, 11400, 7700)}},
      {6, {span(1290, 2730, 4320, 7380), span(6990, 2640, 10680, 4515), span(7965, 6285, 10920, 7890)}},
      {9, {span(705, 3255, 5790, 7635), span(7620, 3915, 11190, 7050)}},
  };
  for (const auto& [page, rs] : regions)
    for (const auto& e : dataOf(page).elements) {
      if (isChrome(e) || isBullet(e) || e.kind == Kind::Label) continue;
      std::vector<std::pair<float, float>> corners;
      if (e.kind == Kind::Line) corners = {{e.x1, e.y1}, {e.x2, e.y2}};
      else corners = {{e.left, e.top}, {e.left + e.width - 1, e.top + e.height - 1}};
      for (auto [x, y] : corners)
        EXPECT_TRUE(std::any_of(rs.begin(), rs.end(), [&](const RectF& r) { return r.contains(x, y); }))
            << "page " << page << ": " << e.name << " at " << x << ", " << y;
    }
}

TEST(LorvaneTextPages, PagesHaveOnlyTheChromeBehaviour) {
  for (int page : {3, 5, 6, 9}) {
    const PageDef& def = lorvane::volume().page(page);
    EXPECT_EQ(def.loadSteps.size(), 1u) << page;  // the chrome layout
    // Handlers are keyed by element name first. An empty name is accepted, as is one that begins
    // with "Lbl"; rfind from position 0 is a plain prefix test, so a handler on "Line1" would
    // fail.
    for (const auto& [key, handlers] : def.handlers) {
      const std::string& element = key.first;
      EXPECT_TRUE(element.empty() || element.rfind("Lbl", 0) == 0) << page << ": " << element;
    }
  }
}

// On screen, offscreen: a few pixels whose colour the layout fixes.
namespace {

// The alpha byte is masked off here and in q, so only red, green and blue are compared.
QRgb rgbOf(const QImage& img, float x, float y) { return img.pixel(pixelOf(x), pixelOf(y)) & 0xFFFFFF; }
QRgb q(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFF; }
// A square of 2r + 1 pixels centred on the point, 5 by 5 by default, so that a thin line is still
// found when rounding shifts it by a pixel or two.
QRect around(float x, float y, int r = 2) { return QRect(pixelOf(x) - r, pixelOf(y) - r, 2 * r + 1, 2 * r + 1); }

}  // namespace

// Solid areas are read at a single pixel. Thin lines, text and hatching are searched for in a
// small rectangle, since one chosen pixel could miss them. The image is a copy, so it has to be
// rendered again after every jump.
TEST(LorvaneTextPagesOnScreen, BulletsOutlinesAndAreasShowInTheirColours) {
  tvtest::QtVolumeDriver d(lorvane::volume());
  d.book->jumpTo(3);
  QImage img = d.render();
  EXPECT_EQ(rgbOf(img, 1005 - 180, 2340 + 120), q(255, 0, 0));             // "Dead load" bullet
  // The point is on the frame's left edge, halfway down: 6345 plus half of 570 is 6630.
  EXPECT_TRUE(tvtest::anyPixel(img, around(6510, 6630), q(128, 0, 128)));  // frame of the rule
  EXPECT_TRUE(tvtest::anyPixel(img, QRect(450, 433, 100, 10), q(128, 0, 128)));  // its text
  EXPECT_TRUE(tvtest::anyPixel(img, around(7935, 5520), q(142, 154, 116)));      // footing
  EXPECT_EQ(rgbOf(img, 7700, 5085), q(192, 64, 0));                              // ground
  // Same height as the ground probe above, but at the middle of the figure's span from 7500 to
  // 9615, where the ground colour must be interrupted.
  EXPECT_NE(rgbOf(img, 8557, 5085), q(192, 64, 0));                              // column passes

  d.book->jumpTo(5);
  img = d.render();
  EXPECT_EQ(rgbOf(img, 915 - 180, 2610 + 120), q(255, 0, 0));
  EXPECT_TRUE(tvtest::anyPixel(img, around(990, 4500), q(142, 154, 116)));
  // Starts two pixels right of 2085 to get past the line there, and searches 48 by 20 pixels
  // because a hatch leaves gaps between its strokes.
  EXPECT_TRUE(tvtest::anyPixel(img, QRect(pixelOf(2085) + 2, pixelOf(6400), 48, 20), q(128, 128, 255)));  // A1

  d.book->jumpTo(6);
  img = d.render();
  EXPECT_EQ(rgbOf(img, 7020 - 180, 4860 + 120), q(255, 0, 0));  // "Dowels"
  EXPECT_TRUE(tvtest::anyPixel(img, around(8250, 7450), q(142, 154, 116)));
  EXPECT_TRUE(tvtest::anyPixel(img, around(8670, 6900), q(0, 64, 0)));  // a dowel

  d.book->jumpTo(9);
  img = d.render();
  EXPECT_EQ(rgbOf(img, 8700, 5100), q(114, 124, 90));   // the wall's front face
  EXPECT_EQ(rgbOf(img, 8700, 6075), q(144, 150, 90));   // the lean concrete's
  // The strip starts at 1000, 4300, inside the region of section (a), and is wide enough to meet a
  // dot without knowing the exact place of each one.
  EXPECT_TRUE(tvtest::anyPixel(img, QRect(pixelOf(1000), pixelOf(4300), 60, 8), q(192, 0, 0)));  // bar dots
}
