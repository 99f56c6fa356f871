#pragma once
#include <QFont>

#include "framework/font.h"

namespace tv::qt {

// Registers the font files this product renders with, from the Debian font packages that
// the set-up installs, so every machine lays text out alike. Call after QApplication and
// before the first text is laid out; later calls do nothing.
void registerFonts();
// Whether registerFonts touches nothing of Qt, and so may run on a thread of its own while the
// GUI thread shows the first window: every page face in place, for a font configuration of the
// program's own (no file for Qt to add, nothing to say). Qt's font database is first used when
// the first page is laid out.
bool fontsRegisterOffTheGuiThread();

// Where the text has characters that none of the program's faces shows, adds the system's
// face for them (fontconfig's choice) to the program's fonts. Returns whether it added one.
bool addFacesFor(const QString& text);
// The font with the faces added for other scripts behind its own, for a field's text.
QFont withFallbacks(QFont font);

// The real font for a family that page data names, at 96 dots per inch.
QFont qtFont(const Font& f);

// The caption as it must be shaped: Symbol-font captions become Greek letters.
QString displayText(const std::string& caption, const Font& f);

}  // namespace tv::qt
