// Raft forms, (d): a reinforced-concrete box raft, in two sections and a plan.
#include <vector>

#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// The columns stand on a grid of three by three, over the crossings of the box's walls. Both
// sections are cut between grid lines, so that they show the walls across them and the
// hollow cells between.
const std::vector<float> kColumnsX{6850, 8650, 10450};
const std::vector<float> kRowsY{5100, 6150, 7200};
constexpr float kColumn = 240, kWall = 240;
constexpr float kReach = 300;  // the upper slab beyond the outer walls' axes
constexpr float kToe = 300;    // the lower slab further still
constexpr float kRaft = 100;   // the plain-concrete raft beyond the lower slab

// Section heights, from the section's title.
constexpr float kColumnTop = 600, kGround = 1050, kUpperTop = 900, kUpperBottom = 1080, kLowerTop = 1800,
                kLowerBottom = 2040, kRaftBottom = 2190;

// A section across walls standing at `walls` (x on the page), its title at `top`.
void boxSection(Leaf& p, const std::vector<float>& walls, float top, const char* title) {
  const float l = walls.front() - kReach, r = walls.back() + kReach;
  p.sectionTitle((l + r) / 2, top, title);
  p.earth(top + kGround, l - 450, l, {});
  p.earth(top + kGround, r, r + 450, {});
  for (float x : walls) p.columnStub(x, top + kColumnTop, top + kUpperTop, kColumn);
  p.reinforcedBlock(l, top + kUpperTop, r - l, kUpperBottom - kUpperTop);
  p.reinforcedBlock(l - kToe, top + kLowerTop, r - l + 2 * kToe, kLowerBottom - kLowerTop);
  for (float x : walls)
    for (float side : {-1.0f, 1.0f})
      p.reinforcedOutline({{x + side * kWall / 2, top + kUpperBottom}, {x + side * kWall / 2, top + kLowerTop}},
                          true);
  p.plainBlock(l - kToe - kRaft, top + kLowerBottom, r - l + 2 * (kToe + kRaft), kRaftBottom - kLowerBottom);
}

constexpr float kSecA = 1350;  // Sec. A-A, above the plan
constexpr float kSecB = 4200;  // Sec. B-B, in the left half under the text
// Sec. B-B looks along the columns' x: its walls stand where the rows do, moved into the left half.
constexpr float kShiftB = 1650 - 5100;

void plan(Leaf& p) {
  const float l = kColumnsX.front() - kReach, r = kColumnsX.back() + kReach;
  const float t = kRowsY.front() - kReach, b = kRowsY.back() + kReach;
  p.reinforcedBlock(l, t, r - l, b - t);
  // The lower slab's toe shows beyond the upper slab, the raft beyond it.
  const float tl = l - kToe, tr = r + kToe, tt = t - kToe, tb = b + kToe;
  p.reinforcedOutline({{tl, tt}, {tr, tt}, {tr, tb}, {tl, tb}});
  p.plainOutline({{tl - kRaft, tt - kRaft}, {tr + kRaft, tt - kRaft}, {tr + kRaft, tb + kRaft}, {tl - kRaft, tb + kRaft}});
  // The walls lie under the upper slab: hidden, dotted.
  for (float y : kRowsY)
    for (float side : {-1.0f, 1.0f})
      p.line({l, y + side * kWall / 2}, {r, y + side * kWall / 2}, ink::reinforced, 1, tv::BorderStyle::Dotted);
  for (float x : kColumnsX)
    for (float side : {-1.0f, 1.0f})
      p.line({x + side * kWall / 2, t}, {x + side * kWall / 2, b}, ink::reinforced, 1, tv::BorderStyle::Dotted);
  p.columnGrid(kColumnsX, kRowsY, kColumn);
  // The cuts reach out beyond the raft, so that their arrows and letters stand clear of it.
  const float out = kToe + kRaft + 120;
  p.sectionCut({l - out, (kRowsY[0] + kRowsY[1]) / 2}, {r + out, (kRowsY[0] + kRowsY[1]) / 2}, {0, -1}, "A");
  p.sectionCut({(kColumnsX[0] + kColumnsX[1]) / 2, t - out}, {(kColumnsX[0] + kColumnsX[1]) / 2, b + out}, {-1, 0},
               "B");
}

}  // namespace

tv::PageDef form16(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.phrase(kTextLeft, 1410, "(d)");
    p.phrase(1020, 1410, "R.C. box raft");
    p.paragraph(1785,
                "The columns stand on a hollow box of reinforced concrete: an upper and a lower slab joined by deep "
                "rigid beams that run both ways, the walls of its cells. Each column is placed over these beams, "
                "usually where they cross. The box is very rigid for the little concrete it uses; it suits heavy "
                "buildings on weak or variable soil, and its cells may also serve as a basement.");

    boxSection(p, kColumnsX, kSecA, "Sec. A-A");
    std::vector<float> wallsB;
    for (float y : kRowsY) wallsB.push_back(y + kShiftB);
    boxSection(p, wallsB, kSecB, "Sec. B-B");
    plan(p);

    // Labels on Sec. A-A: the slabs from above the ground, the walls from inside a cell, the
    // raft from beneath.
    const float cell = (kColumnsX[0] + kColumnsX[1]) / 2, cell2 = (kColumnsX[1] + kColumnsX[2]) / 2;
    p.arabicLabel({cell - 1250, kSecA + 240}, "بلاطات خرسانية سفلية وعلوية", Side::Left);
    const float l = kColumnsX.front() - kReach;
    p.leader({cell - 600, kSecA + 525}, {cell - 600, kSecA + kUpperTop + 90});
    // Straight down to the lower slab's toe, across the ground beside the box.
    p.leader({cell - 1295, kSecA + 390}, {l - kToe + 100, kSecA + kLowerTop + 120});
    p.arabicLabel({cell2 - 450, kSecA + kUpperBottom + 210}, "كمرات جسيئة", Side::Left);
    p.leader({cell2 + 630, kSecA + kUpperBottom + 360}, {kColumnsX[2] - kWall / 2, kSecA + kUpperBottom + 360});
    p.arabicLabel({cell2 - 900, kSecA + kRaftBottom + 150}, "لبشة من الخرسانة العادية", Side::Left);
    p.leader({cell2, kSecA + kRaftBottom + 135}, {cell2, kSecA + kRaftBottom - 75});
  });
}

}  // namespace vandrel::pages
