// Text too large for Qt's glyph caches is drawn from an image made once: every such caption of
// both title pages and the contents pages, at the scale of a 3840 x 2160 screen and at odd
// fractions of a device pixel, first drawn and then shown again, is what drawing it from its
// outlines puts there; with a rim of paper too (drawn directly: its copies overlap, and blended
// apart first they would round otherwise).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include "framework/page.h"
#include "framework/qt/text_layout.h"
#include "framework/units.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

namespace {

QRect boxOf(const tv::ElementData& e) {
  const int x0 = tv::pixelOf(e.left), y0 = tv::pixelOf(e.top);
  return QRect(QPoint(x0, y0), QPoint(tv::pixelOf(e.left + e.width) - 1, tv::pixelOf(e.top + e.height) - 1));
}

// The caption as Qt draws it with no cache in between.
void drawDirectly(QPainter& p, const tv::ElementData& e, const QRect& box, const QColor& ink, const QColor* halo) {
  QTextLayout layout;
  tv::qt::layOutCaption(layout, e, box.width());
  p.save();
  p.setClipRect(box.adjusted(0, -2, 0, 0), Qt::IntersectClip);
  if (halo) {
    p.setPen(*halo);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) layout.draw(&p, QPointF(box.left() + dx, box.top() + dy));
  }
  p.setPen(ink);
  layout.draw(&p, QPointF(box.left(), box.top()));
  p.restore();
}

QImage drawn(const tv::ElementData& e, QPointF offset, bool viaCaption, const QColor* halo) {
  QImage image(3840, 2160, QImage::Format_RGB32);
  image.fill(QColor(146, 172, 226));
  QPainter p(&image);
  p.translate(offset);
  p.scale(3.6, 3.6);
  const QRect box = boxOf(e);
  const QColor ink(200, 0, 0);
  if (viaCaption) tv::qt::drawCaption(p, e, box, ink, false, halo);
  else drawDirectly(p, e, box, ink, halo);
  return image;
}

struct Case {
  const tv::Volume& (*volume)();
  int page;
  const char* name;
};

class LargeText : public ::testing::TestWithParam<Case> {};

TEST_P(LargeText, ShownAgainAsDrawnFromItsOutlines) {
  tvtest::QtVolumeDriver d(GetParam().volume());
  d.book->jumpTo(GetParam().page);
  const tv::Page& page = d.page();
  const QColor paper(255, 255, 255);
  int large = 0;
  for (int s = 0; s < page.elementCount(); ++s) {
    const tv::ElementData& e = page.element(s);
    if (e.kind != tv::Kind::Label || e.caption.empty() || e.font.size * 96 / 72 * 3.6 < 64) continue;
    ++large;
    for (const QPointF offset : {QPointF(480, 0), QPointF(480.37, 0.71)}) {
      for (const QColor* halo : {static_cast<const QColor*>(nullptr), &paper}) {
        const QImage direct = drawn(e, offset, false, halo);
        EXPECT_EQ(drawn(e, offset, true, halo), direct) << e.name << " first drawn";
        EXPECT_EQ(drawn(e, offset, true, halo), direct) << e.name << " shown again";
      }
    }
  }
  EXPECT_GT(large, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, LargeText,
                         ::testing::Values(Case{&lorvane::volume, 1, "lorvane_title"}, Case{&vandrel::volume, 1, "vandrel_title"},
                                           Case{&vandrel::volume, 2, "vandrel_contents"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
