// Footings with strap beams: (a) an exterior footing at the property line tied to an
// interior footing, in section and plan; (b) an exterior footing tied by two inclined strap
// beams to two interior footings, in plan.
#include <algorithm>
#include <cmath>
#include <utility>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

constexpr float kBase = 105;  // the plain-concrete base beyond the footing's edges

// (a), in the right half. The section and the plan share their x positions.
constexpr float kLine = 6450;                           // property line
constexpr float kCol1 = kLine + 150, kCol2 = 10200;     // column centres
constexpr float kColumn = 300;                          // both columns, square
constexpr float kFoot1Right = kLine + 1200;             // the exterior footing
constexpr float kFoot2Left = kCol2 - 750, kFoot2Right = kCol2 + 750;
// Section heights.
constexpr float kColumnTop = 1950, kGround = 2550, kStrapTop = 2850, kFootingTop = 3450, kFootingBottom = 3900,
                kBaseBottom = 4020;
// Plan.
constexpr float kAxis = 5500, kFoot1Half = 675, kFoot2Half = 750, kStrapHalf = 150;

void strapSection(Leaf& p) {
  p.earth(kGround, kLine + 60, 11280,
          {{kCol1 - kColumn / 2, kCol1 + kColumn / 2}, {kCol2 - kColumn / 2, kCol2 + kColumn / 2}});
  // The columns come down to the footings; the strap beam joins them below the ground, its
  // underside on the footings' tops and clear of the soil between them.
  const float c1l = kCol1 - kColumn / 2, c1r = kCol1 + kColumn / 2, c2l = kCol2 - kColumn / 2,
              c2r = kCol2 + kColumn / 2;
  p.reinforcedOutline({{c1l, kFootingTop}, {c1l, kColumnTop}, {c1r, kColumnTop}, {c1r, kStrapTop}, {c2l, kStrapTop},
                       {c2l, kColumnTop}, {c2r, kColumnTop}, {c2r, kFootingTop}},
                      true);
  p.reinforcedOutline({{kFoot1Right, kFootingTop}, {kFoot2Left, kFootingTop}}, true);
  p.reinforcedBlock(kLine, kFootingTop, kFoot1Right - kLine, kFootingBottom - kFootingTop);
  p.reinforcedBlock(kFoot2Left, kFootingTop, kFoot2Right - kFoot2Left, kFootingBottom - kFootingTop);
  // The footings' bottom meshes; the strap beam's main bars at its top, where the
  // eccentricity makes it hog, from column to column.
  p.footingMesh(kLine, kFoot1Right, kFootingBottom, kFootingTop + 75, 6);
  p.footingMesh(kFoot2Left, kFoot2Right, kFootingBottom, kFootingTop + 75, 8);
  p.bar({{kCol1 - kColumn / 2 + 60, kStrapTop + 75}, {kCol2 + kColumn / 2 - 60, kStrapTop + 75}});
  p.line({kCol1 + kColumn / 2, kFootingTop - 75}, {kCol2 - kColumn / 2, kFootingTop - 75}, ink::steel, 1);
  p.box(kLine, kFootingBottom, kFoot1Right + kBase - kLine, kBaseBottom - kFootingBottom);
  p.box(kFoot2Left - kBase, kFootingBottom, kFoot2Right - kFoot2Left + 2 * kBase, kBaseBottom - kFootingBottom);

  p.columnLoad({kCol1, kColumnTop - 15}, 330, "P1");
  p.columnLoad({kCol2, kColumnTop - 15}, 420, "P2");
  // The exterior load stands off the centre of its footing by the eccentricity e.
  const float centre1 = (kLine + kFoot1Right) / 2;
  p.dimension({kCol1, kBaseBottom + 150}, {centre1, kBaseBottom + 150});
  p.line({centre1, kFootingBottom + 45}, {centre1, kBaseBottom + 210}, ink::pink, 1, tv::BorderStyle::Dotted);
  p.phrase((kCol1 + centre1) / 2 - 45, kBaseBottom + 165, "e", defaultFont(), ink::black);

  p.arabicLabel({8250, kFootingTop + 120}, "شداد", Side::Left, Pt{8100, kFootingTop - 15}, Wording::Ours);
}

void strapPlan(Leaf& p) {
  p.reinforcedBlock(kLine, kAxis - kFoot1Half, kFoot1Right - kLine, 2 * kFoot1Half);
  p.reinforcedBlock(kFoot2Left, kAxis - kFoot2Half, kFoot2Right - kFoot2Left, 2 * kFoot2Half);
  p.box(kLine, kAxis - kFoot1Half - kBase, kFoot1Right + kBase - kLine, 2 * (kFoot1Half + kBase));
  p.box(kFoot2Left - kBase, kAxis - kFoot2Half - kBase, kFoot2Right - kFoot2Left + 2 * kBase,
        2 * (kFoot2Half + kBase));
  // The strap beam runs over the footings from column to column, hiding their edges.
  p.memberAbove({kCol1 + kColumn / 2, kAxis}, {kCol2 - kColumn / 2, kAxis}, 2 * kStrapHalf, ink::reinforced);
  p.columnInPlan({kCol1, kAxis}, kColumn, kColumn);
  p.columnInPlan({kCol2, kAxis}, kColumn, kColumn);

  p.arabicLabel({8550, kAxis - 600}, "شداد", Side::Left, Pt{8400, kAxis - kStrapHalf - 15}, Wording::Ours);
  // Named under their plans.
  const float under = kAxis + kFoot2Half + kBase + 60;
  p.arabicLabel({(kLine + kFoot1Right) / 2 + 420, under}, "قاعدة خارجية", Side::Right, std::nullopt, Wording::Ours);
  p.arabicLabel({kCol2 + 420, under}, "قاعدة داخلية", Side::Right, std::nullopt, Wording::Ours);
}

// Where the segment from a to b first enters the square of half side `half` centred on c,
// or a itself when it starts inside.
Pt entry(Pt a, Pt b, Pt c, float half) {
  float t0 = 0, t1 = 1;
  const float d[2] = {b.x - a.x, b.y - a.y}, lo[2] = {c.x - half - a.x, c.y - half - a.y},
              hi[2] = {c.x + half - a.x, c.y + half - a.y};
  for (int k = 0; k < 2; ++k) {
    if (std::abs(d[k]) < 1e-6f) continue;
    float ta = lo[k] / d[k], tb = hi[k] / d[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t0 <= t1 ? Pt{a.x + t0 * d[0], a.y + t0 * d[1]} : b;
}

// (b), in the lower left: two strap beams fan out from the exterior column to two interior
// ones. Each edge runs from where it leaves the exterior column to where it meets the
// interior one; the edges nearer the other strap start where they meet each other.
void inclinedStraps(Leaf& p) {
  constexpr float line = 1350, col = line + 150, axis = 6750, foot = 1050, half = 675;
  constexpr float inner = 4350, innerHalf = 525, spread = 1000, strapHalf = 135, column = 270, outer = 300;
  p.reinforcedBlock(line, axis - half, foot, 2 * half);
  p.box(line, axis - half - kBase, foot + kBase, 2 * (half + kBase));
  for (float sign : {-1.0f, 1.0f}) {
    const float y = axis + sign * spread;
    p.reinforcedBlock(inner - innerHalf, y - innerHalf, 2 * innerHalf, 2 * innerHalf);
    p.box(inner - innerHalf - kBase, y - innerHalf - kBase, 2 * (innerHalf + kBase), 2 * (innerHalf + kBase));
    p.columnInPlan({inner, y}, column, column);

    // Edges of the strap, offset from its centre line by strapHalf across it.
    const float dx = inner - col, dy = sign * spread, len = std::hypot(dx, dy);
    const float nx = -dy / len * strapHalf, ny = dx / len * strapHalf;
    for (float side : {-1.0f, 1.0f}) {
      const Pt a{col + side * nx, axis + side * ny}, b{inner + side * nx, y + side * ny};
      // The edge nearer the other strap starts where it crosses the axis.
      const bool towardsAxis = (side * ny > 0) == (sign < 0);
      const float t = (axis - a.y) / (b.y - a.y);
      const Pt from = towardsAxis ? Pt{a.x + t * (b.x - a.x), axis} : entry(b, a, {col, axis}, outer / 2);
      const Pt to = entry(a, b, {inner, y}, column / 2);
      p.reinforcedOutline({from, to}, true);
    }
    // Above the footings it crosses, whose edges it hides.
    p.above({{col + nx, axis + ny}, {inner + nx, y + ny}, {inner - nx, y - ny}, {col - nx, axis - ny}});
  }
  p.columnInPlan({col, axis}, outer, outer);
  p.propertyLine(line, 5250, 8250);
  p.arabicLabel({line + 300, 5100}, "حد الملكية", Side::Left, Pt{line + 15, 5400}, Wording::Ours);
  p.arabicLabel({2550, 5550}, "شداد", Side::Right, Pt{2700, 6300}, Wording::Ours);
  p.textCentred(2850, 8040, "(b)");
}

}  // namespace

tv::PageDef form12(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    d.autoRedraw = true;  // nothing draws on it
    Leaf p(d);
    p.heading(1410, "4.4 Footing with strap beam", "قاعدة بشداد", tv::Pointer::SizeAll);
    p.paragraph(kFirstParagraphTop,
                "A column at the property line (حد الملكية) cannot stand at the center of its footing: its load comes "
                "down eccentrically, and on its own the footing would tilt and press the soil unevenly. The exterior "
                "footing is therefore tied to the footing of an interior column by a strap beam (شداد), a stiff beam "
                "that resists the moment of the eccentricity and keeps the pressure under both footings nearly "
                "uniform.");
    p.paragraph(3825, "(a) A strap beam in line with the columns.");
    p.paragraph(4185,
                "(b) With no interior column opposite it, the exterior column is tied by two inclined strap beams to "
                "two interior footings.");

    strapSection(p);
    strapPlan(p);
    // The line rises above the ground, clear of its hatching, where the label's leader meets it.
    p.propertyLine(kLine, kGround - 600, kAxis + kFoot1Half + kBase + 150, -1, 600);
    p.arabicLabel({kLine - 165, kGround - 510}, "حد الملكية", Side::Right, Pt{kLine - 15, kGround - 150},
                  Wording::Ours);
    p.textCentred((kLine + kFoot2Right) / 2, kAxis + kFoot2Half + 480, "(a)");
    inclinedStraps(p);
  });
}

}  // namespace vandrel::pages
