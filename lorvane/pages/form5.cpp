#include "lorvane/pages/pages.h"

namespace lorvane::pages {

tv::PageDef form5(const PageLinks& links, const Style& style) { return tv::chrome::chromeOnlyPage(links, style); }

}  // namespace lorvane::pages
