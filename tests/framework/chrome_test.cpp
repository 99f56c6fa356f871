/*
 * Drives both volumes through the fake toolkit and checks the frame their pages share. One
 * parameterised test jumps to each page and compares the rules, the background, the navigation bar
 * and the heading labels with fixed twip positions, working out from the volume and page number
 * which labels belong there. The HoverBold tests then move and click the pointer on a few pages
 * and read the toolkit's counters to show that repeated moves cause no work.
 */
#include <gtest/gtest.h>

#include "framework/chrome.h"
#include "lorvane/volume.h"
#include "vandrel/volume.h"
#include "fixtures/volume_fixture.h"

using namespace tv;
using tvtest::VolumeDriver;

namespace {

struct ChromeCase {
  const Volume& (*volume)();
  int page;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing parameter as "lorvane
// page 3" instead of raw bytes.
[[maybe_unused]] void PrintTo(const ChromeCase& c, std::ostream* os) { *os << c.volume().name << " page " << c.page; }

// Test names must be unique and hold only letters, digits and underscores, so the page number
// follows the volume's name, as in "lorvane_page3".
std::string caseName(const ::testing::TestParamInfo<ChromeCase>& info) {
  return info.param.volume().name + "_page" + std::to_string(info.param.page);
}

// Makes 15 + 29 = 44 cases. The page counts are written out here, so a volume that grows needs its
// bound raised or the new pages go untested.
std::vector<ChromeCase> everyPage() {
  std::vector<ChromeCase> cases;
  for (int p = 1; p <= 15; ++p) cases.push_back({&lorvane::volume, p});
  for (int p = 1; p <= 29; ++p) cases.push_back({&vandrel::volume, p});
  return cases;
}

class ChromeLayout : public ::testing::TestWithParam<ChromeCase> {};

}  // namespace

TEST_P(ChromeLayout, LoadStepLaysTheChromeOut) {
  const auto& c = GetParam();
  const bool lorvane = c.volume().name == "lorvane";
  VolumeDriver d(c.volume());
  d.book->jumpTo(c.page);
  Page& p = d.page();
  ASSERT_EQ(p.number(), c.page);

  const bool title = c.page == 1, contents = c.page == 2;
  // The pages with nothing but chrome are 11 to 15 in lorvane and 25 to 29 in vandrel. The latter
  // also switch to the paler rule colour.
  const bool placeholder = lorvane ? c.page >= 11 : c.page >= 25;
  const Colour rules = (!lorvane && !placeholder) ? RGB(24, 139, 224) : RGB(192, 192, 255);
  for (auto [name, y] : {std::pair{"Line1", 200.0f}, std::pair{"Line2", 8800.0f}}) {
    const ElementData& rule = p.el(name).data();
    // The canvas is 800 pixels, or 12000 twips, wide, so a rule from -30 to 12100 runs past both
    // edges.
    EXPECT_EQ(rule.x1, -30);
    EXPECT_EQ(rule.x2, 12100);
    EXPECT_EQ(rule.y1, y);
    EXPECT_EQ(rule.y2, y);
    EXPECT_EQ(rule.borderWidth, 30);
    EXPECT_EQ(rule.borderColor, rules);
  }
  EXPECT_EQ(p.properties().background(), placeholder ? sys::buttonFace : RGB(255, 255, 255));

  // Print and Contents exclude each other: vandrel's placeholders carry Print at 9180 where other
  // pages have Contents at 8805, while lorvane's placeholders keep Contents. The contents page has
  // neither.
  const bool print = title || (!lorvane && placeholder);
  const bool hasContents = !title && !contents && !(!lorvane && placeholder);
  const std::pair<const char*, float> bar[] = {
      {"LblExit", 660}, {"LblContents", 8805}, {"LblReturn", 9945}, {"LblNext", 10905},
      {"LblPrint", title ? 10050.0f : 9180.0f}};
  for (auto [name, left] : bar) {
    const std::string n = name;
    const bool expected = n == "LblExit" || n == "LblNext" || (n == "LblReturn" && !title) ||
                          (n == "LblContents" && hasContents) || (n == "LblPrint" && print);
    // An ASSERT, so that a label wrongly present or absent ends the case before its properties are
    // read.
    ASSERT_EQ(p.has(name), expected) << name;
    if (!expected) continue;
    Element e = p.el(name);
    EXPECT_EQ(e.left(), left) << name;
    EXPECT_EQ(e.top(), 8675) << name;
    EXPECT_EQ(e.data().foreColor, RGB(200, 0, 0)) << name;
    EXPECT_FALSE(e.fontBold()) << name;
    EXPECT_EQ(e.caption(), n.substr(3));
    EXPECT_EQ(p.pointerShapeOf(e.slot()), PointerShape::Hand);
  }

  EXPECT_EQ(p.el("Label112").left(), title ? 375 : 660);
  EXPECT_EQ(p.el("Label112").top(), 75);
  EXPECT_EQ(p.el("Label112").caption(), "Tolvenar");
  EXPECT_EQ(p.has("Label113"), !title);
  EXPECT_EQ(p.has("Label114"), !title);
  if (!title) {
    EXPECT_EQ(p.el("Label113").left(), 9165);
    EXPECT_EQ(p.el("Label113").top(), 75);
    EXPECT_EQ(p.el("Label113").caption(), "Orvessa");
    EXPECT_EQ(p.el("Label114").left(), 11320);
    EXPECT_EQ(p.el("Label114").top(), 75);
    EXPECT_EQ(p.el("Label114").caption(), std::to_string(c.page));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, ChromeLayout, ::testing::ValuesIn(everyPage()), caseName);

TEST(HoverBold, OnWhileOverALabelOffOverTheBackground) {
  VolumeDriver d(lorvane::volume());
  d.book->jumpTo(3);
  Page& p = d.page();
  const float regular = p.el("LblNext").width();
  d.moveOnto("LblNext");
  EXPECT_TRUE(p.el("LblNext").fontBold());
  // The fake metrics give a bold character 0.7 em against 0.6. At 9 points, for instance, an em is
  // 12 pixels and "Next" measures 34 pixels instead of 29.
  EXPECT_GT(p.el("LblNext").width(), regular);  // auto-sized: widens to the right
  EXPECT_EQ(p.el("LblNext").left(), 10905);

  // Left onto "Return", across the frame rule between them.
  d.moveTo(10800, 8750);
  d.moveOnto("LblReturn");
  // Next was reset at the stop on 10800, left of its edge at 10905; reaching Return directly would
  // have left it bold.
  EXPECT_FALSE(p.el("LblNext").fontBold());
  EXPECT_TRUE(p.el("LblReturn").fontBold());
  EXPECT_EQ(p.el("LblNext").width(), regular);

  // Straight from one label onto another: the first stays bold until the background.
  d.moveOnto("LblContents");
  EXPECT_TRUE(p.el("LblReturn").fontBold());
  d.moveTo(6000, 4500);
  for (const char* n : {"LblExit", "LblContents", "LblReturn", "LblNext"}) EXPECT_FALSE(p.el(n).fontBold()) << n;
}

TEST(HoverBold, UnchangedWritesNeitherRepaintNorMeasure) {
  VolumeDriver d(lorvane::volume());
  d.book->jumpTo(3);
  d.moveOnto("LblNext");
  // Counted after the first hover, so the repaint and measuring that turned Next bold are already
  // included.
  const int measures = d.tk.metricsImpl.calls, refreshes = d.tk.views.refreshes;
  for (int i = 0; i < 50; ++i) d.moveOnto("LblNext");
  EXPECT_EQ(d.tk.metricsImpl.calls, measures);
  EXPECT_EQ(d.tk.views.refreshes, refreshes);

  d.moveTo(6000, 4500);  // one change: Next turns regular
  EXPECT_EQ(d.tk.views.refreshes, refreshes + 1);
  // Taken anew because going back to regular may measure the label again; the 50 background moves
  // after it must not.
  const int after = d.tk.metricsImpl.calls;
  for (int i = 0; i < 50; ++i) d.moveTo(6000 + static_cast<float>(i), 4500);
  EXPECT_EQ(d.tk.metricsImpl.calls, after);
  EXPECT_EQ(d.tk.views.refreshes, refreshes + 1);
  EXPECT_FALSE(d.page().pendingChanges().any());
}

TEST(HoverBold, PrintAndTheLastNextReactToThePointerOnly) {
  // One page for each way Print appears: both title pages, and page 27 from vandrel's
  // placeholders.
  for (auto [volume, page] : {std::pair{&lorvane::volume, 1}, std::pair{&vandrel::volume, 1},
                              std::pair{&vandrel::volume, 27}}) {
    VolumeDriver d(volume());
    d.book->jumpTo(page);
    d.moveOnto("LblPrint");
    EXPECT_TRUE(d.page().el("LblPrint").fontBold());
    d.clickOn("LblPrint");
    EXPECT_EQ(d.book->alivePages(), std::vector<int>{page});
  }
  for (auto [volume, page] : {std::pair{&lorvane::volume, 15}, std::pair{&vandrel::volume, 29}}) {
    VolumeDriver d(volume());
    d.book->jumpTo(page);
    d.clickOn("LblNext");
    // No moveOnto comes first here: the click by itself must leave the label bold, yet the last
    // page stays open.
    EXPECT_TRUE(d.page().el("LblNext").fontBold());
    EXPECT_EQ(d.book->alivePages(), std::vector<int>{page});
  }
}
