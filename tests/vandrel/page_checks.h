#pragma once
// Checks that the tests of the foundation-types pages share: colours probed on a render at
// places the layout fixes, and texts that keep clear of each other.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "framework/page.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

namespace vtest {

// The slots of the page's labels holding exactly this caption.
inline std::vector<int> labelsWith(const tv::Page& p, const std::string& caption) {
  std::vector<int> out;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == tv::Kind::Label && p.element(s).caption == caption) out.push_back(s);
  return out;
}

// Between the frame rules, across the canvas.
inline bool insideTheFrame(const tv::RectF& r) {
  return r.left >= 0 && r.left + r.width <= 12000 && r.top >= 1260 && r.top + r.height <= 8500;
}

// Whether a pixel of `area` is within `tolerance` of `colour` (the sum of the channels'
// differences): antialiased text is drawn in its colour only near its strokes' middles.
inline bool anyNear(const QImage& img, const QRect& area, QRgb colour, int tolerance) {
  const QRect a = area.intersected(img.rect());
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x) {
      const QRgb c = img.pixel(x, y);
      if (std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) + std::abs(qBlue(c) - qBlue(colour)) <=
          tolerance)
        return true;
    }
  return false;
}

inline QRect pixelsOf(const tv::RectF& r) {
  return QRect(tv::pixelOf(r.left), tv::pixelOf(r.top), tv::pixelOf(r.left + r.width) - tv::pixelOf(r.left),
               tv::pixelOf(r.top + r.height) - tv::pixelOf(r.top));
}

// A caption a page takes word for word.
struct Caption {
  int page;
  const char* caption;
};

// Shown on its live page, between the frame rules, and not marked as our wording.
inline void expectFixedCaptionShown(const Caption& c) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(c.page);
  const tv::Page& p = d.page();
  const auto found = labelsWith(p, c.caption);
  ASSERT_FALSE(found.empty()) << "page " << c.page << ": " << c.caption;
  for (int s : found) {
    EXPECT_TRUE(p.shown(s)) << c.caption;
    EXPECT_FALSE(p.element(s).prose) << c.caption << " is fixed, not our wording";
    EXPECT_TRUE(insideTheFrame(p.absoluteBox(s))) << c.caption;
  }
}

// A place on a page's render, in pixels, that shows this colour somewhere.
struct Probe {
  int page;
  QRect area;
  QRgb colour;
  const char* what;
};

inline void PrintTo(const Probe& c, std::ostream* os) { *os << "page " << c.page << ": " << c.what; }

inline void expectProbe(const Probe& c) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(c.page);
  EXPECT_TRUE(tvtest::anyPixel(d.render(), c.area, c.colour));
}

// With the fonts the program really lays out in, no text of the page's own runs into another
// or off the content area. Labels laid over another's caption (keyword overlays, signs in a
// note's gaps) lie over it by design; the chrome's labels stand on the rules.
inline void expectTextsClearOfEachOther(int page) {
  tvtest::QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(page);
  tv::Page& p = d.page();
  std::vector<int> texts;
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind != tv::Kind::Label || e.over || e.name.rfind("Lbl", 0) == 0 || e.name == "Label112" ||
        e.name == "Label113" || e.name == "Label114")
      continue;
    texts.push_back(s);
    const tv::RectF r = p.absoluteBox(s);
    EXPECT_GE(r.left, 600) << e.caption;
    EXPECT_LE(r.left + r.width, 11400) << e.caption;
    EXPECT_GE(r.top, 1260) << e.caption;
    EXPECT_LE(r.top + r.height, 8500) << e.caption;
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const tv::RectF a = p.absoluteBox(texts[i]), b = p.absoluteBox(texts[j]);
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                         b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << "\"" << p.element(texts[i]).caption << "\" and \"" << p.element(texts[j]).caption << "\"";
    }
}

}  // namespace vtest
