// Choice of the type of foundation: the factors, depth and allowable stress in the left
// column; soil replacement and soil improvement in the right one.
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

// Two columns with a clear gutter between them.
constexpr float kLeftWidth = 5190;                      // 660 to 5,850
constexpr float kRightLeft = 6600, kRightWidth = 4740;  // 6,600 to the text edge at 11,340
constexpr float kRightHeadingWidth = 2700, kHeadingLine = 300;

}  // namespace

tv::PageDef form19(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    p.heading(1410, "5. Choice of the type of foundation");
    p.fixedParagraph(kFirstParagraphTop, "Choice of the type of foundation is controlled by the following factors :", kTextLeft,
                     kLeftWidth);
    float y = 2400;
    for (const char* factor : {"Type of structure", "Loads", "Soil nature", "Economy"}) {
      p.item(y, factor);
      y += 285;
    }

    p.heading(3690, "5.1 Depth of foundation");
    p.paragraph(4080,
                "Shallow foundations are taken down below the weathered top layer of soil: it may hold fill and plant "
                "roots, and it swells, shrinks or softens with the seasons. Their depth is largely governed by the "
                "groundwater table: a foundation level above the water keeps the excavation dry and the work simple "
                "and cheap.",
                kTextLeft, kLeftWidth);
    p.paragraph(5640,
                "The depth of deep foundations (piles, piers and caissons) is governed by the layer that carries "
                "their loads: good bearing soil, or for friction piles a deep layer of clay.",
                kTextLeft, kLeftWidth);

    p.heading(6540, "5.2 Allowable foundation stress");
    p.paragraph(6930,
                "The allowable foundation stress is the greatest stress the foundation may pass on to the soil. It is "
                "chosen to avoid a bearing-capacity failure, with an adequate factor of safety, and to keep the total "
                "and differential settlements within what the building can tolerate without damage.",
                kTextLeft, kLeftWidth);

    // The right column.
    // In its face the heading is wider than the column: two lines, broken before "and" so that
    // each reads as a phrase, and the column set a heading line lower.
    p.headingText(1410, "5.3 Soil replacement and soil improvement", kRightLeft, kRightHeadingWidth);
    float r = kFirstParagraphTop + kHeadingLine;
    const float gap = 150;
    auto right = [&](const char* text, int lines) {
      p.paragraph(r, text, kRightLeft, kRightWidth);
      r += 240 * static_cast<float>(lines) + gap;
    };
    right("Where the top layers of soil are unsuitable to carry the foundations, replacing or improving them is "
          "often cheaper than taking the foundations down to a deeper layer on piles or piers. The choice rests on the thickness of the unsuitable layers and on the depth of the groundwater table.",
          6);
    right("A man-made fill or a weak layer of limited thickness near the groundwater table can be removed and "
          "replaced by clean sand or gravel, placed in layers and compacted to a high density. The foundations then "
          "rest on the replacement layer, which spreads their load over the soil beneath.",
          6);
    right("Over swelling clay, a compacted sand cushion under the foundations acts as a flexible buffer: it absorbs "
          "part of the heave of the clay when the clay gets wet, so that the foundations above it move less and more "
          "evenly.",
          4);
    right("The soil can also be improved in place: by compaction, deep compaction by vibration or heavy tamping, "
          "preloading with sand drains to hasten the consolidation of clay, stone columns, injection, grouting and "
          "earth reinforcement. The technique is chosen by its economy and by the nature of the project and of its "
          "soil.",
          6);
  });
}

}  // namespace vandrel::pages
