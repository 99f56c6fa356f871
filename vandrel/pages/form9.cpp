// Semelles, continued: semelles at the level of the footings, as deep as the footings or
// deeper (rigid), each a section through two footings above its plan.
#include <algorithm>

#include "framework/page.h"
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

constexpr float kLeftFooting = 7140, kRightFooting = 10140;
constexpr float kFootingHalf = 600, kBaseHalf = 720, kColumnHalf = 150;
constexpr float kFootingDepth = 360, kBase = 150;
constexpr float kSemelleWidth = 270;  // in plan
constexpr float kStub = 390;          // semelles running on beyond the footings, cut short

// The levels of one case: the section's title, the columns' cut tops, the ground, the
// footings' tops, the semelle's top, the plan's centre line and the caption.
struct Case {
  float title, columnTop, groundY, footingTop, semelleTop, planY, caption;
  const char* letter;
};

// One footing in section with its column and bars.
void footing(Leaf& p, float cx, const Case& c) {
  const float bottom = c.footingTop + kFootingDepth;
  p.breakLine({cx - kColumnHalf, c.columnTop}, {cx + kColumnHalf, c.columnTop}, ink::reinforced);
  p.column(cx, c.columnTop, std::min(c.footingTop, c.semelleTop), 2 * kColumnHalf, bottom - 60);
  const float l = cx - kFootingHalf, r = cx + kFootingHalf;
  if (c.semelleTop < c.footingTop) {
    // Inside the deeper semelle the footing's top is no edge: only its sides and underside show.
    p.reinforcedOutline({{l, c.footingTop}, {l, bottom}, {r, bottom}, {r, c.footingTop}}, true);
  } else {
    p.reinforcedBlock(l, c.footingTop, 2 * kFootingHalf, kFootingDepth);
  }
  p.footingMesh(cx - kFootingHalf, cx + kFootingHalf, bottom, c.footingTop + 60);
  p.plainBlock(cx - kBaseHalf, bottom, 2 * kBaseHalf, kBase);
}

// The semelle between two footings' faces, and its stubs beyond them, from `top` to the
// footings' underside; bars near its top and bottom faces.
void semelleSection(Leaf& p, const Case& c, float top) {
  const float bottom = c.footingTop + kFootingDepth;
  const float a = kLeftFooting + kColumnHalf, b = kRightFooting - kColumnHalf;
  const float outerL = kLeftFooting - kBaseHalf - kStub, outerR = kRightFooting + kBaseHalf + kStub;
  // Between the columns the semelle's faces; outside the footings its stubs.
  p.reinforcedOutline({{a, top}, {b, top}}, true);
  p.reinforcedOutline({{kLeftFooting - kColumnHalf, top}, {outerL, top}}, true);
  p.reinforcedOutline({{kRightFooting + kColumnHalf, top}, {outerR, top}}, true);
  // Its underside runs with the footings', on plain concrete.
  p.reinforcedOutline({{kLeftFooting + kFootingHalf, bottom}, {kRightFooting - kFootingHalf, bottom}}, true);
  p.reinforcedOutline({{kLeftFooting - kFootingHalf, bottom}, {outerL, bottom}}, true);
  p.reinforcedOutline({{kRightFooting + kFootingHalf, bottom}, {outerR, bottom}}, true);
  p.breakLine({outerL, top}, {outerL, bottom}, ink::reinforced);
  p.breakLine({outerR, top}, {outerR, bottom}, ink::reinforced);
  for (float y : {top + 60, bottom - 120}) p.line({outerL + 30, y}, {outerR - 30, y}, ink::steel, 1);
  // Plain concrete under the semelle between the footings' bases.
  p.plainOutline({{kLeftFooting + kBaseHalf, bottom}, {kRightFooting - kBaseHalf, bottom},
                  {kRightFooting - kBaseHalf, bottom + kBase}, {kLeftFooting + kBaseHalf, bottom + kBase}});
}

void plan(Leaf& p, const Case& c) {
  const float y = c.planY, w = kSemelleWidth / 2;
  for (float cx : {kLeftFooting, kRightFooting}) p.footingPlan({cx, y}, kFootingHalf, kBaseHalf, kColumnHalf);
  // A semelle flush with the footings' tops shows no edge over them; a deeper one rises above them.
  const float from = c.semelleTop < c.footingTop ? kColumnHalf : kFootingHalf;
  p.semellePlan({kLeftFooting + from, y}, {kRightFooting - from, y}, kSemelleWidth);
  const float outerL = kLeftFooting - kBaseHalf - kStub + 150, outerR = kRightFooting + kBaseHalf + kStub - 150;
  p.semellePlan({kLeftFooting - from, y}, {outerL, y}, kSemelleWidth);
  p.semellePlan({kRightFooting + from, y}, {outerR, y}, kSemelleWidth);
  p.breakLine({outerL, y - w}, {outerL, y + w}, ink::reinforced);
  p.breakLine({outerR, y - w}, {outerR, y + w}, ink::reinforced);
  p.sectionCut({outerL - 120, y}, {outerR + 120, y}, {0, -1}, c.letter);
}

void caption(Leaf& p, const Case& c, const char* letter, std::string text) {
  p.phrase(kLeftFooting - kBaseHalf - kStub, c.caption, letter);
  p.phrase(kLeftFooting - kBaseHalf - kStub + 360, c.caption, std::move(text), bodyFont(), ink::blue);
}

// (c) Semelles as deep as the footings, tying them at their level.
void levelSemelles(Leaf& p) {
  const Case c{1440, 1680, 1860, 2400, 2400, 3840, 4650, "M"};
  p.sectionTitle((kLeftFooting + kRightFooting) / 2, c.title, "Sec. M-M");
  for (float cx : {kLeftFooting, kRightFooting}) footing(p, cx, c);
  semelleSection(p, c, c.semelleTop);
  p.earth(c.groundY, kLeftFooting - kBaseHalf - kStub, kRightFooting + kBaseHalf + kStub,
          {{kLeftFooting - kColumnHalf, kLeftFooting + kColumnHalf}, {kRightFooting - kColumnHalf, kRightFooting + kColumnHalf}});
  plan(p, c);
  caption(p, c, "(c)", "Semelles connecting footings");
}

// (d) Rigid semelles: deeper than the footings, their depth above a fifth of the clear span.
void rigidSemelles(Leaf& p) {
  const Case c{4950, 5160, 5340, 5940, 5550, 7350, 8160, "N"};
  p.sectionTitle((kLeftFooting + kRightFooting) / 2, c.title, "Sec. N-N");
  for (float cx : {kLeftFooting, kRightFooting}) footing(p, cx, c);
  semelleSection(p, c, c.semelleTop);
  p.earth(c.groundY, kLeftFooting - kBaseHalf - kStub, kRightFooting + kBaseHalf + kStub,
          {{kLeftFooting - kColumnHalf, kLeftFooting + kColumnHalf}, {kRightFooting - kColumnHalf, kRightFooting + kColumnHalf}});
  // Depth and clear span, which make it rigid. The depth is measured on the semelle's run
  // beyond the right footing, so that neither dimension line crosses the other.
  const float bottom = c.footingTop + kFootingDepth, mid = (kLeftFooting + kRightFooting) / 2;
  const float depthAt = kRightFooting + kBaseHalf + kStub / 2 + 30;
  p.dimension({depthAt, c.semelleTop + 30}, {depthAt, bottom - 30});
  p.phrase(depthAt - 165, (c.semelleTop + bottom) / 2 - 105, "h", defaultFont(), ink::grey);
  p.dimension({kLeftFooting + kFootingHalf + 30, bottom - 240}, {kRightFooting - kFootingHalf - 30, bottom - 240});
  p.phrase(mid - 210, bottom - 450, "L", defaultFont(), ink::grey);
  plan(p, c);
  caption(p, c, "(d)", "\"Rigid\" semelles connecting footings");
}

}  // namespace

tv::PageDef form9(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "4.2.1 Semelles");
    p.phrase(2700, 1455, "(cont.)", tv::font("MS Sans Serif", 9.75f, true, 178));
    p.arabic(1980,
             "في المباني ذات البدروم يكون من الأوفر وضع السملات عند منسوب القواعد، ويكون عمقها أقل من عمق "
             "القواعد أو مساويًا له أو أكبر منه، وبذلك تترابط القواعد ترابطًا أفضل ويقل الهبوط المتفاوت بينها.");
    p.arabic(3630,
             "وفي الشكل (d) تكون السملات أعمق من القواعد، فتربطها ربطًا قويًا يكفي لمقاومة الانفعالات الكبيرة في "
             "التربة الناتجة عن انضغاطها أو انتفاخها. وتعد السملة جاسئة إذا زاد عمقها على ربع إلى خمس بحرها "
             "الخالص.");
    levelSemelles(p);
    rigidSemelles(p);
  });
  // "(cont.)" follows the heading on its line, wherever the heading's face ends.
  def.onLoad([](tv::Page& page) {
    std::optional<int> heading, cont;
    for (int s = 0; s < page.elementCount(); ++s) {
      if (page.element(s).caption == "4.2.1 Semelles") heading = s;
      if (page.element(s).caption == "(cont.)") cont = s;
    }
    if (!heading || !cont) return;
    tv::Element h(page, *heading);
    tv::Element(page, *cont).setLeft(h.left() + h.width() + 90);
  });
  return def;
}

}  // namespace vandrel::pages
