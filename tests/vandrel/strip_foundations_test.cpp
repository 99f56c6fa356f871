// Pages 4 to 6 of the foundation-types volume: types of foundations, and strip foundations
// under brick walls, R.C. walls and rows of columns; page 5 speckles its block at each visit.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/units.h"
#include "fixtures/qt_fixture.h"
#include "page_checks.h"
#include "vandrel/volume.h"
#include "fixtures/volume_fixture.h"

using namespace tv;

namespace {

// Colour of the dots as the fake toolkit's raster stores them; renders through Qt are compared
// with QRgb values instead.
constexpr Rgb kRed{255, 0, 0};
constexpr QRgb kStrokeGreen = qRgb(80, 128, 80);

// --- Captions -------------------------------------------------------------------------------

struct CaptionCase {
  int page;
  const char* caption;
  Pointer pointer = Pointer::Arrow;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing parameter, so
// it has to stay in the same namespace as CaptionCase.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << "page " << c.page << " \"" << c.caption << "\""; }

// Captions are compared byte for byte, so the spelling "Tupes" and the trailing spaces are part of
// the expectation. A row without a pointer expects the Arrow default.
const CaptionCase kCaptions[] = {
    {4, "4. Types of Foundations"},
    {4, "Tupes of structures :"},
    {4, "Buildings", Pointer::SizeAll},
    {4, "Towers", Pointer::SizeAll},
    {4, "Bridge piers", Pointer::SizeAll},
    {4, "Marine structures", Pointer::SizeAll},
    {4, "Machines", Pointer::SizeAll},
    {4, "Open cuts", Pointer::SizeAll},
    {5, "4.1 Strip foundation"},
    {5, "اساس شريطى مستمر"},
    {5, "Strip foundation is one type of  spread foundations. Uses of strip foundation are as follows : "},
    {5, "spread foundations", Pointer::Custom},
    {5, "P.C. foundation for brick wall ", Pointer::SizeAll},
    {5, "حائط مبانى"},
    {5, "(a)"},
    {5, "(b)"},
    {5, "(c)"},
    {5, "Plan", Pointer::Custom},
    {6, "R.C. strip foundation for R.C. wall ", Pointer::SizeAll},
    {6, "(a)"},
    {6, "(b)"},
    {6, "R.C. strip foundation for multiple R.C. columns ", Pointer::SizeAll},
};

class QuotedCaption : public ::testing::TestWithParam<CaptionCase> {};

// Each caption stands exactly as written, shown, whole on the canvas between the frame rules,
// under the pointer it asks for.
TEST_P(QuotedCaption, IsOnItsLivePage) {
  const CaptionCase& c = GetParam();
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(c.page);
  Page& p = d.page();
  int found = -1;
  // No break on a match: if two labels of a page share a caption, the later slot is the one
  // checked.
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == Kind::Label && p.element(s).caption == c.caption) found = s;
  ASSERT_GE(found, 0) << "no label \"" << c.caption << "\"";
  const ElementData& e = p.element(found);
  EXPECT_TRUE(p.shown(found));
  EXPECT_FALSE(e.prose) << "a quoted caption keeps its own spelling";
  const RectF r = p.absoluteBox(found);
  // Page units are 15 to a pixel, so the canvas checked here runs from pixel 40 to 760 across and
  // from 84 to about 566 down.
  EXPECT_GE(r.left, 600);
  EXPECT_LE(r.left + r.width, 11400);
  EXPECT_GE(r.top, 1260);
  EXPECT_LE(r.top + r.height, 8500);
  EXPECT_EQ(e.mousePointer, c.pointer);
  // A custom pointer has no built-in shape to fall back on, so the element must carry its own icon
  // as well.
  if (c.pointer == Pointer::Custom) {
    EXPECT_TRUE(e.mouseIcon);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages4To6, QuotedCaption, ::testing::ValuesIn(kCaptions));

TEST(TypesOfFoundations, WindowCaptionIs1170) {
  tvtest::VolumeDriver d(vandrel::volume());
  d.book->jumpTo(4);
  EXPECT_EQ(d.page().properties().caption, "1170");
  d.book->jumpTo(5);
  EXPECT_EQ(d.page().properties().caption, "Form5");
}

// --- The random-dot texture ------------------------------------------------------------------

// The pixels of the 70 points a drawing makes from `random`, as the block's bounds give them.
std::set<std::pair<int, int>> expectedPoints(RandomSource& random) {
  const float l = 7005.0f + 30, r = l + 465.0f - 60, t = 3210.0f + 30, b = 3210.0f + 270.0f - 60;
  std::set<std::pair<int, int>> points;
  for (int i = 0; i < 70; ++i) {
    const float rx = random.next();
    const float x = std::floor(rx * (r - l + 1.0f) + l);
    const float ry = random.next();
    const float y = std::floor(ry * (b - t + 1.0f) + t);
    points.insert({pixelOf(x), pixelOf(y)});
  }
  return points;
}

// Scans the whole surface, not just the block, so a stray dot elsewhere also breaks a comparison
// with expectedPoints.
std::set<std::pair<int, int>> redPixels(const Raster& s) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.at(x, y) == kRed) out.insert({x, y});
  return out;
}

// Starts from a default-constructed source and throws away the given number of values, leaving it
// where the next drawing should begin.
RandomSource advanced(int values) {
  RandomSource r;
  for (int i = 0; i < values; ++i) r.next();
  return r;
}

TEST(RandomDotTexture, PointsLieInsideTheBlockClearOfItsOutline) {
  tvtest::VolumeDriver d(vandrel::volume());
  d.book->jumpTo(5);
  const auto points = redPixels(*d.page().surface());
  // Without a dot the loop below would pass while checking nothing. 70 is only an upper limit,
  // because several points can fall on one pixel.
  ASSERT_FALSE(points.empty());
  EXPECT_LE(points.size(), 70u);
  // 7,035 to 7,440 across and 3,240 to 3,420 down: pixels 469 to 496 and 216 to 228.
  for (const auto& [x, y] : points) {
    EXPECT_GE(x, 469);
    EXPECT_LE(x, 496);
    EXPECT_GE(y, 216);
    EXPECT_LE(y, 228);
  }
  const ElementData& block = d.page().element(*d.page().find("Shape1"));
  EXPECT_EQ(block.left, 7005);
  EXPECT_EQ(block.top, 3210);
  EXPECT_EQ(block.width, 465);
  EXPECT_EQ(block.height, 270);
  EXPECT_EQ(block.borderColor, RGB(80, 128, 80));
  EXPECT_EQ(block.borderWidth, 2);
  EXPECT_EQ(block.fillStyle, FillStyle::None);
}

// The title page takes 20,040 values of the shared source; the first texture takes the next
// 140, x before y. Each later visit takes 140 more, a visit of the title page 20,040 more.
TEST(RandomDotTexture, EachVisitDrawsTheNextValuesOfTheSharedSource) {
  tvtest::VolumeDriver d(vandrel::volume());
  // The title page has to be drawn first, since its values come before those of the texture. Pages
  // 2 to 4 are walked through as well, and the count of 20,040 holds only if they take none.
  ASSERT_EQ(d.pageNumber(), 1);
  for (int i = 0; i < 4; ++i) d.clickOn("LblNext");
  ASSERT_EQ(d.pageNumber(), 5);
  RandomSource expected = advanced(20040);
  const auto first = redPixels(*d.page().surface());
  // This call also moves expected from 20,040 to 20,180 values, where the second visit has to
  // start.
  EXPECT_EQ(first, expectedPoints(expected));

  // Leaves for the next page and comes back, so page 5 is entered anew. Nothing is skipped in
  // expected, so the page between must not draw from the source.
  d.clickOn("LblNext");
  d.clickOn("LblReturn");
  ASSERT_EQ(d.pageNumber(), 5);
  const auto second = redPixels(*d.page().surface());
  EXPECT_EQ(second, expectedPoints(expected));
  // Guards against a kept picture being shown again instead of a fresh drawing.
  EXPECT_NE(second, first);

  d.book->jumpTo(1);
  d.book->jumpTo(5);
  // Skips what the repeated title page used: expected stands at 20,320 after two textures and at
  // 40,360 after this loop.
  for (int i = 0; i < 20040; ++i) expected.next();
  EXPECT_EQ(redPixels(*d.page().surface()), expectedPoints(expected));
}

TEST(RandomDotTexture, PointerMovesOverTheFigureChangeNothing) {
  tvtest::VolumeDriver d(vandrel::volume());
  d.book->jumpTo(5);
  const auto before = redPixels(*d.page().surface());
  // 3,345 is the middle height of the block, and the sweep from 6,900 to 7,600 crosses both of its
  // sides, so entering, moving within and leaving are all covered.
  for (float x = 6900; x <= 7600; x += 50) d.moveTo(x, 3345);
  EXPECT_EQ(d.pageNumber(), 5);
  EXPECT_EQ(redPixels(*d.page().surface()), before);
}

// Where a point lies under a stroke or the outline, the element shows in front of it.
TEST(RandomDotTexture, StrokesStayInFrontOfThePoints) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(5);
  Page& p = d.page();
  const QImage shown = d.render();
  // The block's own strokes: lines in the outline colour inside it.
  std::vector<int> strokes;
  for (int s = 0; s < p.elementCount(); ++s) {
    const ElementData& e = p.element(s);
    // Strict comparisons keep out lines lying on the outline itself. The count of 14 below notices
    // when the filter picks up too many or too few.
    if (e.kind == Kind::Line && e.borderColor == RGB(80, 128, 80) && e.x1 > 7005 && e.x2 < 7470 && e.y1 > 3210 &&
        e.y1 < 3480)
      strokes.push_back(s);
  }
  EXPECT_EQ(strokes.size(), 14u);
  for (int s : strokes) p.el(p.element(s).name).setVisible(false);
  // With the strokes hidden, this render tells which dots they were covering.
  const QImage bare = d.render();
  int covered = 0;
  // A dot that is red in bare but not in shown must be under a stroke. It then has to show the
  // exact stroke colour, with no red blended in; the mask drops the alpha byte from each
  // comparison.
  for (const auto& [x, y] : redPixels(*p.surface())) {
    if ((bare.pixel(x, y) & 0xFFFFFF) != (qRgb(255, 0, 0) & 0xFFFFFF)) continue;  // under the outline
    if ((shown.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 0, 0) & 0xFFFFFF)) continue;  // in the open
    ++covered;
    EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, kStrokeGreen & 0xFFFFFF) << x << "," << y;
  }
  // The loop proves the stacking order only if at least one dot met a stroke.
  EXPECT_GT(covered, 0) << "no point of this drawing lies under a stroke";
}

// --- The keyword overlay of page 5 -------------------------------------------------------------

bool reddish(QRgb c) { return qRed(c) > qGreen(c) + 80 && qRed(c) > qBlue(c) + 80; }
// Counts red as ink too, since pure red has green and blue at 0, so the red overlay and the black
// word can be compared by shape alone.
bool inked(QRgb c) { return qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200; }

TEST(KeywordOverlay, CoversItsWordOfTheParagraph) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(5);
  Page& p = d.page();
  int overlay = -1, paragraph = -1;
  for (int s = 0; s < p.elementCount(); ++s) {
    if (p.element(s).caption == "spread foundations") overlay = s;
    // rfind with position 0 tests for a prefix, so the rest of the paragraph may change without
    // losing it here.
    if (p.element(s).caption.rfind("Strip foundation is one type", 0) == 0) paragraph = s;
  }
  ASSERT_GE(overlay, 0);
  ASSERT_GE(paragraph, 0);
  const RectF o = p.absoluteBox(overlay), para = p.absoluteBox(paragraph);
  EXPECT_GE(o.left, para.left);
  EXPECT_LE(o.left + o.width, para.left + para.width);
  EXPECT_GE(o.top, para.top);
  EXPECT_LE(o.top + o.height, para.top + para.height);
  const QRect box(pixelOf(o.left), pixelOf(o.top), pixelOf(o.width), pixelOf(o.height));

  const QImage red = d.render();
  // Three renders separate the layers: both together, the paragraph alone, then the overlay alone.
  // The overlay must be shown again before the paragraph is hidden, or the last image would hold
  // neither.
  p.el(p.element(overlay).name).setVisible(false);
  const QImage black = d.render();
  p.el(p.element(overlay).name).setVisible(true);
  p.el(p.element(paragraph).name).setVisible(false);
  const QImage alone = d.render();  // the overlay by itself

  int redInk = 0, same = 0, all = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      if (reddish(red.pixel(x, y))) ++redInk;
      EXPECT_FALSE(reddish(black.pixel(x, y))) << "red left without the overlay at " << x << "," << y;
      // The overlay's glyphs and the paragraph's black ones of that word fall on the same pixels.
      const bool a = inked(alone.pixel(x, y)), b = inked(black.pixel(x, y));
      // Pixels blank in both images are left out, as they would push the share of agreement up.
      if (a || b) {
        ++all;
        if (a == b) ++same;
      }
    }
  EXPECT_GT(redInk, 40);
  EXPECT_GT(all, 40);
  // At least 99 in 100 inked pixels must agree: of 200, no more than 2 may differ. The minimum
  // counts above matter because 0 of 0 would pass this check.
  EXPECT_GE(same * 100, all * 99) << same << " of " << all;
  // And no red anywhere else on the paragraph's lines.
  for (int y = pixelOf(para.top); y < pixelOf(para.top + para.height); ++y)
    for (int x = pixelOf(para.left); x < pixelOf(para.left + para.width); ++x)
      if (!box.contains(x, y)) {
        EXPECT_FALSE(reddish(red.pixel(x, y))) << x << "," << y;
      }
}

// --- Renders -----------------------------------------------------------------------------------

using vtest::Probe;

// Rectangles are in pixels of the rendered page. Shape1 starts at 7,005, which is pixel 467, so
// its probe spans columns 466 to 468 to take in the edge with one pixel either side.
const Probe kProbes[] = {
    {4, QRect(44, 280, 12, 140), qRgb(255, 0, 0), "red bullets of the list"},
    {4, QRect(44, 250, 100, 16), qRgb(255, 0, 0), "the red label over the list"},
    {5, QRect(44, 168, 12, 12), qRgb(255, 0, 0), "red bullet of the sub-heading"},
    {5, QRect(372, 300, 10, 140), qRgb(0, 0, 255), "blue bullets of the Arabic paragraphs"},
    {5, QRect(466, 213, 3, 20), qRgb(80, 128, 80), "left edge of Shape1"},
    {5, QRect(470, 120, 30, 120), qRgb(255, 0, 0), "red hatching of the wall of (a)"},
    {5, QRect(400, 140, 60, 20), qRgb(0, 0, 255), "blue label of the wall"},
    {6, QRect(44, 96, 12, 12), qRgb(255, 0, 0), "red bullet of the upper sub-heading"},
    {6, QRect(44, 324, 12, 12), qRgb(255, 0, 0), "red bullet of the lower sub-heading"},
    {6, QRect(372, 205, 10, 30), qRgb(0, 0, 255), "blue bullet of the upper Arabic paragraph"},
    {6, QRect(372, 435, 10, 30), qRgb(0, 0, 255), "blue bullet of the lower Arabic paragraph"},
    {6, QRect(465, 185, 70, 20), qRgb(160, 0, 0), "bars of the wall's footing"},
    {6, QRect(443, 203, 4, 20), qRgb(80, 128, 80), "plain-concrete strip base of (a)"},
    {6, QRect(440, 380, 320, 12), qRgb(64, 96, 64), "the columns' continuous footing"},
};

// Each probe runs as its own test, so one missing colour does not hide the result of the others.
class PageRender : public ::testing::TestWithParam<Probe> {};

TEST_P(PageRender, ShowsItsColourWhereTheLayoutFixesIt) { vtest::expectProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages4To6, PageRender, ::testing::ValuesIn(kProbes));

// --- Layout ------------------------------------------------------------------------------------

class PageLayout : public ::testing::TestWithParam<int> {};

// The parameter is the page number.
TEST_P(PageLayout, TextsKeepClearOfEachOther) { vtest::expectTextsClearOfEachOther(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages4To6, PageLayout, ::testing::Values(4, 5, 6));

}  // namespace
