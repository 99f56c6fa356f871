// The finder badge of the two calculator pages (working stress design, P.C. strip bases): a
// yellow oval with the letters "e-finder" on it and three chevrons pointing at the calculator.
#pragma once
#include <cstdint>
#include <string>

#include "framework/figure_kit.h"

namespace lorvane::pages::finder_badge {

// Three right-pointing chevrons, two 2-pixel lines each, 90 twips apart and light to dark
// cyan. The first spans left to left + 215 and top to top + 395.
inline void chevrons(tv::fig::Sketch& s, float left, float top) {
  const tv::Colour shades[] = {tv::RGB(0, 255, 255), tv::RGB(0, 192, 192), tv::RGB(0, 128, 128)};
  for (int i = 0; i < 3; ++i) {
    const float x = left + 90.0f * static_cast<float>(i);
    s.line({x + 15, top}, {x + 215, top + 200}, shades[i], 2);
    s.line({x, top + 395}, {x + 200, top + 195}, shades[i], 2);
  }
}

// The letters "e-finder" as the array LblAuto(0) to LblAuto(7): bold, the "e-" orange,
// "finder" purple. They sit in front of the badge's oval.
inline void letters(tv::PageData& d, const tv::fig::Pt (&at)[8]) {
  static const char* const kLetters[] = {"e", "-", "f", "i", "n", "d", "e", "r"};
  for (std::int16_t i = 0; i < 8; ++i) {
    d.add(tv::label("LblAuto", i).at(at[i].x, at[i].y).withCaption(kLetters[i]).transparent()
              .withFont(tv::font("MS Sans Serif", 9.75f, true)).autoSized()
              .fore(i < 2 ? tv::RGB(255, 128, 0) : tv::RGB(128, 0, 128)));
  }
}

// The badge's yellow oval, 1065 x 480 twips unless a page's letters need more.
inline tv::ElementData oval(std::string name, float left, float top, float width = 1065, float height = 480) {
  return tv::shape(std::move(name)).at(left, top).size(width, height).shaped(tv::ShapeKind::Oval)
      .fill(tv::RGB(255, 255, 0), tv::FillStyle::Solid).border(tv::RGB(255, 255, 0));
}

}  // namespace lorvane::pages::finder_badge
