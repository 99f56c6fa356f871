#pragma once
#include "framework/chrome.h"
#include "framework/page_def.h"

// The pages of the foundation-types volume that hold more than the chrome, one file each.
namespace vandrel::pages {

using tv::chrome::PageLinks;
using tv::chrome::Style;

tv::PageDef form1(const PageLinks& links, const Style& style);   // title page
tv::PageDef form2(const PageLinks& links, const Style& style);   // contents page
tv::PageDef form3(const PageLinks& links, const Style& style);   // definition, purpose and engineering of foundations
tv::PageDef form4(const PageLinks& links, const Style& style);   // types of foundations and of structures
tv::PageDef form5(const PageLinks& links, const Style& style);   // strip foundations for brick walls, with the random-dot texture
tv::PageDef form6(const PageLinks& links, const Style& style);   // R.C. strip foundations for walls and rows of columns
tv::PageDef form7(const PageLinks& links, const Style& style);   // isolated footings
tv::PageDef form8(const PageLinks& links, const Style& style);   // semelles
tv::PageDef form9(const PageLinks& links, const Style& style);   // semelles (cont.)
tv::PageDef form10(const PageLinks& links, const Style& style);  // design of semelles
tv::PageDef form11(const PageLinks& links, const Style& style);  // combined footings
tv::PageDef form12(const PageLinks& links, const Style& style);  // footings with strap beams
tv::PageDef form13(const PageLinks& links, const Style& style);  // raft foundations
tv::PageDef form14(const PageLinks& links, const Style& style);  // flat R.C. mat
tv::PageDef form15(const PageLinks& links, const Style& style);  // R.C. ribbed mat
tv::PageDef form16(const PageLinks& links, const Style& style);  // R.C. box raft
tv::PageDef form17(const PageLinks& links, const Style& style);  // pile foundations
tv::PageDef form18(const PageLinks& links, const Style& style);  // piers and caissons
tv::PageDef form19(const PageLinks& links, const Style& style);  // choice of foundation type, depth and stress; soil replacement
tv::PageDef form20(const PageLinks& links, const Style& style);  // selection of foundation type, depth and stress
tv::PageDef form21(const PageLinks& links, const Style& style);  // case study: deep sand at a desert area
tv::PageDef form22(const PageLinks& links, const Style& style);  // case study: sand with a swelling clay layer
tv::PageDef form23(const PageLinks& links, const Style& style);  // case study: Nile valley deposits
tv::PageDef form24(const PageLinks& links, const Style& style);  // case study: Nile Delta deposits

}  // namespace vandrel::pages
