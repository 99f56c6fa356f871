/*
 * Builds the contents page from two constant tables, one row per entry and one per letter of the
 * title word. The page callback puts the letters and the entries into the page data, and a
 * separate step then ties the entries to their targets on the page definition that comes back. The
 * entry table sets both what is drawn and how many entries are bound.
 */
#include <iterator>

#include "framework/contents_page.h"
#include "vandrel/page_table.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

using tv::RGB;
using tv::contents::Entry;
using tv::contents::Letter;

// Label1(1..19) and their underlines Line3(1..19), indented by heading level; where each entry
// leads is the page table's. Entry 13 keeps its double blank.
constexpr Entry kEntries[] = {
    {"1. Definition", 1980, 2010, 2000, 2985, 2220},
    {"2. Purpose of foundation", 1980, 2325, 2000, 4110, 2535},
    {"3. Foundation engineering", 1980, 2640, 2000, 4275, 2850},
    {"4. Types of foundations", 1935, 2955, 2000, 4000, 3165},
    {"4.1 Strip foundation", 2385, 3270, 2400, 4050, 3480},
    {"4.2 Isolated footing", 2430, 3585, 2400, 4140, 3795},
    {"4.2.1 Semelles", 2820, 3900, 2805, 4080, 4110},
    {"4.2.2 Design of semelles", 2835, 4215, 2805, 4950, 4425},
    {"4.3 Combined footing", 2385, 4530, 2415, 4260, 4740},
    {"4.4 Footing with strap beam", 2385, 4845, 2415, 4800, 5055},
    {"4.5 Raft foundation", 2385, 5160, 2430, 4020, 5370},
    {"4.6 Pile foundation", 2385, 5475, 2400, 3990, 5685},
    {"4.7 Pier  and caisson", 2460, 5790, 2400, 4380, 6000},
    {"5. Choice of the type of foundation", 1980, 6105, 2000, 4935, 6315},
    {"5.1 Depth of foundation", 2385, 6420, 2415, 4410, 6630},
    {"5.2 Allowable foundation stress", 2385, 6735, 2415, 5145, 6945},
    {"5.3 Soil replacement", 2385, 7050, 2415, 4215, 7260},
    {"5.4 Selection of foundation according to structure", 2385, 7365, 2400, 6660, 7575},
    {"5.5 Case studies", 2385, 7695, 2400, 3840, 7905},
};

// CONTENTS, left to right; the colours rise towards the middle of the word.
constexpr Letter kLetters[] = {
    {26, "C", 4095, RGB(64, 0, 0)},    {22, "O", 4620, RGB(128, 64, 0)}, {23, "N", 5175, RGB(192, 64, 0)},
    {24, "T", 5700, RGB(255, 128, 0)}, {25, "E", 6180, RGB(255, 128, 0)}, {21, "N", 6675, RGB(192, 64, 0)},
    {20, "T", 7200, RGB(128, 64, 0)},  {27, "S", 7680, RGB(64, 0, 0)},
};

}  // namespace

tv::PageDef form2(const PageLinks& links, const Style& style) {
  // Kept in a variable instead of returned at once, because the binding below works on the
  // finished definition.
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) {
    // The callback needs no captures: both tables have static storage, so they are valid whenever
    // it runs.
    tv::contents::addLetters(d, kLetters, 1080, true);
    tv::contents::addEntries(d, kEntries);
  });
  // The count comes from the table, 19 rows now, so an added or removed row changes it by itself.
  // The table is not passed here, so its rows and the targets in the page table must be kept in
  // step by hand.
  tv::contents::bind(def, static_cast<int>(std::size(kEntries)), &contentsEntryTarget);
  return def;
}

}  // namespace vandrel::pages
