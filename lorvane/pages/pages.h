#pragma once
#include "framework/chrome.h"
#include "framework/page_def.h"

// The pages of the footing volume that hold more than the chrome, one file each.
namespace lorvane::pages {

using tv::chrome::PageLinks;
using tv::chrome::Style;

tv::PageDef form1(const PageLinks& links, const Style& style);   // title page
tv::PageDef form2(const PageLinks& links, const Style& style);   // contents page
tv::PageDef form3(const PageLinks& links, const Style& style);   // loads, contact stress, allowable stresses
tv::PageDef form4(const PageLinks& links, const Style& style);   // working stress design and its calculator
tv::PageDef form5(const PageLinks& links, const Style& style);   // design sections
tv::PageDef form6(const PageLinks& links, const Style& style);   // bond, embedded length, dowels
tv::PageDef form7(const PageLinks& links, const Style& style);   // allowable stresses in R.C. and steel
tv::PageDef form8(const PageLinks& links, const Style& style);   // plain-concrete strip bases
tv::PageDef form9(const PageLinks& links, const Style& style);   // R.C. strip footing types
tv::PageDef form10(const PageLinks& links, const Style& style);  // the guided example

}  // namespace lorvane::pages
