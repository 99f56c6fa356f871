// Bond stresses, embedded length and dowels: the bond sections of a column footing, a bar
// pulled out of concrete, and the dowels of a column anchored in its footing.
#include <algorithm>
#include <cmath>

#include "framework/figure_kit.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::fig::Pt;
using tv::fig::Sketch;
using tv::FillStyle;
namespace ink = tv::fig::ink;

// Formulas are black body text; their Greek parts the same size in the Symbol font.
void formula(Sketch& s, float left, float top, std::string caption) { s.text(left, top, std::move(caption)); }

// dd = As . fs / (denominator . qb), the fraction bar at `barY`: the denominator's Greek part in
// Symbol, then ". qb" in the body face, the two centred together under the bar. Not the kit's
// fraction, which sets a denominator in one face: the Symbol part starts 30 twips below the bar.
void anchorageFormula(Sketch& s, float left, float barY, const std::string& denominator) {
  const tv::Font greek = tv::fig::symbolFont(9.75f);
  const std::string bond = " . qb";
  // The sans-serif estimate runs about 30 twips wide of the Symbol face's letters.
  const float greekW = tv::fig::estimatedWidth(denominator, greek) - 30;
  const float bondW = tv::fig::estimatedWidth(bond, tv::fig::bodyFont());
  const float barL = left + 480, barR = barL + std::max(525.0f, greekW + bondW + 90);
  const float mid = (barL + barR) / 2, denomL = mid - (greekW + bondW) / 2;
  formula(s, left, barY - 120, "dd =");
  s.textCentred(mid, barY - 255, "As . fs");
  s.line({barL, barY}, {barR, barY}, ink::black);
  s.text(denomL, barY + 30, denominator, greek);
  formula(s, denomL + greekW, barY + 30, bond);
}

// Bond: a column footing with its sections at the column faces, in elevation and plan.
void bondFigure(Sketch& s) {
  constexpr float L = 1710, R = 4095, colL = 2722, colR = 3082;
  constexpr float colTop = 2880, top = 3570, bot = 3990, steel = 3900;
  s.outline({{colL, top}, {colL, colTop}, {colR, colTop}, {colR, top}}, true);
  s.box(L, top, R - L, bot - top);
  s.bar({{L + 75, steel - 165}, {L + 75, steel}, {R - 75, steel}, {R - 75, steel - 165}});
  s.pressure(L, R, bot, 225, 11);
  s.fn(2490, 4245);
  s.section({colR, 3030}, {colR, 4110}, "1", true, false);
  s.dimension({1935, top}, {1935, steel});
  s.label(2010, 3645, "d");

  // Plan.
  constexpr float pT = 4680, pB = 6420, colT = 5370, colB = 5730;
  s.hatch(colR, pT, R - colR, pB - pT, FillStyle::UpwardDiagonal);
  s.hatch(L, colB, R - L, pB - colB, FillStyle::DownwardDiagonal);
  s.box(L, pT, R - L, pB - pT);
  s.box(colL, colT, colR - colL, colB - colT);
  s.section({colR, 4560}, {colR, 6540}, "1", true, true, 30);
  s.section({1605, colB}, {4200, colB}, "2", true, true, 30);
  s.labelCentred((colR + R) / 2, 5010, "Area = A1");
  s.labelCentred(2205, 6000, "Area = A2");
  s.dimension({L, 6810}, {R, 6810});
  s.labelOn({(L + R) / 2, 6810}, "L");
  s.dimension({1380, pT}, {1380, pB});
  s.labelOn({1380, (pT + pB) / 2}, "B");
  formula(s, L, 6945, "Q1 (bond) = fn . A1");
  formula(s, L, 7170, "Q2 (bond) = fn . A2");
}

// Embedded length: a bar held in concrete over dd and pulled out by T.
void embedmentFigure(Sketch& s) {
  constexpr float L = 6990, R = 8550, top = 2940, bot = 3690, barY = 3315, barEnd = 7290;
  s.box(L, top, R - L, bot - top);
  s.line({barEnd, barY}, {9150, barY}, ink::steel, 3);
  s.arrow({9150, barY}, {9840, barY}, ink::red, 2, 150);
  s.label(9900, barY - 97, "T");
  s.line({barEnd, 2745}, {barEnd, barY - 60}, ink::dimension);
  s.line({R, 2745}, {R, top}, ink::dimension);
  s.dimension({barEnd, 2790}, {R, 2790});
  s.labelOn({(barEnd + R) / 2, 2790}, "dd");

  constexpr float x = 6990;
  s.label(x, 3810, "Area of bar = As");
  s.label(x, 4020, "Perimeter of bar =");
  s.symbol(x + tv::fig::estimatedWidth("Perimeter of bar = ", tv::fig::labelFont()), 4020, "p . f");
  s.label(x, 4230, "Diameter of bar =");
  s.symbol(x + tv::fig::estimatedWidth("Diameter of bar = ", tv::fig::labelFont()), 4230, "f");
  anchorageFormula(s, 9045, 4125, "p . f");
}

// Dowels: the column's bars carried down into the footing over dd.
void dowelFigure(Sketch& s) {
  constexpr float L = 8250, R = 9300, colL = 8595, colR = 8955, colTop = 6285;
  constexpr float top = 7200, bot = 7710, mesh = 7620, foot = mesh - 45;
  s.outline({{colL, top}, {colL, colTop}, {colR, colTop}, {colR, top}}, true);
  s.box(L, top, R - L, bot - top);
  s.bar({{L + 75, mesh - 150}, {L + 75, mesh}, {R - 75, mesh}, {R - 75, mesh - 150}});
  s.bar({{8670, 6405}, {8670, foot}, {8430, foot}});
  s.bar({{8880, 6405}, {8880, foot}, {9120, foot}});
  s.line({8010, top}, {L, top}, ink::dimension);
  s.line({8010, foot}, {L + 75, foot}, ink::dimension);
  s.dimension({8085, top}, {8085, foot});
  s.labelOn({8085, (top + foot) / 2}, "dd ");
  anchorageFormula(s, 9480, 7080, "S p . f");
}

}  // namespace

tv::PageDef form6(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Sketch s(d);
    s.bulleted(900, 1350, "Bond stresses");
    s.body(660, 1785, 5265,
           "Bond stresses are checked by calculating the force between concrete and steel bars and dividing it by the "
           "surficial area.");
    bondFigure(s);
    s.bulleted(7020, 1350, "Embedded length");
    s.body(6765, 1785, 4995,
           "Steel bars should be embedded into concrete a distance long enough so that bond stresses are not "
           "exceeded.");
    embedmentFigure(s);
    s.bulleted(7020, 4860, "Dowels");
    s.body(6765, 5295, 4995,
           "Dowels should be embedded into the footing a distance long enough so that bond stresses are not "
           "exceeded.");
    dowelFigure(s);
  });
}

}  // namespace lorvane::pages
