#pragma once
#include <QColor>

#include "framework/colour.h"
#include "framework/high_contrast.h"

namespace tv::qt {

// How every window of the program presents its page, chosen at the start (from the command
// line and the desktop's settings) before the first page is built; the look follows the
// desktop's setting afterwards unless the command line chose it.
struct Presentation {
  // The high-contrast look: every colour drawn goes through one map (framework/high_contrast.h);
  // the pages' own colours do not change.
  bool highContrast = false;
  // The canvas one to one at the top left of the screen, as the pages were laid out, instead of
  // scaled to fill it.
  bool actualSize = false;
};

Presentation& presentation();
// Chooses the presentation; in the high-contrast look the native controls' focus frame and
// selection take an ink too. Needs the QApplication. Windows already shown follow through
// PageWindow::restyleAll.
void present(const Presentation& chosen);

// A colour of the page data as the painter draws it in the look chosen, as ink (text, strokes,
// marks) or as paper (what text lies on).
QColor shownColour(Colour c, Tone tone);
Rgb shownRgb(Colour c, Tone tone);
// A pixel of a drawing surface (0xFFRRGGBB) as drawn in the look chosen.
QRgb shownPixel(QRgb argb, Tone tone);

}  // namespace tv::qt
