// The case-study pages 21 to 24: their panel links, detail panels and the double click that
// closes them (on the fake toolkit), and their captions, boring logs and panels as rendered
// offscreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"
#include "fixtures/volume_fixture.h"

using tvtest::QtVolumeDriver;
using tvtest::VolumeDriver;

namespace {

// Foreground colours a link label is compared with: blue when plain, red while it is highlighted.
constexpr tv::Colour kBlue = tv::RGB(0, 0, 255);
constexpr tv::Colour kRed = tv::RGB(255, 0, 0);

// Opens the volume straight at the page under test, so a test starts there without any earlier
// click. The helpers ask page() afresh on each call and so follow the book when a click has turned
// the page.
struct CaseDriver : VolumeDriver {
  explicit CaseDriver(int page) : VolumeDriver(vandrel::volume()) { book->jumpTo(page); }

  bool visible(const std::string& name) { return page().el(name).visible(); }
  tv::Colour colour(const std::string& name) { return page().el(name).data().foreColor; }
  // The centre of the first element whose caption this is.
  std::pair<float, float> centreOfCaption(const std::string& caption) {
    tv::Page& p = page();
    // The caption must match exactly, blanks included, and the lowest index wins when two elements
    // share it. Whether the element is shown is not checked, so a test opens the panel before
    // asking for a caption inside it.
    for (int s = 0; s < p.elementCount(); ++s) {
      if (p.element(s).caption != caption) continue;
      const tv::RectF r = p.absoluteBox(s);
      return {r.left + r.width / 2, r.top + r.height / 2};
    }
    // ADD_FAILURE marks the test failed without returning, which an ASSERT could not do here
    // because the function returns a value. The caller goes on with the point (0, 0), so later
    // failures in the same test may merely follow from this one.
    ADD_FAILURE() << "no caption " << caption;
    return {0, 0};
  }
  // A double click is one full click followed by a second press with its last argument true, and
  // that press's release.
  void doubleClickAt(float x, float y) {
    clickAt(x, y);
    // Read after the first click, which may have turned the page: the second press must go to the
    // page that now stands in the book, not to the one the double click began on.
    const int n = pageNumber();
    book->pointerPress(n, x, y, true);
    book->pointerRelease(n, x, y);
  }
  // A spot of a panel clear of its sketch and labels.
  std::pair<float, float> insidePanel(const std::string& panel) {
    const tv::RectF r = page().absoluteBox(*page().find(panel));
    // In from the left edge and up from the bottom by 45 units: a panel with left 1000, top 2000
    // and height 3000 gives (1045, 4955). The panel's name must exist on the current page, since
    // the result of find is dereferenced directly.
    return {r.left + 45, r.top + r.height - 45};
  }
};

// One link seen against its neighbour. The neighbour's panel has no field; a test that needs it
// derives it from panel, as the two are Picture1 and Picture2.
struct LinkCase {
  int page;
  const char* link;
  const char* underline;
  const char* panel;
  const char* other;  // the page's other link
  const char* otherUnderline;
};

class PanelLinks : public ::testing::TestWithParam<LinkCase> {};

}  // namespace

TEST_P(PanelLinks, AFreshPageHasItsPanelsHiddenAndItsLinksPlain) {
  const LinkCase& c = GetParam();
  CaseDriver d(c.page);
  for (const char* panel : {"Picture1", "Picture2"}) EXPECT_FALSE(d.visible(panel)) << panel;
  for (const char* link : {c.link, c.other}) EXPECT_EQ(d.colour(link), kBlue) << link;
  for (const char* line : {c.underline, c.otherUnderline}) EXPECT_FALSE(d.visible(line)) << line;
}

TEST_P(PanelLinks, TheLinkUnderThePointerIsRedUntilThePointerCrossesThePage) {
  const LinkCase& c = GetParam();
  CaseDriver d(c.page);
  d.moveOnto(c.link);
  EXPECT_EQ(d.colour(c.link), kRed);
  EXPECT_TRUE(d.visible(c.underline));
  EXPECT_EQ(d.colour(c.other), kBlue);  // the other link is not touched
  EXPECT_FALSE(d.visible(c.otherUnderline));
  // Into its panel once shown, and over the heading: still red.
  d.clickOn(c.link);
  auto [px, py] = d.insidePanel(c.panel);
  d.moveTo(px, py);
  EXPECT_EQ(d.colour(c.link), kRed);
  d.moveTo(2000, 1000);  // the page background
  EXPECT_EQ(d.colour(c.link), kBlue);
  EXPECT_FALSE(d.visible(c.underline));
}

TEST_P(PanelLinks, MovesThatChangeNothingRepaintNothing) {
  const LinkCase& c = GetParam();
  CaseDriver d(c.page);
  // Starts from the background so that the pointer's place is known before any repaint is counted.
  d.moveTo(2000, 1000);
  d.moveOnto(c.link);
  // refreshes is a running total, so a step that repaints nothing is one that leaves the number as
  // it was.
  const int once = d.tk.views.refreshes;
  d.moveOnto(c.link);  // the highlight is written again, the same
  EXPECT_EQ(d.tk.views.refreshes, once);
  d.moveTo(2000, 1000);
  const int off = d.tk.views.refreshes;
  // Guards the two equalities around it: a counter that never moved would satisfy them both, but
  // leaving the link has to raise it.
  EXPECT_GT(off, once);
  d.moveTo(2100, 1050);  // the reset is written again, the same
  EXPECT_EQ(d.tk.views.refreshes, off);
}

TEST_P(PanelLinks, ALinkShowsItsPanelAndNothingElse) {
  const LinkCase& c = GetParam();
  CaseDriver d(c.page);
  const std::string other = std::string(c.panel) == "Picture1" ? "Picture2" : "Picture1";
  d.clickOn(c.link);
  EXPECT_TRUE(d.visible(c.panel));
  EXPECT_FALSE(d.visible(other));
  d.clickOn(c.link);  // nothing is toggled
  EXPECT_TRUE(d.visible(c.panel));
  EXPECT_FALSE(d.visible(other));
  // The panels are independent of each other: opening the second leaves the first one shown.
  d.clickOn(c.other);
  EXPECT_TRUE(d.visible("Picture1"));
  EXPECT_TRUE(d.visible("Picture2"));
  EXPECT_EQ(d.pageNumber(), c.page);
}

// Each page has two rows with link and other swapped, so both of its links are tried as the one
// acted on and as the one that must stay untouched.
INSTANTIATE_TEST_SUITE_P(Pages21And22, PanelLinks,
                         ::testing::Values(LinkCase{21, "label33", "Line21", "Picture1", "Label18", "Line36"},
                                           LinkCase{21, "Label18", "Line36", "Picture2", "label33", "Line21"},
                                           LinkCase{22, "label33", "Line19", "Picture1", "Label7", "Line18"},
                                           LinkCase{22, "Label7", "Line18", "Picture2", "label33", "Line19"}));

TEST(CaseStudies, ClicksInsideAShownPanelDoNothing) {
  struct Case {
    int page;
    const char* link;
    const char* panel;
    const char* caption;  // a label of the panel under the hand cursor
  };
  for (const Case c : {Case{21, "label33", "Picture1", "Ground floor"}, Case{21, "Label18", "Picture2", "Basement"},
                       Case{22, "Label7", "Picture2", "Sand cushion"}, Case{23, "Label6", "Picture1", "Basement"},
                       Case{24, "Label6", "Picture1", "Basement"}}) {
    CaseDriver d(c.page);
    d.clickOn(c.link);
    // Compared after the clicks as well as the page number, because a page opened or dropped
    // behind the current one would not show in the number.
    const std::vector<int> before = d.book->alivePages();
    auto [x, y] = d.centreOfCaption(c.caption);
    d.clickAt(x, y);
    auto [px, py] = d.insidePanel(c.panel);
    d.clickAt(px, py);
    EXPECT_EQ(d.pageNumber(), c.page) << c.caption;
    EXPECT_EQ(d.book->alivePages(), before);
    EXPECT_TRUE(d.visible(c.panel)) << c.page;
  }
}

TEST(CaseStudies, TheHeadingOfPages21And22DoesNothing) {
  // Element names are local to a page: Label6 is a heading without effect here on page 22, yet on
  // pages 23 and 24 it is the one that opens the panels.
  for (const auto& [page, heading] : {std::pair{21, "Label19"}, std::pair{22, "Label6"}}) {
    CaseDriver d(page);
    d.clickOn(heading);
    EXPECT_EQ(d.pageNumber(), page);
    EXPECT_FALSE(d.visible("Picture1"));
    EXPECT_FALSE(d.visible("Picture2"));
  }
}

TEST(CaseStudies, TheHeadingOfPages23And24KeepsItsColourAndShowsTheWholeRecommendation) {
  {
    CaseDriver d(23);
    EXPECT_FALSE(d.visible("Picture1"));
    d.moveOnto("Label6");
    EXPECT_EQ(d.colour("Label6"), kBlue);
    // The colour does not change on this page, so the hand pointer is what marks the heading as
    // something to click; back() is the shape set last.
    EXPECT_EQ(d.tk.views.pointers.back(), tv::PointerShape::Hand);
    d.clickOn("Label6");
    EXPECT_TRUE(d.visible("Picture1"));
    EXPECT_EQ(d.colour("Label6"), kBlue);
  }
  {
    CaseDriver d(24);
    EXPECT_FALSE(d.visible("Picture1"));
    EXPECT_FALSE(d.visible("Picture2"));
    d.clickOn("Label6");
    EXPECT_TRUE(d.visible("Picture1"));
    EXPECT_TRUE(d.visible("Picture2"));
  }
}

TEST(CaseStudies, ComingBackHidesEveryPanelAgain) {
  for (int page : {21, 22, 23, 24}) {
    CaseDriver d(page);
    const char* link = page <= 22 ? "label33" : "Label6";
    d.clickOn(link);
    if (page <= 22) d.clickOn(page == 21 ? "Label18" : "Label7");
    // Return and then Next goes one page back and forward again. The check of the page number must
    // stop the test if that fails, since the visibility checks below would otherwise be made on
    // another page.
    d.clickOn("LblReturn");
    d.clickOn("LblNext");
    ASSERT_EQ(d.pageNumber(), page);
    EXPECT_FALSE(d.visible("Picture1")) << page;
    // Page 23 is left out because its heading is expected to open Picture1 alone; no test here
    // looks for a Picture2 on it.
    if (page != 23) {
      EXPECT_FALSE(d.visible("Picture2")) << page;
    }
    if (page <= 22) {
      EXPECT_EQ(d.colour(link), kBlue) << page;
    }
  }
}

TEST(CaseStudies, ABackgroundClickLeavesAtOnceWithPanelsShown) {
  for (const auto& [page, target] : {std::pair{21, 22}, std::pair{22, 23}, std::pair{23, 24}, std::pair{24, 1}}) {
    CaseDriver d(page);
    d.clickOn(page <= 22 ? "label33" : "Label6");
    d.clickAt(3000, 1100);
    EXPECT_EQ(d.pageNumber(), target) << page;
    // The page left behind must be gone already, with the target as the one page alive. From page
    // 24 the target is 1, where the book comes round.
    EXPECT_EQ(d.book->alivePages(), std::vector<int>{target}) << page;
  }
}

TEST(CaseStudies, ADoubleClickInsideAShownPanelClosesThePagesPanels) {
  {
    CaseDriver d(21);
    d.clickOn("label33");
    d.clickOn("Label18");
    auto [x, y] = d.centreOfCaption("Ground floor");
    d.doubleClickAt(x, y);
    EXPECT_EQ(d.pageNumber(), 21);
    EXPECT_FALSE(d.visible("Picture1"));
    EXPECT_FALSE(d.visible("Picture2"));
    // Both underlines show until the pointer next crosses the page.
    EXPECT_TRUE(d.visible("Line21"));
    EXPECT_TRUE(d.visible("Line36"));
    d.moveTo(3000, 1100);
    EXPECT_FALSE(d.visible("Line21"));
    EXPECT_FALSE(d.visible("Line36"));
    // Its link opens it again.
    d.clickOn("label33");
    EXPECT_TRUE(d.visible("Picture1"));
  }
  for (int page : {22, 23, 24}) {
    CaseDriver d(page);
    // Page 22 is entered through its second link, so there the double click falls in Picture2; on
    // 23 and 24 it falls in Picture1.
    d.clickOn(page == 22 ? "Label7" : "Label6");
    auto [x, y] = d.insidePanel(page == 22 ? "Picture2" : "Picture1");
    d.doubleClickAt(x, y);
    EXPECT_EQ(d.pageNumber(), page);
    EXPECT_FALSE(d.visible("Picture1")) << page;
    if (page != 23) {
      EXPECT_FALSE(d.visible("Picture2")) << page;
    }
  }
  // On the page background the first click has already left the page, and the second is a
  // click on the page it opened.
  CaseDriver d(21);
  d.doubleClickAt(3000, 1100);
  // Traced through: the first click takes 21 to 22, doubleClickAt then reads 22 as the page
  // number, and the second click takes 22 to 23.
  EXPECT_EQ(d.pageNumber(), 23);
}

// --- Rendered offscreen -----------------------------------------------------------------------

namespace {

// The counterpart of CaseDriver for tests that need real pixels: the same volume and the same
// jump, but with render() giving an image.
struct QtCase : QtVolumeDriver {
  explicit QtCase(int page) : QtVolumeDriver(vandrel::volume()) { book->jumpTo(page); }
  QRect pixels(const std::string& name) {
    const tv::RectF r = page().absoluteBox(*page().find(name));
    return QRect(tv::pixelOf(r.left), tv::pixelOf(r.top), tv::pixelOf(r.width), tv::pixelOf(r.height));
  }
  // Goes on past a hidden match, so a caption that occurs twice counts as shown when either copy
  // is. The comparison is exact, blanks included.
  bool shownCaption(const std::string& caption) {
    tv::Page& p = page();
    for (int s = 0; s < p.elementCount(); ++s)
      if (p.element(s).caption == caption && p.shown(s)) return true;
    return false;
  }
};

// Indexed by page number: the empty strings fill 0 to 20 so that kLinks[21] is label33 and
// kLinks[24] is Label6. An index above 24 is out of range.
const char* const kLinks[] = {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                              "label33", "label33", "Label6", "Label6"};

// Works on pages 21 to 24 alone, as the lower entries of kLinks name no element. Pages 21 and 22
// need a second click for their other panel, while one click on the heading is enough on 23 and
// 24.
void openAll(QtCase& q) {
  const int n = q.page().number();
  q.clickOn(kLinks[n]);
  if (n == 21) q.clickOn("Label18");
  if (n == 22) q.clickOn("Label7");
}

struct CaptionCase {
  int page;
  const char* caption;
};

class Captions : public ::testing::TestWithParam<CaptionCase> {};

}  // namespace

TEST_P(Captions, ShowWithThePanelsOpen) {
  QtCase q(GetParam().page);
  openAll(q);
  EXPECT_TRUE(q.shownCaption(GetParam().caption)) << GetParam().caption;
}

// The texts are compared exactly, so leading, trailing and inner blanks such as those of "10 "
// belong to the expected value and must survive editing. A caption found on several pages has a
// row for each of them.
INSTANTIATE_TEST_SUITE_P(
    Pages21To24, Captions,
    ::testing::ValuesIn(std::vector<CaptionCase>{
        {21, "5.5 Case studies"}, {21, "Deep sand formation at desert area"}, {21, "Recommendations :"},
        {21, "Without basement"}, {21, "With basement"}, {21, "Depth m"}, {21, "N SPT"}, {21, "BH    Log    "},
        {21, "Description of strata"}, {21, "Well graded sand, trace fine gravel"}, {21, "5"}, {21, "10 "},
        {21, "13"}, {21, "18"}, {21, "22"}, {21, "31"}, {21, "48"}, {21, "Ground floor"}, {21, "1.50 m"},
        {21, "qa = 1.75 kg/cm2"}, {21, "Basement"}, {21, "3.50 m"}, {21, "qa = 2.00 kg/cm2"},
        {22, "Sand formation with intermediate swelling clay layer at desert area"}, {22, "Recommendations :"},
        {22, "    w    %"}, {22, "qun. kg/cm2"}, {22, "mv cm2/kg"}, {22, "Medium to fine sand"},
        {22, "Gray to brown clay (swelling)"}, {22, "Well graded sand"}, {22, "10"}, {22, "12"}, {22, "33"},
        {22, "45"}, {22, "10.3"}, {22, "qa = 1.50 kg/cm2"}, {22, "Sand cushion"}, {22, "1.00"}, {22, "3.50 m"},
        {22, "1.50 m"}, {22, "Ground floor"},
        {23, "Nile valley deposits"}, {23, "Fill (silt,sand,roots)"}, {23, "Brown very stiff silty clay"},
        {23, "Grayish brown stiff silty clay"}, {23, "Medium to fine sand, trace silt"}, {23, "Well graded sand"},
        {23, "15"}, {23, "22"}, {23, "29"}, {23, "36"}, {23, "2.2"}, {23, "2.4"}, {23, "1.7"}, {23, "1.6"},
        {23, "0.007"}, {23, "0.026"}, {23, "(1)"}, {23, "(2)"}, {23, "(3)"}, {23, "لبشة مسلحة"}, {23, "Basement"},
        {23, "4.00 m"}, {23, "qa = 1.75 kg/cm2"},
        {24, "Nile Delta deposits"}, {24, "Crumbling clayey silt, roots"}, {24, "Brown stiff silty clay"},
        {24, "Dark gray firm clayey silt"}, {24, "Black clayey peat"}, {24, "Dark gray firm to soft silty clay"},
        {24, "Dense fine sand, trace silt"}, {24, "20"}, {24, "25"}, {24, "33"}, {24, "36"}, {24, "1.4"},
        {24, "0.8"}, {24, "0.4"}, {24, "0.3"}, {24, "0.03"}, {24, "0.082"}, {24, "Basement"}, {24, "بلاطة مسلحة"},
        {24, "سملات"}, {24, "مـخدات مسلحة"}, {24, "خوازيق مسلحة"}, {24, "م 50ر23 متر"}}),
    [](const ::testing::TestParamInfo<CaptionCase>& i) {
      // Captions hold blanks, dots and Arabic, which a test name may not, so the name is built
      // from the page and the row's index. The index runs through the whole list and keeps names
      // unique: the first row is Page21_0.
      return "Page" + std::to_string(i.param.page) + "_" + std::to_string(i.index);
    });

TEST(CaseStudyRenders, PanelsShowOnlyOnceOpened) {
  // The footing's dark green on 21 and 22, the raft's on 23, the pile caps' on 24.
  const QRgb footing = qRgb(64, 112, 64);
  for (int page : {21, 22, 23, 24}) {
    QtCase q(page);
    const QRect box = q.pixels("Picture1");
    // Shows that the green does not come from the page underneath, without which finding it in the
    // same box after openAll would prove nothing about the panel.
    EXPECT_FALSE(tvtest::anyPixel(q.render(), box, footing)) << page;
    openAll(q);
    const QImage shown = q.render();
    EXPECT_TRUE(tvtest::anyPixel(shown, box, footing)) << page;
    if (page == 24) {
      // The paragraph's blue bullet in the other panel.
      EXPECT_TRUE(tvtest::anyPixel(shown, q.pixels("Picture2"), qRgb(0, 0, 255)));
    }
  }
}

TEST(CaseStudyRenders, ThePeatShowsAsABlackBandInTheLog) {
  QtCase q(24);
  tv::Page& p = q.page();
  // The peat's description stands at the top of its stratum, right of the log column.
  int at = -1;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).caption == "Black clayey peat") at = s;
  ASSERT_GE(at, 0);
  const tv::RectF r = p.absoluteBox(at);
  const QImage img = q.render();
  // The log column lies left of the description column; probe a strip across the band.
  const int y = tv::pixelOf(r.top) + 12;
  // The strip is 14 by 5 pixels: it begins 20 pixels left of the description, ends just short of
  // it, and takes two rows either side of y.
  const QRect band(tv::pixelOf(r.left) - 20, y - 2, 14, 5);
  int black = 0;
  // The mask drops the alpha byte, so an opaque black pixel (0xFF000000) compares equal to 0.
  for (int yy = band.top(); yy <= band.bottom(); ++yy)
    for (int xx = band.left(); xx <= band.right(); ++xx) black += (img.pixel(xx, yy) & 0xFFFFFF) == 0;
  // In whole numbers 70 * 3 / 4 is 52, so at least 53 of the 70 pixels must be black; a few
  // lighter ones are tolerated.
  EXPECT_GT(black, band.width() * band.height() * 3 / 4);
}

TEST(CaseStudyRenders, LeadWordsAreUnderlinedWhereTheyStand) {
  QtCase q(21);
  tv::Page& p = q.page();
  int para = -1, line = -1;
  // rfind with position 0 can match only at the start, so this tests for a caption that begins
  // with the lead word.
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == tv::Kind::Label && p.element(s).caption.rfind("ملاحظة:", 0) == 0) para = s;
  ASSERT_GE(para, 0);
  // The underline is tied to its paragraph by name, through over->label. The paragraph must
  // therefore be found first, and the assertion above keeps index -1 from being used here.
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == tv::Kind::Line && p.element(s).over && p.element(s).over->label == p.element(para).name)
      line = s;
  ASSERT_GE(line, 0);
  const tv::ElementData& n = p.element(para);
  const tv::ElementData& u = p.element(line);
  // Right to left: the lead words end the first line at the right edge of the note.
  EXPECT_NEAR(u.x2, n.left + n.width, 60);
  // Long enough to be words, yet under a third of the note's width: an underline drawn below the
  // whole line would fail the second check.
  EXPECT_GT(u.x2 - u.x1, 150);
  EXPECT_LT(u.x2 - u.x1, n.width / 3);
  EXPECT_GT(u.y1, n.top + 150);
  EXPECT_LT(u.y1, n.top + 330);
  // Blue under the words, on the line it stands on.
  const QImage img = q.render();
  // The probe is a single pixel row, so an underline painted one row off is missed. The line's own
  // coordinates are used as page coordinates, which holds for a line placed directly on the page
  // and not inside a panel.
  EXPECT_TRUE(tvtest::anyPixel(img, QRect(tv::pixelOf(u.x1) + 2, tv::pixelOf(u.y1), 6, 1), qRgb(0, 0, 255)));
}

TEST(CaseStudyRenders, TheDepthOfThePilesReadsLeftToRightUnderItsBlank) {
  QtCase q(24);
  openAll(q);
  tv::Page& p = q.page();
  int depth = -1, blank = -1;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).caption == "م 50ر23 متر") depth = s;
  // This loop runs before the assertions, so the test on depth keeps element(-1) from being asked
  // for when the label was not found.
  for (int s = 0; s < p.elementCount(); ++s)
    if (depth >= 0 && p.element(s).over && p.element(s).over->label == p.element(depth).name) blank = s;
  ASSERT_GE(depth, 0);
  ASSERT_GE(blank, 0);
  const tv::ElementData& d = p.element(depth);
  const tv::ElementData& b = p.element(blank);
  // The caption mixes Arabic words with a number, yet the label itself must be laid out left to
  // right for the blank to fall on the intended letter.
  EXPECT_FALSE(d.rightToLeft);
  EXPECT_TRUE(d.opaque);
  EXPECT_EQ(b.width, 120);
  EXPECT_LT(blank, depth);  // in front
  // Over the right end of the text, and as tall as the label it covers, so that nothing of the
  // covered letter shows at any pixel ratio.
  const tv::RectF db = p.absoluteBox(depth), bb = p.absoluteBox(blank);
  EXPECT_LE(bb.top, db.top);
  EXPECT_GE(bb.top + bb.height, db.top + db.height);
  // Together the two bounds hold the blank to the end of the text. For a label from 1000 to 1400
  // it must end beyond 1340 and begin beyond 1200, so it reaches the last letter without covering
  // the first half.
  EXPECT_GT(bb.left + bb.width, db.left + db.width - 60);
  EXPECT_GT(bb.left, db.left + db.width / 2);
}
