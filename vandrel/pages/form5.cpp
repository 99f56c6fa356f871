// Strip foundations of plain concrete under brick walls, with the random-dot texture of the
// block of section (a).
#include <cmath>

#include "framework/book.h"
#include "framework/page.h"
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// The three sections share one ground line, one wall width and one level of the blocks' tops.
constexpr float kWallTop = 1920, kGround = 2760, kBlockTop = 3210;
constexpr float kWall = 225;
// The block of section (a), which the load step speckles.
constexpr float kBlockLeft = 7005, kBlockWidth = 465, kBlockHeight = 270;
// About one concrete stroke to every 9,000 square twips, as in the block of section (a).
int strokesFor(float width, float height) { return static_cast<int>(std::lround(width * height / 9000)); }

// A brick wall in section, hatched between its outline's sides; its top is cut by a break line.
void wallStem(Leaf& p, float left, float top, float bottom) {
  p.hatch(left, top, kWall, bottom - top, tv::FillStyle::UpwardDiagonal, ink::masonry);
  p.line({left, top}, {left, bottom}, ink::masonryEdge);
  p.line({left + kWall, top}, {left + kWall, bottom}, ink::masonryEdge);
  p.breakLine({left - 60, top}, {left + kWall + 60, top});
}

// (a) The wall straight on a rectangular block: Shape1 and its fourteen strokes.
void sectionA(Leaf& p, tv::PageData& d) {
  const float wall = kBlockLeft + (kBlockWidth - kWall) / 2;
  wallStem(p, wall, kWallTop, kBlockTop);
  p.line({wall, kBlockTop}, {wall + kWall, kBlockTop}, ink::masonryEdge);
  p.concreteStrokes(kBlockLeft, kBlockTop, kBlockWidth, kBlockHeight, 14);
  p.earth(kGround, kBlockLeft - 420, kBlockLeft + kBlockWidth + 420, {{wall, wall + kWall}});
  p.arabicLabel({6870, 2145}, "حائط مبانى", Side::Right, Pt{wall + 90, 2370});
  p.phrase(7125, 3630, "(a)");
  // Behind every line of the figure, like the rest of the kit's areas.
  d.add(tv::shape("Shape1").at(kBlockLeft, kBlockTop).size(kBlockWidth, kBlockHeight)
            .border(ink::plainConcrete).width_px(2).fill(tv::RGB(160, 208, 160), tv::FillStyle::None));

  // The plan under it: the wall on its strip, whose edges lie hidden below ground.
  constexpr float top = 4065, bottom = 5505;
  const float right = kBlockLeft + kBlockWidth;
  p.hatch(wall, top, kWall, bottom - top, tv::FillStyle::UpwardDiagonal, ink::masonry);
  p.line({wall, top}, {wall, bottom}, ink::masonryEdge);
  p.line({wall + kWall, top}, {wall + kWall, bottom}, ink::masonryEdge);
  p.line({kBlockLeft, top}, {kBlockLeft, bottom}, ink::plainConcrete, 1, tv::BorderStyle::Dotted);
  p.line({right, top}, {right, bottom}, ink::plainConcrete, 1, tv::BorderStyle::Dotted);
  p.breakLine({kBlockLeft - 90, top}, {right + 90, top});
  p.breakLine({kBlockLeft - 90, bottom}, {right + 90, bottom});
  p.phrase(7035, 5655, "Plan", bodyFont(), ink::black, Wording::Fixed, tv::Pointer::Custom);
}

// (b) The wall widened in two brick courses onto a wider block.
void sectionB(Leaf& p) {
  constexpr float wall = 8595, course = 150, offset = 75, block = 825, depth = 300;
  const float cx = wall + kWall / 2;
  wallStem(p, wall, kWallTop, kBlockTop - 2 * course);
  for (int i = 1; i <= 2; ++i) {
    const float half = kWall / 2 + offset * static_cast<float>(i);
    p.hatch(cx - half, kBlockTop - course * static_cast<float>(3 - i), 2 * half, course, tv::FillStyle::UpwardDiagonal,
            ink::masonry);
  }
  const float t1 = kBlockTop - 2 * course, t2 = kBlockTop - course;
  const float l1 = wall - offset, r1 = wall + kWall + offset, l2 = wall - 2 * offset, r2 = wall + kWall + 2 * offset;
  p.path({{wall, t1}, {l1, t1}, {l1, t2}, {l2, t2}, {l2, kBlockTop}, {r2, kBlockTop}, {r2, t2}, {r1, t2}, {r1, t1},
          {wall + kWall, t1}},
         ink::masonryEdge);
  const float left = cx - block / 2;
  p.plainBlock(left, kBlockTop, block, depth);
  p.concreteStrokes(left, kBlockTop, block, depth, strokesFor(block, depth) - 4);
  p.earth(kGround, left - 240, left + block + 240, {{wall, wall + kWall}});
  p.phrase(cx - 105, 3630, "(b)");
}

// (c) The wall on a block whose top faces slope down from a seat under the wall.
void sectionC(Leaf& p) {
  constexpr float wall = 10095, seat = 75, block = 825, edge = 150, rise = 300;
  const float cx = wall + kWall / 2, left = cx - block / 2, right = cx + block / 2;
  const float foot = kBlockTop - rise + edge + 150;  // where the wall stands on the seat
  const float bottom = foot + rise;
  wallStem(p, wall, kWallTop, foot);
  p.line({wall, foot}, {wall + kWall, foot}, ink::masonryEdge);
  p.plainOutline({{wall - seat, foot}, {left, bottom - edge}, {left, bottom}, {right, bottom}, {right, bottom - edge},
                  {wall + kWall + seat, foot}});
  // Texture the part below the slopes, and the middle under the seat.
  p.concreteStrokes(left, bottom - edge - 30, block, edge + 30, strokesFor(block, edge));
  p.concreteStrokes(wall - seat, foot, kWall + 2 * seat, bottom - foot - edge, strokesFor(kWall + 2 * seat, rise - edge));
  p.earth(kGround, left - 240, right + 240, {{wall, wall + kWall}});
  p.phrase(cx - 105, 3630, "(c)");
}

// The random-dot texture: 70 red points strewn over the block of section (a), clear of its
// outline, by 30 twips at the sides and top and by 60 at the bottom.
void speckle(tv::Page& page) {
  const tv::Element block = page.el("Shape1");
  const float l = block.left() + 30;
  const float r = l + block.width() - 60;
  const float t = block.top() + 30;
  const float b = block.top() + block.height() - 60;
  tv::RandomSource& random = page.book().random();
  for (int i = 0; i < 70; ++i) {
    // x takes its value before y, so each point draws two values from the shared source in turn.
    const float across = random.next();
    const float x = std::floor(across * (r - l + 1.0f) + l);
    const float down = random.next();
    const float y = std::floor(down * (b - t + 1.0f) + t);
    page.pset(x, y, tv::RGB(255, 0, 0));
  }
}

}  // namespace

tv::PageDef form5(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    d.autoRedraw = true;
    Leaf p(d);
    p.heading(1410, "4.1 Strip foundation", "اساس شريطى مستمر");
    const std::string uses =
        p.fixedParagraph(kFirstParagraphTop, "Strip foundation is one type of  spread foundations. Uses of strip foundation are as follows : ");
    p.keyword(uses, "spread foundations");
    p.item(2520, "P.C. foundation for brick wall ", tv::Pointer::SizeAll);
    p.paragraph(2880,
                "Structures whose walls carry their loads, such as houses and other low buildings of brick or stone, "
                "are commonly founded on continuous strip foundations of plain concrete laid under the walls. The "
                "strip is wider than the wall, so that the wall's load spreads over a broader band of soil.");
    p.arabic(4530,
             "توضح الأشكال أنماطًا من الأساسات الشريطية المستمرة للحوائط الحاملة المبنية بالطوب، كما كانت تنفذ في المباني "
             "التاريخية والقديمة، حيث كانت طبقة من الجير المخلوط بكسر الطوب الأحمر تحل محل طبقة الخرسانة العادية التي "
             "توضع اليوم أسفل الحائط.");
    p.arabic(6510,
             "ويمكن أن يكون هذا النوع من الأساسات اقتصاديًا في المباني ذات الحوائط الحاملة قليلة الارتفاع، في المناطق "
             "الصحراوية أو السياحية.");

    sectionA(p, d);
    sectionB(p);
    sectionC(p);
  });
  def.onLoad(speckle);
  return def;
}

}  // namespace vandrel::pages
