// The text conventions of the foundation-types volume in the real toolkit, offscreen:
// keyword overlays lie on their words, and a click on one does nothing.
#include <gtest/gtest.h>

#include <QImage>

#include "framework/page.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

using tvtest::QtVolumeDriver;

namespace {

QRect pixelsOf(const tv::RectF& r) {
  return QRect(tv::pixelOf(r.left), tv::pixelOf(r.top), tv::pixelOf(r.left + r.width) - tv::pixelOf(r.left),
               tv::pixelOf(r.top + r.height) - tv::pixelOf(r.top));
}

bool red(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }
bool dark(QRgb c) { return qGray(c) < 140 && !red(c); }

// Leftmost and rightmost column, topmost and bottom row holding a pixel that passes.
template <class Pred>
QRect inkOf(const QImage& img, const QRect& area, Pred pass) {
  int l = INT_MAX, r = -1, t = INT_MAX, b = -1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (pass(img.pixel(x, y))) {
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
      }
  return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

std::vector<int> overlaysOf(const tv::Page& p) {
  std::vector<int> out;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).over) out.push_back(s);
  return out;
}

}  // namespace

// Each overlay's red word covers the paragraph's own word exactly: hidden, the paragraph shows
// that word in black in the same columns and rows.
TEST(KeywordOverlays, LieExactlyOnTheirWords) {
  for (int number : {3}) {
    QtVolumeDriver d(vandrel::volume());
    d.book->jumpTo(number);
    tv::Page& page = d.page();
    const auto overlays = overlaysOf(page);
    ASSERT_FALSE(overlays.empty()) << "page " << number;
    const QImage shown = d.render();
    for (int s : overlays) page.el(page.element(s).name).setVisible(false);
    const QImage hidden = d.render();
    for (int s : overlays) {
      const tv::ElementData& e = page.element(s);
      const QRect box = pixelsOf(page.absoluteBox(s)).adjusted(0, -1, 0, 1);
      const QRect redInk = inkOf(shown, box, red), blackInk = inkOf(hidden, box, dark);
      ASSERT_TRUE(redInk.isValid()) << e.caption;
      ASSERT_TRUE(blackInk.isValid()) << e.caption;
      EXPECT_LE(std::abs(redInk.left() - blackInk.left()), 1) << e.caption;
      EXPECT_LE(std::abs(redInk.right() - blackInk.right()), 1) << e.caption;
      EXPECT_LE(std::abs(redInk.top() - blackInk.top()), 1) << e.caption;
      EXPECT_LE(std::abs(redInk.bottom() - blackInk.bottom()), 1) << e.caption;
      // The word reads red: its ink is red, the black beneath showing only as darker glyph edges.
      int ink = 0, reddish = 0, black = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
          const QRgb c = shown.pixel(x, y);
          if (qGray(c) > 200) continue;
          ++ink;
          if (qRed(c) - std::max(qGreen(c), qBlue(c)) > 40) ++reddish;
          else if (qGray(c) < 120) ++black;
        }
      EXPECT_GE(reddish, ink * 3 / 4) << e.caption;
      // Nowhere does the black word show beside the red one: the overlay's glyphs fall on its own.
      EXPECT_EQ(black, 0) << e.caption;
      // And the overlay stands on a line of its paragraph.
      const tv::ElementData& base = page.element(*page.find(e.over->label));
      EXPECT_GE(e.top, base.top) << e.caption;
      EXPECT_LT(e.top, base.top + base.height) << e.caption;
    }
  }
}

TEST(KeywordOverlays, AClickOnAKeywordDoesNothingWhileTheBackgroundBesideItTurnsThePage) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(3);
  tv::Page& page = d.page();
  std::optional<int> interface;
  for (int s : overlaysOf(page))
    if (page.element(s).caption == "interface") interface = s;
  ASSERT_TRUE(interface);
  const tv::RectF word = page.absoluteBox(*interface);
  EXPECT_EQ(page.pointerShapeOf(*interface), tv::PointerShape::Hand);
  d.clickAt(word.left + word.width / 2, word.top + word.height / 2);
  ASSERT_EQ(d.page().number(), 3);
  // Just above the paragraph, below its heading, lies the page itself.
  const tv::RectF para = d.page().absoluteBox(*d.page().find(page.element(*interface).over->label));
  const float x = word.left + word.width / 2, y = para.top - 30;
  ASSERT_EQ(d.page().hitTest(x, y), -1);
  d.clickAt(x, y);
  EXPECT_EQ(d.page().number(), 4);
}

TEST(Page3, ShowsItsHeadingsTitleAndKeywords) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(3);
  const tv::Page& page = d.page();
  auto shownCaption = [&](const std::string& caption) {
    for (int s = 0; s < page.elementCount(); ++s)
      if (page.element(s).caption == caption && page.shown(s)) return true;
    return false;
  };
  for (const char* caption : {"1. Definition", "2. Purpose of Foundation", "3. Foundation Engineering", "تمهيد",
                              "interface", "superstructure", "underlying", "representative", "art"})
    EXPECT_TRUE(shownCaption(caption)) << caption;
  // The three headings stand where the page puts them, at the left margin.
  const std::pair<const char*, float> headings[] = {
      {"1. Definition", 1410}, {"2. Purpose of Foundation", 2970}, {"3. Foundation Engineering", 4755}};
  for (const auto& [caption, top] : headings) {
    for (int s = 0; s < page.elementCount(); ++s)
      if (page.element(s).caption == caption) {
        EXPECT_EQ(page.element(s).left, 660) << caption;
        EXPECT_EQ(page.element(s).top, top) << caption;
      }
  }
  // The Arabic introduction reads right to left, flush right, and ends where the title does.
  const QImage img = d.render();
  const QRect column(455, 128, 302, 190);
  int right = -1;
  for (int x = column.right(); x >= column.left() && right < 0; --x)
    for (int y = column.top(); y <= column.bottom(); ++y)
      if (qGray(img.pixel(x, y)) < 128) {
        right = x;
        break;
      }
  EXPECT_GE(right, 750);
  EXPECT_LE(right, 756);
}
