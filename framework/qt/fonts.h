#pragma once
#include <QFont>

#include "framework/font.h"

namespace tv::qt {

// Registers the font files this product renders with, from the Debian font packages that
// the set-up installs, so every machine lays text out alike. Call once after QApplication.
void registerFonts();

// The real font for a family that page data names, at 96 dots per inch.
QFont qtFont(const Font& f);

// The caption as it must be shaped: Symbol-font captions become Greek letters.
QString displayText(const std::string& caption, const Font& f);

}  // namespace tv::qt
