/*
 * Checks the contents page of both volumes against one table of expected targets and letter
 * indices. The tests share two helpers: one opens a new driver on page 2, the other compares every
 * entry and its underline with the single entry that should be lit. Pointer moves, clicks and
 * return visits go through the fake toolkit, whose counters also reveal needless repaints, and the
 * last test renders through Qt and looks at the pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/contents_page.h"
#include "framework/units.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"
#include "fixtures/volume_fixture.h"

using namespace tv;
using tvtest::VolumeDriver;

namespace {

constexpr Colour kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0);

// What one volume's contents page should hold. Entries are Label1(1) to Label1(n), where n is the
// size of targets, and the underline of entry i is Line3(i). The letters are members of the same
// Label1 array with indices above n.
struct Contents {
  const Volume& (*volume)();
  std::vector<int> targets;   // entry i opens targets[i - 1]
  std::vector<int> letters;   // Label1 members of CONTENTS, left to right
  // Whether the letters show the hand pointer. They open nothing in either volume, so the shape
  // says nothing about a click.
  bool handOverLetters;
};

// Several entries may share a page: vandrel's entries 14 to 17 all open page 19. In lorvane, entry
// 5 opens targets[4], page 4.
const Contents kVolumes[] = {
    {&lorvane::volume, {3, 3, 3, 3, 4, 5, 7, 7, 8, 9, 10}, {27, 26, 25, 24, 23, 21, 22, 28}, false},
    {&vandrel::volume, {3, 3, 3, 4, 5, 7, 8, 10, 11, 12, 13, 17, 18, 19, 19, 19, 19, 20, 21},
     {26, 22, 23, 24, 25, 21, 20, 27}, true},
};

int entries(const Contents& c) { return static_cast<int>(c.targets.size()); }

// Entry `lit` red with its red underline shown, every other entry blue without underline
// (lit = 0: all blue).
void expectHighlight(Page& p, int n, int lit, const std::string& what) {
  for (int i = 1; i <= n; ++i) {
    const bool on = i == lit;
    EXPECT_EQ(p.el("Label1", i).data().foreColor, on ? kRed : kBlue) << what << " entry " << i;
    EXPECT_EQ(p.el("Line3", i).visible(), on) << what << " entry " << i;
    // Checked on hidden underlines too, so an entry that was lit must get its blue line back as
    // well as lose it from view.
    EXPECT_EQ(p.el("Line3", i).data().borderColor, on ? kRed : kBlue) << what << " entry " << i;
  }
}

// Each call starts a new driver, so no highlight or open page carries over from an earlier check.
VolumeDriver onContents(const Contents& c) {
  VolumeDriver d(c.volume());
  d.book->jumpTo(2);
  return d;
}

}  // namespace

TEST(ContentsPage, EntriesAndLettersAsLaidOut) {
  for (const Contents& c : kVolumes) {
    VolumeDriver d = onContents(c);
    Page& p = d.page();
    const std::string what = c.volume().name;
    const int n = entries(c);
    expectHighlight(p, n, 0, what);
    // No underline follows the last entry, which ties the length of the targets table to the page
    // itself.
    EXPECT_FALSE(p.has("Line3", n + 1)) << what;
    for (int i = 1; i <= n; ++i) {
      const Element entry = p.el("Label1", i), underline = p.el("Line3", i);
      EXPECT_EQ(underline.data().y1, entry.top() + 210) << what << " entry " << i;
      EXPECT_EQ(underline.data().y2, underline.data().y1) << what << " entry " << i;
      EXPECT_EQ(underline.data().borderWidth, 1) << what << " entry " << i;
      EXPECT_EQ(p.pointerShapeOf(entry.slot()), PointerShape::Hand) << what << " entry " << i;
    }
    std::string word;
    // Each letter must lie strictly right of the one before, so the indices in the table are
    // proved to be in reading order before their captions are joined into a word.
    float lastLeft = 0;
    for (int index : c.letters) {
      const Element letter = p.el("Label1", index);
      word += letter.caption();
      EXPECT_GT(letter.left(), lastLeft) << what << " letter " << index;
      EXPECT_EQ(letter.top(), p.el("Label1", c.letters[0]).top()) << what << " letter " << index;
      EXPECT_EQ(p.pointerShapeOf(letter.slot()), c.handOverLetters ? PointerShape::Hand : PointerShape::Arrow) << what;
      lastLeft = letter.left();
    }
    EXPECT_EQ(word, "CONTENTS") << what;
  }
  VolumeDriver lorvane = onContents(kVolumes[0]);
  EXPECT_EQ(lorvane.page().el("Label1", 11).caption(), "- Example");
  EXPECT_EQ(lorvane.page().el("Label1", 14).caption(), "C  O  N  T  E  N  T  S");
  // The canvas ends at 800 pixels times 15 twips, or 12000, so this spaced-out heading is out of
  // sight although the label exists.
  EXPECT_GT(lorvane.page().el("Label1", 14).left(), 12000);  // beyond the canvas
  EXPECT_EQ(onContents(kVolumes[1]).page().el("Label1", 13).caption(), "4.7 Pier  and caisson");
}

TEST(ContentsPage, HighlightFollowsThePointer) {
  for (const Contents& c : kVolumes) {
    VolumeDriver d = onContents(c);
    Page& p = d.page();
    const std::string what = c.volume().name;
    const int n = entries(c);
    d.moveOnto("Label1", 3);
    expectHighlight(p, n, 3, what + " on entry 3");
    d.moveOnto("Label1", 4);  // straight from one entry to the next
    // Unlike the bold of navigation labels, the highlight moves on without a stop on the
    // background: entry 3 must already be blue.
    expectHighlight(p, n, 4, what + " on entry 4");
    // The fourth letter, the first T, which is Label1(24) in both volumes. A letter clears the
    // highlight although it belongs to the same array as the entries.
    d.moveOnto("Label1", c.letters[3]);
    expectHighlight(p, n, 0, what + " on a letter");
    d.moveOnto("Label1", n);
    d.moveOnto("LblNext");  // a navigation label leaves the highlight alone
    expectHighlight(p, n, n, what + " on Next");
    EXPECT_TRUE(p.el("LblNext").fontBold());
    d.moveTo(11000, 5000);  // page background: hover off and the highlight gone
    expectHighlight(p, n, 0, what + " on the background");
    EXPECT_FALSE(p.el("LblNext").fontBold());
  }
}

TEST(ContentsPage, RewritingTheSameHighlightRepaintsNothing) {
  VolumeDriver d = onContents(kVolumes[1]);
  d.moveOnto("Label1", 5);
  const int refreshes = d.tk.views.refreshes, measures = d.tk.metricsImpl.calls;
  auto [x, y] = d.centreOf("Label1", 5);
  // The moves span 19 twips, little more than a pixel, so the pointer stays near the centre of
  // entry 5.
  for (int i = 0; i < 20; ++i) d.moveTo(x + static_cast<float>(i), y);
  d.moveTo(11000, 5000);
  const int afterReset = d.tk.views.refreshes;
  for (int i = 0; i < 20; ++i) d.moveTo(11000, 5000 + static_cast<float>(i));
  // Just one repaint separates the two counts. The 20 moves inside the entry add none, and the
  // reset adds one although it changes both the label's colour and its underline.
  EXPECT_EQ(refreshes + 1, afterReset);
  EXPECT_EQ(d.tk.views.refreshes, afterReset);
  EXPECT_EQ(d.tk.metricsImpl.calls, measures);  // colours and visibility never re-fit a label
}

TEST(ContentsPage, EveryEntryOpensItsPage) {
  for (const Contents& c : kVolumes) {
    for (int i = 1; i <= entries(c); ++i) {
      // A click leaves the contents page, so each entry needs a driver of its own.
      VolumeDriver d = onContents(c);
      d.clickOn("Label1", i);
      // The list must hold the target alone, which also shows that the contents page was closed.
      EXPECT_EQ(d.book->alivePages(), std::vector<int>{c.targets[static_cast<std::size_t>(i - 1)]})
          << c.volume().name << " entry " << i;
    }
  }
}

TEST(ContentsPage, LettersAndTheOffCanvasHeadingOpenNothing) {
  for (const Contents& c : kVolumes) {
    std::vector<int> inert = c.letters;
    // Index 14 is the off-canvas heading in lorvane alone; in vandrel it is an entry that opens
    // page 19.
    if (c.volume().name == "lorvane") inert.push_back(14);
    for (int index : inert) {
      VolumeDriver d = onContents(c);
      d.clickOn("Label1", index);
      EXPECT_EQ(d.book->alivePages(), std::vector<int>{2}) << c.volume().name << " Label1(" << index << ")";
      EXPECT_TRUE(d.tk.boxes.empty());
    }
  }
}

TEST(ContentsPage, EveryVisitStartsWithAllEntriesBlue) {
  for (const Contents& c : kVolumes) {
    VolumeDriver d = onContents(c);
    d.moveOnto("Label1", 2);
    d.clickOn("LblReturn");  // the pointer goes straight onto Return: entry 2 is still red
    ASSERT_EQ(d.book->alivePages(), std::vector<int>{1});
    d.clickOn("LblNext");
    // Page 2 was gone from the list after Return, so this is a newly opened page, and the red of
    // entry 2 must not have outlived the old one.
    ASSERT_EQ(d.book->alivePages(), std::vector<int>{2});
    expectHighlight(d.page(), entries(c), 0, c.volume().name);
  }
}

TEST(ContentsPage, OffscreenRenderShowsTheHighlightedEntry) {
  for (const Contents& c : kVolumes) {
    tvtest::QtVolumeDriver d(c.volume());
    d.book->jumpTo(2);
    Page& p = d.page();
    const RectF entry = p.absoluteBox(*p.find("Label1", 3));
    // The move goes straight to the book, with the page number and the centre of entry 3 in twips.
    d.book->pointerMove(2, entry.left + entry.width / 2, entry.top + entry.height / 2);
    const QImage img = d.render();
    const std::string what = c.volume().name;
    const QRgb rules = what == "lorvane" ? qRgb(192, 192, 255) : qRgb(24, 139, 224);
    // The rules lie at 200 and 8800 twips, near pixel rows 13 and 587. Rows 6 and 590 are off
    // those centres but still inside the 30-wide strokes. The mask drops the alpha byte from both
    // colours.
    EXPECT_EQ(img.pixel(300, 6) & 0xFFFFFF, rules & 0xFFFFFF) << what;
    EXPECT_EQ(img.pixel(300, 590) & 0xFFFFFF, rules & 0xFFFFFF) << what;

    const QRect box(pixelOf(entry.left), pixelOf(entry.top), pixelOf(entry.width), pixelOf(entry.height));
    EXPECT_TRUE(tvtest::anyPixel(img, box, qRgb(255, 0, 0))) << what;
    // No blue may be left: the whole caption has changed colour, not just part of it.
    EXPECT_FALSE(tvtest::anyPixel(img, box, qRgb(0, 0, 255))) << what;
    // The underline: a red row across the entry, 210 twips below its top.
    const ElementData& line = p.el("Line3", 3).data();
    const int y = pixelOf(line.y1);
    // Leaves out the pixel at each end of the line and requires every one between them to be red.
    for (int x = pixelOf(line.x1) + 1; x < pixelOf(line.x2); ++x)
      ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF) << what << " x " << x;
    // The next entry stays blue, without underline.
    const RectF next = p.absoluteBox(*p.find("Label1", 4));
    const QRect nextBox(pixelOf(next.left), pixelOf(next.top), pixelOf(next.width), pixelOf(next.height));
    EXPECT_TRUE(tvtest::anyPixel(img, nextBox, qRgb(0, 0, 255))) << what;
    EXPECT_FALSE(tvtest::anyPixel(img, nextBox, qRgb(255, 0, 0))) << what;
    // The CONTENTS row: its middle letter "T" in the brightest colour.
    const RectF t = p.absoluteBox(*p.find("Label1", c.letters[3]));
    const QRect letter(pixelOf(t.left), pixelOf(t.top), pixelOf(t.width), pixelOf(t.height));
    // The first T has a different colour in each volume: pure red in lorvane, orange in vandrel.
    EXPECT_TRUE(tvtest::anyPixel(img, letter, what == "lorvane" ? qRgb(255, 0, 0) : qRgb(255, 128, 0))) << what;
  }
}
