// Case study: deep sand at a desert area.
#include "vandrel/pages/leaf.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

tv::PageDef form21(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Leaf p(d);
    (void)p;
  });
}

}  // namespace vandrel::pages
