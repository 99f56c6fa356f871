// Working stress design: the relations for depth, steel area, shear and bond, the printed
// table of k1 and k2, and the calculator that gives fc, k1, k2, qc and qb for a concrete
// grade, a steel stress and a steel ratio picked from three lists.
#include <cmath>

#include "framework/page.h"
#include "lorvane/design/coefficients.h"
#include "lorvane/pages/finder_badge.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::fig::Sketch;
using tv::RGB;
using tv::fig::Namer;

constexpr tv::Colour kResultRed = RGB(192, 0, 0);
constexpr tv::Colour kBlue = RGB(0, 0, 255);
constexpr tv::Colour kBlack = tv::fig::ink::black;
constexpr float kResultsStart = 10275, kResultsEnd = 10815;  // the results' column; units from 10,860

tv::ElementData caption(std::string name, float left, float top, std::string text, tv::Colour c = kBlack,
                        tv::Font f = tv::fig::bodyFont()) {
  return tv::label(std::move(name)).at(left, top).withCaption(std::move(text)).fore(c).transparent()
      .withFont(std::move(f)).autoSized();
}

void addCalculator(tv::PageData& d, Namer& n) {
  auto list = [](const char* name, float top, const char* initial, std::vector<std::string> items) {
    return tv::comboBox(name).at(8325, top).size(825, 315).withText(initial).items(std::move(items)).fore(kBlue);
  };
  d.add(list("fcu", 6465, "225", {"175", "200", "225", "250", "275", "300"}));
  d.add(list("fs", 6780, "1400", {"1400", "2000"}));
  d.add(list("alfa", 7095, "0", {"0", "0.4"}));
  d.add(tv::button("Command1").at(7995, 7425).size(1770, 345).withCaption("Get values").hand());

  // Each result in one column of boxes from just after the widest "k1 = " to 45 twips before
  // the units, its number at the box's right end, so that it never runs into its unit.
  auto value = [](std::string name, float top, std::string text) {
    tv::ElementData e = caption(std::move(name), kResultsStart, top, std::move(text), kResultRed);
    e.autoSize = false;
    return e.align(tv::Alignment::Right).size(kResultsEnd - kResultsStart, 240);
  };
  d.add(value("fc", 6480, "0.000"));
  d.add(value("k1", 6750, "0.000"));
  d.add(value("k2", 7020, "1200"));
  d.add(value("qb", 7320, "0.000"));
  d.add(value("qc", 7590, "0.000"));
  auto result = [](std::string name, float left, float top, std::string text) {
    return caption(std::move(name), left, top, std::move(text), kResultRed).align(tv::Alignment::Centre);
  };
  d.add(result(n.next(tv::Kind::Label), 9945, 6480, "fc ="));
  d.add(result(n.next(tv::Kind::Label), 9900, 6750, "k1 = "));
  d.add(result(n.next(tv::Kind::Label), 9915, 7020, "k2 = "));
  d.add(result(n.next(tv::Kind::Label), 9870, 7320, "qb = "));  // clear of its number
  d.add(result(n.next(tv::Kind::Label), 9900, 7590, "qc ="));
  for (float top : {6480.0f, 7320.0f, 7590.0f}) d.add(caption(n.next(tv::Kind::Label), 10860, top, "kg/cm2"));

  d.add(caption(n.next(tv::Kind::Label), 7965, 6510, "fcu"));
  d.add(caption(n.next(tv::Kind::Label), 9180, 6510, "kg/cm2"));
  d.add(caption(n.next(tv::Kind::Label), 8085, 6825, "fs"));
  d.add(caption(n.next(tv::Kind::Label), 9180, 6825, "kg/cm2"));
  d.add(caption(n.next(tv::Kind::Label), 8070, 7080, "a", kBlack, tv::fig::symbolFont(12)));
}

// The printed table: opaque white cells on a light-blue backdrop whose gaps read as rules.
void addCoefficientTable(tv::PageData& d, Namer& n) {
  const tv::Font cellFont = tv::fig::labelFont();
  auto cell = [&](float left, float top, float width, std::string text) {
    return tv::label(n.next(tv::Kind::Label)).at(left, top).size(width, 195).withCaption(std::move(text))
        .fore(kResultRed).back(RGB(255, 255, 255)).withFont(cellFont).align(tv::Alignment::Centre);
  };
  const float columns[] = {7170, 7710, 8250, 8790, 9345, 9885, 10425, 10965};
  const char* const ratios[] = {"   = 0", "   = 0.4", "   = 0", "   = 0.4"};

  // Each alpha lies in front of the blank its cell leaves for it, at the start of the centred caption.
  for (int g = 0; g < 4; ++g) {
    const float captionLeft = columns[2 * g] + (1065 - tv::fig::estimatedWidth(ratios[g], cellFont)) / 2;
    d.add(caption(n.next(tv::Kind::Label), std::round(captionLeft / 15) * 15, 2235, "a", kResultRed,
                  tv::fig::symbolFont(8.25f)));
  }

  d.add(cell(6525, 2025, 615, "fc"));
  d.add(cell(6525, 2235, 615, "kg/cm2"));
  d.add(cell(6525, 2445, 615, ""));
  d.add(cell(7170, 2025, 2145, "fs = 1400 kg/cm2"));
  d.add(cell(9345, 2025, 2145, "fs = 2000 kg/cm2"));
  for (int g = 0; g < 4; ++g) d.add(cell(columns[2 * g], 2235, 1065, ratios[g]));
  for (int c = 0; c < 8; ++c) d.add(cell(columns[c], 2445, 525, c % 2 == 0 ? "k1" : "k2"));

  struct Row {
    const char* fc;
    const char* values[8];
  };
  const Row rows[] = {
      {"20", {"0.777", "1318", "0.763", "1316", "0.879", "1913", "0.891", "1912"}},
      {"30", {"0.545", "1286", "0.525", "1284", "0.621", "1877", "0.609", "1874"}},
      {"40", {"0.430", "1260", "0.405", "1260", "0.484", "1846", "0.468", "1843"}},
      {"50", {"0.361", "1237", "0.331", "1241", "0.401", "1818", "0.382", "1817"}},
      {"60", {"0.313", "1217", "0.280", "1226", "0.347", "1793", "0.325", "1794"}},
      {"70", {"0.279", "1200", "0.243", "1214", "0.306", "1771", "0.282", "1775"}},
      {"80", {"0.253", "1185", "0.214", "1205", "0.276", "1750", "0.250", "1759"}},
      {"90", {"0.233", "1171", "0.192", "1198", "0.250", "1731", "0.226", "1745"}},
      {"100", {"0.216", "1159", "0.171", "1194", "0.233", "1715", "0.205", "1735"}},
  };
  float top = 2670;
  for (const Row& r : rows) {
    d.add(cell(6525, top, 615, r.fc));
    for (int c = 0; c < 8; ++c) d.add(cell(columns[c], top, 525, r.values[c]));
    top += 210;
  }
  d.add(tv::label(n.next(tv::Kind::Label)).at(6495, 1995).size(5025, 2580).back(RGB(128, 128, 255)));
}

// The sum of perimeters: a sum sign with a small circle at its foot.
void sumOfPerimeters(Sketch& s, float left, float top) {
  s.symbol(left, top, "S", 12, tv::fig::ink::black, true);
  s.ring({left + 195, top + 225}, 60, tv::fig::ink::black);
}

// The bending moment on the section: a curved arrow round the left of a centre, from its top
// down to its bottom, the head pointing right at the section.
void momentArrow(Sketch& s, tv::fig::Pt centre, float radius, tv::Colour c) {
  std::vector<tv::fig::Pt> arc;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = 3.14159265f * (0.5f + 0.85f * static_cast<float>(i) / kSteps);
    arc.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
  }
  s.path(arc, c, 1);
  const tv::fig::Pt end = arc.back();
  s.arrow(end, {end.x + 75, end.y + 20}, c, 1, 75);
}

// The relations d = k1 sqrt(M/b), As = M/(k2 d), qsh and qb, and the beam section they refer to.
void addRelations(Sketch& s) {
  s.heading(660, 1410, "5. Working stress design");
  s.body(660, 1905, 5265,
         "Foundation can be designed applying the working stress design procedures. The following relations "
         "are applied :");

  // d = k1 sqrt(M / b)
  s.text(795, 3135, "d = k1");
  s.rootSign(1485, 2955, 2025, 3465);
  s.fraction(1755, 3255, 240, "M", "b");
  // As = M / (k2 . d)
  s.text(675, 3765, "As =");
  s.fraction(1140, 3885, 615, "M", "k2 . d");

  // Beam section: compression bars near the top, tension bars near the bottom; the moment
  // M, the depth d to the tension bars and the width b.
  s.frame(2835, 3090, 480, 885, kBlack);
  s.barDots(2925, 3225, 3210, 3, 90);
  s.barDots(2925, 3225, 3855, 3, 90);
  momentArrow(s, {2460, 3480}, 165, kBlue);
  s.text(2055, 3405, "M", tv::fig::bodyFont(), kBlue);
  s.dimension({2715, 3090}, {2715, 3855});
  s.text(2550, 3390, "d", tv::fig::bodyFont(), kBlue);
  s.dimension({2835, 4080}, {3315, 4080});
  s.textCentred(3075, 4125, "b", tv::fig::bodyFont(), kBlue);
  s.text(3465, 3105, "As' = area of compression steel");
  s.symbol(4110, 3435, "a", 9.75f, kBlack);
  s.text(3465, 3435, "(As' =       As)");
  s.text(3465, 3765, "As = area of steel in tension");

  // where : M/b and M/d laid into the blank are in kg, ...
  s.text(660, 4710, "where :                         are in kg,    d is in cm and As is in cm2.");
  s.fraction(1695, 4830, 195, "M", "b");
  s.text(1950, 4710, ",");
  s.fraction(2055, 4830, 195, "M", "d");

  s.body(660, 5085, 5265,
         "k1 and k2 are dimensionless factors, functions of stresses in concrete and steel reinforcement. "
         "Values of k1 and k2 can be obtained from the given Table.");
  s.text(630, 5970, "Shear and bond stresses are calculated by the following relations :");

  // qsh = Q / (0.87 b . d) and qb = Q / (0.87 So d): the sum sign and its small circle in the braces.
  s.text(795, 6645, "qsh =");
  s.fraction(1425, 6765, 930, "Q", "0.87 b . d");
  s.text(3225, 6645, "qb =");
  s.fraction(3765, 6765, 1335, "Q", "0.87 {         } d");
  sumOfPerimeters(s, 4410, 6750);

  // where : So = sum of perimeters of the steel bars
  s.text(630, 7770, "where :");
  sumOfPerimeters(s, 1335, 7740);
  s.text(1665, 7770, "= sum of perimeters of the steel bars");
}

void content(tv::PageData& d) {
  Namer n(d, 1);
  addCalculator(d, n);
  finder_badge::letters(d, {{6165, 7335}, {6315, 7290}, {6435, 7215}, {6555, 7155},
                              {6660, 7095}, {6795, 7020}, {6960, 6945}, {7125, 6885}});
  addCoefficientTable(d, n);
  {
    Sketch s(d);
    addRelations(s);
    finder_badge::chevrons(s, 7440, 7050);
  }
  // Behind everything: the badge oval and the calculator's frame.
  // Large enough to hold the rising letters whole.
  d.add(finder_badge::oval(n.next(tv::Kind::Shape), 5970, 6775, 1440, 880));
  // The calculator's frame, wide enough that the units keep clear of its right side.
  d.add(tv::shape(n.next(tv::Kind::Shape)).at(7905, 6375).size(3705, 1485));
}

// One press of "Get values": all five results or, for a list text that is no number, none.
void getValues(tv::Page& p, int) {
  const CoefficientTexts in{p.el("fcu").text(), p.el("fs").text(),    p.el("alfa").text(),
                            p.el("fc").caption(), p.el("k1").caption(), p.el("k2").caption()};
  const auto out = GetCoefficients(in);
  if (!out) return;
  p.el("fc").setCaption(out->fc);
  p.el("k1").setCaption(out->k1);
  p.el("k2").setCaption(out->k2);
  p.el("qc").setCaption(out->qc);
  p.el("qb").setCaption(out->qb);
}

}  // namespace

tv::PageDef form4(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, content);
  def.on("Command1", tv::Event::Click, getValues);
  return def;
}

}  // namespace lorvane::pages
