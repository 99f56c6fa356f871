// Dimensioning of P.C. strip bases: where the critical section for bending lies under three
// kinds of overlying element, the thickness from the bending stress, and a calculator for
// t = x sqrt(3 fn / ft-pc). The load step draws the moment arrow around the base's
// cantilever and lays the finder badge out as a staircase.
#include <algorithm>
#include <cmath>

#include "framework/page.h"
#include "lorvane/design/base_thickness.h"
#include "lorvane/pages/finder_badge.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::fig::Pt;
using tv::fig::Sketch;
using tv::RGB;
using tv::fig::Namer;
namespace ink = tv::fig::ink;

constexpr tv::Colour kPanelYellow = RGB(255, 255, 128);
constexpr tv::Colour kGrey = RGB(64, 64, 64);
constexpr tv::Colour kArcGreen = RGB(155, 200, 50);

void addCalculator(tv::PageData& d, Namer& n) {
  auto field = [](const char* name, float top) {
    return tv::textBox(name).at(9300, top).size(540, 285).withText("00").align(tv::Alignment::Centre);
  };
  d.add(field("ftpc", 6660));
  d.add(field("fn", 6960));
  d.add(field("x", 7260));
  d.add(tv::button("Cmdt").at(9885, 7245).size(540, 285).withCaption("t =").hand());
  d.add(tv::label("t").at(10560, 7275).withCaption("00").back(kPanelYellow).align(tv::Alignment::Centre).autoSized());

  // Field captions, right-aligned against their fields; like the fields and t, in the default font.
  auto caption = [&](float left, float top, const char* text) {
    return tv::label(n.next(tv::Kind::Label)).at(left, top).size(9270 - left, 240).withCaption(text)
        .back(kPanelYellow).align(tv::Alignment::Right);
  };
  d.add(caption(8790, 6690, "ft-pc ="));
  d.add(caption(8970, 6990, "fn ="));
  d.add(caption(9030, 7290, "x ="));
}

// One base of the critical-sections figure: the base outline with its ground line, and the
// red soil-pressure strip under its projecting end, from the section to the base's edge.
struct Base {
  float left, right;
  static constexpr float kTop = 6000, kBottom = 6300;
};

void addCriticalSections(Sketch& s) {
  constexpr float kGround = 5400;
  const tv::Font caption = tv::fig::labelFont();
  auto base = [&](const Base& b, float section, const char* number, std::vector<std::pair<float, float>> gaps) {
    s.box(b.left, Base::kTop, b.right - b.left, Base::kBottom - Base::kTop);
    s.ground(kGround, b.left - 150, b.right + 150, std::move(gaps));
    s.hatch(section, Base::kBottom, b.right - section, 150, tv::FillStyle::Vertical, ink::red);
    s.line({section, Base::kBottom + 150}, {b.right, Base::kBottom + 150}, ink::red);
    // Started low enough that its number stands clear under the ground line.
    s.section({section, 5700}, {section, 6600}, number, true, true, 30);
  };
  auto above = [&](float centreX, const char* text, Pt target) {
    s.textCentred(centreX, 4725, text, caption, kGrey);
    s.line({centreX, 4935}, target, kGrey);
  };
  auto below = [&](float centreX, const char* text) { s.textCentred(centreX, 6930, text, caption, ink::label); };

  // 1: an R.C. wall or column on its R.C. footing; the section at the footing's edge.
  {
    const Base b{800, 2200};
    s.outline({{1350, 5100}, {1350, 5700}, {1100, 5700}, {1100, 6000}, {1900, 6000}, {1900, 5700}, {1650, 5700},
               {1650, 5100}},
              true);
    base(b, 1900, "1", {{1350, 1650}});
    above(1500, "R.C. Wall, or column", {1500, 5160});
    below(1500, "R.C. footing");
  }
  // 2: a brick wall straight on the base; the section a quarter of the wall inside its face.
  {
    const Base b{2580, 3980};
    s.outline({{3040, 5100}, {3040, 6000}}, true);
    s.outline({{3520, 5100}, {3520, 6000}}, true);
    for (float y = 5250; y < 6000; y += 150) s.line({3040, y}, {3520, y}, tv::fig::ink::concrete);
    base(b, 3400, "2", {{3040, 3520}});
    s.dimension({3040, 5250}, {3520, 5250});
    s.label(3570, 5160, "b");
    s.dimension({3400, 5850}, {3520, 5850});
    s.label(3570, 5760, "b/4");
    above(3280, "Brick wall", {3280, 5100});
    below(3280, "Brick wall");
  }
  // 3: a steel column on its base plate; the section half-way from the column's face to
  // the plate's edge.
  {
    const Base b{4360, 5760};
    s.path({{4940, 5100}, {4940, 5940}}, ink::black, 2);
    s.path({{5180, 5100}, {5180, 5940}}, ink::black, 2);
    s.line({5060, 5100}, {5060, 5940}, ink::black);
    s.frame(4700, 5940, 720, 60, ink::black);
    base(b, 5300, "3", {{4940, 5180}});
    // Both figures right of their dimensions, clear of the section's number above.
    s.dimension({5180, 5745}, {5420, 5745});
    s.label(5465, 5610, "f");
    s.dimension({5300, 5895}, {5420, 5895});
    s.label(5465, 5790, "f/2");
    above(5060, "Steel column", {5060, 5100});
    below(5060, "Steel base plate");
  }
  s.text(660, 7425, "N.B. Sections 1, 2 and 3 are the critical sections for bending moment.", tv::fig::bodyFont(),
         ink::label);
}

// The base in bending, around ShapeBase: the cantilever x to the critical section, the
// thickness t, the soil pressure under it (labelled by Lblfn) and the bending stresses across
// the section.
void addBaseInBending(Sketch& s) {
  const tv::Font caption = tv::fig::labelFont();
  // The overlying footing stands on the base right of the critical section; the base runs
  // on beyond the figure, so a white line hides its right edge.
  s.line({10575, 2460}, {10575, 2985}, ink::white, 3);
  s.outline({{9285, 2445}, {9285, 2220}, {10575, 2220}}, true);
  s.line({9285, 2220}, {9285, 3300}, ink::red, 1, tv::BorderStyle::Dotted);
  s.dimension({8670, 1965}, {9285, 1965});
  s.textCentred(8977, 1740, "x", caption, ink::label);
  s.line({8670, 1905}, {8670, 2430}, ink::dimension);
  s.line({9285, 1905}, {9285, 2190}, ink::dimension);

  // The thickness left of the base and of the moment's arc, on extension lines from its top
  // and bottom faces.
  s.dimension({8295, 2445}, {8295, 3000});
  s.label(8160, 2625, "t");
  s.line({8205, 2445}, {8655, 2445}, ink::dimension);
  s.line({8205, 3000}, {8655, 3000}, ink::dimension);

  s.hatch(8670, 3000, 630, 150, tv::FillStyle::Vertical, ink::red);
  s.line({8670, 3150}, {9300, 3150}, ink::red);

  // Bending stresses: compression at the top fibre, tension ft-pc at the bottom one; clear of
  // the thickness dimension.
  constexpr float sx = -300;
  s.line({8040 + sx, 2325}, {8040 + sx, 3120}, ink::red);
  s.line({8340 + sx, 2445}, {7740 + sx, 3000}, ink::red);
  s.line({8040 + sx, 2445}, {8340 + sx, 2445}, ink::red);
  s.line({7740 + sx, 3000}, {8040 + sx, 3000}, ink::red);
  for (float y = 2505; y < 3000; y += 60) {
    const float slopeX = 8340 + sx - (y - 2445) * 600 / 555;
    s.line({std::min(slopeX, 8040.0f + sx), y}, {std::max(slopeX, 8040.0f + sx), y}, ink::dimension);
  }
  s.text(8100 + sx, 2415, "-", tv::fig::bodyFont(), ink::red);
  s.text(7905 + sx, 2775, "+", tv::fig::bodyFont(), ink::red);
  s.text(7425 + sx, 3030, "ft-pc", caption, ink::label);
}

// ft-pc = 6 M / t^2, M = fn . x^2 / 2 and, framed, therefore t = x sqrt(3 fn / ft-pc).
void addFormulas(Sketch& s) {
  const tv::Font small = tv::fig::labelFont();
  s.text(7455, 3705, "ft-pc =", tv::fig::bodyFont(), kGrey);
  s.fraction(8100, 3825, 420, "6 M", "t", kGrey);
  s.text(8355, 3810, "2", small, kGrey);

  s.text(7455, 4170, "M = fn . x   /2", tv::fig::bodyFont(), kGrey);
  s.text(8295, 4125, "2", small, kGrey);

  s.frame(7455, 4545, 1905, 690, kGrey);
  s.text(7560, 4665, ".", tv::fig::bodyFont(), kGrey);
  s.text(7515, 4725, ". .", tv::fig::bodyFont(), kGrey);
  s.text(7800, 4770, "t  =  x", tv::fig::bodyFont(), kGrey);
  s.rootSign(8385, 4590, 9225, 5160, kGrey, false);
  s.fraction(8700, 4890, 480, "3 fn", "ft-pc", kGrey);

  s.text(6870, 5580, "ft-pc = 4 to 6 kg/cm2 (depending on P.C. quality)");
}

void content(tv::PageData& d) {
  d.autoRedraw = true;
  Namer n(d, 1);  // the figure kit numbers from 101, so these names never meet its own
  addCalculator(d, n);
  d.add(tv::label("LblM").at(8835, 2085).withCaption("M").fore(kGrey).transparent().withFont(tv::fig::bodyFont())
            .autoSized());
  d.add(tv::label("Lblfn").at(9000, 3165).withCaption("fn").fore(ink::purple).transparent()
            .withFont(tv::fig::labelFont()).autoSized());
  // Designed where they would stand on the working stress design page; the load step moves them.
  finder_badge::letters(d, {{6930, 7185}, {7080, 7140}, {7200, 7065}, {7320, 7005},
                              {7425, 6945}, {7560, 6870}, {7725, 6795}, {7890, 6735}});

  {
    Sketch s(d);
    s.heading(660, 1410, "9. Dimensioning of P.C. strip bases");
    s.body(660, 1905, 5250, "Plain concrete bases are mostly designed as bases underlying R.C. spread foundations.");
    s.bulleted(915, 2655, "Sections for bending moment");
    s.body(660, 3060, 5250,
           "The position of the critical section for designing a P.C. base depends on the type of the overlying "
           "element. Three types of elements are considered, and the position of the critical section for "
           "calculating bending moment is located.");
    addCriticalSections(s);
    addBaseInBending(s);
    addFormulas(s);
    finder_badge::chevrons(s, 8205, 6900);
  }
  d.add(tv::shape("ShapeBase").at(8670, 2445).size(1905, 555));
  d.add(finder_badge::oval("ShapeYellow", 6945, 6855));
  // The panel's outline in front of its fill, which reaches down to the outline's bottom edge.
  d.add(tv::shape(n.next(tv::Kind::Shape)).at(8715, 6600).size(2235, 990));
  d.add(tv::shape(n.next(tv::Kind::Shape)).at(8730, 6615).size(2205, 975).fill(kPanelYellow, tv::FillStyle::Solid)
            .style(tv::BorderStyle::None));
}

// The moment arrow: a dotted arc of radius H around the left end of the base, opening to
// the right, with an arrowhead at its upper end and "M" just beyond the tip.
void drawMomentArrow(tv::Page& p) {
  const tv::Element base = p.el("ShapeBase");
  const double cx = base.left() + 360.0, cy = base.top() + base.height() / 2.0, r = base.height();
  p.setDrawWidth(1);
  // Under the base only as far as its underside: the soil pressure and "fn" stay clear.
  const double underside = base.top() + base.height() - 30.0;
  for (double i = 100; i <= r; i += 15) {
    const double px = cx - i, dy = std::sqrt(r * r - i * i);
    if (cy + dy <= underside) p.pset(static_cast<float>(px), static_cast<float>(cy + dy), kArcGreen);
    p.pset(static_cast<float>(px), static_cast<float>(cy - dy), kArcGreen);
  }
  const float ax = static_cast<float>(cx - 100), ay = static_cast<float>(cy - std::sqrt(r * r - 100.0 * 100.0));
  p.drawLine(ax, ay, ax - 120, ay - 30, RGB(0, 0, 0));
  p.drawLine(ax, ay, ax - 90, ay + 90, RGB(0, 0, 0));
  tv::Element m = p.el("LblM");
  m.setLeft(ax + 60);
  m.setTop(ay - m.height() / 2);
}

// The finder badge: the letters run on without gaps, each 30 twips above the one before.
void layOutBadge(tv::Page& p) {
  const tv::Element oval = p.el("ShapeYellow");
  tv::Element first = p.el("LblAuto", 0);
  first.setLeft(oval.left() - 60);
  first.setTop(oval.top() + 200);
  for (int k = 1; k <= 7; ++k) {
    const tv::Element prev = p.el("LblAuto", k - 1);
    tv::Element e = p.el("LblAuto", k);
    e.setLeft(prev.left() + prev.width());
    e.setTop(prev.top() - 30);
  }
}

// A press of "t =": the thickness, or no change for ft-pc zero, unreadable text or no finite result.
void computeThickness(tv::Page& p, int) {
  if (auto t = BaseThickness(p.el("ftpc").text(), p.el("fn").text(), p.el("x").text())) p.el("t").setCaption(*t);
}

}  // namespace

tv::PageDef form8(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, content);
  def.onLoad(drawMomentArrow);
  def.onLoad(layOutBadge);
  def.on("Cmdt", tv::Event::Click, computeThickness);
  return def;
}

}  // namespace lorvane::pages
