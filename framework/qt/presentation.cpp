#include "framework/qt/presentation.h"

#include <QApplication>
#include <QPalette>

#include "framework/high_contrast.h"
#include "framework/qt/band_paint.h"

namespace tv::qt {

Presentation& presentation() {
  static Presentation p;
  return p;
}

Rgb shownRgb(Colour c, Tone tone) {
  const Rgb rgb = resolve(c);
  return presentation().highContrast ? highContrast(rgb, tone) : rgb;
}

void present(const Presentation& chosen) {
  // The style's own, put back when the high-contrast look is left.
  static const QPalette original = QApplication::palette();
  settleBandPainters();
  presentation() = chosen;
  if (!chosen.highContrast) {
    QApplication::setPalette(original);
    return;
  }
  // The style draws a focused field's frame and a selection in the highlight colour, a light
  // blue: as ink it stands out from the fields' paper.
  QPalette palette = original;
  const QColor highlight = palette.color(QPalette::Highlight);
  const Rgb ink = highContrast(Rgb{static_cast<std::uint8_t>(highlight.red()), static_cast<std::uint8_t>(highlight.green()),
                                   static_cast<std::uint8_t>(highlight.blue())},
                               Tone::Ink);
  palette.setColor(QPalette::Highlight, QColor(ink.r, ink.g, ink.b));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  QApplication::setPalette(palette);
}

QColor shownColour(Colour c, Tone tone) {
  const Rgb rgb = shownRgb(c, tone);
  return QColor(rgb.r, rgb.g, rgb.b);
}

QRgb shownPixel(QRgb argb, Tone tone) {
  if (!presentation().highContrast) return argb;
  const Rgb c = highContrast(Rgb{static_cast<std::uint8_t>(qRed(argb)), static_cast<std::uint8_t>(qGreen(argb)),
                                 static_cast<std::uint8_t>(qBlue(argb))},
                             tone);
  return qRgb(c.r, c.g, c.b);
}

}  // namespace tv::qt
