// Semelles: what they are for, and two ways of tying footings with them, each a section
// above its plan.
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

constexpr float kItemLeft = 930;
constexpr float kBullet = 105;

// Both sections share their levels: the footing's top, its underside, the base's underside.
constexpr float kSecTitle = 1500, kColumnTop = 1770;
constexpr float kFootingTop = 3150, kFootingBottom = 3510, kBaseBottom = 3660;
constexpr float kFootingHalf = 750, kBaseHalf = 870, kColumnHalf = 150;
constexpr float kReach = 1230;  // how far the semelles are drawn either side of the column
constexpr float kSemelleDepth = 360;
constexpr float kPlanCentre = 5190, kSemelleWidth = 300;
constexpr float kPlanReach = 1170;  // the semelles' stubs in plan, clear of the other plan's marks
constexpr float kCaptionTop = 6870;

// A blue caption wrapped within `width`, the figure's own words.
void blueCaption(Leaf& p, tv::PageData& d, float left, float top, float width, std::string caption) {
  const std::string name = p.fixedParagraph(top, std::move(caption), left, width);
  for (auto& e : d.elements)
    if (e.name == name) e.fore(ink::blue);
}

// The semelle between x0 and x1 from `top` down, its bars near both faces, cut short by a
// break line at its outer end.
void semelle(Leaf& p, float x0, float x1, float top, float outer) {
  const float bottom = top + kSemelleDepth;
  p.reinforcedOutline({{x1, top}, {x0, top}}, true);
  p.reinforcedOutline({{x0, bottom}, {x1, bottom}}, true);
  p.breakLine({outer, top}, {outer, bottom}, ink::reinforced);
  for (float y : {top + 60, bottom - 60}) p.line({x0 + 30, y}, {x1 - 30, y}, ink::steel, 1);
}

void footing(Leaf& p, float cx) {
  p.reinforcedBlock(cx - kFootingHalf, kFootingTop, 2 * kFootingHalf, kFootingBottom - kFootingTop);
  p.footingMesh(cx - kFootingHalf, cx + kFootingHalf, kFootingBottom, kFootingTop + 60, 9);
  p.plainBlock(cx - kBaseHalf, kFootingBottom, 2 * kBaseHalf, kBaseBottom - kFootingBottom);
}

// The column's bars from its cut top down to the footing's mesh.
void columnBars(Leaf& p, float cx, float inset) {
  const float y = kFootingBottom - 60;
  for (float s : {-1.0f, 1.0f}) {
    p.line({cx + s * inset, kColumnTop + 30}, {cx + s * inset, y}, ink::steel, 1);
    p.line({cx + s * inset, y}, {cx + s * (inset + 150), y}, ink::steel, 1);
  }
}

// The footing in plan with its semelles leaving it on four sides from `from` (the face of
// the column or neck they meet), and the section line across them.
void planWithSemelles(Leaf& p, float cx, float neckHalf, const std::string& letter) {
  const Pt c{cx, kPlanCentre};
  p.footingPlan(c, kFootingHalf, kBaseHalf, kColumnHalf);
  p.columnInPlan(c, 2 * kColumnHalf, 2 * kColumnHalf);
  if (neckHalf > kColumnHalf) {
    p.reinforcedOutline({{cx - neckHalf, c.y - neckHalf}, {cx + neckHalf, c.y - neckHalf},
                         {cx + neckHalf, c.y + neckHalf}, {cx - neckHalf, c.y + neckHalf}});
  }
  const float w = kSemelleWidth / 2;
  for (float s : {-1.0f, 1.0f}) {
    p.semellePlan({cx + s * neckHalf, c.y}, {cx + s * kPlanReach, c.y}, kSemelleWidth);
    p.semellePlan({cx, c.y + s * neckHalf}, {cx, c.y + s * kPlanReach}, kSemelleWidth);
    p.breakLine({cx + s * kPlanReach, c.y - w}, {cx + s * kPlanReach, c.y + w}, ink::reinforced);
    p.breakLine({cx - w, c.y + s * kPlanReach}, {cx + w, c.y + s * kPlanReach}, ink::reinforced);
  }
  p.sectionCut({cx - kPlanReach - 120, c.y}, {cx + kPlanReach + 120, c.y}, {0, -1}, letter);
}

// (a) The semelles tie the column's neck (pedestal) at a higher level than the footing.
void pedestals(Leaf& p, tv::PageData& d, float cx) {
  constexpr float neck = 225, semelleTop = 2130, groundY = 1950;
  const float semelleBottom = semelleTop + kSemelleDepth;
  p.sectionTitle(cx, kSecTitle, "Sec. A-A");
  p.breakLine({cx - kColumnHalf, kColumnTop}, {cx + kColumnHalf, kColumnTop}, ink::reinforced);
  for (float s : {-1.0f, 1.0f}) {
    p.reinforcedOutline({{cx + s * kColumnHalf, kColumnTop}, {cx + s * kColumnHalf, semelleTop}}, true);
    semelle(p, cx + s * kReach, cx + s * kColumnHalf, semelleTop, cx + s * kReach);
    p.reinforcedOutline({{cx + s * neck, semelleBottom}, {cx + s * neck, kFootingTop}}, true);
  }
  columnBars(p, cx, 105);
  footing(p, cx);
  p.earth(groundY, cx - kReach, cx + kReach, {{cx - kColumnHalf, cx + kColumnHalf}});
  p.phrase(cx + 420, 2700, "Pedestal", defaultFont(), ink::blue);
  p.leader({cx + 390, 2790}, {cx + 120, 2790});
  p.arabicLabel({cx - 420, 2700}, "رقبة عمود", Side::Right, Pt{cx - 120, 2880});
  planWithSemelles(p, cx, neck, "A");
  // Set in from the figure's edge, clear of the bullet of the Arabic paragraph level with it.
  p.phrase(cx - kReach + 240, kCaptionTop, "(a)");
  blueCaption(p, d, cx - kReach + 600, kCaptionTop, 2 * kReach - 600, "Semelles connecting column pedestals");
}

// (b) The semelles rest on the footing and meet the column there: no neck.
void onFootings(Leaf& p, tv::PageData& d, float cx) {
  constexpr float groundY = 2640;
  const float semelleTop = kFootingTop - kSemelleDepth;
  p.sectionTitle(cx, kSecTitle, "Sec. B-B");
  p.breakLine({cx - kColumnHalf, kColumnTop}, {cx + kColumnHalf, kColumnTop}, ink::reinforced);
  for (float s : {-1.0f, 1.0f}) {
    p.reinforcedOutline({{cx + s * kColumnHalf, kColumnTop}, {cx + s * kColumnHalf, semelleTop}}, true);
    semelle(p, cx + s * kReach, cx + s * kColumnHalf, semelleTop, cx + s * kReach);
    // Beyond the footing the semelle's underside lies on the soil.
    p.reinforcedOutline({{cx + s * kFootingHalf, kFootingTop}, {cx + s * kReach, kFootingTop}}, true);
  }
  columnBars(p, cx, 90);
  footing(p, cx);
  p.earth(groundY, cx - kReach, cx + kReach, {{cx - kColumnHalf, cx + kColumnHalf}});
  // Three lines beside the column, ending at the page's right edge.
  p.arabicNote(cx + 240, cx + 240 + 1140, 1770, "سملات أسفلها عند منسوب سطح القواعد");
  // The leader leaves the third line at its left end, clear of its words, and reaches the
  // semelle between two soil ticks.
  p.leader({cx + 380, 2560}, {cx + 220, semelleTop + 150});
  planWithSemelles(p, cx, kColumnHalf, "B");
  p.phrase(cx - kReach, kCaptionTop, "(b)");
  blueCaption(p, d, cx - kReach + 360, kCaptionTop, 2 * kReach - 360,
              "Semelles connecting column ends and resting upon footing");
}

}  // namespace

tv::PageDef form8(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "4.2.1 Semelles", "السملات - الميدات", tv::Pointer::SizeAll);
    // Narrower than the column, so that "semelles are :" ends it together.
    p.fixedParagraph(kFirstParagraphTop, "Semelles connect footings. The functions of semelles are :", kTextLeft, 4100);
    const float wrap = kTextRight - kItemLeft;
    p.item(2400, "To carry ground floor walls, or basement walls in case of buildings with basements.",
           tv::Pointer::Arrow, kItemLeft, kTextLeft, kBullet, wrap);
    p.item(2910, "To resist secondary moments due to eccentricity of loads on footings", tv::Pointer::Arrow, kItemLeft,
           kTextLeft, kBullet, wrap);
    p.item(3420, "To share in minmising the effect of differential settlement of footings on the super structure.",
           tv::Pointer::Arrow, kItemLeft, kTextLeft, kBullet, wrap);
    p.item(3930, "To connect footings horisontally to resist horizontal forces.", tv::Pointer::Arrow, kItemLeft,
           kTextLeft, kBullet, wrap - 700);
    p.arabic(4500,
             "إذا كان منسوب التأسيس منخفضًا، تربط السملات رقاب الأعمدة على عمق يتراوح بين " + arabicDecimal("0.10") +
                 " و" + arabicDecimal("0.25") +
                 " متر تحت منسوب أرضية الدور الأرضي، وكلما انخفض منسوب السملات زاد ارتفاع حوائط الدور الأرضي "
                 "وزادت تكلفتها. ويجب العناية بتنفيذ رقاب الأعمدة وأن تكون أبعادها أكبر من أبعاد الأعمدة.");
    p.arabic(6780,
             "ويفضل بوجه عام وضع السملات بحيث ترتكز مباشرة على القواعد، فلا تكون هناك حاجة إلى رقاب "
             "للأعمدة.");

    pedestals(p, d, 7110);
    onFootings(p, d, 9960);
  });
}

}  // namespace vandrel::pages
