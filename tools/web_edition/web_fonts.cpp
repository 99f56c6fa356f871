#include "tools/web_edition/web_fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QString>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tools::web {

namespace {

// A face the desktop program registers, and what the site calls its reduced copy: a name and
// a file name of its own, since the fonts' licences keep their names for the originals.
struct Face {
  const char* path;
  const char* package;
  const char* family;  // the style sheet's family
  bool bold;
  const char* webName;
  const char* file;
};

const std::vector<Face>& faces() {
  static const std::vector<Face> all = {
      {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2", "tv-latin-sans", false, "Tolvenar Web Sans", "sans-regular"},
      {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2", "tv-latin-sans", true, "Tolvenar Web Sans", "sans-bold"},
      {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "fonts-liberation2", "tv-latin-serif", false, "Tolvenar Web Serif", "serif-regular"},
      {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf", "fonts-liberation2", "tv-latin-serif", true, "Tolvenar Web Serif", "serif-bold"},
      {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", "fonts-noto-core", "tv-arabic-sans", false, "Tolvenar Web Arabic", "arabic-regular"},
      {"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", "fonts-noto-core", "tv-arabic-sans", true, "Tolvenar Web Arabic", "arabic-bold"},
      {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", "fonts-noto-core", "tv-arabic-serif", false, "Tolvenar Web Naskh", "naskh-regular"},
      {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf", "fonts-noto-core", "tv-arabic-serif", true, "Tolvenar Web Naskh", "naskh-bold"},
      {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", "fonts-ipafont-mincho", "tv-mincho", false, "Tolvenar Web Mincho", "mincho-regular"},
  };
  return all;
}

bool arabicFace(const Face& f) { return std::string(f.family).find("arabic") != std::string::npos; }

// The families of each class, in the order the style sheet lists them.
std::vector<std::string> familiesOf(const std::string& cls) {
  if (cls == "fr") return {"tv-latin-serif", "tv-arabic-serif"};
  if (cls == "fm") return {"tv-mincho", "tv-latin-serif"};
  return {"tv-latin-sans", "tv-arabic-sans"};
}

// The face the browser takes for a family at a weight: the bold one, or the regular one made
// bold where the family has no bold face.
const Face* faceOf(const std::string& family, bool bold) {
  const Face* regular = nullptr;
  for (const Face& f : faces()) {
    if (family != f.family) continue;
    if (f.bold == bold) return &f;
    if (!f.bold) regular = &f;
  }
  return regular;
}

// The faces opened to read their character maps; closed when the fonts are written, while
// the application that opened them is still there.
std::map<const Face*, std::unique_ptr<QRawFont>>& opened() {
  static std::map<const Face*, std::unique_ptr<QRawFont>> faces;
  return faces;
}

bool covers(const Face& f, char32_t c) {
  auto& raw = opened()[&f];
  if (!raw) raw = std::make_unique<QRawFont>(QString::fromUtf8(f.path), 12);
  return raw->isValid() && raw->supportsCharacter(static_cast<uint>(c));
}

std::map<const Face*, std::set<char32_t>>& noted() {
  static std::map<const Face*, std::set<char32_t>> used;
  return used;
}

std::u32string decoded(const std::string& utf8) { return QString::fromStdString(utf8).toStdU32String(); }

// Code points as CSS writes a unicode-range and the subsetter reads them: U+20-7E,U+A0.
std::string ranges(const std::set<char32_t>& chars) {
  std::string out;
  for (auto it = chars.begin(); it != chars.end();) {
    const char32_t first = *it;
    char32_t last = first;
    while (++it != chars.end() && *it == last + 1) last = *it;
    char buf[32];
    if (first == last) std::snprintf(buf, sizeof buf, "U+%X", static_cast<unsigned>(first));
    else std::snprintf(buf, sizeof buf, "U+%X-%X", static_cast<unsigned>(first), static_cast<unsigned>(last));
    out += (out.empty() ? "" : ",") + std::string(buf);
  }
  return out;
}

// Reduces a font to the characters given (with what its shaping needs to set them: the
// Arabic letters' joining forms and ligatures), keeps its hinting and every layout feature,
// and gives it its new name. Run by Debian's python3 with fonttools (and brotli for WOFF2).
const char* const kSubsetScript = R"(
import sys
from fontTools import subset
src, out, family, style, codes, flavor = sys.argv[1:7]
options = subset.Options()
options.layout_features = ['*']
options.name_IDs = ['*']
options.name_languages = ['*']
options.name_legacy = True
options.notdef_outline = True
options.flavor = flavor or None
options.drop_tables += ['FFTM']  # the font editor's timestamps, which the subsetter only warns of
font = subset.load_font(src, options)
subsetter = subset.Subsetter(options)
unicodes = []
for part in codes.split(','):
    a, _, b = part[2:].partition('-')
    unicodes += range(int(a, 16), int(b or a, 16) + 1)
subsetter.populate(unicodes=unicodes)
subsetter.subset(font)
full = family + ('' if style == 'Regular' else ' ' + style)
postscript = family.replace(' ', '') + '-' + style
for record in font['name'].names:
    if record.nameID in (1, 16, 21):
        record.string = family
    elif record.nameID in (2, 17, 22):
        record.string = style
    elif record.nameID in (4, 18):
        record.string = full
    elif record.nameID == 3:
        record.string = postscript + ' (reduced)'
    elif record.nameID == 6:
        record.string = postscript
subset.save_font(font, out, options)
)";

QString python() {
  // Debian's own, which has its fonttools, before any other on the path.
  if (QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable()) return QStringLiteral("/usr/bin/python3");
  return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// "woff2" when fonttools can write WOFF2, "" when only TrueType, nullopt-like "-" when none.
std::string subsetterFlavour() {
  const QString py = python();
  if (py.isEmpty()) return "-";
  const auto runs = [&](const char* code) {
    QProcess p;
    p.start(py, {QStringLiteral("-c"), QString::fromUtf8(code)});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  if (!runs("import fontTools.subset")) return "-";
  return runs("import brotli") ? "woff2" : "";
}

bool copyLicence(const std::string& package, const QString& dir) {
  const QString to = dir + "/" + QString::fromUtf8(package.c_str()) + ".copyright";
  QFile::remove(to);
  return QFile::copy(QStringLiteral("/usr/share/doc/%1/copyright").arg(QString::fromStdString(package)), to) &&
         QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

bool writeText(const QString& path, const std::string& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

}  // namespace

std::string fontClass(const std::string& family) {
  if (family == "Times New Roman" || family == "Symbol") return "fr";
  if (family == "MS Mincho") return "fm";
  return "fs";
}

void noteText(const std::string& cls, bool bold, const std::string& utf8) {
  const std::vector<std::string> families = familiesOf(cls);
  for (char32_t c : decoded(utf8)) {
    if (c < 0x20) continue;
    for (const std::string& family : families) {
      const Face* f = faceOf(family, bold);
      if (f && covers(*f, c)) {
        noted()[f].insert(c);
        break;
      }
    }
  }
}

bool writeFonts(const std::string& out, std::string& warning) {
  const QString dir = QString::fromStdString(out) + "/fonts";
  QDir().mkpath(dir);
  const std::string flavour = subsetterFlavour();
  const bool whole = flavour == "-";
  if (whole) warning = "no fonttools (python3-fonttools): the fonts are copied whole";
  std::string css, readme =
      "The fonts of these pages. Each is a face of a font that Debian packages, reduced to the\n"
      "characters the pages set in it and renamed, as the font's licence asks of a modified\n"
      "font; the licence of each package is in PACKAGE.copyright beside it. To use an original\n"
      "font instead, copy its file into this folder and write its file name in ../fonts.css in\n"
      "place of the reduced face's.\n\n";
  if (whole) readme = "The fonts of these pages, as Debian packages them; each package's licence is in PACKAGE.copyright.\n\n";
  // The faces of an earlier run (whole or reduced) go; a page of this run may not use them.
  for (const Face& f : faces())
    for (const QString& name : {QFileInfo(QString::fromUtf8(f.path)).fileName(), QString::fromUtf8(f.file) + ".woff2",
                                QString::fromUtf8(f.file) + ".ttf"})
      QFile::remove(dir + "/" + name);
  for (const Face& f : faces()) QFile::remove(dir + "/" + QString::fromUtf8(f.package) + ".copyright");
  std::set<std::string> packages;
  bool ok = true;
  for (const Face& f : faces()) {
    const auto used = noted().find(&f);
    if (used == noted().end() || used->second.empty()) continue;
    std::set<char32_t> chars = used->second;
    // The Latin faces keep what a reader may type into a field or a calculator may write.
    // Each face also keeps the letters the browser's rasteriser (FreeType's autohinter)
    // measures its heights on, per script: without them it draws the glyphs a little
    // differently from the desktop. For Arabic the basic alphabet and the tatweel; for the
    // Latin faces the Greek letters (the Symbol font's captions) and the superscript and
    // subscript digits and letters (for a "m²").
    const auto keep = [&](char32_t from, char32_t to) {
      for (char32_t c = from; c <= to; ++c)
        if (covers(f, c)) chars.insert(c);
    };
    if (arabicFace(f)) {
      keep(0x621, 0x64A);
    } else {
      keep(0x20, 0x7E);
      keep(0xA0, 0xFF);
      keep(0x391, 0x3C9);
      keep(0x1D2C, 0x1D6A);
      keep(0x2070, 0x209C);
    }
    packages.insert(f.package);
    const std::string original = QFileInfo(QString::fromUtf8(f.path)).fileName().toStdString();
    std::string file = original;
    if (whole) {
      ok = QFile::copy(QString::fromUtf8(f.path), dir + "/" + QString::fromStdString(file)) && ok;
    } else {
      file = std::string(f.file) + (flavour == "woff2" ? ".woff2" : ".ttf");
      QProcess p;
      p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p.start(python(), {QStringLiteral("-c"), QString::fromUtf8(kSubsetScript), QString::fromUtf8(f.path),
                         dir + "/" + QString::fromStdString(file), QString::fromUtf8(f.webName),
                         f.bold ? QStringLiteral("Bold") : QStringLiteral("Regular"), QString::fromStdString(ranges(chars)),
                         QString::fromStdString(flavour)});
      ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && ok;
      readme += file + ": " + f.webName + (f.bold ? " Bold" : "") + ", from " + original + " (" + f.path + ", Debian package " +
                f.package + ")\n";
    }
    css += "@font-face { font-family: " + std::string(f.family) + "; src: url(fonts/" + file + ")" +
           (flavour == "woff2" && !whole ? " format(\"woff2\")" : "") + "; font-weight: " + (f.bold ? "bold" : "normal") +
           "; font-display: swap;" + (whole ? "" : " unicode-range: " + ranges(chars) + ";") + " }\n";
  }
  for (const std::string& package : packages) ok = copyLicence(package, dir) && ok;
  ok = writeText(dir + "/README", readme) && ok;
  ok = writeText(QString::fromStdString(out) + "/fonts.css", css) && ok;
  opened().clear();
  return ok;
}

}  // namespace tools::web
