// Preparing pages ahead of a visit changes nothing a student could see: no page becomes alive,
// the pseudo-random sequence goes on where it was, and pages render as before.
#include <gtest/gtest.h>

#include "framework/qt/warm_up.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

namespace {

class WarmUp : public ::testing::TestWithParam<const tv::Volume& (*)()> {};

TEST_P(WarmUp, LeavesTheBookAsItWas) {
  const tv::Volume& volume = GetParam()();
  tvtest::QtVolumeDriver cold(volume), warmed(volume);
  const QImage title = cold.render();
  for (int n = 1; n <= volume.pageCount(); ++n) tv::qt::warmUp(*warmed.book, n);
  EXPECT_EQ(warmed.book->alivePages(), std::vector<int>{1});
  EXPECT_EQ(warmed.render(), title);
  // The sequence runs on from the title lattice in both, so the next page drawn at random
  // (and everything after) is the same.
  tv::RandomSource expected = cold.book->random(), actual = warmed.book->random();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(actual.next(), expected.next()) << i;
  for (int n = 2; n <= volume.pageCount(); ++n) {
    // Each rendered while its window is the active one, as focus shows on the page.
    cold.book->jumpTo(n);
    const QImage expectedPage = cold.render();
    warmed.book->jumpTo(n);
    ASSERT_EQ(warmed.render(), expectedPage) << volume.name << " page " << n;
  }
}

// Named after the volume, so the case names stay the same from build to build.
INSTANTIATE_TEST_SUITE_P(BothVolumes, WarmUp, ::testing::Values(&lorvane::volume, &vandrel::volume),
                         [](const auto& info) { return info.param().name; });

}  // namespace
