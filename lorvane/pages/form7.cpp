// Allowable stresses in reinforced concrete (the table of the Egyptian Code) and in steel
// reinforcement.
#include "framework/figure_kit.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::fig::ink::black;

// The table: four rows of eight columns, the header row and the row labels on a light-yellow
// band, a double rule after the row labels. Its cells are the array Label18: the row labels
// 0 to 2, then the values 3 to 30 row by row; the fc row's label stands apart.
// Every value column 555 wide, the last one too; every row 330 high.
constexpr float kLeft = 660, kRight = 6090, kTop = 3045, kBottom = 4365;
constexpr float kLabelColumnEnd = 2205;
constexpr float kColumns[] = {2265, 2820, 3375, 3930, 4485, 5040, 5595};
constexpr float kRowTops[] = {3105, 3435, 3765, 4095};
constexpr float kRowRules[] = {kTop, 3375, 3705, 4035, kBottom};

void addTable(tv::PageData& d) {
  const tv::Font f = tv::fig::bodyFont();
  auto cell = [&](std::int16_t index, float left, float top, float width, const char* caption,
                  tv::Alignment a = tv::Alignment::Centre) {
    d.add(tv::label("Label18", index).at(left, top).size(width, 240).withCaption(caption).transparent().withFont(f)
              .fore(black).align(a));
  };
  cell(0, 720, kRowTops[0], 1425, "fcu - kg/cm2", tv::Alignment::Left);
  cell(1, 720, kRowTops[2], 1425, "qc - kg/cm2", tv::Alignment::Left);
  cell(2, 720, kRowTops[3], 1425, "qcp - kg/cm2", tv::Alignment::Left);
  const char* const values[4][7] = {
      {"150", "175", "200", "225", "250", "275", "300"},
      {"65", "70", "80", "90", "95", "100", "105"},
      {"7", "7", "8", "8", "9", "9", "9"},
      {"7", "7", "8", "8", "9", "9", "10"},
  };
  std::int16_t index = 3;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 7; ++c) cell(index++, kColumns[c], kRowTops[r], 435, values[r][c]);
  d.add(tv::label("Label19").at(720, kRowTops[1]).size(1425, 240).withCaption("fc - kg/cm2").transparent().withFont(f)
            .fore(black));
}

void addRules(tv::fig::Sketch& s) {
  for (float y : kRowRules) s.line({kLeft, y}, {kRight, y}, black);
  s.line({kLeft, kTop}, {kLeft, kBottom}, black);
  s.line({kLabelColumnEnd - 45, kTop}, {kLabelColumnEnd - 45, kBottom}, black);
  for (float x : kColumns) s.line({x - 60, kTop}, {x - 60, kBottom}, black);
  s.line({kRight, kTop}, {kRight, kBottom}, black);
  const tv::Colour band = tv::RGB(255, 255, 192);
  s.face(kLeft, kTop, kRight - kLeft, kRowRules[1] - kTop, band);
  s.face(kLeft, kRowRules[1], kLabelColumnEnd - kLeft, kBottom - kRowRules[1], band);
}

void content(tv::PageData& d) {
  addTable(d);
  tv::fig::Sketch s(d);
  s.heading(660, 1410, "7. Allowable stresses in R.C.");
  s.body(660, 1935, 5265,
         "The following Table is extracted from the Egyptian Code. It gives the allowable stresses for bending, shear "
         "and punching shear.");
  addRules(s);

  s.heading(660, 5130, "8. Allowable stresses in steel reinforcement");
  s.text(675, 5625, "The two grades commonly used are :");
  s.bulleted(870, 6090, "Steel 24/35 :");
  s.text(2115, 6090, "fs = 1400 kg/cm2");
  s.bulleted(870, 6420, "Steel 36/52 :");
  s.text(2115, 6420, "fs = 2000 kg/cm2");
}

}  // namespace

tv::PageDef form7(const PageLinks& links, const Style& style) { return tv::chrome::page(links, style, content); }

}  // namespace lorvane::pages
