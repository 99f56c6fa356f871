#include "lorvane/pages/form10_data.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/element.h"
#include "framework/figure_kit.h"
#include "framework/font.h"

namespace lorvane::pages::form10_data {

using namespace tv;

namespace {

constexpr Colour kFieldGreen = RGB(192, 255, 192);
constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kInviteRed = RGB(255, 0, 0);
constexpr Colour kInviteGreen = RGB(0, 192, 0);
constexpr Colour kDimensionBrown = RGB(192, 64, 0);
constexpr Colour kBarYellow = RGB(255, 255, 0);

struct Field {
  const char* name;
  const char* text;
  float left, top, width;
};

// The example's data and the student's choices, as typed into the fields.
constexpr std::array kFields = {
    Field{"fcu", "200", 6600, 1875, 525},  Field{"fs", "1400", 6600, 2130, 525},
    Field{"k1", "0.278", 6600, 2385, 525}, Field{"k2", "1200", 6600, 2640, 525},
    Field{"qc", "7", 6600, 2880, 525},     Field{"qb", "14", 6600, 3135, 525},
    Field{"fan", "20", 8730, 3135, 400},   Field{"P", "40", 10170, 1680, 400},
    Field{"bwall", "0.3", 10680, 2340, 400}, Field{"B", "00", 8760, 4185, 450},
    Field{"dass", "00", 11100, 5175, 450}, Field{"tcm", "00", 8760, 5955, 450},
    Field{"da", "00", 8760, 6195, 450},    Field{"phi", "12", 8775, 6690, 450},
    Field{"phid", "12", 8775, 7470, 450},
};

struct Blank {
  const char* name;
  float left, top;
};

// The result labels, laid over the blanks of their formula lines.
constexpr std::array kBlanks = {
    Blank{"P1", 7200, 3660},     Blank{"Pd", 7905, 3660},                                  // step 1
    Blank{"Pd1", 6615, 3915},    Blank{"fan1", 7200, 3915},   Blank{"Bi", 7860, 3915},     // step 2
    Blank{"P2", 6630, 4425},     Blank{"B1", 7350, 4425},     Blank{"fn", 8760, 4425},     // step 4
    Blank{"B2", 6660, 4665},     Blank{"bwall1", 7350, 4665}, Blank{"c", 8760, 4665},      // step 5
    Blank{"fn1", 6630, 4920},    Blank{"c1", 7350, 4920},     Blank{"M", 8760, 4920},      // step 6
    Blank{"k11", 6660, 5175},    Blank{"M1", 7290, 5175},     Blank{"dm", 8805, 5175},     // step 7
    Blank{"fn2", 6645, 5430},    Blank{"c2", 7500, 5430},     Blank{"dass1", 8010, 5430},  // step 8
    Blank{"Q", 8805, 5430},
    Blank{"Q1", 6645, 5685},     Blank{"qc1", 7770, 5685},    Blank{"dsh", 8760, 5685},    // step 9
    Blank{"tcm1", 6645, 6195},                                                             // step 11
    Blank{"M2", 6645, 6450},     Blank{"k21", 8025, 6450},    Blank{"da1", 8655, 6450},    // step 12
    Blank{"Ast", 9465, 6450},    Blank{"n", 8205, 6690},
    Blank{"Asta", 6630, 6960},   Blank{"Ac", 7305, 6960},     Blank{"mu", 8820, 6960},     // step 13
    Blank{"Asta1", 7440, 7200},  Blank{"Astd", 8820, 7200},   Blank{"nd", 8205, 7470},     // step 14
    // Step 15. The bond-stress line runs wider in our face than the blanks were measured for:
    // the line starts 240 twips further left, so that it ends on the marker bar, and its later
    // labels stand where its blanks actually fall, clear of the "x", "(" and "=".
    Blank{"QFb", 6435, 7710},    Blank{"n1", 8130, 7710},     Blank{"phi2", 9180, 7710},
    Blank{"da2", 10050, 7710},   Blank{"qba", 10635, 7710},
};

struct Caption {
  int index;
  const char* caption;
  float left, top;
};

// Formula lines of the steps; their blanks are runs of spaces under the result labels.
constexpr std::array kFormulaLines = {
    Caption{28, "P' = 1.05 x               =             t/m'", 6270, 3660},
    Caption{27, "B =            /            =             m", 6300, 3915},
    Caption{26, "Select  B (m) =", 7635, 4170},
    Caption{25, "fn =             / (             x 1)          =              t/m2", 6270, 4425},
    Caption{24, "c = {             -             }/2           =              m", 6315, 4665},
    Caption{23, "M =              x             ^2 /2        =               t.m/m'", 6270, 4920},
    Caption{22, "dm =                           x 1000 / 1   =             cm", 6195, 5175},
    Caption{21, "Q =               x (          -         )     =              t/m'", 6285, 5430},
    Caption{20, "dsh =             / {0.87 x           x10} =              m", 6150, 5685},
    Caption{19, "Select t (cm) =", 7665, 5940},
    Caption{36, "d (actual) =              -  5 cm                     =              cm", 5745, 6195},
    Caption{18, "As =             x 100000 /{            x           }   =              cm2", 6225, 6450},
    Caption{37, "Choose :", 7515, 6690},
    Caption{17, "mu =              /                 x 100     =             %", 6195, 6960},
    Caption{16, "As' =  30/100  x                             =                      cm2", 6195, 7200},
    Caption{38, "Choose :", 7515, 7470},
};

// The data block's captions and units.
constexpr std::array kDataCaptions = {
    Caption{62, "fcu =", 6180, 1875},  Caption{63, "fs =", 6285, 2130},    Caption{64, "k1 =", 6225, 2385},
    Caption{65, "k2 =", 6225, 2640},   Caption{30, "qc =", 6225, 2880},    Caption{29, "qb =", 6225, 3135},
    Caption{41, "qan =", 8280, 3135},  Caption{31, "kg/cm2", 7185, 1875},  Caption{33, "kg/cm2", 7185, 2130},
    Caption{34, "kg/cm2", 7185, 2880}, Caption{35, "kg/cm2", 7185, 3135},  Caption{32, "t/m2", 9165, 3135},
    Caption{39, "t/m'", 10620, 1680},  Caption{40, "m", 11115, 2340},      Caption{43, "Assumed d (m) =", 9870, 5160},
};

struct Step {
  const char* number;
  float numberLeft;
  const char* caption;
  float top;
  float underlineFrom, underlineTo;
};

constexpr std::array<Step, kSteps> kStepRows = {{
    {" (1)", 615, "Calculate load at foundation level : P' = 1.02 to 1.05 P", 3660, 1005, 4800},
    {"(2)", 675, "Calculate area of footing = B (width = 1.00 m) : B = P'/fna", 3915, 1005, 5025},
    {"(3)", 675, "Select  B", 4170, 1005, 1620},
    {"(4)", 675, "Calculate actual foundation stress : fn = P/(B x 1)", 4425, 1005, 4440},
    {"(5)", 675, "Calculate off set from wall : c = {B - b(column) }/2", 4665, 990, 4455},
    {"(6)", 675, "Calculate B.M. at wall edge : M = fn x c^2 /2", 4920, 1005, 4155},
    {"(7)", 675, "Calculate depth due to moment : dm = k1 . sqr(M/1.00)", 5175, 1005, 4860},
    {"(8)", 675, "Calculate shear force at section at d from wall edge : Q = fn . c", 5430, 1005, 5400},
    {"(9)", 675, "Calculate depth due to shear : dsh = Q/{0.87 d}", 5685, 1005, 4365},
    {"(10)", 615, "Select height of footing : t = d + 5 cm (at least)", 5940, 990, 4245},
    {"(11)", 615, "Calculate actual depth : d = t - 5 cm", 6195, 990, 3510},
    {"(12)", 615, "Calculate area of steel reinforcement : As = M/{k2 . d}", 6450, 1005, 4800},
    {"(13)", 615, "Check reinforcement percentage : mu = As/{d . 1.00}  => 0.2 %", 6960, 1005, 5415},
    {"(14)", 615, "Calculate longitudinal reinforcement : As' = 30 % As", 7200, 1005, 4560},
    {"(15)", 615, "Check bond stresses", 7710, 1005, 2475},
}};

struct Letter {
  std::int16_t index;
  const char* letter;
  float left, top;
};

// "Click step by step" in reading order, on a wavy baseline.
constexpr std::array kInvitation = {
    Letter{0, "C", 2775, 2100}, Letter{1, "l", 2910, 2130}, Letter{2, "i", 2970, 2130},
    Letter{3, "c", 3045, 2145}, Letter{5, "k", 3165, 2145}, Letter{6, "s", 3345, 2115},
    Letter{7, "t", 3450, 2085}, Letter{8, "e", 3525, 2070}, Letter{9, "p", 3645, 2040},
    Letter{4, "b", 3840, 2040}, Letter{10, "y", 3945, 2055}, Letter{11, "s", 4110, 2100},
    Letter{12, "t", 4215, 2130}, Letter{13, "e", 4290, 2130}, Letter{14, "p", 4410, 2145},
};

struct Segment {
  float x1, y1, x2, y2;
};

// The outline of a down-pointing block arrow: shaft, shoulders, head.
constexpr std::array kArrowOutline = {
    Segment{2580, 2445, 2895, 2445}, Segment{2580, 2445, 2580, 2790}, Segment{2895, 2460, 2895, 2790},
    Segment{2580, 2790, 2445, 2790}, Segment{2895, 2790, 3030, 2790}, Segment{2460, 2790, 2745, 3075},
    Segment{3015, 2790, 2730, 3075},
};

ElementData stepLabel(int index, const std::string& caption, float left, float top) {
  return label("LblStep").member(static_cast<std::int16_t>(index)).at(left, top).withCaption(caption).transparent()
      .autoSized().fore(kRestBlack);
}

}  // namespace

void addContent(PageData& d) {
  for (const Field& f : kFields) {
    d.add(textBox(f.name).at(f.left, f.top).size(f.width, 195).withText(f.text).back(kFieldGreen)
              .style(BorderStyle::None).align(Alignment::Centre));
  }

  // Result labels: white boxes over the bar, fitted to their numbers.
  for (const Blank& b : kBlanks) {
    ElementData e = label(b.name).at(b.left, b.top).withCaption("00").back(kWhite).align(Alignment::Centre);
    // Ac alone keeps a fixed box across its blank, its number centred in it.
    if (std::string(b.name) == "Ac") d.add(e.size(675, 195));
    else d.add(e.autoSized());
  }

  // Beside each choice of bars: the unit, and the diameter sign (two slashes through an oval).
  d.add(label("Label3").at(9300, 6690).withCaption("mm/m'").back(kWhite).autoSized());
  d.add(label("Label4").at(9300, 7470).withCaption("mm/m'").back(kWhite).autoSized());
  int slash = 5;
  for (float top : {6690.0f, 7470.0f}) {
    for (float left : {8505.0f, 8535.0f}) {
      d.add(label("Label" + std::to_string(slash++)).at(left, top).withCaption("/").transparent().autoSized());
    }
  }

  for (const Caption& c : kFormulaLines) d.add(stepLabel(c.index, c.caption, c.left, c.top));
  d.add(label("Label2").at(5985, 7710)
            .withCaption("qb = (          x 1000) / {0.87 x          x (3.14 (          /10) x          =           kg/cm2")
            .transparent().autoSized());

  // The page's numbered heading, where every content page of the volume has it.
  d.add(label("Label1").at(660, 1410).withCaption("10. Design of R.C. strip footing (cont.)").transparent()
            .withFont(font("MS Sans Serif", 12, true)).autoSized());
  d.add(stepLabel(42, "Example :", 6165, 1395).fore(RGB(255, 0, 0)).withFont(font("MS Sans Serif", 12, true)));
  for (const Caption& c : kDataCaptions) d.add(stepLabel(c.index, c.caption, c.left, c.top));

  for (int i = 1; i <= kSteps; ++i) {
    const Step& s = kStepRows[static_cast<std::size_t>(i - 1)];
    d.add(label("LblNo", static_cast<std::int16_t>(i)).at(s.numberLeft, s.top).withCaption(s.number).transparent()
              .autoSized().fore(kRestBlack));
    d.add(stepLabel(i, s.caption, 990, s.top).hand());
  }
  d.add(stepLabel(0, "Steps of design :", 660, 3225).withFont(font("MS Sans Serif", 9.75f)));

  for (std::size_t k = 0; k < kInvitation.size(); ++k) {
    const Letter& l = kInvitation[k];
    d.add(label("v", l.index).at(l.left, l.top).withCaption(l.letter).transparent().autoSized()
              .fore(k % 2 == 0 ? kInviteRed : kInviteGreen).withFont(font("MS Sans Serif", 9.75f, true)));
  }

  // Step underlines, shown only under the hovered step; the heading's stays.
  d.add(line("LineStep", 0).from(660, 3465).to(2115, 3465).border(kRestBlack));
  for (int i = 1; i <= kSteps; ++i) {
    const Step& s = kStepRows[static_cast<std::size_t>(i - 1)];
    // The underline runs to the end of the caption as it is set, whatever the table's x-range.
    const float end = std::max(s.underlineTo, 990 + fig::estimatedWidth(s.caption, fig::labelFont()));
    d.add(line("LineStep", static_cast<std::int16_t>(i)).from(s.underlineFrom, s.top + 180)
              .to(end, s.top + 180).border(kRestBlack));
  }

  // The figures, behind every text of the page.
  fig::Sketch fig(d);
  auto stroke = [&fig](Segment s, Colour c) { fig.line({s.x1, s.y1}, {s.x2, s.y2}, c); };

  // Square-root sign over M in the depth formula, its bar clear of the moment's row above.
  stroke({7155, 5190, 7200, 5355}, kRestBlack);
  stroke({7245, 5150, 7200, 5370}, kRestBlack);
  stroke({8460, 5150, 7230, 5150}, kRestBlack);

  // The data block: heading underline and closing rule.
  stroke({6195, 1665, 7170, 1665}, RGB(255, 0, 0));
  stroke({6165, 3465, 11665, 3465}, kRestBlack);

  // Sketch: the wall on its footing and blinding layer, and the load arrow onto the wall.
  fig.frame(10260, 2250, 270, 720, kRestBlack);
  fig.frame(9780, 2955, 1260, 285, kRestBlack);
  fig.frame(9735, 3225, 1350, 75, kRestBlack);
  stroke({10380, 1935, 10380, 2250}, kRestBlack);
  stroke({10290, 2145, 10390, 2245}, kRestBlack);
  stroke({10465, 2145, 10365, 2245}, kRestBlack);
  // The wall-width dimension points in at both faces of the wall.
  fig.arrow({9225, 2625}, {10260, 2625}, kDimensionBrown, 1, 90);
  fig.arrow({11545, 2625}, {10515, 2625}, kDimensionBrown, 1, 90);

  // The invitation's arrows: red, and green 60 twips to its right.
  for (const Segment& s : kArrowOutline) stroke(s, kInviteRed);
  for (const Segment& s : kArrowOutline) stroke({s.x1 + 60, s.y1, s.x2 + 60, s.y2}, kInviteGreen);

  // The circles of the two diameter signs: round, the slashes through their centres.
  d.add(shape("Shape5").at(8475, 6705).size(150, 150).shaped(ShapeKind::Oval).border(kRestBlack));
  d.add(shape("Shape6").at(8475, 7485).size(150, 150).shaped(ShapeKind::Oval).border(kRestBlack));

  // The marker bar behind the clicked row.
  d.add(shape("Shape4").at(465, kStepRows[0].top).size(11220, 195).fill(kBarYellow, FillStyle::Solid).border(kBarYellow));
}

}  // namespace lorvane::pages::form10_data
