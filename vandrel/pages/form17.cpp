// Pile foundations: where piles are used, driven and bored piles, pile caps; four views of
// end-bearing, friction and raking piles and of a pile's reinforcing cage.
#include <cmath>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

constexpr float kColumnWidth = 4785;  // the text column, clear of the figures from 5,850
constexpr float kItemWidth = 4515;    // list items from 930 to the column's edge
constexpr tv::Colour kClay = tv::RGB(150, 130, 110);
const tv::Colour kWhite = tv::RGB(255, 255, 255);

// The four views share two rows of two cells; each view ends in its underlined caption.
constexpr float kLeftCell = 7200, kRightCell = 10050;   // centres of the cells
constexpr float kTopCaption = 4440, kBottomCaption = 8010;
constexpr float kCaptionRule = 1500;

// The three piles under a cap, from its centre, and their width.
constexpr float kPileOffsets[] = {-420, 0, 420};
constexpr float kPileWidth = 150;

// A column on a pile cap of three piles, the cap's top on the ground at y.
void pileGroup(Leaf& p, float cx, float y, float pileDepth, bool shoe) {
  // Backed white: the cap lies in the hatched ground.
  p.face(cx - 570, y, 1140, 300, kWhite);
  // The column runs on up into the building: cut short with a break mark, as on the other pages.
  p.column(cx, y - 600, y, 240, 0, true);
  p.reinforcedBlock(cx - 570, y, 1140, 300);
  for (float dx : kPileOffsets) p.pile({cx + dx, y + 300}, {cx + dx, y + 300 + pileDepth}, kPileWidth, shoe);
}

void endBearing(Leaf& p) {
  constexpr float left = 5850, right = 8550, ground = 2100, firm = 3600, bottom = 4350, cx = 7900;
  p.hatch(left, ground + 15, right - left, firm - ground - 15, tv::FillStyle::UpwardDiagonal, ink::weakSoil);
  p.hatch(left, firm, right - left, bottom - firm, tv::FillStyle::DiagonalCross, ink::firmSoil);
  const std::string weak = "تربة ضعيفة", good = "تربة جيدة التحمل";
  // The toes reach 300 twips into the bearing stratum.
  pileGroup(p, cx, ground, firm + 300 - ground - 300, false);
  p.ground(ground, left, right, {{cx - 570, cx + 570}});
  // The stratum's boundary stops at the shafts that pass through it.
  float from = left;
  for (float dx : kPileOffsets) {
    p.line({from, firm}, {cx + dx - kPileWidth / 2, firm}, ink::firmSoil, 1);
    from = cx + dx + kPileWidth / 2;
  }
  p.line({from, firm}, {right, firm}, ink::firmSoil, 1);
  p.onWhite(p.arabicLabel({7200, 2760}, weak, Side::Right));
  p.onWhite(p.arabicLabel({7200, 3960}, good, Side::Right));
  p.figureCaption(kLeftCell, kTopCaption, "خوازيق ارتكاز", kCaptionRule);
}

void friction(Leaf& p) {
  constexpr float left = 8700, right = 11340, ground = 2100, bottom = 4350, cx = 10690;
  p.hatch(left, ground + 15, right - left, bottom - ground - 15, tv::FillStyle::DownwardDiagonal, kClay);
  const std::string clay = "طبقة طينية تمتد إلى عمق كبير";
  pileGroup(p, cx, ground, 1350, false);
  p.ground(ground, left, right, {{cx - 570, cx + 570}});
  // The clay grips the shafts: friction acts up along the outer faces.
  for (float x : {cx - 420 - 165, cx + 420 + 165})
    for (float y : {3000.0f, 3350.0f, 3700.0f}) p.arrow({x, y}, {x, y - 270}, tv::fig::ink::pressure, 1, 90);
  p.onWhite(p.arabicLabel({11340, 3960}, clay, Side::Right, std::nullopt, Wording::Ours));
  p.figureCaption(kRightCell, kTopCaption, "خوازيق احتكاك", kCaptionRule);
}

void raking(Leaf& p) {
  constexpr float ground = 5700, capBottom = 6000, toe = 7500, cx = 7350, rake = 0.25f;
  p.column(cx, 5100, ground, 240, 0, true);
  p.reinforcedBlock(cx - 750, ground, 1500, capBottom - ground);
  p.earth(ground, 5850, 8550, {{cx - 750, cx + 750}});
  p.pile({cx, capBottom}, {cx, toe}, 150, true);
  const float spread = (toe - capBottom) * rake;
  p.pile({cx - 570, capBottom}, {cx - 570 - spread, toe}, 150, true);
  p.pile({cx + 570, capBottom}, {cx + 570 + spread, toe}, 150, true);
  // The horizontal force the raking piles take.
  p.arrow({6150, 5280}, {cx - 135, 5280}, ink::red, 2, 150);
  p.phrase(6150, 5025, "H", bodyFont(), ink::red);
  const float x = cx - 570 - spread * 0.85f;
  p.arabicLabel({6720, 7620}, "Raking piles ", Side::Left, Pt{x, capBottom + (toe - capBottom) * 0.85f},
                Wording::Fixed, ink::blue, tv::font("Arial", 8.25f, false, 178));
  p.figureCaption(kLeftCell, kBottomCaption, "خوازيق مائلة", kCaptionRule);
}

void cage(Leaf& p) {
  constexpr float left = 9300, width = 600, top = 5100, bottom = 7700;
  const tv::Colour steel = kLook.steel;
  p.reinforcedBlock(left, top, width, bottom - top);
  // Longitudinal bars, and the spiral in front of them.
  for (float x : {9390.0f, 9530.0f, 9670.0f, 9810.0f}) p.line({x, top + 60}, {x, bottom - 60}, steel, 2);
  for (float y = top + 120; y + 90 < bottom - 60; y += 150) p.line({left + 45, y}, {left + width - 45, y + 90}, steel, 1);
  // The pile cut across: the bars inside their hoop.
  const Pt c{10650, 5700};
  p.ring(c, 900, ink::reinforced, 2);
  p.ring(c, 720, steel, 1);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 4;
    p.dot({c.x + 315 * std::cos(a), c.y + 315 * std::sin(a)}, 75, steel);
  }
  p.arabicLabel({10335, 6240}, "قطاع أفقي", Side::Left, std::nullopt, Wording::Ours);
  p.arabicLabel({10110, 6720}, "حديد طولي", Side::Left, Pt{9815, 6780}, Wording::Ours);
  p.arabicLabel({10110, 7200}, "كانات حلزونية", Side::Left, Pt{9850, 7275}, Wording::Ours);
  p.figureCaption(kRightCell, kBottomCaption, "تسليح خازوق", kCaptionRule);
}

}  // namespace

tv::PageDef form17(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "4.6 Pile foundations", "الاساسات الخازوقية", tv::Pointer::SizeAll);
    const std::string intro =
        p.fixedParagraph(kFirstParagraphTop, "Piles are one type of deep foundations. They are used where :", kTextLeft,
                         kColumnWidth - 500);
    p.keyword(intro, "deep foundations", tv::Pointer::Arrow);
    p.item(2460, "Upper soil layers are too weak to carry foundation loads.", tv::Pointer::Arrow, 930, 615, 180,
           kItemWidth - 600);
    p.item(3060, "Construction is carried out under water at river or sea bottom.", tv::Pointer::Arrow, 930, 615, 180,
           kItemWidth);
    p.item(3660, "Loads from super structure are too high so that even good bearing soil can not support these loads.",
           tv::Pointer::Arrow, 930, 630, 180, kItemWidth);
    p.item(4260,
           "Super structure carry high horizontal forces so that use of raking piles (خوازيق مائلة) is required to "
           "couter act these forces.",
           tv::Pointer::Arrow, 930, 630, 180, kItemWidth);
    p.paragraph(5190,
                "Driven piles, precast in reinforced concrete or made of steel, are hammered or vibrated into the "
                "ground. Bored piles are cast in place: a hole is drilled down to the required depth, a "
                "reinforcing cage is lowered into it, and the hole is filled with concrete.",
                kTextLeft, kColumnWidth);
    p.paragraph(6540,
                "The heads of a group of piles are tied together by a reinforced-concrete pile cap, which carries the "
                "column and shares its load among the piles.",
                kTextLeft, kColumnWidth);

    endBearing(p);
    friction(p);
    raking(p);
    cage(p);
  });
}

}  // namespace vandrel::pages
