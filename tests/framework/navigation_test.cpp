/*
 * Checks where the navigation labels and clicks on the page background lead in both volumes. Tests
 * build a VolumeDriver, usually jump straight to a page, click, and compare the pages left alive
 * with the expected one. A table covers chosen cases, loops cover whole runs of pages, and a
 * search from page 1 finds which pages can be reached at all. The last test checks the event
 * bindings without clicking.
 */
#include <gtest/gtest.h>

#include <set>

#include "lorvane/volume.h"
#include "vandrel/volume.h"
#include "fixtures/volume_fixture.h"

using namespace tv;
using tvtest::VolumeDriver;

namespace {

constexpr float kBackgroundX = 6000, kBackgroundY = 4500;
// The titles cover the middle of the title pages; below the author line lies the background
// (the backdrop panel on the vandrel title page, which opens the contents page as well).
constexpr float kTitleBackgroundY = 7000;
// Page numbers start at 1, so 0 and -1 cannot be mistaken for a target page.
constexpr int kStays = 0, kEnds = -1;

struct NavCase {
  const Volume& (*volume)();
  int from;
  const char* action;  // a navigation label, or "background"
  int expected;        // page shown afterwards, kStays, or kEnds
};

// The height of a background click depends on the page shown at that moment, so the driver must
// already be on the page under test.
void act(VolumeDriver& d, const std::string& action) {
  if (action == "background") d.clickAt(kBackgroundX, d.pageNumber() == 1 ? kTitleBackgroundY : kBackgroundY);
  else d.clickOn(action);
}

}  // namespace

TEST(Navigation, PageTablesOfBothVolumes) {
  const NavCase cases[] = {
      {&lorvane::volume, 1, "LblNext", 2},         {&lorvane::volume, 1, "background", 2},
      {&lorvane::volume, 2, "LblReturn", 1},       {&lorvane::volume, 2, "background", 3},
      {&lorvane::volume, 3, "LblReturn", 2},       {&lorvane::volume, 6, "LblContents", 2},
      {&lorvane::volume, 9, "background", 10},     {&lorvane::volume, 10, "background", kStays},
      {&lorvane::volume, 10, "LblNext", 1},        {&lorvane::volume, 11, "LblReturn", 10},
      {&lorvane::volume, 12, "background", kStays}, {&lorvane::volume, 15, "LblNext", kStays},
      {&lorvane::volume, 15, "LblContents", 2},    {&lorvane::volume, 15, "LblReturn", 14},
      {&lorvane::volume, 1, "LblPrint", kStays},   {&lorvane::volume, 1, "LblExit", kEnds},
      {&lorvane::volume, 13, "LblExit", kEnds},

      {&vandrel::volume, 1, "LblNext", 2},         {&vandrel::volume, 2, "LblReturn", 1},
      {&vandrel::volume, 3, "LblReturn", 2},       {&vandrel::volume, 23, "background", 24},
      {&vandrel::volume, 24, "LblNext", 2},        {&vandrel::volume, 24, "background", 1},
      {&vandrel::volume, 24, "LblReturn", 23},     {&vandrel::volume, 25, "LblReturn", 24},
      {&vandrel::volume, 25, "background", kStays}, {&vandrel::volume, 29, "LblNext", kStays},
      {&vandrel::volume, 29, "background", kStays}, {&vandrel::volume, 26, "LblPrint", kStays},
      {&vandrel::volume, 28, "LblNext", 29},       {&vandrel::volume, 1, "LblPrint", kStays},
      {&vandrel::volume, 29, "LblExit", kEnds},    {&vandrel::volume, 2, "LblExit", kEnds},
  };
  for (const auto& c : cases) {
    // A new driver for each case, since a click may turn the page or end the book.
    VolumeDriver d(c.volume());
    d.book->jumpTo(c.from);
    act(d, c.action);
    const std::string what = c.volume().name + " page " + std::to_string(c.from) + " " + c.action;
    if (c.expected == kEnds) {
      EXPECT_TRUE(d.book->ended()) << what;
      EXPECT_EQ(d.tk.quits, 1) << what;
      // An ended book has no page alive, so the comparison below does not apply.
      continue;
    }
    const int expected = c.expected == kStays ? c.from : c.expected;
    EXPECT_EQ(d.book->alivePages(), std::vector<int>{expected}) << what;
  }
}

TEST(Navigation, NextRunsThroughEachVolumeAndBack) {
  // Each tuple holds the volume, the last page of its "Next" run and the page that run wraps to:
  // lorvane goes from 10 to 1, vandrel from 24 to 2, its contents page.
  for (auto [volume, last, wraps] : {std::tuple{&lorvane::volume, 10, 1}, std::tuple{&vandrel::volume, 24, 2}}) {
    VolumeDriver d(volume());
    // The driver starts on page 1, so the first click must show page 2.
    for (int expected = 2; expected <= last; ++expected) {
      d.clickOn("LblNext");
      ASSERT_EQ(d.book->alivePages(), std::vector<int>{expected}) << volume().name;
    }
    d.clickOn("LblNext");
    EXPECT_EQ(d.book->alivePages(), std::vector<int>{wraps}) << volume().name;
  }
}

TEST(Navigation, TwoQuickClicksOnNextTurnTwoPages) {
  // The window system flags the second press as a double click; it falls on the page just
  // shown, so it is a click of its own there.
  VolumeDriver d(lorvane::volume());
  d.book->jumpTo(3);
  d.clickOn("LblNext");
  // Measured after the first click, so the point is the label's centre on page 4. The press there
  // carries the double click flag and must still turn to page 5.
  auto [x, y] = d.centreOf("LblNext");
  d.book->pointerPress(4, x, y, true);
  d.book->pointerRelease(4, x, y);
  EXPECT_EQ(d.book->alivePages(), std::vector<int>{5});
}

TEST(Navigation, ContentsFromEveryPageThatHasIt) {
  // Starts at 3 because page 2 is the contents page itself, the target of the click.
  for (auto [volume, first, last] : {std::tuple{&lorvane::volume, 3, 15}, std::tuple{&vandrel::volume, 3, 24}}) {
    for (int p = first; p <= last; ++p) {
      VolumeDriver d(volume());
      d.book->jumpTo(p);
      d.clickOn("LblContents");
      EXPECT_EQ(d.book->alivePages(), std::vector<int>{2}) << volume().name << " page " << p;
    }
  }
}

TEST(Navigation, ExitEndsEveryPage) {
  for (auto volume : {&lorvane::volume, &vandrel::volume}) {
    for (int p = 1; p <= volume().pageCount(); ++p) {
      VolumeDriver d(volume());
      d.book->jumpTo(p);
      d.clickOn("LblExit");
      EXPECT_TRUE(d.book->ended()) << volume().name << " page " << p;
    }
  }
}

TEST(Navigation, PlaceholdersAreUnreachableFromTheTitlePage) {
  // Each pair gives the highest page the search should reach. Vandrel has pages up to 29, but 25
  // to 29 must not turn up.
  for (auto [volume, reachable] : {std::pair{&lorvane::volume, 10}, std::pair{&vandrel::volume, 24}}) {
    std::set<int> seen{1}, todo{1};
    while (!todo.empty()) {
      const int from = *todo.begin();
      todo.erase(todo.begin());
      // "LblExit" is left out, as it leaves no page to go on from.
      for (const char* action : {"LblNext", "LblReturn", "LblContents", "background"}) {
        // Trying an action may leave the page, so the next one begins again from a new driver.
        VolumeDriver d(volume());
        d.book->jumpTo(from);
        // Pages differ in the labels they carry. "background" is a click position and not an
        // element name, so it skips this lookup.
        if (std::string(action) != "background" && !d.page().has(action)) continue;
        act(d, action);
        const int to = d.pageNumber();
        if (seen.insert(to).second) todo.insert(to);
      }
    }
    std::set<int> expected;
    for (int p = 1; p <= reachable; ++p) expected.insert(p);
    // Equality checks both directions: no page above the limit is found, and none up to it is
    // missed.
    EXPECT_EQ(seen, expected) << volume().name;
  }
}

// checkBindings returns a list of strings, and an empty one is the passing result for either
// volume.
TEST(Navigation, EveryBindingNamesAnElementThatCanRaiseIt) {
  EXPECT_EQ(checkBindings(lorvane::volume()), std::vector<std::string>{});
  EXPECT_EQ(checkBindings(vandrel::volume()), std::vector<std::string>{});
}
