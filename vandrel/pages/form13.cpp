// Raft foundations, and the first of their forms: footings tied by rigid semelles on a
// plain-concrete raft, in section above the raft's plan.
#include <vector>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// The footings stand on a grid of three by three; the section runs along its middle row.
const std::vector<float> kColumnsX{6760, 8560, 10360};
const std::vector<float> kRowsY{5250, 6300, 7350};
constexpr float kFootingHalf = 375, kColumnHalf = 120, kSemelle = 300;
constexpr float kRaftLeft = 6010, kRaftRight = 11110;

// Section heights: the semelles are deeper than the footings, both resting on the raft.
constexpr float kTitle = 1350, kNeckTop = 1950, kGround = 2250, kSemelleTop = 2400, kFootingTop = 2700,
                kRaftTop = 3150, kRaftBottom = 3600;

void section(Leaf& p) {
  p.sectionTitle((kRaftLeft + kRaftRight) / 2, kTitle, "Sec. A-A");
  std::vector<std::pair<float, float>> necks;
  for (float x : kColumnsX) necks.push_back({x - kColumnHalf, x + kColumnHalf});
  p.earth(kGround, kRaftLeft - 150, kRaftRight + 150, necks);
  // Semelles and footings are cast in one: where a semelle runs over a footing and meets a
  // column, neither the footing's top nor the column's face is an edge. The footings' sides
  // show, hidden, where they stand; an end footing's top and outer side show beyond its column.
  const std::size_t last = kColumnsX.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const float x = kColumnsX[i], l = x - kColumnHalf, r = x + kColumnHalf;
    const float fl = x - kFootingHalf, fr = x + kFootingHalf;
    p.reinforcedOutline({{l, i > 0 ? kSemelleTop : kFootingTop}, {l, kNeckTop}, {r, kNeckTop},
                         {r, i < last ? kSemelleTop : kFootingTop}}, true);
    p.breakLine({l - 45, kNeckTop}, {r + 45, kNeckTop});
    p.reinforcedOutline({{fl, kFootingTop}, {fl, kRaftTop}, {fr, kRaftTop}, {fr, kFootingTop}}, true);
    if (i == 0) p.reinforcedOutline({{fl, kFootingTop}, {l, kFootingTop}}, true);
    if (i == last) p.reinforcedOutline({{r, kFootingTop}, {fr, kFootingTop}}, true);
    p.footingMesh(fl, fr, kRaftTop, kFootingTop + 75, 4);
  }
  // The semelles' top bars run on over the footings; their bottom bars end in them.
  p.line({kColumnsX.front() - kColumnHalf, kSemelleTop + 75}, {kColumnsX.back() + kColumnHalf, kSemelleTop + 75},
         ink::steel, 1);
  for (std::size_t i = 0; i < last; ++i)
    p.line({kColumnsX[i] + kFootingHalf - 90, kRaftTop - 75}, {kColumnsX[i + 1] - kFootingHalf + 90, kRaftTop - 75},
           ink::steel, 1);
  // The semelles' tops, from column to column.
  for (std::size_t i = 0; i < last; ++i)
    p.reinforcedOutline({{kColumnsX[i] + kColumnHalf, kSemelleTop}, {kColumnsX[i + 1] - kColumnHalf, kSemelleTop}}, true);
  // The cut semelle, deeper than the footings, stands in front of them from the first
  // column's inner face to the last one's: the footings' sides behind it are hidden edges.
  p.above({{kColumnsX.front() + kColumnHalf, kSemelleTop}, {kColumnsX.back() - kColumnHalf, kSemelleTop},
           {kColumnsX.back() - kColumnHalf, kRaftTop}, {kColumnsX.front() + kColumnHalf, kRaftTop}});
  p.plainBlock(kRaftLeft, kRaftTop, kRaftRight - kRaftLeft, kRaftBottom - kRaftTop);

  const float mid = (kColumnsX[0] + kColumnsX[1]) / 2;
  p.arabicLabel({mid - 750, 1590}, "ميدات عالية الجساءة", Side::Left);
  p.leader({mid, 1875}, {mid, kSemelleTop + 75});
  const float raftMid = (kColumnsX[1] + kColumnsX[2]) / 2;
  p.arabicLabel({raftMid - 700, kRaftBottom + 150}, "لبشة من الخرسانة العادية", Side::Left);
  p.leader({raftMid, kRaftBottom + 135}, {raftMid, kRaftBottom - 150});
}

void plan(Leaf& p) {
  const float top = kRowsY[0] - kFootingHalf - 375, bottom = kRowsY[2] + kFootingHalf + 375;
  p.plainOutline({{kRaftLeft, top}, {kRaftRight, top}, {kRaftRight, bottom}, {kRaftLeft, bottom}});
  for (float y : kRowsY)
    for (float x : kColumnsX) p.footingPlan({x, y}, kFootingHalf, 0, kColumnHalf);
  p.columnGrid(kColumnsX, kRowsY, 2 * kColumnHalf);
  p.gridBands(kColumnsX, kRowsY, kSemelle, kFootingHalf);
  p.sectionCut({kRaftLeft - 150, kRowsY[1]}, {kRaftRight + 150, kRowsY[1]}, {0, -1}, "A");
}

}  // namespace

tv::PageDef form13(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    // The heading asks for the custom pointer but carries no cursor image of its own: it shows
    // the arrow.
    const std::string heading = p.heading(1410, "4.5 Raft foundation", "اساس لبشة", tv::Pointer::Custom);
    for (tv::ElementData& e : d.elements)
      if (e.name == heading) e.mouseIcon = false;
    p.paragraph(kFirstParagraphTop,
                "When the isolated footings of a building come so close that they interfere with one another, they "
                "are all combined into one footing under the whole building, called a raft foundation. A raft has "
                "these advantages:");
    p.item(2865, "It is more resistant to differential settlement.");
    p.item(3165, "It bridgs weak areas in non-homogeneous soil.");
    p.fixedParagraph(3525, "Raft foundations can take different forms. Some of these are : ");
    p.phrase(kTextLeft, 4125, "(a)");
    p.fixedParagraph(4125, "Footings connected by rigid semelles resting on a P.C. raft :", 1020, kTextRight - 1020);
    p.fixedParagraph(4725,
                     "The rigidity of this foundation depends on the height of the P.C. raft and the height and "
                     "distribution of semelles.",
                     kTextLeft, kTextRight - kTextLeft - 600);
    section(p);
    plan(p);
  });
}

}  // namespace vandrel::pages
