#include <iterator>

#include "framework/contents_page.h"
#include "lorvane/page_table.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::RGB;
using tv::contents::Entry;
using tv::contents::Letter;

// Label1(1..11) and their underlines Line3(1..11); where each entry leads is the page table's.
constexpr Entry kEntries[] = {
    {"1. Loads", 1935, 3300, 1935, 2700, 3510},
    {"2. Contact stress", 1935, 3615, 1935, 3390, 3825},
    {"3. Allowable foundation stresses", 1935, 3930, 1935, 4800, 4140},
    {"4. Design loads", 1935, 4245, 1935, 3330, 4455},
    {"5. Working stress design", 1935, 4560, 1935, 4110, 4770},
    {"6. Design sections", 1935, 4875, 1935, 3570, 5085},
    {"7. Allowable stresses in R.C.", 1935, 5190, 1935, 4440, 5400},
    {"8. Allowable stresses in steel reinforcement", 1935, 5475, 1935, 5775, 5685},
    {"9. Dimensioning of P.C. strip bases", 1935, 5760, 1935, 5010, 5970},
    {"10. Design of R.C. strip footing", 1950, 6075, 1950, 4575, 6285},
    {"- Example", 2190, 6405, 2190, 3075, 6615},
};

// CONTENTS, left to right; the colours rise towards the middle of the word.
constexpr Letter kLetters[] = {
    {27, "C", 4110, RGB(64, 0, 0)},   {26, "O", 4605, RGB(128, 0, 0)}, {25, "N", 5160, RGB(192, 0, 0)},
    {24, "T", 5700, RGB(255, 0, 0)},  {23, "E", 6150, RGB(255, 0, 0)}, {21, "N", 6630, RGB(192, 0, 0)},
    {22, "T", 7155, RGB(128, 0, 0)},  {28, "S", 7755, RGB(64, 0, 0)},
};

}  // namespace

tv::PageDef form2(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    d.autoRedraw = true;  // nothing draws on it
    tv::contents::addLetters(d, kLetters, 1740, false);
    // The heading spelled out in one label, placed beyond the 12,000 x 9,000 canvas.
    d.add(tv::label("Label1", 14).at(14640, 11445).withCaption("C  O  N  T  E  N  T  S").fore(RGB(0, 0, 0))
              .transparent().withFont(tv::contents::letterFont()).align(tv::Alignment::Centre).autoSized().hand());
    tv::contents::addEntries(d, kEntries);
  });
  tv::contents::bind(def, static_cast<int>(std::size(kEntries)), &contentsEntryTarget);
  return def;
}

}  // namespace lorvane::pages
