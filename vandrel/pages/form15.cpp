// Raft forms, (c): a reinforced-concrete ribbed mat, in section above its plan.
#include <vector>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// The columns stand on a grid of three by three, joined both ways by beams on the slab. The
// section is cut between the first two rows, looking towards the first: it shows the beams
// across it as ribs on the slab, cut, and beyond them the first row's beam in elevation, its
// top seen between the ribs, with the columns standing on it.
const std::vector<float> kColumnsX{6760, 8560, 10360};
const std::vector<float> kRowsY{5100, 6150, 7200};
constexpr float kColumn = 240, kBeam = 450;
constexpr float kSlabLeft = 6010, kSlabRight = 11110, kSlabReach = 600;  // beyond the outer rows
constexpr float kRaft = 100;                                             // beyond the slab's edges

constexpr float kTitle = 1350, kColumnTop = 1950, kGround = 2250, kBeamTop = 2400, kSlabTop = 3000,
                kSlabBottom = 3210, kRaftBottom = 3420;

void section(Leaf& p) {
  p.sectionTitle((kSlabLeft + kSlabRight) / 2, kTitle, "Sec. A-A");
  std::vector<std::pair<float, float>> columns;
  for (float x : kColumnsX) columns.push_back({x - kColumn / 2, x + kColumn / 2});
  p.earth(kGround, kSlabLeft - 150, kSlabRight + 150, columns);
  for (float x : kColumnsX) {
    p.columnStub(x, kColumnTop, kBeamTop, kColumn);
    p.reinforcedOutline({{x - kBeam / 2, kSlabTop}, {x - kBeam / 2, kBeamTop}, {x + kBeam / 2, kBeamTop},
                         {x + kBeam / 2, kSlabTop}}, true);
    // Each rib is a beam cut across: its stirrup and the bars in its corners.
    const float l = x - kBeam / 2, depth = kSlabBottom - kBeamTop;
    p.stirrup(l, kBeamTop, kBeam, depth, 75);
    p.barDots(l + 120, l + kBeam - 120, kBeamTop + 120, 2, 60);
    p.barDots(l + 120, l + kBeam - 120, kSlabBottom - 120, 2, 60);
  }
  // The slab's bottom bars run through it from end to end. Between the ribs the soil's
  // pressure bends the slab upwards, so each panel takes top bars too, from rib to rib.
  p.bar({{kSlabLeft + 60, kSlabBottom - 60}, {kSlabRight - 60, kSlabBottom - 60}});
  float panelFrom = kSlabLeft + 60;
  for (float x : kColumnsX) {
    p.bar({{panelFrom, kSlabTop + 60}, {x - kBeam / 2, kSlabTop + 60}});
    panelFrom = x + kBeam / 2;
  }
  p.bar({{panelFrom, kSlabTop + 60}, {kSlabRight - 60, kSlabTop + 60}});
  // The slab between and beyond the ribs: its top runs from rib to rib.
  std::vector<tv::fig::Pt> slab{{kSlabLeft, kSlabTop}};
  for (float x : kColumnsX) {
    slab.push_back({x - kBeam / 2, kSlabTop});
    p.reinforcedOutline(slab, true);
    slab = {{x + kBeam / 2, kSlabTop}};
  }
  slab.push_back({kSlabRight, kSlabTop});
  slab.push_back({kSlabRight, kSlabBottom});
  slab.push_back({kSlabLeft, kSlabBottom});
  slab.push_back({kSlabLeft, kSlabTop});
  p.reinforcedOutline(slab, true);
  // The first row's beam beyond the cut runs from the first rib to the last, as in the plan:
  // between the ribs its top shows over the slab.
  for (std::size_t i = 0; i + 1 < kColumnsX.size(); ++i)
    p.reinforcedOutline({{kColumnsX[i] + kBeam / 2, kBeamTop}, {kColumnsX[i + 1] - kBeam / 2, kBeamTop}}, true);
  p.plainBlock(kSlabLeft - kRaft, kSlabBottom, kSlabRight - kSlabLeft + 2 * kRaft, kRaftBottom - kSlabBottom);

  const float bay1 = (kColumnsX[0] + kColumnsX[1]) / 2, bay2 = (kColumnsX[1] + kColumnsX[2]) / 2;
  p.arabicLabel({bay1 - 420, 1590}, "كمرات جسيئة", Side::Left);
  p.leader({bay1 - 330, 1875}, {kColumnsX[0] + kBeam / 2 + 15, kBeamTop + 300});
  p.arabicLabel({bay2 - 450, 1590}, "بلاطة خرسانية", Side::Left);
  p.leader({bay2, 1875}, {bay2, kSlabTop + 120});
  p.arabicLabel({bay2 - 900, kRaftBottom + 150}, "لبشة من الخرسانة العادية", Side::Left);
  p.leader({bay2, kRaftBottom + 135}, {bay2, kRaftBottom - 90});
}

void plan(Leaf& p) {
  const float top = kRowsY.front() - kSlabReach, bottom = kRowsY.back() + kSlabReach;
  p.reinforcedBlock(kSlabLeft, top, kSlabRight - kSlabLeft, bottom - top);
  p.plainOutline({{kSlabLeft - kRaft, top - kRaft},
                  {kSlabRight + kRaft, top - kRaft},
                  {kSlabRight + kRaft, bottom + kRaft},
                  {kSlabLeft - kRaft, bottom + kRaft}});
  // The beams meet at the columns, which stand over their crossings.
  p.gridBands(kColumnsX, kRowsY, kBeam, kBeam / 2);
  for (float y : kRowsY)
    for (float x : kColumnsX) p.reinforcedBlock(x - kBeam / 2, y - kBeam / 2, kBeam, kBeam);
  p.columnGrid(kColumnsX, kRowsY, kColumn);
  const float cut = (kRowsY[0] + kRowsY[1]) / 2;
  p.sectionCut({kSlabLeft - 180, cut}, {kSlabRight + 180, cut}, {0, -1}, "A");
}

}  // namespace

tv::PageDef form15(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.phrase(kTextLeft, 1410, "(c)");
    p.phrase(1020, 1410, "R.C. ribbed mat.");
    p.paragraph(1785,
                "The feet of the columns are joined both ways by rigid beams, cast in one with a relatively thin "
                "slab. The slab spans between the beams and rests on a P.C. raft or on lean concrete. The beams stiffen the "
                "mat and spread the column loads over its whole area, with less concrete than a flat mat of the "
                "same stiffness.");
    section(p);
    plan(p);
  });
}

}  // namespace vandrel::pages
