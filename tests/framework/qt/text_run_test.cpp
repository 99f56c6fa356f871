// Elements centred on a run of another label's caption: a sign drawn into a gap that a note
// leaves blank for it, placed from the note's own layout (left to right and right to left).
#include <gtest/gtest.h>

#include "fixtures/qt_fixture.h"

using namespace tv;
using tvtest::QtVolumeDriver;
using tvtest::singlePage;

namespace {

// Columns of the row band that hold dark ink.
std::vector<bool> inkedColumns(const QImage& img, int top, int bottom) {
  std::vector<bool> ink(static_cast<std::size_t>(img.width()), false);
  for (int x = 0; x < img.width(); ++x)
    for (int y = top; y <= bottom; ++y)
      if (qGray(img.pixel(x, y)) < 160) ink[static_cast<std::size_t>(x)] = true;
  return ink;
}

struct RunCase {
  const char* name;
  std::string caption;
  std::string before;  // the text just before the gap, in the caption's own order
  bool rtl;
};

class CentredOverRun : public ::testing::TestWithParam<RunCase> {};

}  // namespace

// The sign (a red oval) lands in the blank run: the note alone has no ink under it, and ink
// on both sides of it within a few pixels.
TEST_P(CentredOverRun, SignLiesInTheGap) {
  const RunCase& c = GetParam();
  const std::size_t gapAt = c.caption.find(c.before) + c.before.size();
  const std::size_t gapLen = c.caption.find_first_not_of(' ', gapAt) - gapAt;
  ElementData note = label("Note").at(1500, 1500).withCaption(c.caption).autoSized().transparent();
  if (c.rtl) note.rtl().align(Alignment::Right);
  ElementData sign = shape("Sign").size(90, 120).shaped(ShapeKind::Oval).border(RGB(255, 0, 0)).width_px(1);
  sign.centredOver("Note", gapAt, gapLen);

  QtVolumeDriver withSign(singlePage({note, sign}));
  QtVolumeDriver alone(singlePage({note}));
  const tv::Page& p = withSign.page();
  const ElementData& n = p.element(*p.find("Note"));
  const ElementData& s = p.element(*p.find("Sign"));
  const int top = pixelOf(n.top), bottom = pixelOf(n.top + n.height) - 1;
  const int sl = pixelOf(s.left), sr = pixelOf(s.left + s.width) - 1;
  EXPECT_GE(pixelOf(s.top), top - 1);
  EXPECT_LE(pixelOf(s.top + s.height), bottom + 2);

  const QImage img = alone.render();
  const std::vector<bool> ink = inkedColumns(img, top, bottom);
  for (int x = sl; x <= sr; ++x) EXPECT_FALSE(ink[static_cast<std::size_t>(x)]) << c.name << ": ink under the sign at " << x;
  auto inkWithin = [&](int from, int step) {
    for (int i = 1; i <= 12; ++i)
      if (ink[static_cast<std::size_t>(from + step * i)]) return i;
    return 0;
  };
  const int left = inkWithin(sl, -1), right = inkWithin(sr, +1);
  EXPECT_GT(left, 0) << c.name;
  EXPECT_GT(right, 0) << c.name;
  // Centred: the blank margins on either side differ by a pixel or two at most.
  EXPECT_LE(std::abs(left - right), 2) << c.name << " margins " << left << ", " << right;

  // The sign shows where it was placed.
  const QImage shown = withSign.render();
  EXPECT_TRUE(tvtest::anyPixel(shown, QRect(sl, pixelOf(s.top), sr - sl + 1, pixelOf(s.height)), qRgb(255, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Notes, CentredOverRun,
    ::testing::Values(RunCase{"LeftToRight", "bars 4      16 mm", "4", false},
                      // Arabic with numbers: the numbers sit left of their words, the gap between them.
                      RunCase{"RightToLeftFirst", "\u062a\u0633\u0644\u064a\u062d 4      16 \u0645\u0645 \u0633\u0641\u0644\u0649",
                              "4", true},
                      RunCase{"RightToLeftLater",
                              "\u062a\u0633\u0644\u064a\u062d 4 + \u0643\u0627\u0646\u0627\u062a 5     8 \u0645\u0645/\u0645",
                              "5", true}),
    [](const ::testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });
