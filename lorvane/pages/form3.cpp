// Loads, contact stress, allowable foundation stresses and design loads, with the figure of
// the load P at ground level and P' under the footing.
#include "framework/figure_kit.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::fig::Pt;
namespace ink = tv::fig::ink;

// In twips, the left text runs from 660 to 5925 and the right from 6510 to 11505, leaving a gutter
// of 585.
constexpr float kLeftWidth = 5265, kRightWidth = 4995;

// The tops are fixed numbers, not measured from the text above, so a paragraph that wraps to more
// lines needs the tops below it moved by hand.
void leftColumn(tv::fig::Sketch& s) {
  s.heading(660, 1410, "1. Loads");
  s.body(660, 1905, kLeftWidth, "Loads considered in design are :");
  s.bulleted(1005, 2340, "Dead load");
  s.bulleted(1005, 2640, "Live load");
  s.bulleted(1005, 2925, "Wind load");
  s.bulleted(1005, 3225, "Seismic load");
  s.body(675, 3675, kLeftWidth, "All loads are to be assumed according to the Egyptian Code for Loads.");

  s.heading(660, 4485, "2. Contact stress");
  s.body(660, 4950, kLeftWidth,
         "The contact stress depends on the type of soil and rigidity of foundation. However, for design purpose it is "
         "assumed that the contact stress will be uniform. This is accounted for by reducing the allowable stresses in "
         "concrete and steel reinforcement by about 10 to 15 %.");

  s.heading(660, 6465, "3. Allowable foundation stresses");
  s.body(660, 6990, kLeftWidth,
         "The allowable foundation stresses are those calculated from the bearing capacity equations with a factor of "
         "safety of 3 when considering dead and live loads and 2 when considering wind or seismic loads. Consideration "
         "will be given also to settlement.");
}

// A column through the ground onto its footing: P reaches ground level, P' the underside.
void loadFigure(tv::fig::Sketch& s) {
  constexpr float groundY = 5085;
  constexpr float colL = 8400, colR = 8715, colTop = 4470;
  constexpr float footL = 7935, footR = 9180, footTop = 5370, footBot = 5655;
  s.outline({{colL, footTop}, {colL, colTop}, {colR, colTop}, {colR, footTop}}, true);
  s.box(footL, footTop, footR - footL, footBot - footTop);
  s.ground(groundY, 7500, 9615, {{colL, colR}});

  // Both on the column's axis: P down the column to ground level, P' on from there through
  // the footing to its underside.
  const tv::Font red = tv::fig::bodyFont();
  constexpr float axis = (colL + colR) / 2;
  s.arrow({axis, colTop}, {axis, groundY}, ink::red, 2, 135);
  s.text(8190, 4560, "P", red, ink::red);
  s.arrow({axis, groundY + 30}, {axis, footBot}, ink::red, 2, 135);
  s.text(9270, 5385, "P'", red, ink::red);
  // The level P' acts at, carried out from the footing's underside.
  s.line({footR, footBot}, {9480, footBot}, ink::dimension);
}

void rightColumn(tv::fig::Sketch& s) {
  s.heading(6510, 1410, "4. Design loads");
  s.body(6510, 1905, kRightWidth,
         "Loads are always calculated for the super structure from its top down to ground level. Loads at foundation "
         "level with be higher by the difference in weight between the foundation elements and soil. Therefore, this "
         "difference is substituted by increasing the calculated loads by a percentage, depending on the magnitude of "
         "the load. This pecentage is 2 % for heavy loads, and decreases to 10 % for light loads. For dwellings, this "
         "percentage is commonly taken 5 %.");
  loadFigure(s);
  // The factors restate the paragraph's 2 % and 10 %; at its 5 % for dwellings, P = 40 gives P' =
  // 42.
  s.text(6705, 6495, "P' = 1.02 to 1.10 P", tv::font("MS Sans Serif", 9.75f, true, 178), ink::purple);
  s.frame(6510, 6345, 2205, 570, ink::purple);
}

}  // namespace

// Nothing here responds to clicks or hovering beyond what the chrome supplies, so no handler is
// added to its page.
tv::PageDef form3(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    tv::fig::Sketch s(d);
    leftColumn(s);
    rightColumn(s);
  });
}

}  // namespace lorvane::pages
