// Design sections: where bending moment and shear are checked, in four figures of an
// elevation over a plan view, the tributary areas hatched, with the formulas under them.
#include "framework/figure_kit.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::fig::Pt;
using tv::fig::Sketch;
using tv::FillStyle;
namespace ink = tv::fig::ink;

// Rows shared by the four figures.
constexpr float kColumnTop = 3810;                 // elevations start here
constexpr float kPlanTop = 5430, kPlanBot = 6930;  // plan views
constexpr float kFormula1 = 7275, kFormula2 = 7545;

void formula(Sketch& s, float left, float top, std::string caption) { s.text(left, top, std::move(caption)); }

// 1. Column footing in bending: sections at the column faces, areas A1 and A2 beyond them.
void columnBending(Sketch& s) {
  constexpr float L = 990, R = 2880, colL = 1785, colR = 2085;
  constexpr float top = 4350, bot = 4650;
  s.outline({{colL, top}, {colL, kColumnTop}, {colR, kColumnTop}, {colR, top}}, true);
  s.box(L, top, R - L, bot - top);
  s.pressure(L, R, bot, 210, 9);
  s.fn(1860, 4905);
  s.section({colR, 3960}, {colR, 4785}, "1", true, false);

  // Plan: the column in the middle of the footing.
  constexpr float colT = 6030, colB = 6330;
  s.hatch(colR, kPlanTop, R - colR, kPlanBot - kPlanTop, FillStyle::UpwardDiagonal);
  s.hatch(L, colB, R - L, kPlanBot - colB, FillStyle::DownwardDiagonal);
  s.box(L, kPlanTop, R - L, kPlanBot - kPlanTop);
  s.box(colL, colT, colR - colL, colB - colT);
  s.section({colR, 5280}, {colR, 7080}, "1", true, true, 60);
  s.section({855, colB}, {3015, colB}, "2", true, true, 40);
  s.dimension({colR, 5595}, {R, 5595});
  s.labelOn({(colR + R) / 2, 5595}, "c");
  s.labelCentred((colR + R) / 2, 5820, "Area = A1");
  s.dimension({1125, colB}, {1125, kPlanBot});
  s.labelOn({1125, (colB + kPlanBot) / 2}, "c'");
  s.labelCentred(1650, 6555, "Area = A2");
  formula(s, L, kFormula1, "M1 = fn . A1 . (c/2)");
  formula(s, L, kFormula2, "M2 = fn . A2 . (c'/2)");
}

// 2. Wall footing in bending: a one-metre slice of the strip, section at the wall face.
void wallBending(Sketch& s) {
  constexpr float L = 3600, R = 4725, wallL = 4020, wallR = 4305;
  constexpr float top = 4350, bot = 4650;
  s.outline({{wallL, top}, {wallL, kColumnTop}, {wallR, kColumnTop}, {wallR, top}}, true);
  s.box(L, top, R - L, bot - top);
  s.pressure(L, R, bot, 210, 6);
  s.fn(4080, 4905);
  s.section({wallR, 3960}, {wallR, 4785}, "1", true, false);

  // Plan: the strip and its wall run on beyond the figure, so their short ends stay open.
  constexpr float sliceT = 5880, sliceB = 6480;
  s.hatch(wallR, sliceT, R - wallR, sliceB - sliceT, FillStyle::UpwardDiagonal);
  for (float x : {L, wallL, wallR, R}) s.outline({{x, kPlanTop}, {x, kPlanBot}}, true);
  s.line({3525, sliceT}, {4800, sliceT}, ink::dimension);
  s.line({3525, sliceB}, {4800, sliceB}, ink::dimension);
  s.dimension({3810, sliceT}, {3810, sliceB});
  s.labelOn({3810, (sliceT + sliceB) / 2}, "1 m");
  s.section({wallR, 5280}, {wallR, 7080}, "1", true, true, 60);
  s.dimension({wallR, 5595}, {R, 5595});
  s.labelOn({(wallR + R) / 2, 5595}, "c");
}

// 3. Wide-beam shear: sections at d from the column faces, where a 1:1 line from the face
// meets the reinforcement.
void wideBeamShear(Sketch& s) {
  constexpr float L = 6525, R = 8835, colL = 7560, colR = 7800, d = 225;
  constexpr float top = 4290, bot = 4590, steel = top + d;
  s.outline({{colL, top}, {colL, kColumnTop}, {colR, kColumnTop}, {colR, top}}, true);
  s.box(L, top, R - L, bot - top);
  s.bar({{L + 60, steel - 120}, {L + 60, steel}, {R - 60, steel}, {R - 60, steel - 120}});
  s.line({colR, top}, {colR + d, steel}, ink::red);
  s.number({colR + d + 210, top + 105}, "1:1");
  s.section({colR + d, 4020}, {colR + d, 4755}, "1", true, false);
  s.dimension({6705, top}, {6705, steel});
  s.label(6780, top + 15, "d");

  // Plan.
  constexpr float colT = 6060, colB = 6300, sec1 = colR + d, sec2 = colB + d;
  s.hatch(sec1, kPlanTop, R - sec1, kPlanBot - kPlanTop, FillStyle::UpwardDiagonal);
  s.hatch(L, sec2, R - L, kPlanBot - sec2, FillStyle::DownwardDiagonal);
  s.box(L, kPlanTop, R - L, kPlanBot - kPlanTop);
  s.box(colL, colT, colR - colL, colB - colT);
  s.section({sec1, 5280}, {sec1, 7080}, "1", true, true, 60);
  s.section({6375, sec2}, {8910, sec2}, "2", true, true, 20);
  s.dimension({colR, 6165}, {sec1, 6165});
  s.label(colR + 15, 5925, "d");
  s.dimension({7680, colB}, {7680, sec2});
  s.label(7455, colB + 15, "d");
  s.labelCentred((sec1 + R) / 2, 5820, "Area = A1");
  s.labelCentred(7185, 6645, "Area = A2");
  s.dimension({L, 7035}, {R, 7035});
  s.labelOn({(L + R) / 2, 7035}, "L");
  s.dimension({6450, kPlanTop}, {6450, kPlanBot});
  s.labelOn({6450, (kPlanTop + kPlanBot) / 2}, "B");
  formula(s, L, kFormula1, "Q1 = fn . A1");
  formula(s, L, kFormula2, "Q2 = fn . A2");
}

// 4. Punching shear: the critical perimeter at d/2 from every column face.
void punchingShear(Sketch& s) {
  constexpr float L = 9405, R = 11295, colL = 10170, colR = 10530, d = 360;
  constexpr float top = 4230, bot = 4650, steel = top + d;
  s.outline({{colL, top}, {colL, kColumnTop}, {colR, kColumnTop}, {colR, top}}, true);
  s.box(L, top, R - L, bot - top);
  s.bar({{L + 60, steel - 150}, {L + 60, steel}, {R - 60, steel}, {R - 60, steel - 150}});
  s.line({colL, top}, {colL - d / 2, steel}, ink::red);
  s.line({colR, top}, {colR + d / 2, steel}, ink::red);
  s.number({colR + d / 2 + 240, top + 120}, "1:2");
  s.section({colL - d / 2, 3960}, {colL - d / 2, 4785}, "3", true, false);
  s.section({colR + d / 2, 3960}, {colR + d / 2, 4785}, "3", true, false);

  // Plan: everything outside the critical perimeter is hatched.
  constexpr float colT = 6000, colB = 6360;
  constexpr float pL = colL - d / 2, pR = colR + d / 2, pT = colT - d / 2, pB = colB + d / 2;
  s.hatch(L, kPlanTop, R - L, pT - kPlanTop);
  s.hatch(L, pB, R - L, kPlanBot - pB);
  s.hatch(L, pT, pL - L, pB - pT);
  s.hatch(pR, pT, R - pR, pB - pT);
  s.box(L, kPlanTop, R - L, kPlanBot - kPlanTop);
  s.box(colL, colT, colR - colL, colB - colT);
  for (auto [a, b] : {std::pair<Pt, Pt>{{pL, pT}, {pR, pT}}, {{pR, pT}, {pR, pB}}, {{pR, pB}, {pL, pB}}, {{pL, pB}, {pL, pT}}})
    s.line(a, b, ink::red, 1, tv::BorderStyle::Dotted);
  s.dimension({colR, 6180}, {pR, 6180});
  s.label(pR + 45, 6090, "d/2");
  s.dimension({10350, colB}, {10350, pB});
  s.label(10395, pB + 30, "d/2");
  s.line({pR, pT}, {10905, 5715}, ink::red);
  s.number({10980, 5655}, "3");
  s.labelCentred((L + R) / 2, 5535, "Area = A3");
  formula(s, L, kFormula1, "Q3 = fn . A3");
}

}  // namespace

tv::PageDef form5(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Sketch s(d);
    s.heading(660, 1410, "6. Design sections");
    s.body(660, 1905, 5265,
           "Foundations can be designed applying the working stress design principles. The following relations are "
           "applied :");
    s.bulleted(915, 2610, "Sections for bending moment");
    s.body(630, 3045, 5265, "The considered sections are those adjacent to columns, or walls.");
    s.bulleted(6585, 2610, "Sections for shear");
    s.body(6300, 3045, 4995, "Two cases are considered, i) wide beam shear, ii) punch shear.");
    columnBending(s);
    wallBending(s);
    wideBeamShear(s);
    punchingShear(s);
  });
}

}  // namespace lorvane::pages
