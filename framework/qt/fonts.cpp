#include "framework/qt/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <vector>

#include "framework/symbol_font.h"

namespace tv::qt {

namespace {

// The font files the pages are drawn with, and the Debian package that installs each.
struct FontFile {
  const char* path;
  const char* package;
};

const FontFile kFontFiles[] = {
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", "fonts-liberation2"},
    {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf", "fonts-noto-core"},
    {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", "fonts-ipafont-mincho"},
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

// Whether the system's font configuration already holds each file, as it does for the Debian
// font packages: Qt then finds those faces by family, and registering the file again would
// parse it anew at every start (most of ten milliseconds for these files) for the same faces.
std::vector<bool> heldBySystem() {
  std::vector<bool> held;
  FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
  for (const FontFile& f : kFontFiles) {
    bool found = false;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
      FcChar8* path = nullptr;
      found = FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch &&
              std::strcmp(reinterpret_cast<const char*>(path), f.path) == 0;
    }
    held.push_back(found);
  }
  return held;
}

std::future<std::vector<bool>> preloaded;

}  // namespace

void preloadFontConfiguration() {
  if (!preloaded.valid()) preloaded = std::async(std::launch::async, heldBySystem);
}

void registerFonts() {
  const std::vector<bool> held = preloaded.valid() ? preloaded.get() : heldBySystem();
  // A missing file is no reason not to start: the pages then take the nearest fonts that
  // fontconfig finds, and the user learns which package brings the right ones back.
  QStringList told;
  for (std::size_t i = 0; i < std::size(kFontFiles); ++i) {
    const FontFile& f = kFontFiles[i];
    if (held[i]) continue;
    const QString path = QString::fromUtf8(f.path);
    if (QFile::exists(path)) {
      QFontDatabase::addApplicationFont(path);
      continue;
    }
    if (told.contains(QLatin1String(f.package))) continue;
    told << QLatin1String(f.package);
    std::fprintf(stderr, "%s: font file %s is missing: install the Debian package %s (the system's fonts stand in meanwhile)\n",
                 qPrintable(QCoreApplication::applicationName()), f.path, f.package);
  }
}

QFont qtFont(const Font& f) {
  QStringList families{"Liberation Sans", "Noto Sans Arabic"};
  for (const auto& s : kSubstitutes)
    if (f.family == s.family) families = s.real;
  QFont q;
  q.setFamilies(families);
  // Where none of the families is installed, fontconfig picks the system's nearest face.
  q.setStyleHint(f.family == "Times New Roman" || f.family == "Symbol" || f.family == "MS Mincho" ? QFont::Serif : QFont::SansSerif);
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
