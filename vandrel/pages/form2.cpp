#include "vandrel/pages/pages.h"

namespace vandrel::pages {

tv::PageDef form2(const PageLinks& links, const Style& style) { return tv::chrome::chromeOnlyPage(links, style); }

}  // namespace vandrel::pages
