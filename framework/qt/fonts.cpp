#include "framework/qt/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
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

const char kSystemRules[] = "/etc/fonts/conf.d";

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

// The system's rule files the program's own configuration takes, by the number that starts
// each name (fontconfig's convention): rendering defaults and options (10 to 29), the
// machine's and the user's own settings (50-user, 51-local) and synthesis (90 to 99). The
// family aliases and substitutions (30 to 49, 60 to 89) are left out: the pages name the faces
// they use, and running those rules over every font opened was most of the work of opening it.
bool takesRuleFile(const std::string& name) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.size() < 9 || !digit(name[0]) || !digit(name[1]) || name[2] != '-' || !name.ends_with(".conf")) return false;
  // The name goes into the configuration's text: nothing that XML would read otherwise.
  if (name.find_first_of("<>&\"'") != std::string::npos) return false;
  const int n = (name[0] - '0') * 10 + (name[1] - '0');
  return (n >= 10 && n <= 29) || n >= 90 || name == "50-user.conf" || name == "51-local.conf";
}

// A rule file's rules, to stand in the configuration's own text: fontconfig took a tenth of a
// millisecond to open and parse each included file, the rules themselves a few microseconds.
// A file that is not a configuration document is included as before, for fontconfig to judge.
std::string ruleText(const std::string& path) {
  const std::string include = "<include ignore_missing=\"yes\">" + path + "</include>";
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return include;
  std::string file;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) file.append(chunk, n);
  std::fclose(in);
  const std::size_t open = file.find("<fontconfig");
  const std::size_t body = open == std::string::npos ? open : file.find('>', open);
  const std::size_t close = file.rfind("</fontconfig>");
  if (body == std::string::npos || close == std::string::npos || close < body || file[body - 1] == '/') return include;
  return file.substr(body + 1, close - body - 1);
}

// With every font file in place the program has a font configuration of its own: the
// directories of those files read from the system's caches (nothing is scanned or written
// while they are current), the system's rendering rules, and a selection that admits only
// those files. Qt lists, matches and sorts every face it is given each time it opens a font
// (417 on this desktop installation), and with the system's configuration that was most of
// the time the first page took to appear. With a file missing, or a configuration of the
// user's named in the environment, the system's configuration stays, with all its faces.
std::string ownConfiguration() {
  if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return {};
  std::set<std::string> dirs;
  std::string accepted;
  for (const FontFile& f : kFontFiles) {
    if (access(f.path, R_OK) != 0) return {};
    const std::string path = f.path;
    dirs.insert(path.substr(0, path.rfind('/')));
    accepted += std::string("<pattern><patelt name=\"file\"><string>") + f.path + "</string></patelt></pattern>";
  }
  std::string text = "<fontconfig>";
  for (const std::string& d : dirs) text += "<dir>" + d + "</dir>";
  // Where Debian's configuration keeps the caches fc-cache makes.
  text += "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>";
  std::vector<std::string> rules;
  // Read with the C library: the C++ library's directory and stream code drew up to 0.4 MiB
  // more of itself into memory for these few files.
  if (DIR* dir = opendir(kSystemRules)) {
    while (const dirent* entry = readdir(dir))
      if (takesRuleFile(entry->d_name)) rules.push_back(std::string(kSystemRules) + "/" + entry->d_name);
    closedir(dir);
  }
  std::sort(rules.begin(), rules.end());
  for (const std::string& r : rules) text += ruleText(r);
  // An empty pattern rejects every face; a glob would reject the font directories too.
  text += "<selectfont><rejectfont><pattern/></rejectfont><acceptfont>" + accepted + "</acceptfont></selectfont>";
  return text + "</fontconfig>";
}

void useOwnConfiguration() {
  const std::string text = ownConfiguration();
  if (text.empty()) return;
  FcConfig* config = FcConfigCreate();
  if (!config) return;
  if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) &&
      FcConfigBuildFonts(config))
    FcConfigSetCurrent(config);
  // Once current, the configuration holds a reference of its own; otherwise this frees it.
  FcConfigDestroy(config);
}

// Once per process: Qt's font database is filled from the configuration current when it is
// first used, and must not see it replaced afterwards.
std::vector<bool> prepareFontConfiguration() {
  static std::once_flag once;
  std::call_once(once, useOwnConfiguration);
  return heldBySystem();
}

// ----- Faces for the scripts the page faces lack -----
//
// A student may type any script into a field. The program's font configuration holds only the
// page faces, so a character none of them has is looked up in the system's configuration,
// loaded the first time one is typed, and the face it names is added to the program's fonts.

struct Fallbacks {
  FcCharSet* covered = nullptr;  // what the page faces (and the faces added so far) show
  FcConfig* system = nullptr;    // the system's configuration, with all its faces
  bool systemLoaded = false;
  QStringList families;           // the faces added, in the order they were needed
  QHash<char32_t, bool> known;    // characters checked: whether a face shows them
};

Fallbacks& fallbacks() {
  static Fallbacks f;
  return f;
}

void coverPageFaces(Fallbacks& f) {
  if (f.covered) return;
  f.covered = FcCharSetCreate();
  FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch) FcCharSetMerge(f.covered, cs, nullptr);
  }
}

// The file of the system's best face for these characters, sans-serif first, or empty.
std::string systemFaceFor(Fallbacks& f, const std::vector<char32_t>& missing) {
  if (!f.systemLoaded) {
    f.systemLoaded = true;
    // The current configuration may be the program's own: the system's is loaded apart.
    f.system = (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) ? nullptr : FcInitLoadConfigAndFonts();
    if (!f.system) f.system = FcConfigReference(nullptr);
  }
  if (!f.system) return {};
  FcCharSet* want = FcCharSetCreate();
  for (char32_t c : missing) FcCharSetAddChar(want, c);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddCharSet(pattern, FC_CHARSET, want);
  FcConfigSubstitute(f.system, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcFontSet* sorted = FcFontSort(f.system, pattern, FcFalse, nullptr, &result);
  std::string file;
  FcChar32 best = 0;
  for (int i = 0; sorted && i < sorted->nfont; ++i) {
    FcCharSet* cs = nullptr;
    FcChar8* path = nullptr;
    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch ||
        FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &path) != FcResultMatch)
      continue;
    // The first face, in fontconfig's order, that shows the most of them.
    const FcChar32 shown = FcCharSetIntersectCount(cs, want);
    if (shown > best) {
      best = shown;
      file = reinterpret_cast<const char*>(path);
      if (shown == missing.size()) break;
    }
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(pattern);
  FcCharSetDestroy(want);
  return file;
}

// Qt tries each face of a font for a script before it takes the one that has it, and says so
// for every face and size it skips: nothing wrong, and nothing the user could act on.
QtMessageHandler g_nextHandler = nullptr;

void quietFaceSkips(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("OpenType support missing for"))) return;
  if (g_nextHandler) g_nextHandler(type, context, message);
}

}  // namespace

bool addFacesFor(const QString& text) {
  Fallbacks& f = fallbacks();
  std::vector<char32_t> missing;
  for (char32_t c : text.toUcs4()) {
    if (c < 0x80 || f.known.contains(c)) continue;
    coverPageFaces(f);
    if (FcCharSetHasChar(f.covered, c)) {
      f.known.insert(c, true);
    } else if (std::find(missing.begin(), missing.end(), c) == missing.end()) {
      missing.push_back(c);
    }
  }
  bool added = false;
  while (!missing.empty()) {
    const std::string file = systemFaceFor(f, missing);
    const int id = file.empty() ? -1 : QFontDatabase::addApplicationFont(QString::fromStdString(file));
    if (id < 0) {
      // No face on the system shows them: Qt's boxes, and no second look.
      for (char32_t c : missing) f.known.insert(c, false);
      break;
    }
    for (const QString& family : QFontDatabase::applicationFontFamilies(id))
      if (!f.families.contains(family)) f.families << family;
    added = true;
    // The face's own characters count as covered from now on.
    FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, nullptr);
    FcCharSet* cs = nullptr;
    if (face && FcPatternGetCharSet(face, FC_CHARSET, 0, &cs) == FcResultMatch) FcCharSetMerge(f.covered, cs, nullptr);
    if (face) FcPatternDestroy(face);
    std::vector<char32_t> still;
    for (char32_t c : missing) {
      const bool shown = FcCharSetHasChar(f.covered, c);
      if (shown) f.known.insert(c, true);
      else still.push_back(c);
    }
    // A face that showed none of them would be asked for again.
    if (still.size() == missing.size()) {
      for (char32_t c : still) f.known.insert(c, false);
      break;
    }
    missing = std::move(still);
  }
  return added;
}

QFont withFallbacks(QFont font) {
  const QStringList& extra = fallbacks().families;
  if (extra.isEmpty()) return font;
  QStringList families = font.families();
  for (const QString& family : extra)
    if (!families.contains(family)) families << family;
  font.setFamilies(families);
  return font;
}

bool fontsRegisterOffTheGuiThread() {
  if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return false;
  return std::all_of(std::begin(kFontFiles), std::end(kFontFiles), [](const FontFile& f) { return access(f.path, R_OK) == 0; });
}

namespace {

void registerFontsOnce() {
  const std::vector<bool> held = prepareFontConfiguration();
  g_nextHandler = qInstallMessageHandler(quietFaceSkips);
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

}  // namespace

void registerFonts() {
  static std::once_flag registered;
  std::call_once(registered, registerFontsOnce);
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
