// Raft forms, (b): a flat reinforced-concrete mat, in section above its plan.
#include <vector>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// The columns stand on a grid of three by three; the section runs along its middle row.
const std::vector<float> kColumnsX{6760, 8560, 10360};
// Rows are 1050 apart against 1800 between columns; only the plan uses them, while both views
// share kColumnsX, so the columns line up vertically.
const std::vector<float> kRowsY{5100, 6150, 7200};
constexpr float kColumn = 240;
// The mat's ends are fixed numbers, 750 beyond the outer columns (6760 - 6010), so they must be
// moved by hand if kColumnsX changes; its plan edges follow kRowsY.
constexpr float kMatLeft = 6010, kMatRight = 11110, kMatReach = 600;  // beyond the outer rows
constexpr float kBlinding = 100;                                     // beyond the mat's edges

// Heights grow down the page and must stay in this order, because their differences are passed on
// as depths: 3150 - 2550 gives a mat 600 deep.
constexpr float kTitle = 1350, kColumnTop = 1950, kGround = 2250, kMatTop = 2550, kMatBottom = 3150,
                kBlindingBottom = 3300;

void section(Leaf& p) {
  p.sectionTitle((kMatLeft + kMatRight) / 2, kTitle, "Sec. A-A");
  // The spans the columns take up at ground level, such as 6640 to 6880 for the first.
  std::vector<std::pair<float, float>> columns;
  for (float x : kColumnsX) columns.push_back({x - kColumn / 2, x + kColumn / 2});
  p.earth(kGround, kMatLeft - 150, kMatRight + 150, columns);
  for (float x : kColumnsX) p.columnStub(x, kColumnTop, kMatTop, kColumn);
  p.reinforcedBlock(kMatLeft, kMatTop, kMatRight - kMatLeft, kMatBottom - kMatTop);
  // Reinforced at top and bottom, both ways: the bars across the section show as dots.
  p.footingMesh(kMatLeft, kMatRight, kMatBottom, kMatTop + 75, 24);
  p.bar({{kMatLeft + 60, kMatTop + 75}, {kMatRight - 60, kMatTop + 75}});
  // The dots sit 45 below the top bar's line, at kMatTop + 120 against kMatTop + 75.
  p.barDots(kMatLeft + 150, kMatRight - 150, kMatTop + 120, 24, 45);
  // The width counts kBlinding twice, once for each side: 5100 + 200 = 5300, starting at 5910.
  p.plainBlock(kMatLeft - kBlinding, kMatBottom, kMatRight - kMatLeft + 2 * kBlinding, kBlindingBottom - kMatBottom);

  // Midway between two columns, at 7660, the leader comes down clear of the stubs and ends inside
  // the mat.
  const float mid = (kColumnsX[0] + kColumnsX[1]) / 2;
  p.arabicLabel({mid - 600, 1590}, "بلاطة خرسانية مسطحة", Side::Left);
  p.leader({mid, 1875}, {mid, kMatTop + 150});
  const float under = (kColumnsX[1] + kColumnsX[2]) / 2;
  p.arabicLabel({under - 1200, kBlindingBottom + 150}, "لبشة من الخرسانة العادية أو فرشة نظافة", Side::Left,
                std::nullopt, Wording::Ours);
  p.leader({under, kBlindingBottom + 135}, {under, kBlindingBottom - 60});
}

void plan(Leaf& p) {
  const float top = kRowsY.front() - kMatReach, bottom = kRowsY.back() + kMatReach;
  p.reinforcedBlock(kMatLeft, top, kMatRight - kMatLeft, bottom - top);
  p.plainOutline({{kMatLeft - kBlinding, top - kBlinding},
                  {kMatRight + kBlinding, top - kBlinding},
                  {kMatRight + kBlinding, bottom + kBlinding},
                  {kMatLeft - kBlinding, bottom + kBlinding}});
  p.columnGrid(kColumnsX, kRowsY, kColumn);
  // The cut line overshoots the mat by 180, so it clears the 100 of blinding; {0, -1} points up
  // the page, towards the first row.
  p.sectionCut({kMatLeft - 180, kRowsY[1]}, {kMatRight + 180, kRowsY[1]}, {0, -1}, "A");
}

}  // namespace

tv::PageDef form14(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.phrase(kTextLeft, 1410, "(b)");
    p.phrase(1020, 1410, "Flat R.C. mat.");
    p.paragraph(1785,
                "The columns stand directly on one reinforced-concrete mat of uniform thickness, reinforced at its "
                "top and bottom in both directions and laid on a plain-concrete raft. The mat is best proportioned "
                "so that the resultant of the column loads passes through the centroid of its area: the soil "
                "pressure under it is then nearly uniform, and the mat settles more uniformly.");
    section(p);
    plan(p);
  });
}

}  // namespace vandrel::pages
