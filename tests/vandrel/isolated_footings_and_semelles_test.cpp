// Pages 7 to 10 of the foundation-types volume: isolated footings, semelles and their design.
// Captions on the live pages, the right-to-left text, the Arabic decimals and the diameter
// signs of page 10's reinforcement note measured on renders, and pixel probes.
#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/units.h"
#include "fixtures/qt_fixture.h"
#include "page_checks.h"
#include "vandrel/volume.h"

using namespace tv;

namespace {

constexpr Colour kGrey = RGB(64, 64, 64);
const std::string kNote = "تسليح 4      16 مم سفلى وعلوى         + كانات 5     8 مم/م";

std::vector<int> slotsWithCaption(const Page& p, const std::string& caption) {
  std::vector<int> out;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == Kind::Label && p.element(s).caption == caption) out.push_back(s);
  return out;
}

int slotWithCaption(const Page& p, const std::string& caption) {
  const auto all = slotsWithCaption(p, caption);
  return all.empty() ? -1 : all.front();
}

QRect pixelBox(const Page& p, int slot) {
  const RectF r = p.absoluteBox(slot);
  return QRect(pixelOf(r.left), pixelOf(r.top), pixelOf(r.left + r.width) - pixelOf(r.left),
               pixelOf(r.top + r.height) - pixelOf(r.top));
}

bool inked(QRgb c) { return qGray(c) < 160; }

// Columns of `band` (pixels) that hold ink.
std::vector<int> inkColumns(const QImage& img, const QRect& band) {
  std::vector<int> cols;
  for (int x = band.left(); x <= band.right(); ++x)
    for (int y = band.top(); y <= band.bottom(); ++y)
      if (inked(img.pixel(x, y))) {
        cols.push_back(x);
        break;
      }
  return cols;
}

// Columns where two renders differ inside a box.
std::vector<int> changedColumns(const QImage& a, const QImage& b, const QRect& box) {
  std::vector<int> cols;
  for (int x = box.left(); x <= box.right(); ++x)
    for (int y = box.top(); y <= box.bottom(); ++y)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        cols.push_back(x);
        break;
      }
  return cols;
}

// --- Captions -------------------------------------------------------------------------------

struct CaptionCase {
  int page;
  const char* caption;
  Pointer pointer = Pointer::Arrow;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << "page " << c.page << " \"" << c.caption << "\""; }

const CaptionCase kCaptions[] = {
    {7, "4.2 Isolated footing", Pointer::SizeAll},
    {7, "قاعدة منفصلة"},
    {7, "Isolated R.C. footings on P.C. bases carrying heavy loads"},
    {7, "(a)"},
    {7, "(b)"},
    {7, "(c)"},
    {7, "(d)"},
    {7, "(e)"},
    {7, "كتف مبانى"},
    {7, "عمود مسلح"},
    {7, "فرشة نظافة 10 سم"},
    {7, "قاعدة مهرمة"},
    {7, "Slope not greater than 2 : 1"},
    {8, "4.2.1 Semelles", Pointer::SizeAll},
    {8, "السملات - الميدات"},
    {8, "Semelles connect footings. The functions of semelles are :"},
    {8, "To carry ground floor walls, or basement walls in case of buildings with basements."},
    {8, "To resist secondary moments due to eccentricity of loads on footings"},
    {8, "To share in minmising the effect of differential settlement of footings on the super structure."},
    {8, "To connect footings horisontally to resist horizontal forces."},
    {8, "(a)"},
    {8, "Semelles connecting column pedestals"},
    {8, "Sec. A-A"},
    {8, "A"},
    {8, "Pedestal"},
    {8, "رقبة عمود"},
    {8, "(b)"},
    {8, "Semelles connecting column ends and resting upon footing"},
    {8, "Sec. B-B"},
    {8, "B"},
    {9, "4.2.1 Semelles"},
    {9, "(cont.)"},
    {9, "(c)"},
    {9, "Semelles connecting footings"},
    {9, "Sec. M-M"},
    {9, "M"},
    {9, "(d)"},
    {9, "\"Rigid\" semelles connecting footings"},
    {9, "Sec. N-N"},
    {9, "N"},
    {10, "4.2.2 Design of semelles", Pointer::SizeAll},
    {10, "حائط مصمت"},
    {10, "حائط ذو فتحات"},
    {10, "Wall partial weight taken into consideration for design of semelle"},
    {10, "سملات ثانوية"},
    {10, "Semelles connecting footings"},
    {10, "قطاع وتسليح ميدة"},
    {10, "60ر0 متر"},
    {10, "30ر0 متر"},
    {10, "تسليح 4      16 مم سفلى وعلوى         + كانات 5     8 مم/م"},
    {10, "/"},
};

class QuotedCaption : public ::testing::TestWithParam<CaptionCase> {};

// Each caption stands exactly as written, shown, whole on the canvas between the frame rules,
// under the pointer it asks for.
TEST_P(QuotedCaption, IsOnItsLivePage) {
  const CaptionCase& c = GetParam();
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(c.page);
  Page& p = d.page();
  const auto found = slotsWithCaption(p, c.caption);
  ASSERT_FALSE(found.empty()) << "no label \"" << c.caption << "\"";
  for (int s : found) {
    const ElementData& e = p.element(s);
    EXPECT_TRUE(p.shown(s));
    EXPECT_FALSE(e.prose) << "a quoted caption keeps its own spelling";
    const RectF r = p.absoluteBox(s);
    EXPECT_GE(r.left, 600);
    EXPECT_LE(r.left + r.width, 11400);
    EXPECT_GE(r.top, 1260);
    EXPECT_LE(r.top + r.height, 8500);
    EXPECT_EQ(e.mousePointer, c.pointer);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages7To10, QuotedCaption, ::testing::ValuesIn(kCaptions));

// --- Fonts, colours and sizes the pages fix ----------------------------------------------------

TEST(Semelles, FunctionBulletsAreSmallRedSquaresLevelWithTheirItems) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(8);
  const Page& p = d.page();
  std::vector<const ElementData*> bullets;
  for (int s = 0; s < p.elementCount(); ++s) {
    const ElementData& e = p.element(s);
    if (e.kind == Kind::Shape && e.fillStyle == FillStyle::Solid && e.fillColor == RGB(255, 0, 0) && e.left == 660)
      bullets.push_back(&e);
  }
  ASSERT_EQ(bullets.size(), 4u);
  for (const char* item : {"To carry ground floor walls", "To resist secondary", "To share in minmising", "To connect"}) {
    int slot = -1;
    for (int s = 0; s < p.elementCount(); ++s)
      if (p.element(s).caption.rfind(item, 0) == 0) slot = s;
    ASSERT_GE(slot, 0) << item;
    const ElementData& text = p.element(slot);
    const bool level = std::any_of(bullets.begin(), bullets.end(), [&](const ElementData* b) {
      return b->top > text.top && b->top + b->height < text.top + 240;
    });
    EXPECT_TRUE(level) << item;
  }
  for (const ElementData* b : bullets) {
    EXPECT_EQ(b->width, 105);
    EXPECT_EQ(b->height, 105);
  }
}

TEST(SemellesContinued, ContFollowsTheHeadingOnItsLine) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(9);
  const Page& p = d.page();
  const int heading = slotWithCaption(p, "4.2.1 Semelles"), cont = slotWithCaption(p, "(cont.)");
  ASSERT_GE(heading, 0);
  ASSERT_GE(cont, 0);
  const ElementData& h = p.element(heading);
  const ElementData& c = p.element(cont);
  EXPECT_TRUE(c.font.bold);
  EXPECT_FLOAT_EQ(c.font.size, 9.75f);
  EXPECT_GE(c.left, h.left + h.width);
  EXPECT_LE(c.left, h.left + h.width + 150);
  EXPECT_GT(c.top + c.height, h.top);
  EXPECT_LT(c.top, h.top + h.height);
}

// The two wall names, the two dimensions and the note name no font: the default face,
// Western character set, right to left; the dimensions and the note dark grey on white.
TEST(DesignOfSemelles, FigureLabelsInTheDefaultFace) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(10);
  const Page& p = d.page();
  for (const std::string caption : {"حائط مصمت", "حائط ذو فتحات", "60ر0 متر", "30ر0 متر", kNote.c_str()}) {
    const int s = slotWithCaption(p, caption);
    ASSERT_GE(s, 0) << caption;
    const ElementData& e = p.element(s);
    EXPECT_EQ(e.font, Font{}) << caption;
    EXPECT_EQ(e.font.charset, 0) << caption;
    EXPECT_TRUE(e.rightToLeft) << caption;
  }
  for (const std::string caption : {"60ر0 متر", "30ر0 متر", kNote.c_str()}) {
    const ElementData& e = p.element(slotWithCaption(p, caption));
    EXPECT_EQ(e.foreColor, kGrey) << caption;
    EXPECT_TRUE(e.opaque) << caption;
    EXPECT_EQ(e.backColor, RGB(255, 255, 255)) << caption;
  }
  const auto slashes = slotsWithCaption(p, "/");
  ASSERT_EQ(slashes.size(), 2u);
  for (int s : slashes) {
    EXPECT_TRUE(p.element(s).rightToLeft);
    EXPECT_FALSE(p.element(s).opaque);
  }
}

// Each line of the blue note under the wall elevation is underlined from end to end, clear
// below its descenders.
TEST(DesignOfSemelles, NoteLinesAreUnderlinedEndToEnd) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(10);
  const Page& p = d.page();
  const QImage img = d.render();
  int lines = 0;
  for (int s = 0; s < p.elementCount(); ++s) {
    const ElementData& e = p.element(s);
    if (e.kind != Kind::Label || e.foreColor != RGB(0, 0, 255) || !e.prose || e.wordWrap) continue;
    if (e.top < 4500 || e.top > 5400) continue;
    ++lines;
    int under = -1;
    for (int t = 0; t < p.elementCount(); ++t) {
      const ElementData& l = p.element(t);
      if (l.kind == Kind::Line && l.borderColor == RGB(0, 0, 255) && l.y1 == l.y2 && l.y1 > e.top &&
          l.y1 < e.top + e.height + 60)
        under = t;
    }
    ASSERT_GE(under, 0) << e.caption;
    const ElementData& l = p.element(under);
    // From the first letter to the last: the box's edges, within the glyphs' side bearings.
    EXPECT_NEAR(std::min(l.x1, l.x2), e.left, 30) << e.caption;
    EXPECT_NEAR(std::max(l.x1, l.x2), e.left + e.width, 30) << e.caption;
    // On screen: blue all along.
    const int y = pixelOf(l.y1);
    for (int x = pixelOf(std::min(l.x1, l.x2)) + 1; x < pixelOf(std::max(l.x1, l.x2)) - 1; ++x)
      EXPECT_TRUE(tvtest::anyPixel(img, QRect(x, y - 1, 1, 3), qRgb(0, 0, 255))) << e.caption << " at " << x;
    // Under the descenders, not through them: no letter reaches below the line.
    const int from = pixelOf(std::min(l.x1, l.x2)), to = pixelOf(std::max(l.x1, l.x2));
    for (int x = from; x <= to; ++x)
      for (int dy = 1; dy <= 2; ++dy) {
        const QColor c = img.pixelColor(x, y + dy);  // any blue ink, its smoothed edges included
        EXPECT_FALSE(c.blue() - std::max(c.red(), c.green()) > 60) << e.caption << " at " << x << ", " << y + dy;
      }
  }
  EXPECT_EQ(lines, 2);
}

// An Arabic paragraph's blue bullet stands at its right, with nothing else beside it: no text
// begins within 300 twips to its right on its rows, so it reads as its paragraph's and no
// neighbour's (the English captions beside page 8's last paragraph and page 10's third).
TEST(ArabicBullets, StandClearOfAnyTextAtTheirRight) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  for (int number = 8; number <= 10; ++number) {
    d.book->jumpTo(number);
    const Page& p = d.page();
    int bullets = 0;
    for (int s = 0; s < p.elementCount(); ++s) {
      const ElementData& b = p.element(s);
      if (b.kind != Kind::Shape || b.fillColor != RGB(0, 0, 255) || b.width > 150 || b.width != b.height) continue;
      ++bullets;
      for (int t = 0; t < p.elementCount(); ++t) {
        const ElementData& e = p.element(t);
        if (e.kind != Kind::Label || !p.shown(t) || e.caption.empty()) continue;
        const bool level = e.top < b.top + b.height && e.top + e.height > b.top;
        const float gap = e.left - (b.left + b.width);
        EXPECT_FALSE(level && gap >= 0 && gap < 300)
            << "page " << number << ": \"" << e.caption << "\" " << gap << " twips right of the bullet at " << b.left;
      }
    }
    EXPECT_GT(bullets, 0) << "page " << number;
  }
}

// --- Renders: right-to-left text, decimals, diameter signs ------------------------------------

// A right-to-left label with alignment right ends every line at the right edge of its box,
// the short last line too.
TEST(ArabicParagraph, EveryLineEndsAtTheRightEdgeOfItsBox) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(8);
  const Page& p = d.page();
  int slot = -1;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).rightToLeft && p.element(s).caption.rfind("إذا كان", 0) == 0) slot = s;
  ASSERT_GE(slot, 0);
  const ElementData& e = p.element(slot);
  ASSERT_EQ(e.alignment, Alignment::Right);
  const QImage img = d.render();
  const QRect box = pixelBox(p, slot);
  // Lines 20 pixels apart, the leading of the Arabic face; the last one 22 pixels tall.
  const int pitch = 20, lineCount = (box.height() - 22) / pitch + 1;
  ASSERT_GE(lineCount, 4);
  int shortest = box.right();
  for (int line = 0; line < lineCount; ++line) {
    // The middle of each line: dots and descenders reach into the neighbouring bands.
    const auto cols = inkColumns(img, QRect(box.left(), box.top() + pitch * line + 7, box.width(), 5));
    ASSERT_FALSE(cols.empty()) << "line " << line;
    EXPECT_GE(cols.back(), box.right() - 2) << "line " << line;
    EXPECT_LE(cols.back(), box.right()) << "line " << line;
    shortest = std::max(std::min(shortest, cols.front()), cols.front() * (line == lineCount - 1));
  }
  EXPECT_GT(shortest, box.left() + 20) << "the last line is short and stays at the right";
}

// "60ر0 متر" reads 0.60 then the word for metre: the integer part shows left of the separator,
// the fraction right of it, and the word left of the number.
TEST(ArabicDecimal, IntegerPartShowsLeftOfTheSeparator) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(10);
  Page& p = d.page();
  const int slot = slotWithCaption(p, "60ر0 متر");
  ASSERT_GE(slot, 0);
  const std::string name = p.element(slot).name;
  const QRect box = pixelBox(p, slot);
  const QImage shown = d.render();
  auto variant = [&](const std::string& caption) {
    p.el(name).setCaption(caption);
    const QImage img = d.render();
    return changedColumns(shown, img, box);
  };
  const auto integer = variant("60ر8 متر");   // the integer digit alone changes
  const auto fraction = variant("90ر0 متر");  // the first digit of the fraction
  ASSERT_FALSE(integer.empty());
  ASSERT_FALSE(fraction.empty());
  EXPECT_LT(integer.back(), fraction.front()) << "the integer part stands left of the fraction";
  // The fraction ends the line at the right; the word stands left of the number.
  const auto all = inkColumns(shown, box);
  ASSERT_FALSE(all.empty());
  EXPECT_LE(all.back() - fraction.back(), 9) << "only the fraction's last digit right of its first";
  EXPECT_GE(integer.front() - all.front(), 15) << "the word for metre left of the number";
  // Between them the separator's ink.
  const auto ink = inkColumns(shown, QRect(integer.back() + 1, box.top(), fraction.front() - integer.back() - 1,
                                           box.height()));
  EXPECT_FALSE(ink.empty()) << "no separator between the integer part and the fraction";
}

// The diameter signs fall into blank gaps of the note, not onto its text, each with the note's
// figures close on both sides, and neither in the wide gap before "+".
TEST(ReinforcementNote, DiameterSignsLieInItsGaps) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(10);
  Page& p = d.page();
  const int note = slotWithCaption(p, kNote);
  ASSERT_GE(note, 0);
  std::vector<int> signs;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).over && p.element(s).over->label == p.element(note).name) signs.push_back(s);
  ASSERT_EQ(signs.size(), 4u) << "an oval and a stroke for each of the two signs";

  const QImage shown = d.render();
  for (int s : signs) p.el(p.element(s).name).setVisible(false);
  const QImage bare = d.render();
  const QRect box = pixelBox(p, note);
  const auto inkCols = inkColumns(bare, box);
  std::vector<bool> ink(static_cast<std::size_t>(shown.width()), false);
  for (int x : inkCols) ink[static_cast<std::size_t>(x)] = true;
  // The widest blank run between the note's letters: the gap before "+".
  int widest = 0;
  for (std::size_t i = 1; i < inkCols.size(); ++i) widest = std::max(widest, inkCols[i] - inkCols[i - 1] - 1);

  std::vector<int> centres;
  for (int s : signs) {
    if (p.element(s).kind != Kind::Shape) continue;
    EXPECT_EQ(p.element(s).shape, ShapeKind::Oval);
    const QRect r = pixelBox(p, s);
    EXPECT_TRUE(box.contains(r)) << "the oval stands on the note's line";
    for (int x = r.left(); x <= r.right(); ++x)
      EXPECT_FALSE(ink[static_cast<std::size_t>(x)]) << "note ink under the sign at " << x;
    int left = r.left(), right = r.right();
    while (left > box.left() && !ink[static_cast<std::size_t>(left)]) --left;
    while (right < box.right() && !ink[static_cast<std::size_t>(right)]) ++right;
    EXPECT_GE(r.left() - left, 2);
    EXPECT_GE(right - r.right(), 2);
    EXPECT_LE(std::abs((r.left() - left) - (right - r.right())), 2) << "centred in its gap";
    EXPECT_LT(right - left - 1, widest) << "not in the wide gap";
    // The sign shows: its grey outline and stroke.
    EXPECT_TRUE(tvtest::anyPixel(shown, r, qRgb(64, 64, 64)));
    centres.push_back((r.left() + r.right()) / 2);
  }
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_GT(std::abs(centres[0] - centres[1]), 30) << "two different gaps";
}

// --- Pixel probes --------------------------------------------------------------------------------

using vtest::Probe;

const Probe kProbes[] = {
    {7, QRect(44, 228, 12, 14), qRgb(255, 0, 0), "red bullet of the item"},
    {7, QRect(434, 108, 24, 48), qRgb(255, 0, 0), "red hatching of the brick pier"},
    {7, QRect(548, 170, 50, 8), qRgb(160, 0, 0), "bars of the footing of (b)"},
    {7, QRect(376, 328, 60, 18), qRgb(0, 0, 255), "blue label of the sloped footing"},
    {7, QRect(440, 400, 100, 16), qRgb(80, 128, 80), "plain-concrete base of (d)"},
    {8, QRect(44, 160, 10, 110), qRgb(255, 0, 0), "red bullets of the functions"},
    {8, QRect(372, 300, 10, 130), qRgb(0, 0, 255), "blue bullets of the Arabic paragraphs"},
    {8, QRect(385, 325, 20, 50), qRgb(255, 0, 0), "section mark A left of the plan"},
    {8, QRect(410, 455, 120, 35), qRgb(0, 0, 255), "blue caption of (a)"},
    {9, QRect(372, 130, 10, 110), qRgb(0, 0, 255), "blue bullets of the Arabic paragraphs"},
    {9, QRect(420, 305, 160, 20), qRgb(0, 0, 255), "blue caption of (c)"},
    {9, QRect(540, 320, 80, 20), qRgb(255, 0, 0), "red title of section N-N"},
    {9, QRect(500, 355, 140, 60), qRgb(255, 128, 128), "pink dimensions of the rigid semelle"},
    {10, QRect(372, 125, 10, 200), qRgb(0, 0, 255), "blue bullets of the Arabic paragraphs"},
    {10, QRect(450, 180, 80, 25), qRgb(255, 128, 128), "pink share of the solid wall"},
    {10, QRect(590, 150, 130, 50), qRgb(255, 128, 128), "pink share of the wall with openings"},
    {10, QRect(500, 530, 260, 16), qRgb(64, 64, 64), "dark grey reinforcement note"},
    {10, QRect(530, 380, 50, 110), qRgb(160, 0, 0), "bars and stirrup of the semelle section"},
};

class PageRender : public ::testing::TestWithParam<Probe> {};

TEST_P(PageRender, ShowsItsColourWhereTheLayoutFixesIt) { vtest::expectProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages7To10, PageRender, ::testing::ValuesIn(kProbes));

// --- Layout ------------------------------------------------------------------------------------

class PageLayout : public ::testing::TestWithParam<int> {};

TEST_P(PageLayout, TextsKeepClearOfEachOther) { vtest::expectTextsClearOfEachOther(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages7To10, PageLayout, ::testing::Values(7, 8, 9, 10));

}  // namespace
