// Types of foundations, introduced by the types of structures they carry.
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

tv::PageDef form4(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    d.caption = "1170";
    Leaf p(d);
    p.heading(1410, "4. Types of Foundations");
    // No left edge or width is passed, unlike on the two-column page, so the defaults of paragraph
    // apply.
    p.paragraph(kFirstParagraphTop,
                "The type of foundation to choose depends as much on the structure it must carry as on the soil "
                "beneath it. The types of foundation are therefore presented here after the types of structure "
                "they serve, since each kind of structure makes its own demands on its foundation: "
                "the size and spread of its loads and the settlement it can tolerate.");
    p.phrase(kTextLeft, 3780, "Tupes of structures :", bodyFont(), ink::red);
    // First item's top, 450 below the red phrase at 3780.
    float top = 4230;
    for (const char* item : {"Buildings", "Towers", "Bridge piers", "Marine structures", "Machines", "Open cuts"}) {
      p.item(top, item, tv::Pointer::SizeAll);
      // Each item takes 360, so the six stand at 4230, 4590 and so on to 6030; another name in the
      // list would land at 6390.
      top += 360;
    }
  });
}

}  // namespace vandrel::pages
