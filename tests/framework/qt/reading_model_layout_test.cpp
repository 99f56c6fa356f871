// The reading model on Qt's own text layout, offscreen: where the blanks of a caption stand
// decides which value is read in which of them.
#include <gtest/gtest.h>

#include "fixtures/qt_fixture.h"
#include "framework/reading_model.h"
#include "lorvane/volume.h"

using namespace tv;
using tvtest::QtVolumeDriver;

// The guided example run through its steps: each formula reads as the student sees it, the
// values in their places, the value after "Choose :" with it.
TEST(ReadingModelLayout, ReadsTheGuidedExamplesFormulasWithTheirValuesInPlace) {
  QtVolumeDriver d(lorvane::volume());
  d.book->jumpTo(10);
  auto edit = [&](const char* name, const char* text) { d.book->controlEdited(10, *d.page().find(name), text); };
  for (int step = 1; step <= 15; ++step) {
    if (step == 3) edit("B", "2.2");
    if (step == 8) edit("dass", "0.3");
    if (step == 10) edit("tcm", "35");
    d.clickOn("LblStep", step);
  }
  const ReadingModel m = buildReadingModel(d.page());
  const std::pair<const char*, const char*> formulas[] = {
      {"Pd", "P' = 1.05 x 40 = 42 t/m'"},
      {"Bi", "B = 42 / 20 = 2.1 m"},
      {"fn", "fn = 40 / ( 2.2 x 1) = 18.18 t/m2"},
      {"c", "c = { 2.2 - 0.3 }/2 = 0.95 m"},
      {"M", "M = 18.18 x 0.95 ^2 /2 = 8.2 t.m/m'"},
      {"Q", "Q = 18.18 x ( 0.95 - 0.3 ) = 11.82 t/m'"},
      {"Ast", "As = 8.2 x 100000 /{ 1200 x 30 } = 22.8 cm2"},
      {"n", "Choose : 21"},
      {"mu", "mu = 23.74 / 3500 x 100 = 0.68 %"},
      {"qba", "qb = ( 17.27 x 1000) / {0.87 x 21 x (3.14 ( 12 /10) x 30 = 8.36 kg/cm2"},
  };
  for (const auto& [element, text] : formulas) {
    const int i = m.itemOf(*d.page().find(element));
    ASSERT_GE(i, 0) << element;
    EXPECT_EQ(m.items[static_cast<std::size_t>(i)].text, text) << element;
  }
}
