// A page painted in bands on several threads is, pixel for pixel, the page one painter draws:
// every page of both volumes filling a large screen, in the default look and in high contrast.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framework/qt/band_paint.h"
#include "framework/qt/page_window.h"
#include "framework/qt/presentation.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

namespace {

struct Case {
  const tv::Volume& (*volume)();
  const char* name;
  QSize screen;
  bool highContrast;
};

// Where two images of one size differ: the count of pixels and the first of them.
std::string difference(const QImage& a, const QImage& b) {
  long count = 0;
  QPoint first(-1, -1);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
  if (count == 0) return {};
  if (qEnvironmentVariableIsSet("BAND_PAINT_KEEP")) {
    a.save("/tmp/band-whole.png");
    b.save("/tmp/band-bands.png");
  }
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first.x()) + ", " +
         std::to_string(first.y()) + ")";
}

class BandPaint : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { tv::qt::presentation().highContrast = false; }
};

TEST_P(BandPaint, BandsMakeTheWholePage) {
  const Case& c = GetParam();
  tv::qt::presentation().highContrast = c.highContrast;
  tvtest::QtVolumeDriver d(c.volume());
  const tv::qt::CanvasFit fit = tv::qt::fitCanvas(c.screen, 1);
  QImage whole(c.screen, QImage::Format_RGB32), bands(c.screen, QImage::Format_RGB32);
  for (int n = 1; n <= c.volume().pageCount(); ++n) {
    d.book->jumpTo(n);
    {
      QPainter p(&whole);
      tv::qt::paintFitted(p, d.page(), whole.rect(), fit);
    }
    bands.fill(QColor(255, 0, 255));
    ASSERT_TRUE(tv::qt::paintInBands(bands, d.page(), bands.rect(), fit));
    ASSERT_EQ(difference(whole, bands), "") << c.name << " page " << n;
  }
  // Part of the window, as a repaint asks for: the same pixels there, nothing elsewhere.
  const QRect part = QRect(QPoint(0, 0), c.screen).adjusted(31, 17, -29, -23);
  bands.fill(QColor(255, 0, 255));
  ASSERT_TRUE(tv::qt::paintInBands(bands, d.page(), part, fit));
  EXPECT_EQ(difference(whole.copy(part), bands.copy(part)), "");
  EXPECT_EQ(bands.pixel(part.left() - 1, part.top()), qRgb(255, 0, 255));
  EXPECT_EQ(bands.pixel(part.left(), part.bottom() + 1), qRgb(255, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(
    LargeScreens, BandPaint,
    ::testing::Values(Case{&lorvane::volume, "lorvane_3840x2160", QSize(3840, 2160), false},
                      Case{&vandrel::volume, "vandrel_3840x2160", QSize(3840, 2160), false},
                      Case{&lorvane::volume, "lorvane_1920x1080", QSize(1920, 1080), false},
                      Case{&vandrel::volume, "vandrel_1920x1080_high_contrast", QSize(1920, 1080), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BandPaintLimits, SmallWindowsAndOtherImagesAreLeftToOnePainter) {
  tvtest::QtVolumeDriver d(lorvane::volume());
  QImage small(1024, 768, QImage::Format_RGB32);
  small.fill(Qt::magenta);
  EXPECT_FALSE(tv::qt::paintInBands(small, d.page(), small.rect(), tv::qt::fitCanvas(small.size(), 1)));
  EXPECT_EQ(small.pixel(512, 384), QColor(Qt::magenta).rgb());
  // An image with its own pixel ratio is scaled by its painter, which the bands do not follow.
  QImage dense(3840, 2160, QImage::Format_RGB32);
  dense.setDevicePixelRatio(2);
  EXPECT_FALSE(tv::qt::paintInBands(dense, d.page(), dense.rect(), tv::qt::fitCanvas(QSize(1920, 1080), 2)));
  QImage indexed(3840, 2160, QImage::Format_Indexed8);
  EXPECT_FALSE(tv::qt::paintInBands(indexed, d.page(), indexed.rect(), tv::qt::fitCanvas(indexed.size(), 1)));
}

}  // namespace
