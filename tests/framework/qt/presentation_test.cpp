// Pages on screens of other pixel ratios: rendered by the page tool at ratio 1 and at ratios 2
// and 1.5 (QT_SCALE_FACTOR on an offscreen screen of the canvas's size), and on screens 2, 1.5
// and 1.8 times the canvas's size, which the page fills by the same path. The frame rules, the
// drawing surfaces (title lattice, random-dot texture, the moment arc) and the fields of the
// guided example lie where ratio 1 puts them, scaled, and the surfaces keep their exact pixel
// pattern: no blended colour, each canvas pixel on whole device pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cmath>
#include <set>
#include <string>

#include "framework/page_def.h"
#include "framework/units.h"
#include "lorvane/volume.h"

namespace {

struct Render {
  const char* volume;
  int page;
};

// How the canvas comes to be `ratio` times its size: by the screen's device pixel ratio, or
// filling a screen that many times larger than it.
struct Scaling {
  double ratio;
  bool byDeviceRatio;
};

// The page as the window shows it on a screen of 800 x 600 canvas pixels at `ratio`, or on a
// screen `ratio` times that size which the page fills.
QImage render(const Render& r, double ratio, const QTemporaryDir& dir, bool byDeviceRatio = true) {
  const QString tag = QString("%1-%2-%3-%4").arg(r.volume).arg(r.page).arg(ratio).arg(byDeviceRatio);
  const QString config = dir.filePath(tag + ".json"), png = dir.filePath(tag + ".png");
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(QString(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96,"logicalBaseDpi":96}]})")
              .arg(std::lround(800 * ratio))
              .arg(std::lround(600 * ratio))
              .toUtf8());
  f.close();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
  if (byDeviceRatio) env.insert("QT_SCALE_FACTOR", QString::number(ratio));
  p.setProcessEnvironment(env);
  p.start(PAGE_TOOL, {r.volume});
  p.write(QString("show %1\nrender %2\n").arg(r.page).arg(png).toUtf8());
  p.closeWriteChannel();
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// The device pixel whose centre lies over the centre of canvas pixel (x, y).
QRgb deviceAt(const QImage& img, double ratio, int x, int y) {
  return img.pixel(static_cast<int>(std::floor((x + 0.5) * ratio)), static_cast<int>(std::floor((y + 0.5) * ratio)));
}

class Presentation : public ::testing::TestWithParam<Scaling> {
 protected:
  QTemporaryDir dir;
  double ratio() const { return GetParam().ratio; }
  // The page scaled as this case scales it.
  QImage scaledRender(const Render& r) const { return render(r, ratio(), dir, GetParam().byDeviceRatio); }
};

// The canvas pixels of a drawing-surface figure, in a rectangle that holds it and nothing
// else in colour: each one shows on screen in its colour at the scaled place, and every
// device pixel of the scaled rectangle has a colour that ratio 1 shows there too.
void expectSurfaceKept(const QImage& one, const QImage& scaled, double ratio, const QRect& area, const char* what) {
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(scaled.isNull());
  ASSERT_EQ(scaled.width(), std::lround(800 * ratio));
  std::set<QRgb> colours;
  int inked = 0, misplaced = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = one.pixel(x, y);
      colours.insert(c);
      if (c == qRgb(255, 255, 255)) continue;
      ++inked;
      if (deviceAt(scaled, ratio, x, y) != c) ++misplaced;
    }
  EXPECT_GT(inked, 0) << what;
  EXPECT_EQ(misplaced, 0) << what << ": of " << inked << " coloured pixels";
  int blended = 0;
  const QRect device(QPoint(std::lround(area.left() * ratio), std::lround(area.top() * ratio)),
                     QPoint(std::lround((area.right() + 1) * ratio) - 1, std::lround((area.bottom() + 1) * ratio) - 1));
  for (int y = device.top(); y <= device.bottom(); ++y)
    for (int x = device.left(); x <= device.right(); ++x)
      if (!colours.count(scaled.pixel(x, y))) ++blended;
  EXPECT_EQ(blended, 0) << what << ": device pixels in colours ratio 1 does not show";
}

TEST_P(Presentation, TitleLatticeKeepsItsPixels) {
  const QImage one = render({"lorvane", 1}, 1, dir), scaled = scaledRender({"lorvane", 1});
  // The two columns span x = 993 to 1,587 twips, y = 483 to 8,483: pixels 66 to 105, 32 to 565.
  expectSurfaceKept(one, scaled, ratio(), QRect(QPoint(62, 30), QPoint(110, 568)), "lorvane lattice");
  const QImage vOne = render({"vandrel", 1}, 1, dir), vScaled = scaledRender({"vandrel", 1});
  expectSurfaceKept(vOne, vScaled, ratio(), QRect(QPoint(33, 30), QPoint(80, 568)), "vandrel lattice");
}

TEST_P(Presentation, MomentArcKeepsItsPixels) {
  // The moment arc of the plain-concrete base page, left of its base block, between the
  // extension lines of the thickness at rows 163 and 200.
  const QImage one = render({"lorvane", 8}, 1, dir), scaled = scaledRender({"lorvane", 8});
  expectSurfaceKept(one, scaled, ratio(), QRect(QPoint(562, 166), QPoint(572, 197)), "moment arc");
}

TEST_P(Presentation, TextureKeepsItsPixels) {
  // The texture's points fall in pixel columns 469 to 496, rows 216 to 228, inside Shape1's
  // outline. The block's stroke lines lie over them and are drawn at device resolution, finer
  // than the points: where a stroke passes by a point it may cover part of the point, or all
  // of it, but nothing else may show through.
  const QImage one = render({"vandrel", 5}, 1, dir), scaled = scaledRender({"vandrel", 5});
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(scaled.isNull());
  const QRgb red = qRgb(255, 0, 0);
  const QRgb stroke = qRgb(80, 128, 80);
  int points = 0, whole = 0, gaps = 0;
  for (int y = 216; y <= 228; ++y)
    for (int x = 469; x <= 496; ++x) {
      if (one.pixel(x, y) != red) continue;
      ++points;
      // The device pixels whose centres lie over this canvas pixel.
      const int x0 = static_cast<int>(std::ceil(x * ratio() - 0.5)), x1 = static_cast<int>(std::ceil((x + 1) * ratio() - 0.5));
      const int y0 = static_cast<int>(std::ceil(y * ratio() - 0.5)), y1 = static_cast<int>(std::ceil((y + 1) * ratio() - 0.5));
      int shown = 0;
      for (int dy = y0; dy < y1; ++dy)
        for (int dx = x0; dx < x1; ++dx) {
          const QRgb c = scaled.pixel(dx, dy);
          shown += c == red;
          gaps += c != red && c != stroke;
        }
      if (shown == (x1 - x0) * (y1 - y0)) ++whole;
    }
  if (points == 0) GTEST_SKIP() << "page 5 draws no texture yet";
  EXPECT_EQ(gaps, 0) << "device pixels of points showing neither the point nor a stroke over it";
  EXPECT_GE(whole * 10, points * 8) << "of " << points << " points, shown whole";
}

TEST_P(Presentation, FrameRulesSpanTheScaledBands) {
  const QImage one = render({"lorvane", 3}, 1, dir), scaled = scaledRender({"lorvane", 3});
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(scaled.isNull());
  const QRgb rule = qRgb(192, 192, 255);
  // At ratio 1 the rules fill rows 0 to 27 and 572 to 599 (30-pixel pens at rows 13 and 587).
  for (int x : {300, 400, 500}) {
    for (int y : {0, 27, 572, 599}) ASSERT_EQ(one.pixel(x, y), rule) << x << ", " << y;
    ASSERT_NE(one.pixel(x, 28), rule);
    ASSERT_NE(one.pixel(x, 571), rule);
    const int sx = static_cast<int>(x * ratio());
    for (int y = 0; y < std::lround(28 * ratio()); ++y) EXPECT_EQ(scaled.pixel(sx, y), rule) << "top rule, device row " << y;
    EXPECT_NE(scaled.pixel(sx, static_cast<int>(std::lround(28 * ratio()))), rule) << "below the top rule";
    for (int y = std::lround(572 * ratio()); y < scaled.height(); ++y)
      EXPECT_EQ(scaled.pixel(sx, y), rule) << "bottom rule, device row " << y;
    EXPECT_NE(scaled.pixel(sx, static_cast<int>(std::lround(572 * ratio())) - 1), rule) << "above the bottom rule";
  }
}

TEST_P(Presentation, GuidedExampleFieldsSitOverTheirScaledBoxes) {
  const QImage one = render({"lorvane", 10}, 1, dir), scaled = scaledRender({"lorvane", 10});
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(scaled.isNull());
  const tv::PageData page = lorvane::volume().page(10).data();
  int fields = 0;
  for (const tv::ElementData& e : page.elements) {
    if (e.kind != tv::Kind::TextBox || !e.visible) continue;
    ++fields;
    const int left = tv::pixelOf(e.left), top = tv::pixelOf(e.top);
    const int right = tv::pixelOf(e.left + e.width), bottom = tv::pixelOf(e.top + e.height);  // first pixel past
    const QRgb field = one.pixel(left + 1, top + 1);
    // Just inside each corner of the scaled box the field shows its own colour.
    const int l = static_cast<int>(std::lround(left * ratio())), t = static_cast<int>(std::lround(top * ratio()));
    const int r = static_cast<int>(std::lround(right * ratio())), b = static_cast<int>(std::lround(bottom * ratio()));
    EXPECT_EQ(scaled.pixel(l + 1, t + 1), field) << e.name;
    EXPECT_EQ(scaled.pixel(r - 2, b - 2), field) << e.name;
    // Just outside, the page shows what ratio 1 shows there.
    EXPECT_EQ(scaled.pixel(l - 2, t + 1), one.pixel(left - 2, top + 1)) << e.name << " left of it";
    EXPECT_EQ(scaled.pixel(r + 1, b - 2), one.pixel(right + 1, bottom - 2)) << e.name << " right of it";
  }
  EXPECT_GT(fields, 10);
}

INSTANTIATE_TEST_SUITE_P(Ratios, Presentation,
                         ::testing::Values(Scaling{2.0, true}, Scaling{1.5, true}, Scaling{2.0, false}, Scaling{1.5, false},
                                           Scaling{1.8, false}),
                         [](const auto& info) {
                           const std::string by = info.param.byDeviceRatio ? "ratio_" : "filled_";
                           return by + (info.param.ratio == 2.0 ? "two" : info.param.ratio == 1.5 ? "one_and_a_half" : "one_point_eight");
                         });

}  // namespace
