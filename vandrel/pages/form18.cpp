// Piers and caissons: a pier filled with plain concrete down to good bearing soil, and the
// open, box and pneumatic caissons.
#include <algorithm>
#include <utility>
#include <vector>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

constexpr float kColumnWidth = 4785;  // the text column, clear of the pier from 5,850
const tv::Colour kWhite = tv::RGB(255, 255, 255);
constexpr tv::Colour kWater = tv::RGB(64, 144, 255);
constexpr float kCaptionRule = 1500;
constexpr float kCaissonCaption = 8010;

// A water surface from x1 to x2, left out over a caisson (gap), with the level mark over it
// at `mark` and two short ripples beneath.
void water(Leaf& p, float y, float x1, float x2, std::pair<float, float> gap, float mark) {
  p.line({x1, y}, {gap.first, y}, kWater, 1);
  p.line({gap.second, y}, {x2, y}, kWater, 1);
  p.path({{mark - 75, y - 120}, {mark + 75, y - 120}, {mark, y}}, kWater, 1, true);
  p.line({mark - 90, y + 60}, {mark + 90, y + 60}, kWater, 1);
  p.line({mark - 45, y + 120}, {mark + 45, y + 120}, kWater, 1);
}

// The bed of the river or sea at y, the soil below it hatched down to `bottom`; a caisson sunk
// through the bed leaves a gap in its line.
void bed(Leaf& p, float y, float x1, float x2, float bottom, const std::vector<std::pair<float, float>>& gaps = {}) {
  p.hatch(x1, y, x2 - x1, bottom - y, tv::FillStyle::UpwardDiagonal, ink::weakSoil);
  p.ground(y, x1, x2, gaps);
}

// The two walls of a caisson seen in section, from `top` down to their cutting edges at
// `bottom`; the inner faces slope out to the edges over the last 300 twips.
void caissonWalls(Leaf& p, float left, float right, float top, float bottom, float wall) {
  p.reinforcedOutline({{left, top}, {left + wall, top}, {left + wall, bottom - 300}, {left, bottom}});
  p.reinforcedOutline({{right, top}, {right - wall, top}, {right - wall, bottom - 300}, {right, bottom}});
}

void pier(Leaf& p) {
  constexpr float left = 5850, right = 11340, ground = 2100, firm = 3450, bottom = 4290;
  constexpr float pl = 7200, pr = 8100, base = 3900, cx = (pl + pr) / 2;
  p.hatch(left, ground + 15, right - left, firm - ground - 15, tv::FillStyle::DownwardDiagonal, ink::weakSoil);
  p.hatch(left, firm, right - left, bottom - firm, tv::FillStyle::DiagonalCross, ink::firmSoil);
  // The pier, cast against the soil, and the column it carries.
  p.face(pl, ground, pr - pl, base - ground, kWhite);
  p.plainBlock(pl, ground, pr - pl, base - ground);
  p.column(cx, 1500, ground, 240, 0, true);
  p.ground(ground, left, right, {{pl, pr}});
  p.line({left, firm}, {pl, firm}, ink::firmSoil, 1);
  p.line({pr, firm}, {right, firm}, ink::firmSoil, 1);
  p.arabicLabel({8700, 1620}, "دعامة أو بئر مملوءة بالخرسانة العادية", Side::Left, Pt{7950, 2400}, Wording::Ours);
  p.dot({7950, 2400}, 75, ink::pink);  // the leader's end mark, on the pier
  p.onWhite(p.arabicLabel({8475, 2700}, "ردم أو تربة طينية قابلة للانتفاخ", Side::Left, std::nullopt, Wording::Ours));
  p.onWhite(p.arabicLabel({8475, 3780}, "تربة جيدة التحمل", Side::Left));
  p.figureCaption(cx, 4380, "اساس الدعامة", kCaptionRule);
}

void openCaisson(Leaf& p) {
  constexpr float l = 2790, r = 3990, wall = 240, top = 5250, edge = 7500, ground = 5700, dug = 7200;
  constexpr float x1 = 2640, x2 = 4200, bottom = 7740, cx = (l + r) / 2;
  // Soil all round; dug out inside, which lets the caisson sink under its own weight.
  p.hatch(x1, ground + 15, x2 - x1, bottom - ground - 15, tv::FillStyle::UpwardDiagonal, ink::weakSoil);
  p.face(l, ground, r - l, dug - ground, kWhite);
  p.face(l, dug, wall, edge - dug, kWhite);
  p.face(r - wall, dug, wall, edge - dug, kWhite);
  p.ground(ground, x1, x2, {{l, r}});
  caissonWalls(p, l, r, top, edge, wall);
  p.line({l + wall, dug}, {r - wall, dug}, ink::ground, 1);
  p.arrow({cx, 5850}, {cx, 6750}, ink::red, 2, 150);
  p.arabicNote(720, 2520, 4950,
               "يبنى القيسون عند منسوب سطح الأرض، ثم يهبط بوزنه الذاتي مع الحفر داخله حتى يصل إلى الطبقة المطلوبة.");
  // A paragraph's space below the first note, so that the two read as two.
  p.arabicNote(720, 2520, 6600,
               "يملأ القيسون بالأحجار ليعمل أساسًا، أو تعمل له سدادة سفلية من الأحجار تعلوها بلاطة خرسانية ليعمل "
               "غرفة مفتوحة.");
  p.figureCaption(cx, kCaissonCaption, "قيسون مفتوح", kCaptionRule);
}

void boxCaisson(Leaf& p) {
  constexpr float l = 6330, r = 7650, wall = 210, top = 5250, floor = 7200, slab = 210, bedY = floor + slab;
  bed(p, bedY, 6180, 7800, 7740);
  water(p, 5550, 6090, 7800, {l, r}, 6210);
  // Open at the top, closed at the bottom: floated out and weighted down onto the bed.
  p.reinforcedOutline({{l, top}, {l, bedY}, {r, bedY}, {r, top}, {r - wall, top}, {r - wall, floor},
                       {l + wall, floor}, {l + wall, top}});
  p.hatch(l + wall + 15, 6450, r - l - 2 * wall - 30, floor - 6450, tv::FillStyle::DiagonalCross, ink::firmSoil);
  p.arabicNote(4380, 5955, 4950,
               "يصنع القيسون على البر، ثم ينقل طافيًا إلى موقعه ويثقل بالرمل أو الخرسانة حتى يهبط ويستقر على القاع.");
  // Its leader says which caisson it describes.
  p.leader({6000, 5190}, {l - 15, 5760});
  p.arabicLabel({6090, 7305}, "القاع", Side::Right, Pt{6270, bedY});
  p.figureCaption((l + r) / 2, kCaissonCaption, "قيسون صندوقى", kCaptionRule);
}

void pneumaticCaisson(Leaf& p) {
  constexpr float l = 9690, r = 11130, top = 5250, edge = 7500, roof = 6840, bedY = 6900, cx = (l + r) / 2;
  // Its water and bed start well clear of the box caisson's, so that the two do not read as
  // one stepped bed.
  constexpr float from = 8400, to = 11340;
  bed(p, bedY, from, to, 7740, {{l, r}});
  water(p, 5550, from, to, {l, r}, from + 270);
  // Walls with their cutting edges and the roof of the working chamber between them; the
  // chamber is dug out below the bed.
  p.face(l, bedY, r - l, edge - bedY, kWhite);
  caissonWalls(p, l, r, top, edge, 240);
  p.reinforcedBlock(l + 240, roof - 180, r - l - 480, 180);
  // The shaft up to the air lock above the water.
  p.reinforcedOutline({{cx - 105, roof - 180}, {cx - 105, 5280}}, true);
  p.reinforcedOutline({{cx + 105, roof - 180}, {cx + 105, 5280}}, true);
  p.reinforcedBlock(cx - 270, 4980, 540, 300);
  // Compressed air holds the water and soil out of the chamber.
  for (float x : {l + 420, cx, r - 420}) p.arrow({x, roof + 360}, {x, roof + 60}, tv::fig::ink::pressure, 1, 90);
  // Two lines beside the caisson, over the bed.
  // Over the bed's hatching without a white box: the text's own rim parts it from the lines.
  p.arabicNote(8520, 9570, 7020, "غرفة العمل تحت ضغط", ink::blue, Wording::Fixed);
  p.line({9615, 7200}, {l + 330, 7200}, ink::pink, 1);
  p.arabicLabel({9330, 6600}, "القاع", Side::Right, Pt{9480, bedY});
  // Under the caisson, as far as its long rule lets it within the page.
  constexpr float rule = 1950;
  p.figureCaption(std::min(cx, 11340 - rule / 2), kCaissonCaption, "قيسون الهواء المضغوط", rule);
}

}  // namespace

tv::PageDef form18(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "4.7 Piers and caissons", "الدعامات والقيسونات", tv::Pointer::SizeAll);
    p.paragraph(kFirstParagraphTop,
                "Piers and caissons are used where the loads are very heavy, as under bridges, or where construction "
                "is carried out under deep water.",
                kTextLeft, kColumnWidth);
    p.paragraph(2730,
                "A pier is built in dry soil by open excavation: a shaft of large diameter is dug through the weak "
                "layers down to good bearing soil and filled with plain concrete, which carries the column's load to "
                "that layer.",
                kTextLeft, kColumnWidth);
    p.paragraph(3840,
                "A caisson is a hollow shell sunk to the bearing layer and filled to form the foundation: open "
                "caissons sink as they are dug out inside, box caissons are floated into place, pneumatic ones work "
                "under compressed air.",
                kTextLeft, kColumnWidth);

    pier(p);
    openCaisson(p);
    boxCaisson(p);
    pneumaticCaisson(p);
  });
}

}  // namespace vandrel::pages
