// Isolated footings: five footings in section, with the plans of four of them beneath.
#include <cmath>
#include <vector>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// The two rows of the figure: where the sections' columns start, the ground lies, their
// plain-concrete bases end, the plans start and the figure letters stand.
struct Row {
  float columnTop, groundY, baseBottom, planTop, letterTop;
};
constexpr Row kTop{1560, 1920, 2850, 3060, 4350};
constexpr Row kBottom{4890, 5250, 6210, 6390, 8190};

constexpr float kColumn = 300;  // reinforced columns
constexpr float kPier = 420;    // the brick pier
constexpr float kBase = 150;    // depth of the plain-concrete bases

void letter(Leaf& p, float cx, float top, const char* caption) {
  const float w = tv::fig::estimatedWidth(caption, bodyFont());
  p.phrase(std::round((cx - w / 2) / 15) * 15, top, caption);
}

// Ground line either side of what passes through it, with soil ticks beneath.
void groundAround(Leaf& p, float cx, float halfSpan, float y, float halfGap) {
  p.earth(y, cx - halfSpan, cx + halfSpan, {{cx - halfGap, cx + halfGap}});
}

// A square plan centred on cx from `top`: the outlines given as half widths, outermost first,
// the column (or pier) last, hatched when it is brick.
void plan(Leaf& p, float cx, float top, std::initializer_list<float> halves, bool brick) {
  const float c = top + *halves.begin();
  const float* h = halves.begin();
  // Outlines only: the plain-concrete base, then the reinforced steps.
  for (std::size_t i = 0; i + 1 < halves.size(); ++i) {
    const float a = cx - h[i], b = c - h[i], e = 2 * h[i];
    const std::vector<Pt> sq{{a, b}, {a + e, b}, {a + e, b + e}, {a, b + e}};
    if (i == 0) p.plainOutline(sq);
    else p.reinforcedOutline(sq);
  }
  const float k = h[halves.size() - 1];
  if (brick) p.masonryWall(cx - k, c - k, 2 * k, 2 * k);
  else p.reinforcedBlock(cx - k, c - k, 2 * k, 2 * k);
}

// (a) A brick pier on a plain-concrete footing.
void brickPier(Leaf& p, float cx) {
  const Row r = kTop;
  const float half = 600, top = r.baseBottom - 450;
  // The pier runs on above: hatched between its sides, its top cut by a break line.
  const float pl = cx - kPier / 2, pr = cx + kPier / 2;
  p.hatch(pl, r.columnTop, kPier, top - r.columnTop, tv::FillStyle::UpwardDiagonal, ink::masonry);
  p.line({pl, r.columnTop}, {pl, top}, ink::masonryEdge);
  p.line({pr, r.columnTop}, {pr, top}, ink::masonryEdge);
  p.breakLine({pl - 60, r.columnTop}, {pr + 60, r.columnTop});
  p.plainBlock(cx - half, top, 2 * half, r.baseBottom - top);
  groundAround(p, cx, half + 150, r.groundY, kPier / 2);
  // Above and beside the pier, its leader reaching down into it.
  p.arabicLabel({cx + kPier / 2 + 300, r.columnTop - 60}, "كتف مبانى", Side::Left, Pt{cx + 90, r.columnTop + 210});
  plan(p, cx, r.planTop, {half, kPier / 2}, true);
  letter(p, cx, r.letterTop, "(a)");
}

// (b) A reinforced column on a reinforced footing over a wider plain-concrete base.
void onWiderBase(Leaf& p, float cx) {
  const Row r = kTop;
  const float half = 480, baseHalf = 600, bottom = r.baseBottom - kBase, top = bottom - 300;
  p.column(cx, r.columnTop, top, kColumn, bottom - 105, true);
  p.reinforcedBlock(cx - half, top, 2 * half, bottom - top);
  p.footingMesh(cx - half, cx + half, bottom, top + 60);
  p.plainBlock(cx - baseHalf, bottom, 2 * baseHalf, kBase);
  groundAround(p, cx, baseHalf + 150, r.groundY, kColumn / 2);
  p.arabicLabel({cx + kColumn / 2 + 420, r.columnTop - 60}, "عمود مسلح", Side::Left, Pt{cx + 60, r.columnTop + 210});
  plan(p, cx, r.planTop, {baseHalf, half, kColumn / 2}, false);
  letter(p, cx, r.letterTop, "(b)");
}

// (c) A reinforced footing on a thin blinding layer; no plan.
void onBlinding(Leaf& p, float cx) {
  const Row r = kTop;
  const float half = 570, layer = 75, bottom = r.baseBottom - layer, top = bottom - 360;
  p.column(cx, r.columnTop, top, kColumn, bottom - 105, true);
  p.reinforcedBlock(cx - half, top, 2 * half, bottom - top);
  p.footingMesh(cx - half, cx + half, bottom, top + 60);
  p.plainOutline({{cx - half - 45, bottom}, {cx + half + 45, bottom}, {cx + half + 45, r.baseBottom},
                  {cx - half - 45, r.baseBottom}});
  groundAround(p, cx, half + 195, r.groundY, kColumn / 2);
  // The letter right under the section, as (a) and (b) stand under theirs; the layer's label
  // below it, its leader passing beside the letter.
  letter(p, cx, r.baseBottom + 150, "(c)");
  p.arabicLabel({cx + 510, r.baseBottom + 510}, "فرشة نظافة 10 سم", Side::Right, Pt{cx + 600, r.baseBottom - 30});
}

// (d) A sloped footing: level seats beside the column, faces falling 1 in 2 to a thinner edge.
void sloped(Leaf& p, float cx) {
  const Row r = kBottom;
  const float half = 750, baseHalf = 870, seat = kColumn / 2 + 60, edge = 180;
  const float bottom = r.baseBottom - kBase, edgeTop = bottom - edge, top = edgeTop - (half - seat) / 2;
  p.column(cx, r.columnTop, top, kColumn, bottom - 105, true);
  p.reinforcedOutline({{cx - kColumn / 2, top}, {cx - seat, top}, {cx - half, edgeTop}, {cx - half, bottom},
                       {cx + half, bottom}, {cx + half, edgeTop}, {cx + seat, top}, {cx + kColumn / 2, top}},
                      true);
  p.footingMesh(cx - half, cx + half, bottom, edgeTop + 45, 9);
  p.plainBlock(cx - baseHalf, bottom, 2 * baseHalf, kBase);
  groundAround(p, cx, baseHalf + 150, r.groundY, kColumn / 2);
  const float slopeX = cx + (seat + half) / 2, slopeY = (top + edgeTop) / 2;
  p.arabicLabel({cx - baseHalf + 60, r.groundY - 330}, "قاعدة مهرمة", Side::Right,
                Pt{cx - (seat + half) / 2, slopeY});
  // The slope's limit, in the default face, led to the right-hand face.
  p.phrase(cx + 330, r.columnTop - 60, "Slope not greater than 2 : 1", defaultFont());
  p.leader({cx + 780, r.columnTop + 135}, {slopeX, slopeY});
  // Plan: the hips run from the seat's corners to the footing's.
  plan(p, cx, r.planTop, {baseHalf, half, kColumn / 2}, false);
  const float c = r.planTop + baseHalf;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      p.line({cx + sx * seat, c + sy * seat}, {cx + sx * half, c + sy * half}, ink::reinforced, 1);
  p.path({{cx - seat, c - seat}, {cx + seat, c - seat}, {cx + seat, c + seat}, {cx - seat, c + seat}},
         ink::reinforced, 1, true);
  letter(p, cx, r.letterTop, "(d)");
}

// (e) A stepped footing: two steps of reinforced concrete on the plain-concrete base.
void stepped(Leaf& p, float cx) {
  const Row r = kBottom;
  const float lower = 750, upper = 405, baseHalf = 870, step = 240;
  const float bottom = r.baseBottom - kBase, mid = bottom - step, top = mid - step;
  p.column(cx, r.columnTop, top, kColumn, bottom - 105, true);
  p.reinforcedOutline({{cx - kColumn / 2, top}, {cx - upper, top}, {cx - upper, mid}, {cx - lower, mid},
                       {cx - lower, bottom}, {cx + lower, bottom}, {cx + lower, mid}, {cx + upper, mid},
                       {cx + upper, top}, {cx + kColumn / 2, top}},
                      true);
  p.footingMesh(cx - lower, cx + lower, bottom, mid + 45, 9);
  p.plainBlock(cx - baseHalf, bottom, 2 * baseHalf, kBase);
  groundAround(p, cx, baseHalf + 150, r.groundY, kColumn / 2);
  plan(p, cx, r.planTop, {baseHalf, lower, upper, kColumn / 2}, false);
  letter(p, cx, r.letterTop, "(e)");
}

}  // namespace

tv::PageDef form7(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "4.2 Isolated footing", "قاعدة منفصلة", tv::Pointer::SizeAll);
    p.paragraph(kFirstParagraphTop,
                "Columns of reinforced concrete, steel or brick stand on isolated footings, one footing under each "
                "column: plain-concrete footings for brick columns, and for the others reinforced-concrete footings "
                "resting on a plain-concrete base or on lean concrete. Isolated footings take several forms, as the "
                "figures show.");
    p.item(3450, "Isolated R.C. footings on P.C. bases carrying heavy loads", tv::Pointer::Arrow, kItemText, kTextLeft,
           180, kTextRight - kItemText - 600);

    brickPier(p, 6690);
    onWiderBase(p, 8610);
    onBlinding(p, 10560);
    sloped(p, 7350);
    stepped(p, 10140);
  });
}

}  // namespace vandrel::pages
