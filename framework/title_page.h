#pragma once
#include <array>
#include <string>

#include "framework/chrome.h"
#include "framework/colour.h"
#include "framework/element.h"
#include "framework/font.h"
#include "framework/page_def.h"

namespace tv {

class Page;

// What the title pages of both volumes share: the title lattice drawn by the load step, the
// fonts of the titles and the author line.
namespace title {

// The lattice figure: a square of side a and, on the same centre, a diamond whose corners lie e
// beyond the midpoints of the square's sides; d is the step down the column, a + 2e, so the
// diamonds of neighbouring figures touch corner to corner. Twips.
struct LatticeGeometry {
  double a, h, e, d;
};
LatticeGeometry latticeGeometry();

inline constexpr double kLatticeTop = 550;         // top left corner y of the first figure
inline constexpr int kFiguresPerColumn = 15;
inline constexpr int kColourRepetitions = 334;     // only the last one stays visible
inline constexpr double kSecondPassOffset = 60;    // the second pass lies 60 twips right of the first

struct Segment {
  double x1, y1, x2, y2;
};

// The eight segments of the figure whose square has its top left corner at (x, y), in the
// order they are drawn: the square clockwise from its top side, then the diamond from its
// left corner.
std::array<Segment, 8> latticeFigure(double x, double y);

// A colour component from a value r in [0, 1) of the random source: r x 255 as a 32-bit
// float, rounded to the nearest integer with halves to even (0.99804 gives 255, 0 gives 0).
int colourComponent(float r);

// One column of figures at column x, each in the colour of its last repetition. Every
// repetition takes its two values from the book's random source, drawn or not.
void drawLatticePass(Page& page, double columnX);

// The whole lattice: a pass at column x, then one kSecondPassOffset to its right.
void drawTitleLattice(Page& page, double columnX);

// "Times New Roman" bold, Western character set: the titles and their shadow copies.
Font titleFont(float points);
// "MS Sans Serif" 18 bold, Arabic character set: the author line and its shadow copies.
Font authorFont();

// The author line names the project's authors collectively.
inline constexpr const char* kAuthorLine = "The Tolvenar authors";

// A title or one of its shadow copies: transparent, centred in its box, in the title font.
ElementData titleLabel(std::string name, std::string caption, float left, float top, float width, float height,
                       float points, Colour colour);
// The author line or one of its shadow copies: transparent, centred in a 5280 x 675 box.
ElementData authorLabel(std::string name, float left, float top, Colour colour);

// The title page's behaviour: the chrome of the title variant (layout, hover bold, navigation),
// then the lattice at the given column in the load step.
void bind(PageDef& def, const chrome::PageLinks& links, double latticeColumnX);

}  // namespace title
}  // namespace tv
