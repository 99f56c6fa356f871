// Combined footings: four cases, each a section of two columns on one footing over its
// plain-concrete base, above the footing's plan.
#include <cmath>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// One case. Loads are relative; x positions are measured from the footing's left end, or
// from the property line where the exterior column stands at it.
struct Combined {
  const char* letter;
  bool propertyLine;
  bool trapezoid;
  float w1, p1;   // exterior (left) column: width, load
  float w2, p2;   // interior (right) column
  float spacing;  // between the columns' centres
  float length;   // of the footing; where 0, twice the resultant's distance from its left end
};

constexpr Combined kCases[] = {
    {"(a)", false, false, 240, 1.0f, 240, 1.0f, 1350, 2250},
    {"(b)", false, false, 300, 1.5f, 180, 1.0f, 1350, 2250},
    {"(c)", true, false, 210, 1.0f, 300, 1.5f, 1200, 0},
    {"(d)", true, true, 270, 1.2f, 210, 1.0f, 1200, 1590},
};

// Heights within a case, from its top.
constexpr float kColumnTop = 600, kGround = 900, kFootingTop = 1140, kFootingBottom = 1470, kBaseBottom = 1590;
constexpr float kPlanAxis = 2380, kPlanWidth = 1000, kLetter = 3060;
constexpr float kBase = 105;        // how far the plain-concrete base reaches beyond the footing
constexpr float kPlotMargin = 950;  // room left of the property line for its label

// The plan's half-widths at its two ends. A trapezoid puts its centroid at the resultant.
std::pair<float, float> halfWidths(const Combined& c, float resultant, float length) {
  if (!c.trapezoid) return {kPlanWidth / 2, kPlanWidth / 2};
  // Centroid of a trapezoid from its wide end: L (B1 + 2 B2) / (3 (B1 + B2)).
  const float k = 3 * resultant / length;  // (B1 + 2 B2) / (B1 + B2)
  const float b1 = 1100, b2 = b1 * (k - 1) / (2 - k);
  return {b1 / 2, b2 / 2};
}

void drawCase(Leaf& p, const Combined& c, float cellLeft, float cellWidth, float top) {
  // Where the resultant of the two loads stands, from the exterior column's centre.
  const float fromFirst = c.spacing * c.p2 / (c.p1 + c.p2);
  float left = 0, x1 = 0;
  float length = c.length;
  if (c.propertyLine) {
    left = cellLeft + kPlotMargin;
    x1 = left + c.w1 / 2;
    if (length == 0) length = 2 * (x1 + fromFirst - left);
  } else {
    // The footing is centred on the resultant, and the resultant on the case.
    const float centre = cellLeft + cellWidth / 2;
    x1 = centre - fromFirst;
    left = centre - length / 2;
  }
  const float x2 = x1 + c.spacing, xr = x1 + fromFirst, right = left + length;
  const auto [h1, h2] = halfWidths(c, xr - left, length);

  // Section: the columns pass through the ground into the footing, which sits on its base.
  const float baseLeft = c.propertyLine ? left : left - kBase;
  p.earth(top + kGround, cellLeft + 120, cellLeft + cellWidth - 120,
          {{x1 - c.w1 / 2, x1 + c.w1 / 2}, {x2 - c.w2 / 2, x2 + c.w2 / 2}});
  for (const auto& [x, w] : {std::pair{x1, c.w1}, std::pair{x2, c.w2}})
    p.reinforcedOutline({{x - w / 2, top + kFootingTop}, {x - w / 2, top + kColumnTop},
                         {x + w / 2, top + kColumnTop}, {x + w / 2, top + kFootingTop}}, true);
  p.reinforcedBlock(left, top + kFootingTop, length, kFootingBottom - kFootingTop);
  // Bottom bars under the columns, top bars over the span between them, where the footing
  // bends the other way.
  p.footingMesh(left, right, top + kFootingBottom, top + kFootingTop + 60, static_cast<int>(length / 160), 45);
  p.bar({{left + 45, top + kFootingTop + 60}, {right - 45, top + kFootingTop + 60}});
  p.box(baseLeft, top + kFootingBottom, right + kBase - baseLeft, kBaseBottom - kFootingBottom);

  // The loads, drawn to scale, and their resultant through the centroid of the plan.
  auto arrowLength = [](float load) { return std::min(450.0f, 300 * load); };
  p.columnLoad({x1, top + kColumnTop - 15}, arrowLength(c.p1), "P1");
  p.columnLoad({x2, top + kColumnTop - 15}, arrowLength(c.p2), "P2");
  p.columnLoad({xr, top + kFootingTop - 15}, kFootingTop - 15 - 300, "R", ink::blue);
  p.line({xr, top + kBaseBottom + 45}, {xr, top + kPlanAxis}, ink::blue, 1, tv::BorderStyle::Dotted);
  p.dot({xr, top + kPlanAxis}, 90, ink::blue);

  // Plan: the footing over its base, the two columns on its axis.
  const float axis = top + kPlanAxis;
  p.reinforcedOutline({{left, axis - h1}, {right, axis - h2}, {right, axis + h2}, {left, axis + h1}});
  // The base's edges run parallel to the footing's, kBase outside them.
  const float slope = (h1 - h2) / length, out = kBase * std::sqrt(1 + slope * slope);
  const float bRight = right + kBase;
  const float e1 = h1 + out + slope * (left - baseLeft), e2 = h1 + out - slope * (bRight - left);
  p.plainOutline({{baseLeft, axis - e1}, {bRight, axis - e2}, {bRight, axis + e2}, {baseLeft, axis + e1}});
  p.columnInPlan({x1, axis}, c.w1, c.w1);
  p.columnInPlan({x2, axis}, c.w2, c.w2);

  if (c.propertyLine) {
    // The line rises clear of its hatching, where the label's leader meets it.
    p.propertyLine(left, top + 450, top + kPlanAxis + e1 + 120, -1, 240);
    p.arabicLabel({left - 240, top + 270}, "حد الملكية", Side::Right, Pt{left - 15, top + 570});
  }
  p.textCentred(cellLeft + cellWidth / 2, top + kLetter, c.letter);
}

}  // namespace

tv::PageDef form11(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "4.3 Combined footing", "قاعدة مجمعة", tv::Pointer::SizeAll);
    p.fixedParagraph(kFirstParagraphTop,
                     "If isolated footings intefer (تتداخل), or the distance between them is too close, a combined "
                     "footing will be used.",
                     kTextLeft, kTextRight - kTextLeft - 500);
    p.paragraph(2625,
                "The figure shows four cases of combined footings. In all of them the footing is proportioned so "
                "that the resultant R of the two column loads passes through the centroid of its area; the soil "
                "pressure under it is then uniform.");
    p.paragraph(3945, "(a) Two equal columns: a rectangle centered between them.");
    p.paragraph(4545, "(b) Columns of different loads: the rectangle reaches farther beyond the heavier column.");
    p.paragraph(5145,
                "(c) The exterior column stands at the property line and carries the smaller load: the rectangle "
                "starts at the property line and extends beyond the interior column.");
    p.paragraph(5985,
                "(d) The exterior column at the property line carries the larger load: the footing is a trapezoid, "
                "widest at the property line, where the larger load comes down.");

    constexpr float kCellWidth = 2850, kLeft = 5725, kTop = 1360, kRow = 3470;
    for (int i = 0; i < 4; ++i)
      drawCase(p, kCases[i], kLeft + static_cast<float>(i % 2) * kCellWidth, kCellWidth,
               kTop + static_cast<float>(i / 2) * kRow);
  });
}

}  // namespace vandrel::pages
