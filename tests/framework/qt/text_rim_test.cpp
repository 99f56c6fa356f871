// Which captions the high-contrast look parts from the strokes they cross by a rim of paper,
// on real pages laid out offscreen: text over lines and outlines gets one, and so do the signs
// inside a hatched stress block, but the stroke of a diameter sign, which makes one sign with
// the oval it crosses, does not (a rim would cut the oval in two).
#include <gtest/gtest.h>

#include "fixtures/qt_fixture.h"
#include "framework/high_contrast.h"
#include "lorvane/volume.h"
#include "vandrel/volume.h"

namespace {

TEST(TextRim, TheStrokeOfADiameterSignKeepsItsOvalWhole) {
  tvtest::QtVolumeDriver v(vandrel::volume());
  v.book->jumpTo(10);
  const tv::Page& p = v.page();
  int strokes = 0;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == tv::Kind::Label && p.element(s).caption == "/") {
      ++strokes;
      EXPECT_FALSE(tv::crossesStrokes(p, s)) << "diameter sign at slot " << s;
    }
  EXPECT_EQ(strokes, 2);  // one in each gap of the reinforcement note
}

TEST(TextRim, SignsAmongTheHatchOfAStressBlockKeepTheirRim) {
  tvtest::QtVolumeDriver v(lorvane::volume());
  v.book->jumpTo(8);
  const tv::Page& p = v.page();
  EXPECT_TRUE(tv::crossesStrokes(p, *p.find("Label128")));  // the "+" of the stress block
}

}  // namespace
