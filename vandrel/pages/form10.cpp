// Design of semelles: the share of a wall a semelle carries, semelles in plan, and the
// section of a semelle with its reinforcement.
#include <cmath>
#include <vector>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

namespace fig = tv::fig;

// Makes a label opaque on white, so that it interrupts the lines beneath it.
void onWhite(tv::PageData& d, const std::string& name) {
  for (auto& e : d.elements)
    if (e.name == name) e.opaqueBack().back(fig::ink::white);
}

void recolour(tv::PageData& d, const std::string& name, tv::Colour c) {
  for (auto& e : d.elements)
    if (e.name == name) e.fore(c);
}

// A label in the default face on white, right to left, the given edge of it at x.
std::string defaultFaceLabel(Leaf& p, tv::PageData& d, float x, float top, std::string caption, tv::Colour c,
                             Side side = Side::Right) {
  const std::string name = p.arabicLabel({x, top}, std::move(caption), side, std::nullopt, Wording::Fixed, c,
                                         defaultFont());
  onWhite(d, name);
  return name;
}

// --- The wall elevation ---------------------------------------------------------------------

constexpr float kColumns[] = {6000, 8430, 10860};
constexpr float kColumnHalf = 120;
constexpr float kBeamTop = 1500, kWallTop = 1620, kSemelleTop = 3120, kSemelleBottom = 3420;
constexpr float kGround = 3480, kFootingTop = 3870, kFootingBottom = 4110, kBaseBottom = 4230;
constexpr float kFootingHalf = 390, kBaseHalf = 480;
// The opening of the second wall.
constexpr float kWindowLeft = 9210, kWindowRight = 10110, kWindowTop = 2100, kWindowBottom = 2700;

void elevation(Leaf& p, tv::PageData& d) {
  const float left = kColumns[0] - kColumnHalf, right = kColumns[2] + kColumnHalf;
  // The ground-floor beam the walls stand under, and the columns down to their footings.
  p.reinforcedBlock(left, kBeamTop, right - left, kWallTop - kBeamTop);
  for (float cx : kColumns) {
    p.reinforcedOutline({{cx - kColumnHalf, kWallTop}, {cx - kColumnHalf, kFootingTop}}, true);
    p.reinforcedOutline({{cx + kColumnHalf, kWallTop}, {cx + kColumnHalf, kFootingTop}}, true);
    p.reinforcedBlock(cx - kFootingHalf, kFootingTop, 2 * kFootingHalf, kFootingBottom - kFootingTop);
    p.plainBlock(cx - kBaseHalf, kFootingBottom, 2 * kBaseHalf, kBaseBottom - kFootingBottom);
  }
  std::vector<std::pair<float, float>> gaps;
  for (float cx : kColumns) gaps.push_back({cx - kColumnHalf, cx + kColumnHalf});
  p.earth(kGround, left - 120, right + 120, gaps);

  for (int i = 0; i < 2; ++i) {
    const float a = kColumns[i] + kColumnHalf, b = kColumns[i + 1] - kColumnHalf;
    // The semelle under the wall, between the columns.
    p.reinforcedOutline({{a, kSemelleTop}, {b, kSemelleTop}}, true);
    p.reinforcedOutline({{a, kSemelleBottom}, {b, kSemelleBottom}}, true);
    // On its plain-concrete blinding, which lies on the ground, as the paragraph says.
    p.plainBlock(a, kSemelleBottom, b - a, kGround - kSemelleBottom);
    p.masonryOutline({{a, kWallTop}, {b, kWallTop}, {b, kSemelleTop}, {a, kSemelleTop}});
  }
  // The solid wall arches over its semelle: only the triangle under 45 degree lines from the
  // columns' feet loads it.
  {
    const float a = kColumns[0] + kColumnHalf, b = kColumns[1] - kColumnHalf, half = (b - a) / 2;
    const std::vector<Pt> share{{a, kSemelleTop}, {b, kSemelleTop}, {a + half, kSemelleTop - half}};
    p.hatchArea(share, ink::pink);
    p.path(share, ink::pink, 1, true);  // its outline closes the hatching's ends
    defaultFaceLabel(p, d, a + half + 390, kWallTop + 150, "حائط مصمت", ink::black);
  }
  // Openings break the arch: the whole wall with openings loads its semelle.
  {
    const float a = kColumns[1] + kColumnHalf, b = kColumns[2] - kColumnHalf;
    auto rect = [](float l, float t, float r, float bt) { return std::vector<Pt>{{l, t}, {r, t}, {r, bt}, {l, bt}}; };
    p.hatchArea(rect(a, kWindowBottom, b, kSemelleTop), ink::pink);
    p.hatchArea(rect(a, kWallTop, kWindowLeft, kWindowBottom), ink::pink);
    p.hatchArea(rect(kWindowRight, kWallTop, b, kWindowBottom), ink::pink);
    p.hatchArea(rect(kWindowLeft, kWallTop, kWindowRight, kWindowTop), ink::pink);
    p.path(rect(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom), ink::black, 1, true);
    const float mid = (kWindowLeft + kWindowRight) / 2;
    p.line({mid, kWindowTop}, {mid, kWindowBottom}, ink::black, 1);
    defaultFaceLabel(p, d, mid + 480, kWallTop + 150, "حائط ذو فتحات", ink::black);
  }

  // In two lines ending at the elevation's right edge, clear of the bullet of the Arabic
  // paragraph beside it, which stands under the elevation's left footing.
  const std::string caption =
      p.fixedParagraph(4320, "Wall partial weight taken into consideration for design of semelle", 7335, 4050);
  recolour(d, caption, ink::blue);
}

// --- The plan ---------------------------------------------------------------------------------

void plan(Leaf& p, tv::PageData& d) {
  // Below the last paragraph of the text, with a free line between it and the break mark.
  constexpr float y = 6750, left = 1620, right = 4620, half = 450, baseHalf = 540, column = 120;
  constexpr float main = 300, secondary = 150, branch = 3120, stub = 330;
  for (float cx : {left, right}) p.footingPlan({cx, y}, half, baseHalf, column);
  p.semellePlan({left + half, y}, {right - half, y}, main);
  // The semelles run on beyond the footings to the next ones, cut short here.
  for (float s : {-1.0f, 1.0f}) {
    // Cut short within the margin, break mark included.
    const float from = s < 0 ? left - half : right + half, to = s < 0 ? left - baseHalf - stub : right + baseHalf + stub;
    p.semellePlan({from, y}, {to, y}, main);
    p.breakLine({to, y - main / 2}, {to, y + main / 2}, ink::reinforced);
  }
  // Secondary semelles branch off under the inner walls.
  constexpr float upTo = 5850, downTo = 7500;
  p.semellePlan({branch, y - main / 2}, {branch, upTo}, secondary);
  p.semellePlan({branch, y + main / 2}, {branch, downTo}, secondary);
  p.breakLine({branch - secondary / 2, upTo}, {branch + secondary / 2, upTo}, ink::reinforced);
  p.breakLine({branch - secondary / 2, downTo}, {branch + secondary / 2, downTo}, ink::reinforced);
  p.arabicLabel({branch + 330, 5820}, "سملات ثانوية", Side::Left, Pt{branch + 60, 5970});

  const tv::Font f = bodyFont();
  const std::string text = "Semelles connecting footings";
  p.phrase(std::round((branch - fig::estimatedWidth(text, f) / 2) / 15) * 15, 7740, text, f, ink::blue);
  const float w = fig::estimatedWidth("سملات ثانوية", noteFont());
  p.arabicLabel({std::round((branch + w / 2) / 15) * 15, 8040}, "سملات ثانوية", Side::Right);
  (void)d;
}

// --- The section of a semelle ----------------------------------------------------------------

// 0.30 by 0.60 m at 2,700 twips to the metre.
constexpr float kCx = 8310, kSectionTop = 5730, kWidth = 810, kDepth = 1620;

void section(Leaf& p, tv::PageData& d) {
  const float l = kCx - kWidth / 2, r = kCx + kWidth / 2, b = kSectionTop + kDepth;
  p.arabicLabel({kCx + 660, 5400}, "قطاع وتسليح ميدة", Side::Right);
  p.reinforcedBlock(l, kSectionTop, kWidth, kDepth);
  p.stirrup(l, kSectionTop, kWidth, kDepth, 45, 60);
  // Four bars at the top and four at the bottom, inside the stirrup's corners.
  p.barDots(l + 105, r - 105, kSectionTop + 105, 4, 60);
  p.barDots(l + 105, r - 105, b - 105, 4, 60);

  // The depth beside the section, the width beneath it.
  p.dimension({r + 240, kSectionTop}, {r + 240, b});
  p.line({r + 30, kSectionTop}, {r + 330, kSectionTop}, ink::pink, 1);
  p.line({r + 30, b}, {r + 330, b}, ink::pink, 1);
  const std::string depth = arabicDecimal("0.60") + " متر";
  defaultFaceLabel(p, d, r + 345, kSectionTop + kDepth / 2 - 90, depth, ink::grey, Side::Left);
  const float dimY = b + 210;
  p.dimension({l, dimY}, {r, dimY});
  p.line({l, b + 30}, {l, dimY + 90}, ink::pink, 1);
  p.line({r, b + 30}, {r, dimY + 90}, ink::pink, 1);
  const std::string width = arabicDecimal("0.30") + " متر";
  const float ww = fig::estimatedWidth(width, defaultFont());
  defaultFaceLabel(p, d, std::round((kCx + ww / 2) / 15) * 15, dimY + 75, width, ink::grey);

  // The reinforcement note; its gaps hold the diameter signs.
  const std::string note = defaultFaceLabel(p, d, 11340, dimY + 450,
                                            "تسليح 4      16 مم سفلى وعلوى         + كانات 5     8 مم/م", ink::grey);
  p.diameterSign(note, "4", ink::grey);
  p.diameterSign(note, "5", ink::grey);
}

}  // namespace

tv::PageDef form10(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "4.2.2 Design of semelles", {}, tv::Pointer::SizeAll);
    p.arabic(1890,
             "تصمم السملات لمقاومة عزوم الانحناء وقوى القص الناتجة عن جزء من وزن الحائط الذي يعلوها، كما هو موضح "
             "بالشكل.");
    p.arabic(3045,
             "يساوي عرض السملة عرض الحائط مضافًا إليه 5 سم، ولا يقل عن 25 سم للسملات الرئيسية، ويسمح بعرض 15 سم "
             "للسملات الثانوية.");
    // Its bullet stands under the base of the elevation's left footing (down to 4,230): five
    // pixels below it, so that the two do not touch.
    p.arabic(4245,
             "يوضع في السملة حديد طولي مستقيم سفلي في حدود " + arabicDecimal("0.5") +
                 " % من مساحة قطاع الخرسانة ومثله علوي، أو ما تتطلبه الأحمال الفعلية أيهما أكبر.");
    p.arabic(5400, "وتوضع تحتها فرشة نظافة من الخرسانة العادية.");

    elevation(p, d);
    // The note under the caption, one label a line, each line underlined.
    const char* lines[] = {"تؤخذ أوزان الأجزاء المظللة من الحوائط", "في الاعتبار عند تصميم السملة"};
    float top = 4860;
    for (const char* line : lines) {
      const std::string name = p.arabicLabel({11340, top}, line, Side::Right, std::nullopt, Wording::Ours);
      p.underline(name, ink::blue);
      top += 300;
    }
    plan(p, d);
    section(p, d);
  });
}

}  // namespace vandrel::pages
