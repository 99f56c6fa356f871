// A repaint of part of a page paints exactly what a full paint puts there: every page of both
// volumes, painted whole once, and again piece by piece over a canvas of another colour.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framework/qt/element_painter.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

namespace {

struct Case {
  const tv::Volume& (*volume)();
  const char* name;
};

class PartialPaint : public ::testing::TestWithParam<Case> {};

TEST_P(PartialPaint, PiecesAddUpToTheWholePage) {
  const tv::Volume& volume = GetParam().volume();
  tvtest::QtVolumeDriver d(volume);
  for (int n = 1; n <= volume.pageCount(); ++n) {
    d.book->jumpTo(n);
    QImage whole(1024, 768, QImage::Format_RGB32), pieces(1024, 768, QImage::Format_RGB32);
    {
      QPainter p(&whole);
      tv::qt::paintPage(p, d.page(), whole.rect());
    }
    pieces.fill(QColor(255, 0, 255));
    // Odd sizes, so pieces cut through labels, lines and shapes everywhere.
    for (int y = 0; y < 768; y += 37) {
      for (int x = 0; x < 1024; x += 53) {
        QPainter p(&pieces);
        tv::qt::paintPage(p, d.page(), QRect(x, y, 53, 37));
      }
    }
    ASSERT_EQ(whole, pieces) << GetParam().name << " page " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(BothVolumes, PartialPaint,
                         ::testing::Values(Case{&lorvane::volume, "lorvane"}, Case{&vandrel::volume, "vandrel"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
