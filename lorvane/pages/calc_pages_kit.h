// Figure idioms of the two calculator pages (working stress design, P.C. strip bases) that
// the shared figure kit does not offer: formula pieces built from labels and lines, the
// finder badge with its chevrons, and the calculator's own labels.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/figure_kit.h"

namespace lorvane::pages::calc_kit {

using tv::fig::Pt;
using tv::fig::Sketch;

// A one-line caption centred on x, as the figure kit's text places it (auto-sized, transparent).
inline void textCentred(Sketch& s, float centreX, float top, const std::string& caption,
                        tv::Font f = tv::fig::bodyFont(), tv::Colour c = tv::fig::ink::black) {
  const float w = tv::fig::estimatedWidth(caption, f);
  s.text(std::round((centreX - w / 2) / 15) * 15, top, caption, std::move(f), c);
}

// A fraction: numerator over a bar over denominator, both centred on the bar, which runs
// `width` twips wide at height barY; body text unless another font is given.
inline void fraction(Sketch& s, float left, float barY, float width, const std::string& numerator,
                     const std::string& denominator, tv::Colour c = tv::fig::ink::black,
                     const tv::Font& f = tv::fig::bodyFont()) {
  const float pitch = tv::fig::linePitch(f);
  textCentred(s, left + width / 2, barY - pitch - 15, numerator, f, c);
  textCentred(s, left + width / 2, barY + 15, denominator, f, c);
  s.line({left, barY}, {left + width, barY}, c);
}

// A square-root sign over the box from (left, top) to (right, bottom): a short upstroke
// (left out when `tick` is false), the down stroke to the bottom, the long stroke up to the
// top and the bar over the radicand.
inline void rootSign(Sketch& s, float left, float top, float right, float bottom, tv::Colour c = tv::fig::ink::black,
                     bool tick = true) {
  const float mid = top + (bottom - top) * 0.6f;
  if (tick) s.line({left, mid + 30}, {left + 60, mid}, c);
  s.path({{left + 60, mid}, {left + 135, bottom}, {left + 225, top}, {right, top}}, c);
}

// A hatched area in any colour, without border (the kit's hatch is the tributary-area blue):
// the red soil-pressure strips. A shape, so it goes behind the figure's lines.
inline tv::ElementData hatched(std::string name, float left, float top, float width, float height, tv::Colour c,
                               tv::FillStyle style) {
  return tv::shape(std::move(name)).at(left, top).size(width, height).fill(c, style).style(tv::BorderStyle::None);
}

// Three right-pointing chevrons, two 2-pixel lines each, 90 twips apart and light to dark
// cyan, pointing from the finder badge at the calculator. The first spans left to
// left + 215 and top to top + 395.
inline void chevrons(Sketch& s, float left, float top) {
  const tv::Colour shades[] = {tv::RGB(0, 255, 255), tv::RGB(0, 192, 192), tv::RGB(0, 128, 128)};
  for (int i = 0; i < 3; ++i) {
    const float x = left + 90.0f * static_cast<float>(i);
    s.line({x + 15, top}, {x + 215, top + 200}, shades[i], 2);
    s.line({x, top + 395}, {x + 200, top + 195}, shades[i], 2);
  }
}

// The letters of the finder badge, "e-finder", as the array LblAuto(0) to LblAuto(7): bold,
// the "e-" orange, "finder" purple. They sit in front of the badge's yellow oval.
inline void finderLetters(tv::PageData& d, const Pt (&at)[8]) {
  static const char* const kLetters[] = {"e", "-", "f", "i", "n", "d", "e", "r"};
  for (std::int16_t i = 0; i < 8; ++i) {
    d.add(tv::label("LblAuto", i).at(at[i].x, at[i].y).withCaption(kLetters[i]).transparent()
              .withFont(tv::font("MS Sans Serif", 9.75f, true)).autoSized()
              .fore(i < 2 ? tv::RGB(255, 128, 0) : tv::RGB(128, 0, 128)));
  }
}

inline tv::ElementData finderOval(std::string name, float left, float top) {
  return tv::shape(std::move(name)).at(left, top).size(1065, 480).shaped(tv::ShapeKind::Oval)
      .fill(tv::RGB(255, 255, 0), tv::FillStyle::Solid).border(tv::RGB(255, 255, 0));
}

}  // namespace lorvane::pages::calc_kit
