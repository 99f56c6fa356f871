#pragma once
#include "framework/chrome.h"
#include "framework/page_def.h"

// The pages of the foundation-types volume that hold more than the chrome, one file each.
namespace vandrel::pages {

using tv::chrome::PageLinks;
using tv::chrome::Style;

tv::PageDef form1(const PageLinks& links, const Style& style);  // title page
tv::PageDef form2(const PageLinks& links, const Style& style);  // contents page

}  // namespace vandrel::pages
