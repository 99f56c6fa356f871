/*
 * Draws the lattice of a title page and builds its labels. The load step registered by bind runs
 * two passes; each walks down a column, takes colours from the book's random source and draws the
 * figures' segments on the page. That source is shared state which both passes advance, so the
 * number and order of the values taken decide the colours that follow.
 */
#include "framework/title_page.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/book.h"
#include "framework/page.h"

namespace tv::title {

// Works out to a = 400, h = 200, e = 66.67 and d = 533.33, which is a + 2e.
LatticeGeometry latticeGeometry() {
  const double length = 500, scale = 0.8;
  return LatticeGeometry{scale * length, scale * length / 2, scale * length / 6, scale * length * 8 / 6};
}

std::array<Segment, 8> latticeFigure(double x, double y) {
  const LatticeGeometry g = latticeGeometry();
  const double a = g.a, h = g.h, e = g.e;
  return {{
      {x, y, x + a, y},
      {x + a, y, x + a, y + a},
      {x + a, y + a, x, y + a},
      {x, y + a, x, y},
      {x - e, y + h, x + h, y - e},
      {x + h, y - e, x + a + e, y + h},
      {x + a + e, y + h, x + h, y + a + e},
      {x + h, y + a + e, x - e, y + h},
  }};
}

int colourComponent(float r) {
  const float product = r * 255.0f;
  // Halves to even, explicitly, so the result does not depend on the floating-point environment.
  float whole = std::floor(product);
  const float fraction = product - whole;  // exact for values below 2^24
  // An r of 0.5 gives 127.5: whole is 127, which is odd, so the result is 128; 126.5 would stay at
  // 126.
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
  return std::clamp(static_cast<int>(whole), 0, 255);
}

void drawLatticePass(Page& page, double columnX) {
  RandomSource& random = page.book().random();
  const double step = latticeGeometry().d;
  page.setDrawWidth(1);
  double y = kLatticeTop;
  for (int figure = 0; figure < kFiguresPerColumn; ++figure) {
    // Every repetition draws the same segments over the last, so only the colour of the last
    // one shows; the earlier ones still take their values, keeping the sequence in step.
    for (int repetition = 1; repetition < kColourRepetitions; ++repetition) {
      // The 333 skipped repetitions take 666 values, so a figure uses 668 and a pass of 15 figures
      // 10020.
      random.next();
      random.next();
    }
    // Separate statements fix green before blue; as arguments of one call, their order would be
    // unspecified.
    const int green = colourComponent(random.next());
    const int blue = colourComponent(random.next());
    const Colour colour = RGB(255, green, blue);
    for (const Segment& s : latticeFigure(columnX, y)) {
      page.drawLine(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                    static_cast<float>(s.y2), colour);
    }
    y += step;
  }
}

void drawTitleLattice(Page& page, double columnX) {
  drawLatticePass(page, columnX);
  // Goes on in the random sequence where the first pass stopped, and paints over it where lines
  // cross.
  drawLatticePass(page, columnX + kSecondPassOffset);
}

Font titleFont(float points) { return font("Times New Roman", points, true, 0); }

Font authorFont() { return font("MS Sans Serif", 18, true, 178); }

ElementData titleLabel(std::string name, std::string caption, float left, float top, float width, float height,
                       float points, Colour colour) {
  return label(std::move(name)).at(left, top).size(width, height).withCaption(std::move(caption)).fore(colour)
      .transparent().withFont(titleFont(points)).align(Alignment::Centre);
}

ElementData authorLabel(std::string name, float left, float top, Colour colour) {
  return label(std::move(name)).at(left, top).size(5280, 675).withCaption(kAuthorLine).fore(colour).transparent()
      .withFont(authorFont()).align(Alignment::Centre);
}

void bind(PageDef& def, const chrome::PageLinks& links, double latticeColumnX) {
  chrome::bind(def, links);  // puts the chrome layout first among the load steps
  // The column is captured by value, since the parameter is gone when the load step runs.
  def.onLoad([latticeColumnX](Page& p) { drawTitleLattice(p, latticeColumnX); });
}

}  // namespace tv::title
