#include "framework/qt/presentation.h"

#include "framework/high_contrast.h"

namespace tv::qt {

Presentation& presentation() {
  static Presentation p;
  return p;
}

Rgb shownRgb(Colour c, Tone tone) {
  const Rgb rgb = resolve(c);
  return presentation().highContrast ? highContrast(rgb, tone) : rgb;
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
