// Case study: Nile Delta deposits. A hospital with a basement goes on piles through the soft
// clays and the peat; the heading "Recommendations :" opens both panels of the recommendation.
#include <cmath>
#include <utility>

#include "vandrel/pages/case_study.h"
#include "vandrel/pages/pages.h"

#include "framework/page.h"

namespace vandrel::pages {

namespace {

const BoringLog kLog{
    .top = 3000,
    .bottom = 26,
    .perMetre = 190,
    .scale = {{5, "5"}, {10, "10"}, {15, "15"}, {20, "20"}, {25, "25"}},
    .strata = {{0, 2.5f, "Crumbling clayey silt, roots", strataInk::fill, tv::FillStyle::UpwardDiagonal,
                strataInk::fillHatch},
               {2.5f, 5, "Brown stiff silty clay", strataInk::brown},
               {5, 8, "Dark gray firm clayey silt", strataInk::grey, tv::FillStyle::DownwardDiagonal,
                strataInk::greyHatch},
               {8, 10.5f, "Black clayey peat", strataInk::peat, tv::FillStyle::DiagonalCross, ink::black,
                Stratum::Mark::Band},
               {10.5f, 19.5f, "Dark gray firm to soft silty clay", strataInk::grey},
               {19.5f, 26, "Dense fine sand, trace silt", strataInk::yellow}},
    .blows = {{21, "33"}, {24, "36"}},
    .laboratory = true,
    .strength = {{3.5f, "1.4"}, {6.5f, "0.8"}, {12, "0.4"}, {16, "0.3"}},
    .compressibility = {{4, "0.03"}, {14, "0.082"}},
    .waterTable = 1,
};

constexpr tv::Colour kCap = tv::RGB(64, 112, 64);
constexpr tv::Colour kOutline = tv::RGB(64, 96, 64);

// Why piles, and how deep: a paragraph with its blue bullet.
void piles(tv::PageData& d) {
  CaseStudy s(d, kLook, "Picture2");
  // A bored pile of 60 cm with its toe 4 m into the dense sand: about 40 t after the drag of the
  // soft clay and peat settling round its shaft.
  s.arabicNote(90, 4410, 90,
               "يمتد الطين الطري والخث حتى عمق " + quantity(arabicDecimal("19.5"), "متر") +
                   "، فيُوصى بخوازيق مسلحة تصل أطرافها إلى الرمل الكثيف على عمق " +
                   quantity(arabicDecimal("23.50"), "متر") + "، ويُحدَّد حملها من قطرها: نحو " + quantity("40", "طن") +
                   " لقطر " + quantity("60", "سم") + " بعد خصم الاحتكاك السالب في الطين الطري والخث.");
  s.blank(4485, 135, 120, 120, ink::blue);  // its right edge at the page's text edge
}

// The basement on two pile caps, each on three piles reaching the sand: the wall, with the
// exterior column in it, on the first cap, the interior column on the second, a semelle tying
// them; the basement slab rests on the caps and frames into the column. Drawn to one scale,
// kPerMetre twips to the metre, over the layers of the log that the piles pass and reach.
constexpr float kPerMetre = 130;

void section(tv::PageData& d) {
  CaseStudy s(d, kLook, "Picture1");
  auto at = [](float metres) { return std::round((600 + metres * kPerMetre) / 15) * 15; };
  const float g = at(0), capTop = at(3.5f), slabTop = capTop - 60, capFoot = at(4.7f), tips = at(23.5f);
  constexpr float wallLeft = 1150, wallRight = 1300, column = 2450, columnWidth = 100, cap = 600;
  constexpr float soilLeft = 150, soilRight = 3000;
  // The log's layers under the site: the peat band within the soft clays, the dense sand the
  // pile tips stand in, down to the panel's foot.
  s.hatch(soilLeft, at(8), soilRight - soilLeft, at(10.5f) - at(8), tv::FillStyle::DiagonalCross, strataInk::greyHatch);
  s.face(soilLeft, at(19.5f), soilRight - soilLeft, 3900 - at(19.5f), strataInk::lightYellow);
  s.line({soilLeft, at(19.5f)}, {soilRight, at(19.5f)}, strataInk::greyHatch, 1);
  s.masonryWall(wallLeft, 150, wallRight - wallLeft, g - 150);
  s.earth(g, 150, wallLeft);
  s.path({{wallLeft, g}, {wallRight, g}, {wallRight, capTop}, {wallLeft, capTop}}, kOutline, 2, true);  // basement wall
  const float colLeft = column - columnWidth / 2, colRight = column + columnWidth / 2;
  for (const auto& [from, to] : {std::pair{wallRight, colLeft}, std::pair{colRight, 3000.0f}}) {
    s.path({{from, g}, {to, g}, {to, g + 60}, {from, g + 60}}, ink::ground, 1, true);                 // ground-floor slab
    s.path({{from, slabTop}, {to, slabTop}, {to, capTop}, {from, capTop}}, kOutline, 1, true);        // basement slab
  }
  // The column runs on up to the floors above, cut short as the wall is.
  s.path({{colLeft, 150}, {colLeft, capTop}}, kOutline, 2);
  s.path({{colRight, 150}, {colRight, capTop}}, kOutline, 2);
  s.breakLine({colLeft - 45, 150}, {colRight + 45, 150});
  const float caps[] = {(wallLeft + wallRight) / 2 - cap / 2, column - cap / 2};
  for (float left : caps) {
    s.face(left, capTop, cap, capFoot - capTop, kCap);
    s.path({{left, capTop}, {left + cap, capTop}, {left + cap, capFoot}, {left, capFoot}}, kOutline, 1, true);
    for (float cx : {left + 90, left + 300, left + 510}) {  // piles of 60 cm, opaque over the layers
      s.face(cx - 40, capFoot, 80, tips - capFoot, tv::fig::ink::white);
      s.path({{cx - 40, capFoot}, {cx + 40, capFoot}, {cx + 40, tips}, {cx - 40, tips}}, kOutline, 1, true);
    }
  }
  const float semelleLeft = caps[0] + cap, semelleRight = caps[1];
  s.path({{semelleLeft, capTop}, {semelleRight, capTop}, {semelleRight, capTop + 120}, {semelleLeft, capTop + 120}},
         kOutline, 2, true);  // semelle
  s.waterMark(wallLeft - 100, at(1));
  s.dimension({480, g}, {480, tips});

  s.figure({1850, (g + slabTop) / 2}, "Basement", ink::black, false, tv::Pointer::Custom);
  s.arabicLabel({3150, slabTop - 330}, "بلاطة مسلحة", Side::Left, Pt{2950, slabTop + 30}, Wording::Fixed, ink::purple);
  // Midway between the two pile groups, clear of the piles either side.
  s.arabicLabel({1575, capFoot + 120}, "سملات", Side::Left, Pt{1625, capTop + 90}, Wording::Fixed, ink::purple);
  s.arabicLabel({3000, capFoot + 30}, "مـخدات مسلحة", Side::Left, Pt{2700, capTop + 100}, Wording::Fixed, ink::purple);
  s.arabicLabel({3000, at(12)}, "خوازيق مسلحة", Side::Left, Pt{2705, at(12) + 100}, Wording::Fixed, ink::purple);
  s.onWhite(s.arabicLabel({3000, at(8.5f)}, "خث", Side::Left, std::nullopt, Wording::Ours, ink::purple));
  s.onWhite(s.arabicLabel({3000, at(16)}, "طين طري", Side::Left, std::nullopt, Wording::Ours, ink::purple));
  s.onWhite(s.arabicLabel({3000, at(20.5f)}, "رمل كثيف", Side::Left, std::nullopt, Wording::Ours, ink::purple));
  // The depth reads left to right, the one Arabic label that does; a blank covers its right end.
  // Centred without the blank's width, so that what shows of it stands on the line.
  const std::string depth = s.figure({510, at(15)}, "م " + arabicDecimal("23.50") + " متر", ink::purple);
  s.blankOver(depth, 0, std::string("م").size(), 120, 390);  // the label's full height
}

}  // namespace

tv::PageDef form24(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    d.add(detailPanel("Picture1", 6570, 3780, 4365, 3930, true));
    d.add(detailPanel("Picture2", 6705, 1920, 4755, 1380, true));
    d.add(recommendations("Label6", 6720, 1425, true));
    d.add(underline("Line17", 6735, 8580, 1650, ink::blue, true));
    piles(d);
    section(d);

    CaseStudy p(d);
    p.caseTitle(1440, "Nile Delta deposits");
    p.paragraph(1740,
                "A hospital with a basement and eight floors is to be built in Mansoura. The boring log of its site, "
                "with the results of the laboratory tests, is shown below. Give your recommendations on the type, "
                "depth and allowable stress of the foundation.");
    p.boringLog(kLog);
  });
  def.onLoad([](tv::Page& p) {
    p.el("Picture1").setVisible(false);
    p.el("Picture2").setVisible(false);
  });
  def.on("Label6", tv::Event::Click, [](tv::Page& p, int) {
    p.el("Picture1").setVisible(true);
    p.el("Picture2").setVisible(true);
  });
  // A double click inside a shown panel closes both.
  def.onPage(tv::Event::DblClick, [](tv::Page& p, int) {
    p.el("Picture1").setVisible(false);
    p.el("Picture2").setVisible(false);
  });
  return def;
}

}  // namespace vandrel::pages
