// R.C. strip foundations: under a reinforced-concrete wall, on a plain-concrete strip base or
// on a blinding layer; and under a row of columns, with the plan beneath.
#include <cmath>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// --- The wall's strip foundation, (a) and (b), about 750 twips to the metre ---------------------
constexpr float kWallTop = 1560, kGround = 2460, kFootTop = 2760, kFootDepth = 300;
constexpr float kWall = 210, kFoot = 1200, kCover = 60;

// The R.C. wall on its R.C. strip footing, centred on cx; returns the footing's underside.
float wallOnFooting(Leaf& p, float cx) {
  const float wl = cx - kWall / 2, wr = cx + kWall / 2, fl = cx - kFoot / 2, fr = cx + kFoot / 2;
  const float bottom = kFootTop + kFootDepth;
  p.reinforcedOutline({{wl, kWallTop}, {wl, kFootTop}, {fl, kFootTop}, {fl, bottom}, {fr, bottom}, {fr, kFootTop},
                       {wr, kFootTop}, {wr, kWallTop}},
                      true);
  p.breakLine({wl - 60, kWallTop}, {wr + 60, kWallTop});
  // Main bars across the bottom, their ends turned up; distribution bars on them as dots.
  const float y = bottom - kCover;
  p.bar({{fl + kCover, kFootTop + 90}, {fl + kCover, y}, {fr - kCover, y}, {fr - kCover, kFootTop + 90}});
  p.barDots(fl + 165, fr - 165, y - 60, 7, 75);
  // The wall's vertical bars run down to the mesh and turn out along it.
  const float bend = y - 105;
  p.bar({{wl + 45, kWallTop + 30}, {wl + 45, bend}, {wl - 255, bend}});
  p.bar({{wr - 45, kWallTop + 30}, {wr - 45, bend}, {wr + 255, bend}});
  p.earth(kGround, fl - 150, fr + 150, {{wl, wr}});
  return bottom;
}

void wallFootings(Leaf& p) {
  // (a) on a wider strip base of plain concrete.
  constexpr float a = 7500, base = 1650, baseDepth = 270;
  const float under = wallOnFooting(p, a);
  p.plainBlock(a - base / 2, under, base, baseDepth);
  p.phrase(a - 105, 3450, "(a)");
  // (b) on a thin blinding layer, 10 cm.
  constexpr float b = 10050, blinding = 1350;
  const float underB = wallOnFooting(p, b);
  p.box(b - blinding / 2, underB, blinding, 75);
  p.phrase(b - 105, 3450, "(b)");

  p.arabicLabel({7860, 1830}, "أساس شريطي لحائط مسلح", Side::Left, Pt{7785, 2850}, Wording::Ours);
  p.arabicLabel({6720, 3765}, "قاعدة شريطية من الخرسانة العادية", Side::Left, Pt{6840, 3225}, Wording::Ours);
  p.arabicLabel({10920, 4080}, "فرشة نظافة من الخرسانة العادية 10 سم", Side::Right, Pt{10650, 3105}, Wording::Ours);
}

// --- Five columns on one strip, about 300 twips to the metre ----------------------------------
constexpr int kColumns = 5;
constexpr float kFirstColumn = 6525, kSpacing = 1020, kColumn = 180;
constexpr float kRowLeft = 6300, kRowRight = kFirstColumn + 4 * kSpacing + kColumn + 225;
constexpr float kBaseOver = 150;

// The views' captions, centred under the row.
void caption(Leaf& p, float top, const std::string& text) {
  const float w = tv::fig::estimatedWidth(text, bodyFont());
  p.phrase(std::round(((kRowLeft + kRowRight) / 2 - w / 2) / 15) * 15, top, text, bodyFont(), ink::black, Wording::Ours);
}

void columnsElevation(Leaf& p) {
  constexpr float top = 4950, ground = 5430, foot = 5700, depth = 240, baseDepth = 105;
  std::vector<std::pair<float, float>> gaps;
  for (int i = 0; i < kColumns; ++i) {
    const float l = kFirstColumn + kSpacing * static_cast<float>(i), r = l + kColumn;
    p.reinforcedOutline({{l, top}, {l, foot}}, true);
    p.reinforcedOutline({{r, top}, {r, foot}}, true);
    p.breakLine({l - 45, top}, {r + 45, top});
    // The column's bars reach down into the footing and turn out over its bottom bars.
    p.bar({{l + 45, top + 30}, {l + 45, foot + depth - 90}, {l - 90, foot + depth - 90}});
    p.bar({{r - 45, top + 30}, {r - 45, foot + depth - 90}, {r + 90, foot + depth - 90}});
    gaps.push_back({l, r});
  }
  p.reinforcedBlock(kRowLeft, foot, kRowRight - kRowLeft, depth);
  // Longitudinal bars along the top and bottom of the strip.
  p.bar({{kRowLeft + 45, foot + 45}, {kRowRight - 45, foot + 45}});
  p.bar({{kRowLeft + 45, foot + depth - 45}, {kRowRight - 45, foot + depth - 45}});
  p.plainBlock(kRowLeft - kBaseOver, foot + depth, kRowRight - kRowLeft + 2 * kBaseOver, baseDepth);
  p.earth(ground, kRowLeft - 300, kRowRight + 300, gaps);
  caption(p, 6135, "Elevation");
}

void columnsPlan(Leaf& p) {
  constexpr float mid = 6990, foot = 480, base = 570;
  const float l = kRowLeft - kBaseOver, r = kRowRight + kBaseOver;
  // The plain-concrete base shows beyond the strip's edges.
  p.path({{l, mid - base / 2}, {r, mid - base / 2}, {r, mid + base / 2}, {l, mid + base / 2}}, ink::plainConcrete, 1,
         true);
  p.reinforcedBlock(kRowLeft, mid - foot / 2, kRowRight - kRowLeft, foot);
  for (int i = 0; i < kColumns; ++i) {
    const float cl = kFirstColumn + kSpacing * static_cast<float>(i);
    p.face(cl, mid - kColumn / 2, kColumn, kColumn, ink::reinforced);
  }
  caption(p, 7365, "Plan");
  // Its leader leaves the label's right end, within the text edge.
  p.arabicLabel({11250, 7710}, "أساس شريطي مستمر من الخرسانة المسلحة والعادية لصف من الأعمدة", Side::Right,
                Pt{r - 60, mid + base / 2}, Wording::Ours);
}

}  // namespace

tv::PageDef form6(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.item(1410, "R.C. strip foundation for R.C. wall ", tv::Pointer::SizeAll);
    p.paragraph(1800,
                "Retaining walls, fences and similar reinforced-concrete structures are founded on reinforced "
                "strip foundations. The reinforced strip commonly rests on a wider strip base of "
                "plain concrete, or on a thin layer of lean concrete.");
    p.arabic(3180,
             "ترتكز الأساسات الشريطية المستمرة من الخرسانة المسلحة للحوائط المسلحة على قاعدة شريطية مستمرة من "
             "الخرسانة العادية، أو على فرشة نظافة من الخرسانة العادية.");
    wallFootings(p);

    p.item(4830, "R.C. strip foundation for multiple R.C. columns ", tv::Pointer::SizeAll);
    p.paragraph(5220,
                "Where columns stand in a row close to one another, their separate footings would nearly touch or "
                "overlap. One continuous strip foundation of reinforced concrete is then built under the whole row, "
                "on a strip base of plain concrete or on lean concrete.");
    p.arabic(6630,
             "وعندما تتقارب الأعمدة في صف واحد، يقام تحتها أساس شريطي مستمر من الخرسانة المسلحة، يرتكز على قاعدة "
             "شريطية مستمرة أو على فرشة نظافة من الخرسانة العادية.");
    columnsElevation(p);
    columnsPlan(p);
  });
}

}  // namespace vandrel::pages
