// Selection of the foundation by the nature of soil and building: loads and foundation type
// in the left column, foundation depth and allowable stress in the right one.
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// Two columns with a clear gutter between them.
constexpr float kLeftWidth = 5190;                      // 660 to 5,850
constexpr float kRightLeft = 6600, kRightWidth = 4740;  // 6,600 to the text edge at 11,340
// Carries the left column's step from margin to item text over to the right column, so that items
// indent alike in both and follow a change to either shared constant.
constexpr float kRightItem = kRightLeft + (kItemText - kTextLeft);

}  // namespace

// The tops are fixed numbers, not worked out from the text above them, so a paragraph that grows
// by a line needs the tops under it in its column moved by hand. The columns share only their
// first two tops, 2190 and 2550, and then run on independently.
tv::PageDef form20(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "5.4");
    // The number is a heading of its own at the same top, so the title wraps to its own left edge
    // at 1230 and its second line stays clear of the number.
    p.headingText(1410, "Selection of foundation type, depth and allowable stress based on the nature of soil and building",
                  // Two lines broken after "stress", so that no word stands alone on the second.
                  1230, 6900);

    // The left column.
    p.item(2190, "Loads ");
    // Six floors at 1.0 to 1.5 t/m2 give the 6 to 9 t/m2 quoted, so the three figures change
    // together.
    p.paragraph(2550,
                "The loads of residential buildings are about 1.0 to 1.5 t/m2 for each floor: the weight of the "
                "structure, walls and finishes together with the live load. A building of six floors thus puts about 6 "
                "to 9 t/m2 on the soil when the area of its foundations equals the area of the building.",
                kTextLeft, kLeftWidth);
    p.paragraph(3870,
                "Hotels, hospitals and factories carry heavier loads, from longer spans, heavier floors, equipment "
                "and machines, and often more floors and basements; their stresses are therefore estimated from the actual "
                "loads of each building.",
                kTextLeft, kLeftWidth);
    p.item(5070, "Foundation type");
    // The share of the area that footings need is the average stress over the allowable one: 9
    // t/m2 on soil that allows 27 needs a third, which leaves room for isolated footings.
    p.paragraph(5430,
                "The bearing capacity of the soil at foundation level is compared with the average stress of the "
                "building, its total load divided by its area. Where the soil can safely carry several times that "
                "stress, isolated footings, tied by semelles where needed, are the economical choice.",
                kTextLeft, kLeftWidth);
    // The same ratio beyond one half: 9 t/m2 on soil that allows 12 needs three quarters of the
    // area, so a raft takes over.
    p.paragraph(6750,
                "Where the footings would cover more than about half of the building's area, one raft is cheaper and "
                "settles more evenly. Where the soil near the surface cannot carry the building, or would settle too "
                "much, piles take the loads down to a deeper bearing layer. Piers and caissons are for special cases.",
                kTextLeft, kLeftWidth);

    // The right column.
    p.item(2190, "Foundation depth", tv::Pointer::Arrow, kRightItem, kRightLeft);
    p.paragraph(2550,
                "The building may require a certain depth: a basement takes the foundations below its floor. The soil "
                "may set a depth as well: the foundations must pass through fill, the zone of plant roots and the weathered "
                "top layer, to rest on natural soil, commonly 1.0 to 2.0 m below the ground surface.",
                kRightLeft, kRightWidth);
    p.paragraph(4110,
                "Foundations below the groundwater table are avoided wherever possible: the excavation must then be "
                "dewatered and the basement made watertight against the water pressure, and both add to the time and "
                "cost of the work.",
                kRightLeft, kRightWidth);
    // The pointer has to be spelled out to reach the two x positions after it; without those the
    // item would take the defaults, which serve the left column.
    p.item(5550, "Allowable foundation stress", tv::Pointer::Arrow, kRightItem, kRightLeft);
    p.paragraph(5910,
                "The allowable stress is determined from the bearing capacity of the soil, divided by a factor of "
                "safety, and from the settlement the building can tolerate; the smaller of the two governs. The "
                "properties of the soil come from borings, field tests such as the standard penetration test, and "
                "laboratory tests, and the code of practice gives a guide to the presumed allowable stresses of the "
                "common soils and to the permissible settlements.",
                kRightLeft, kRightWidth);
  });
}

}  // namespace vandrel::pages
