// Drafting checks over the figures of the foundation-types pages: dimension and leader lines
// that cross each other or run through words, figure labels that run into the lines of a neighbouring figure,
// table rules that stick out past the frame they meet, members drawn as meeting that stop short
// of each other, anything of a page outside its margins, and single pieces of a figure whose
// faults a teacher would mark.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/page.h"
#include "framework/qt/text_layout.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/pages/leaf.h"
#include "vandrel/volume.h"
#include "page_checks.h"

using tvtest::QtVolumeDriver;

namespace {

namespace ink = vandrel::pages::ink;

struct Segment {
  float x1, y1, x2, y2;
  std::string name;
  tv::Colour colour;
  int widthPx = 1;
  std::string container{};  // the panel holding it, empty at page level
  bool dotted = false;      // a hidden edge
};

std::vector<Segment> shownLines(const tv::Page& p, std::optional<tv::Colour> colour = std::nullopt) {
  std::vector<Segment> out;
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind != tv::Kind::Line || !p.shown(s)) continue;
    if (colour && e.borderColor != *colour) continue;
    const tv::RectF box = p.absoluteBox(s);
    // A line's own coordinates are relative to its container; its box is absolute, widened
    // by its pen.
    const float pad = static_cast<float>(e.borderWidth) * tv::kTwipsPerPixel;
    const float dx = box.left + pad - std::min(e.x1, e.x2), dy = box.top + pad - std::min(e.y1, e.y2);
    out.push_back({e.x1 + dx, e.y1 + dy, e.x2 + dx, e.y2 + dy, e.name, e.borderColor, e.borderWidth, e.container,
                   e.borderStyle == tv::BorderStyle::Dotted});
  }
  return out;
}

float cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// Whether two segments cross at a point inside both, not merely where one ends on the other.
bool crossInside(const Segment& a, const Segment& b) {
  const float rx = a.x2 - a.x1, ry = a.y2 - a.y1, sx = b.x2 - b.x1, sy = b.y2 - b.y1;
  const float d = cross(rx, ry, sx, sy);
  if (std::abs(d) < 1e-3f) return false;  // parallel: never a crossing of two dimensions
  const float t = cross(b.x1 - a.x1, b.y1 - a.y1, sx, sy) / d, u = cross(b.x1 - a.x1, b.y1 - a.y1, rx, ry) / d;
  const float lenA = std::hypot(rx, ry), lenB = std::hypot(sx, sy);
  // A pixel and a half clear of either end.
  const float ta = 22.5f / lenA, ub = 22.5f / lenB;
  return t > ta && t < 1 - ta && u > ub && u < 1 - ub;
}

float distanceToBox(float x, float y, float l, float t, float r, float b) {
  const float dx = std::max({l - x, 0.0f, x - r}), dy = std::max({t - y, 0.0f, y - b});
  return std::hypot(dx, dy);
}

// The least distance between a segment and a box (zero when they meet).
float segmentToBox(const Segment& s, float l, float t, float r, float b) {
  float best = 1e9f;
  constexpr int kSteps = 200;
  for (int i = 0; i <= kSteps; ++i) {
    const float u = static_cast<float>(i) / kSteps;
    best = std::min(best, distanceToBox(s.x1 + u * (s.x2 - s.x1), s.y1 + u * (s.y2 - s.y1), l, t, r, b));
  }
  return best;
}

// The box of each word of a label's caption on the page, as the label lays its caption out.
std::vector<tv::RectF> wordBoxes(const tv::Page& p, int slot) {
  tv::qt::QtTextMetrics metrics;
  const tv::ElementData& e = p.element(slot);
  const tv::RectF b = p.absoluteBox(slot);
  std::vector<tv::RectF> out;
  for (std::size_t at = 0; at < e.caption.size();) {
    const std::size_t end = std::min(e.caption.find(' ', at), e.caption.size());
    if (const auto run = end > at ? metrics.runOf(e, at, end - at) : std::nullopt)
      out.push_back({b.left + run->left, b.top + run->top, run->right - run->left, run->bottom - run->top});
    at = end + 1;
  }
  return out;
}

// The links that open every panel of a case-study page, in the order a reader clicks them.
std::vector<const char*> panelLinks(int page) {
  switch (page) {
    case 21: return {"label33", "Label18"};
    case 22: return {"label33", "Label7"};
    case 23:
    case 24: return {"Label6"};
    default: return {};
  }
}

class ContentPage : public ::testing::TestWithParam<int> {};

// Two dimension lines, or a leader and a dimension, never cross: each would hide the other's
// end marks and a student could not tell what either measures.
TEST_P(ContentPage, PinkLinesNeverCrossEachOther) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(GetParam());
  const auto pink = shownLines(d.page(), ink::pink);
  for (std::size_t i = 0; i < pink.size(); ++i)
    for (std::size_t j = i + 1; j < pink.size(); ++j)
      EXPECT_FALSE(crossInside(pink[i], pink[j])) << "page " << GetParam() << ": " << pink[i].name << " crosses "
                                                  << pink[j].name;
}

// An Arabic figure label, on the page or in its panels, keeps its words two pixels clear of
// every line but its own pink leader (one that ends at its box) and the rule that underlines
// it; on opaque white it may stand on a dimension line, which it interrupts. Run up against another figure's outline it would read as that figure's.
TEST_P(ContentPage, FigureLabelsKeepClearOfOtherLines) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(GetParam());
  // With its panels open: their labels are figure labels too.
  for (const char* link : panelLinks(GetParam())) d.clickOn(link);
  const tv::Page& p = d.page();
  std::vector<Segment> lines = shownLines(p);
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind != tv::Kind::Label || !p.shown(s) || e.over || e.caption.empty() || !e.rightToLeft) continue;
    const tv::RectF b = p.absoluteBox(s);
    // The glyphs' core: across, from the first word's start to the last word's end as the label
    // lays them out (an auto-sized box may end right at a letter); down, the box less the
    // couple of blank pixels it carries above and below.
    float inkLeft = b.left + b.width, inkRight = b.left;
    for (const tv::RectF& w : wordBoxes(p, s)) {
      inkLeft = std::min(inkLeft, w.left);
      inkRight = std::max(inkRight, w.left + w.width);
    }
    const float l = std::max(inkLeft, b.left), t = b.top + 45, r = std::min(inkRight, b.left + b.width),
                bt = b.top + b.height - 45;
    for (const Segment& line : lines) {
      const bool ends = distanceToBox(line.x1, line.y1, b.left, b.top, b.left + b.width, b.top + b.height) <= 45 ||
                        distanceToBox(line.x2, line.y2, b.left, b.top, b.left + b.width, b.top + b.height) <= 45;
      // A rule under the label's words, or under a run of them, lies within its width.
      const bool underline = line.y1 == line.y2 && line.y1 > b.top && line.y1 <= b.top + b.height + 45 &&
                             std::min(line.x1, line.x2) >= b.left - 45 &&
                             std::max(line.x1, line.x2) <= b.left + b.width + 45;
      if (underline || (line.colour == ink::pink && (ends || e.opaque))) continue;
      EXPECT_GE(segmentToBox(line, l, t, r, bt), 30) << "page " << GetParam() << ": \"" << e.caption << "\" against "
                                                    << line.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages3To24, ContentPage, ::testing::Range(3, 25));

// The rules of a boring log stop at its frame: none sticks out a pixel past the border.
class BoringLogPage : public ::testing::TestWithParam<int> {};

TEST_P(BoringLogPage, RulesStopAtTheFrame) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(GetParam());
  const tv::Page& p = d.page();
  std::optional<tv::RectF> frame;
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind == tv::Kind::Shape && e.borderColor == ink::black && e.width > 3000 && e.container.empty())
      frame = p.absoluteBox(s);
  }
  ASSERT_TRUE(frame) << "page " << GetParam() << " has no log";
  // The frame's border lies inside its box: its last column and row of pixels.
  const int right = tv::pixelOf(frame->left + frame->width) - 1, bottom = tv::pixelOf(frame->top + frame->height) - 1;
  int rules = 0;
  for (const Segment& line : shownLines(p, ink::black)) {
    if (std::max(line.x1, line.x2) < frame->left || std::min(line.x1, line.x2) > frame->left + frame->width ||
        std::max(line.y1, line.y2) < frame->top || std::min(line.y1, line.y2) > frame->top + frame->height)
      continue;
    ++rules;
    EXPECT_LE(tv::pixelOf(std::max(line.x1, line.x2)), right) << line.name;
    EXPECT_LE(tv::pixelOf(std::max(line.y1, line.y2)), bottom) << line.name;
  }
  EXPECT_GT(rules, 10);
}

INSTANTIATE_TEST_SUITE_P(Pages21To24, BoringLogPage, ::testing::Range(21, 25));

// The slab of the ribbed mat spans between the ribs under the soil's upward pressure: between
// them it shows its top bars as well as its bottom ones.
TEST(RibbedMat, SlabShowsBarsAtBothFacesBetweenTheRibs) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(15);
  const QImage img = d.render();
  const QRgb steel = qRgb(160, 0, 0);  // the bars' red
  // Half way between the first two ribs: the slab from y 200 (its top, 3,000 twips) to 214.
  EXPECT_TRUE(tvtest::anyPixel(img, QRect(510, 202, 12, 4), steel)) << "top bars";
  EXPECT_TRUE(tvtest::anyPixel(img, QRect(510, 208, 12, 4), steel)) << "bottom bars";
}

// Section A-A of the ribbed mat is cut between two rows of columns, looking towards the first:
// between the cut ribs it shows that row's beam beyond, its top level with the ribs' tops and
// running from rib to rib, as the plan has it.
TEST(RibbedMat, SectionShowsTheRowBeamBeyondTheCut) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(15);
  constexpr float kBeamTop = 2400, kHalfBeam = 225;
  const float ribs[] = {6760, 8560, 10360};
  const std::vector<Segment> lines = shownLines(d.page(), ink::reinforced);
  for (int i = 0; i < 2; ++i) {
    const float from = ribs[i] + kHalfBeam, to = ribs[i + 1] - kHalfBeam;
    const bool shown = std::any_of(lines.begin(), lines.end(), [&](const Segment& s) {
      return s.y1 == kBeamTop && s.y2 == kBeamTop && std::min(s.x1, s.x2) <= from && std::max(s.x1, s.x2) >= to;
    });
    EXPECT_TRUE(shown) << "the beam's top between the ribs at " << ribs[i] << " and " << ribs[i + 1];
  }
}

// In the first raft form's section the cut semelle, deeper than the footings, stands in front
// of them: the footings' sides within it are hidden edges, dotted; the end footings' outer
// sides, beyond the semelle, are solid.
TEST(RigidSemelleRaft, FootingSidesBehindTheSemelleAreHidden) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(13);
  constexpr float kInnerLeft = 6760 + 120, kInnerRight = 10360 - 120;  // the end columns' inner faces
  constexpr float kFootingTop = 2700, kRaftTop = 3150;
  int hidden = 0, outer = 0;
  for (const Segment& s : shownLines(d.page(), ink::reinforced)) {
    if (s.x1 != s.x2 || std::min(s.y1, s.y2) < kFootingTop || std::max(s.y1, s.y2) > kRaftTop) continue;
    const bool behind = s.x1 > kInnerLeft && s.x1 < kInnerRight;
    (behind ? hidden : outer) += 1;
    EXPECT_EQ(s.dotted, behind) << s.name << " at " << s.x1;
  }
  EXPECT_EQ(hidden, 4);
  EXPECT_EQ(outer, 2);
}

// The pneumatic caisson has sunk through the bed: inside its walls the working chamber is
// dug out, and the bed's line does not run across it.
TEST(PneumaticCaisson, BedLineStopsAtTheWalls) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(18);
  const QImage img = d.render();
  const QRgb ground = qRgb(192, 64, 0);  // the ground's and the bed's line
  // Between the inner faces of the walls (9,930 to 10,890 twips) at the bed (6,900).
  EXPECT_FALSE(tvtest::anyPixel(img, QRect(666, 458, 56, 5), ground));
  // Outside the caisson the bed is drawn.
  EXPECT_TRUE(tvtest::anyPixel(img, QRect(560, 458, 40, 5), ground));
}

// The rigid semelles of the first raft form are cast in one with the footings they run over:
// inside the semelles' band, from the first column's inner face to the last one's, no concrete
// outline runs along it, and above the footings' tops none runs down it either (the footings'
// sides show only below their tops, as on the page of rigid semelles).
TEST(RigidSemelleRaft, SemellesAndFootingsShowAsOnePiece) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(13);
  constexpr float kLeft = 6760 + 120, kRight = 10360 - 120;               // inner faces of the end columns
  constexpr float kSemelleTop = 2400, kFootingTop = 2700, kRaftTop = 3150;  // the section's levels
  int outlines = 0;
  for (const Segment& s : shownLines(d.page(), ink::reinforced)) {
    const float lo = std::min(s.y1, s.y2), hi = std::max(s.y1, s.y2);
    if (std::max(s.x1, s.x2) <= kLeft || std::min(s.x1, s.x2) >= kRight || lo >= kRaftTop || hi <= kSemelleTop) continue;
    ++outlines;
    if (s.y1 == s.y2) {
      EXPECT_TRUE(s.y1 <= kSemelleTop || s.y1 >= kRaftTop) << s.name << " along the semelles at " << s.y1;
    } else {
      EXPECT_GE(lo, kFootingTop) << s.name << " down the semelles at " << s.x1;
    }
  }
  EXPECT_GT(outlines, 0);
}

float distanceToSegment(float x, float y, const Segment& s) {
  const float dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
  const float u = len2 > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(x - (s.x1 + u * dx), y - (s.y1 + u * dy));
}

// The boxes of the shown shapes filled solid in this colour, in absolute twips.
std::vector<tv::RectF> shownFaces(const tv::Page& p, tv::Colour fill, const std::string& container) {
  std::vector<tv::RectF> out;
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind == tv::Kind::Shape && p.shown(s) && e.fillStyle == tv::FillStyle::Solid && e.fillColor == fill &&
        e.container == container)
      out.push_back(p.absoluteBox(s));
  }
  return out;
}

constexpr float kPixel = tv::kTwipsPerPixel;

// The strap beams of page 12 are tied into their columns, in section and in both plans:
// every end of a reinforced-concrete outline lies, within a pixel, on another outline or on a
// column cut in plan. An edge that stops short of its column, or starts beside it in the air,
// is an open end.
TEST(StrapBeams, EveryOutlineEndsOnAnotherOrOnAColumn) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(12);
  const tv::Page& p = d.page();
  const auto lines = shownLines(p, ink::reinforced);
  const auto columns = shownFaces(p, ink::reinforced, "");
  ASSERT_FALSE(columns.empty());
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const auto& [x, y] : {std::pair{lines[i].x1, lines[i].y1}, std::pair{lines[i].x2, lines[i].y2}}) {
      bool meets = false;
      for (std::size_t j = 0; j < lines.size() && !meets; ++j) meets = j != i && distanceToSegment(x, y, lines[j]) <= kPixel;
      for (const tv::RectF& c : columns)
        meets = meets || distanceToBox(x, y, c.left, c.top, c.left + c.width, c.top + c.height) <= kPixel;
      EXPECT_TRUE(meets) << lines[i].name << " ends open at " << x << ", " << y;
    }
}

// In a plan, what lies above hides what lies below: no solid outline runs across a member
// drawn above it (a semelle, a strap beam: a band between two parallel two-pixel faces, no wider
// than a member) from one face to the other. The stretch under the member is drawn dotted.
TEST_P(ContentPage, NoSolidOutlineCrossesAMemberAboveIt) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(GetParam());
  for (const char* link : panelLinks(GetParam())) d.clickOn(link);
  const tv::Page& p = d.page();
  std::vector<Segment> faces, outlines;
  for (const Segment& l : shownLines(p)) {
    if (l.widthPx < 2 || (l.colour != ink::reinforced && l.colour != ink::plainConcrete)) continue;
    const int slot = *p.find(l.name);
    if (p.element(slot).borderStyle != tv::BorderStyle::Solid) continue;
    outlines.push_back(l);
    if (l.colour == ink::reinforced) faces.push_back(l);
  }
  for (std::size_t i = 0; i < faces.size(); ++i)
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      const Segment &a = faces[i], &b = faces[j];
      const float ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
      const float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
      if (la < 300 || lb < 300 || std::abs(cross(ax, ay, bx, by)) > 0.01f * la * lb) continue;  // parallel faces
      const float apart = std::abs(cross(ax, ay, b.x1 - a.x1, b.y1 - a.y1)) / la;
      if (apart < 150 || apart > 450 || a.container != b.container) continue;
      for (const Segment& o : outlines)
        EXPECT_FALSE(&o != &a && &o != &b && o.container == a.container && crossInside(o, a) && crossInside(o, b))
            << "page " << GetParam() << ": " << o.name << " runs solid under the member between " << a.name << " and "
            << b.name;
    }
}

// Shows the page and clicks the links that open its panels.
void showWithPanels(QtVolumeDriver& d, int page, const std::vector<const char*>& links) {
  d.book->jumpTo(page);
  for (const char* link : links) d.clickOn(link);
}

// A section sketch of a recommendation, in its panel, opened by its links.
struct PanelSketch {
  int page;
  std::vector<const char*> links;
  const char* panel;
};

void PrintTo(const PanelSketch& s, std::ostream* os) { *os << "page " << s.page << " " << s.panel; }

class RecommendedSection : public ::testing::TestWithParam<PanelSketch> {};

// In the sketches of the recommendations every column and wall comes down onto its footing or
// pile cap: the lower end of each upright outline (the 2-pixel sides of columns, walls and
// semelles) lies within a pixel of a footing or cap, and no upright crosses a slab or another
// outline on its way down: the slabs frame into the columns, they do not run under them.
TEST_P(RecommendedSection, ColumnsAndWallsComeDownOntoTheirFootings) {
  const PanelSketch& s = GetParam();
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, s.page, s.links);
  const tv::Page& p = d.page();
  ASSERT_TRUE(p.shown(*p.find(s.panel)));
  constexpr tv::Colour kFooting = tv::RGB(64, 112, 64);  // reinforced footings and pile caps
  const auto footings = shownFaces(p, kFooting, s.panel);
  ASSERT_FALSE(footings.empty());
  std::vector<Segment> outlines;
  for (const Segment& l : shownLines(p))
    if (l.container == s.panel && (l.colour == ink::reinforced || l.colour == ink::ground)) outlines.push_back(l);
  int uprights = 0;
  for (const Segment& u : outlines) {
    if (u.x1 != u.x2 || u.widthPx != 2 || u.colour != ink::reinforced) continue;
    ++uprights;
    const float foot = std::max(u.y1, u.y2);
    bool onFooting = false;
    for (const tv::RectF& f : footings)
      onFooting = onFooting || distanceToBox(u.x1, foot, f.left, f.top, f.left + f.width, f.top + f.height) <= kPixel;
    EXPECT_TRUE(onFooting) << u.name << " at x " << u.x1 << " stops at " << foot << ", on no footing";
    for (const Segment& o : outlines)
      EXPECT_FALSE(&o != &u && crossInside(u, o)) << u.name << " at x " << u.x1 << " runs through " << o.name;
  }
  EXPECT_GE(uprights, 2);
}

// A figure of a sketch set on white (a depth, a thickness) stands on its pink dimension line,
// which it interrupts, and on nothing else: over an outline it would hide the edge it measures.
TEST_P(RecommendedSection, FiguresOnWhiteCoverOnlyTheirDimensionLine) {
  const PanelSketch& s = GetParam();
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, s.page, s.links);
  const tv::Page& p = d.page();
  const auto lines = shownLines(p);
  int figures = 0;
  for (int e = 0; e < p.elementCount(); ++e) {
    const tv::ElementData& el = p.element(e);
    if (el.kind != tv::Kind::Label || el.container != s.panel || !el.opaque || el.caption.empty()) continue;
    ++figures;
    const tv::RectF b = p.absoluteBox(e);
    for (const Segment& l : lines) {
      if (l.container != s.panel || l.colour == ink::pink) continue;
      EXPECT_GT(segmentToBox(l, b.left, b.top, b.left + b.width, b.top + b.height), 0)
          << "\"" << el.caption << "\" covers " << l.name;
    }
  }
  EXPECT_GT(figures, 0);
}

// A column or wall that the panel's edge cuts ends in a break mark: an upright whose upper end
// lies near the top of its panel has a line of a zigzag through that end and a slanting stroke
// of it close by, not a bare end at the panel's edge.
TEST_P(RecommendedSection, UprightsCutByThePanelEndInABreakMark) {
  const PanelSketch& s = GetParam();
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, s.page, s.links);
  const tv::Page& p = d.page();
  const tv::RectF panel = p.absoluteBox(*p.find(s.panel));
  std::vector<Segment> lines;
  for (const Segment& l : shownLines(p))
    if (l.container == s.panel) lines.push_back(l);
  int cut = 0;
  for (const Segment& u : lines) {
    if (u.x1 != u.x2 || u.widthPx != 2 || u.colour != ink::reinforced) continue;
    const float top = std::min(u.y1, u.y2);
    if (top - panel.top > 150) continue;
    ++cut;
    bool through = false, slant = false;
    for (const Segment& o : lines) {
      if (&o == &u || o.x1 == o.x2) continue;
      through = through || distanceToSegment(u.x1, top, o) <= kPixel;
      slant = slant || (o.y1 != o.y2 && distanceToSegment(u.x1, top, o) <= 150);
    }
    EXPECT_TRUE(through && slant) << u.name << " at x " << u.x1 << " leaves the panel at " << top << " unbroken";
  }
  EXPECT_GE(cut, 1) << "no member of the sketch rises out of its panel";
}

// Every sketch stands on its ground line: the two-pixel ground line with its soil ticks.
TEST_P(RecommendedSection, StandsOnAGroundLine) {
  const PanelSketch& s = GetParam();
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, s.page, s.links);
  int ground = 0;
  for (const Segment& l : shownLines(d.page(), ink::ground))
    if (l.container == s.panel && l.widthPx == 2 && l.y1 == l.y2) ++ground;
  EXPECT_GE(ground, 1);
}

INSTANTIATE_TEST_SUITE_P(Panels, RecommendedSection,
                         ::testing::Values(PanelSketch{21, {"label33"}, "Picture1"},
                                           PanelSketch{21, {"Label18"}, "Picture2"},
                                           PanelSketch{22, {"label33"}, "Picture1"},
                                           PanelSketch{22, {"Label7"}, "Picture2"},
                                           PanelSketch{24, {"Label6"}, "Picture1"}));

// A page as the reader sees it: the links clicked to open its panels, and whether the page data
// sets its list bullets left of the margin (page 17, at 615 and 630 twips).
struct Spread {
  int page;
  std::vector<const char*> links{};
  bool bulletsInMargin = false;
};

void PrintTo(const Spread& s, std::ostream* os) {
  *os << "page " << s.page << (s.links.empty() ? "" : " with its panels");
}

class PageMargins : public ::testing::TestWithParam<Spread> {};

// Everything of a content page lies between the margin at 660 twips, where its headings and text
// start, and the edge at 11,340, where its Arabic titles and labels end: on the render no pixel of
// the content area outside them, between the frame rules, differs from the page's white. The
// pixel on either line may take a glyph's overhang.
TEST_P(PageMargins, NothingLeftOfTheMarginOrRightOfTheTextEdge) {
  const Spread& s = GetParam();
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, s.page, s.links);
  const tv::Page& p = d.page();
  std::vector<QRect> fixed;  // placed by the page data
  for (int e = 0; e < p.elementCount(); ++e) {
    const tv::ElementData& el = p.element(e);
    if (s.bulletsInMargin && el.kind == tv::Kind::Shape && el.fillColor == ink::red)
      fixed.push_back(vtest::pixelsOf(p.absoluteBox(e)));
  }
  const QImage img = d.render();
  constexpr int kMargin = 660 / 15 - 1, kEdge = 11340 / 15 + 1, kRuleTop = 28, kRuleBottom = 572;
  const QRgb white = qRgb(255, 255, 255);
  QRect left, right;  // what strays past either side
  for (int y = kRuleTop; y < kRuleBottom; ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (x == kMargin) x = kEdge;
      const bool placed = std::any_of(fixed.begin(), fixed.end(), [&](const QRect& r) { return r.contains(x, y); });
      if ((img.pixel(x, y) & 0xFFFFFF) == (white & 0xFFFFFF) || placed) continue;
      QRect& side = x < kMargin ? left : right;
      side = side.united(QRect(x, y, 1, 1));
    }
  auto where = [](const QRect& r) {
    return "x " + std::to_string(r.left()) + " to " + std::to_string(r.right()) + ", y " + std::to_string(r.top()) +
           " to " + std::to_string(r.bottom());
  };
  EXPECT_TRUE(left.isNull()) << "ink left of the margin: " << where(left);
  EXPECT_TRUE(right.isNull()) << "ink right of the text edge: " << where(right);
}

std::vector<Spread> everySpread() {
  std::vector<Spread> out;
  for (int page = 3; page <= 24; ++page)
    out.push_back({page, {}, page == 17});
  for (int page = 21; page <= 24; ++page) out.push_back({page, panelLinks(page)});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pages3To24, PageMargins, ::testing::ValuesIn(everySpread()));

class Leaders : public ::testing::TestWithParam<Spread> {};

// A leader leaves its label from beside its words, never from among them: no pink line of the
// page or its panels passes through a word of any Arabic label or note (but those on white),
// each word taken as the box its own layout gives it, a pixel in from its edges.
TEST_P(Leaders, RunThroughNoWords) {
  const Spread& spread = GetParam();
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, spread.page, spread.links);
  const tv::Page& p = d.page();
  const std::vector<Segment> pink = shownLines(p, ink::pink);
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    // A label on white stands over the hatching or dimension line it interrupts.
    if (e.kind != tv::Kind::Label || !p.shown(s) || e.caption.empty() || !e.rightToLeft || e.opaque) continue;
    for (const tv::RectF& w : wordBoxes(p, s))
      for (const Segment& line : pink)
        EXPECT_GT(segmentToBox(line, w.left + 15, w.top + 15, w.left + w.width - 15, w.top + w.height - 15), 0)
            << "page " << spread.page << ": " << line.name << " through a word of \"" << e.caption << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages3To24, Leaders, ::testing::ValuesIn(everySpread()));

// The logo at the bottom right of both title pages: its lettering ends clear of the right edge
// of its box, where the border of the foundation-types page would otherwise cut its last letter.
TEST(TitleLogo, LetteringEndsClearOfItsBox) {
  for (const tv::Volume* v : {&lorvane::volume(), &vandrel::volume()}) {
    QtVolumeDriver d(*v);
    const QImage img = d.render();
    // The box is 639 to 756 px across, 491 to 533 down: its last four columns inside the border.
    for (int y = 493; y < 531; ++y)
      for (int x = 751; x < 755; ++x) {
        const QRgb p = img.pixel(x, y);
        EXPECT_FALSE(qBlue(p) > qRed(p) + 60 && qRed(p) < 140) << "lettering at " << x << ", " << y;
      }
  }
}

}  // namespace

// The replacement under the basement of page 22 extends beyond the footings, as its note says,
// and as far on both sides: from the outer edge of each plain-concrete base to the cushion's edge.
TEST(SandCushion, ReachesEquallyBeyondBothFootings) {
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, 22, {"Label7"});
  const tv::Page& p = d.page();
  const auto cushion = shownFaces(p, tv::RGB(255, 255, 128), "Picture2");
  const auto bases = shownFaces(p, tv::RGB(128, 160, 128), "Picture2");
  ASSERT_EQ(cushion.size(), 1U);
  ASSERT_GE(bases.size(), 2U);
  float left = 1e9f, right = -1e9f;
  for (const tv::RectF& b : bases) left = std::min(left, b.left), right = std::max(right, b.left + b.width);
  const float beyondLeft = left - cushion[0].left, beyondRight = cushion[0].left + cushion[0].width - right;
  EXPECT_GT(beyondLeft, 0);
  EXPECT_NEAR(beyondLeft, beyondRight, kPixel);
}

// A panel's water table and layers stand at the scale of its own depth dimension: the pink
// dimension from the ground spans the depth its figure gives, and the water mark (the longest of
// its three blue strokes) and the top of the dense sand lie where the boring log puts them.
struct ScaledPanel {
  int page;
  float depth;       // metres the dimension line spans
  float waterTable;  // metres, from the log
  std::optional<float> sandTop;  // metres, the layer the pile tips reach
};

void PrintTo(const ScaledPanel& c, std::ostream* os) { *os << "page " << c.page; }

class PanelScale : public ::testing::TestWithParam<ScaledPanel> {};

TEST_P(PanelScale, WaterTableAndLayersAtTheScaleOfTheDimension) {
  const ScaledPanel& c = GetParam();
  QtVolumeDriver d(vandrel::volume());
  showWithPanels(d, c.page, {"Label6"});
  const tv::Page& p = d.page();
  std::optional<Segment> dimension;
  for (const Segment& l : shownLines(p, ink::pink))
    if (l.container == "Picture1" && l.x1 == l.x2 &&
        (!dimension || std::abs(l.y2 - l.y1) > std::abs(dimension->y2 - dimension->y1)))
      dimension = l;
  ASSERT_TRUE(dimension);
  const float ground = std::min(dimension->y1, dimension->y2);
  const float perMetre = std::abs(dimension->y2 - dimension->y1) / c.depth;
  std::optional<Segment> water;
  for (const Segment& l : shownLines(p, ink::blue))
    if (l.container == "Picture1" && l.y1 == l.y2 && (!water || std::abs(l.x2 - l.x1) > std::abs(water->x2 - water->x1)))
      water = l;
  ASSERT_TRUE(water);
  EXPECT_NEAR(water->y1 - ground, c.waterTable * perMetre, kPixel) << "the water table";
  if (c.sandTop) {
    const auto sand = shownFaces(p, tv::RGB(255, 255, 192), "Picture1");
    ASSERT_EQ(sand.size(), 1U);
    EXPECT_NEAR(sand[0].top - ground, *c.sandTop * perMetre, kPixel) << "the dense sand";
  }
}

INSTANTIATE_TEST_SUITE_P(CaseStudies, PanelScale,
                         ::testing::Values(ScaledPanel{23, 4.00f, 2.0f, std::nullopt},
                                           ScaledPanel{24, 23.50f, 1.0f, 19.5f}));
