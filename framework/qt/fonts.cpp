#include "framework/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

#include "framework/symbol_font.h"

namespace tv::qt {

namespace {

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf",
    "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
};

// The one substitution table: each family that page data names, and the real families
// that stand in for it, the Arabic one made explicit so no machine falls back on its own.
struct Substitute {
  const char* family;
  QStringList real;
};

const Substitute kSubstitutes[] = {
    {"MS Sans Serif", {"Liberation Sans", "Noto Sans Arabic"}},
    {"Arial", {"Liberation Sans", "Noto Sans Arabic"}},
    {"Times New Roman", {"Liberation Serif", "Noto Naskh Arabic"}},
    {"Symbol", {"Liberation Serif"}},
    {"MS Mincho", {"IPAMincho", "Liberation Serif"}},
};

}  // namespace

void registerFonts() {
  for (const char* file : kFontFiles) QFontDatabase::addApplicationFont(QString::fromUtf8(file));
}

QFont qtFont(const Font& f) {
  QStringList families{"Liberation Sans", "Noto Sans Arabic"};
  for (const auto& s : kSubstitutes)
    if (f.family == s.family) families = s.real;
  QFont q;
  q.setFamilies(families);
  // Points at the design resolution of 96 dots per inch: 9.75 points are 13 pixels.
  q.setPixelSize(static_cast<int>(std::lround(f.size * 96.0 / 72.0)));
  q.setBold(f.bold);
  // At the small sizes the figures use them, the Mincho face's hairline strokes blur to a pale
  // tint when antialiased; drawn crisp they keep the colour of the section numbers they show.
  if (f.family == "MS Mincho") q.setStyleStrategy(QFont::NoAntialias);
  q.setKerning(false);
  return q;
}

QString displayText(const std::string& caption, const Font& f) {
  if (f.family == "Symbol" || f.charset == 2) return QString::fromStdString(mapSymbolToGreek(caption));
  return QString::fromStdString(caption);
}

}  // namespace tv::qt
