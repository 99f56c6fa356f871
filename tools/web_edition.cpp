// The web edition: a volume's book as a static site that opens from file:// in any browser,
// offline. One HTML file per page a reader meets (in book order), each keeping its 800 x 600
// layout: labels as real text in the very lines Qt breaks them into here, lines and shapes as
// inline SVG, drawing surfaces and pictures as images. What the pointer does on a page (hover
// highlights, links, panels) is found by driving the real page headless and recorded, so the
// site behaves as the program does; the calculators run the footing-design library compiled to
// WebAssembly.
//
//   web_edition lorvane|vandrel -o DIR [--calculators FILE.js] [--force]
//   web_edition lorvane|vandrel --package scorm12|scorm2004|ims -o FILE.zip [--calculators FILE.js]
//
//   -o, --output DIR     the folder to write, whole: a site written before is replaced
//   --calculators FILE   the WebAssembly build of the calculators (lorvane's pages 4, 8, 10)
//   --force              replace a folder that holds files of another kind
//   --package KIND       a content package for learning platforms instead of a folder
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "framework/book.h"
#include "framework/book_order.h"
#include "framework/page.h"
#include "framework/qt/fonts.h"
#include "framework/qt/pictures.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/qt/text_layout.h"
#include "framework/reading_model.h"
#include "framework/units.h"
#include "tools/handout/output_file.h"
#include "tools/quiet_offscreen.h"
#include "tools/volumes.h"
#include "tools/web_edition/package.h"
#include "tools/web_edition/reading_view.h"
#include "tools/web_edition/site_output.h"
#include "tools/web_edition/web_fonts.h"
#include "tools/web_edition/web_page.h"

namespace {

using tools::web::Effect;
using tools::web::PageActions;

int usage() {
  std::cerr << "usage: web_edition lorvane|vandrel -o DIR [--calculators FILE.js] [--force]\n"
               "       web_edition lorvane|vandrel --package scorm12|scorm2004|ims -o FILE.zip [--calculators FILE.js]\n";
  return 2;
}

// What the pointer can change on a page, per element: colour, bold, visibility and place.
struct Look {
  std::string fore, border;
  bool bold = false, visible = true;
  float left = 0, top = 0;
  bool operator==(const Look&) const = default;
};

std::vector<Look> snapshot(const tv::Page& page) {
  std::vector<Look> looks;
  for (int s = 0; s < page.elementCount(); ++s) {
    const tv::ElementData& e = page.element(s);
    looks.push_back({tools::web::themedColour(e.foreColor), tools::web::themedColour(e.borderColor),
                     e.font.bold, e.visible, e.left, e.top});
  }
  return looks;
}

// What changed from `before` to `after`, as effects the page's script replays.
std::vector<Effect> difference(const tv::Page& page, const std::vector<Look>& before, const std::vector<Look>& after,
                               bool withPlace) {
  std::vector<Effect> effects;
  for (std::size_t s = 0; s < before.size() && s < after.size(); ++s) {
    const Look &a = before[s], &b = after[s];
    const tv::ElementData& e = page.element(static_cast<int>(s));
    if (a.fore != b.fore) effects.push_back({static_cast<int>(s), "fore", tools::web::themedColour(e.foreColor)});
    if (a.border != b.border) effects.push_back({static_cast<int>(s), "stroke", tools::web::themedColour(e.borderColor)});
    if (a.bold != b.bold) effects.push_back({static_cast<int>(s), "bold", b.bold ? "1" : "0"});
    if (a.visible != b.visible) effects.push_back({static_cast<int>(s), "visible", b.visible ? "1" : "0"});
    if (withPlace && a.top != b.top) effects.push_back({static_cast<int>(s), "top", std::to_string(tv::pixelOf(b.top))});
    if (withPlace && a.left != b.left) effects.push_back({static_cast<int>(s), "left", std::to_string(tv::pixelOf(b.left))});
  }
  return effects;
}

// A point where the pointer lands on `slot` itself (or on the page background for -1).
std::optional<tv::PointF> landingPoint(const tv::Page& page, int slot) {
  tv::RectF area{0, 0, 12000, 9000};
  if (slot >= 0) area = page.absoluteBox(slot);
  const float step = slot >= 0 ? 15 : 150;
  for (float y = area.top + std::min(area.height / 2, 60.f); y < area.top + area.height; y += step)
    for (float x = area.left + std::min(area.width / 2, 60.f); x < area.left + area.width; x += step)
      if (page.hitTest(x, y) == slot) return tv::PointF{x, y};
  return std::nullopt;
}

// The site's own look of the pages, one page at a time: built fresh (as a reader arriving
// would find it), its hover and click effects found by moving and clicking on it.
class Explorer {
 public:
  Explorer(tv::Book& book, int number) : book_(book), number_(number) {}

  tv::Page& fresh() {
    book_.jumpTo(number_ == tv::chrome::kContentsPage ? 3 : tv::chrome::kContentsPage);
    book_.jumpTo(number_);
    QCoreApplication::processEvents();
    return *book_.front();
  }

  PageActions explore() {
    PageActions actions;
    tv::Page& first = fresh();
    const tv::PageDef& def = first.def();
    // Each try spoils the page it is made on: the names are taken before the first.
    std::vector<std::pair<int, std::string>> members;
    for (int s = 0; s < first.elementCount(); ++s) {
      const tv::ElementData& e = first.element(s);
      if (!first.shown(s) || !tv::takesPointer(e.kind)) continue;
      if (def.handles(e.name, tv::Event::MouseMove) || def.handles(e.name, tv::Event::Click)) members.push_back({s, e.name});
    }
    for (const auto& [s, name] : members) {
      if (name == "LblExit") continue;  // ends the program
      if (def.handles(name, tv::Event::MouseMove)) {
        tv::Page& page = fresh();
        const auto off = landingPoint(page, -1);
        const auto on = landingPoint(page, s);
        if (off && on) {
          book_.pointerMove(number_, off->x, off->y);
          const std::vector<Look> rest = snapshot(page);
          book_.pointerMove(number_, on->x, on->y);
          std::vector<Effect> hover = difference(page, rest, snapshot(page), false);
          // The bold of a navigation label is the style sheet's :hover.
          std::erase_if(hover, [&](const Effect& f) { return f.property == "bold"; });
          if (!hover.empty()) actions.hover[s] = hover;
        }
      }
      if (def.handles(name, tv::Event::Click)) {
        tv::Page& page = fresh();
        const auto outcome = clickOn(page, s);
        if (outcome.target) actions.link[s] = *outcome.target;
        else if (!outcome.effects.empty()) actions.click[s] = outcome.effects;
      }
    }
    // A click that leaves the page as it found it fresh still writes what it writes: a step
    // of the guided example puts the bar behind its row also when the bar stands there
    // already. Each such write shows once the page has been changed by another click first.
    std::map<std::pair<int, std::string>, std::vector<int>> writers;  // (slot, property) -> clicks
    for (const auto& [s, effects] : actions.click)
      for (const Effect& f : effects) writers[{f.slot, f.property}].push_back(s);
    for (const auto& [s, name] : members) {
      if (name == "LblExit" || !def.handles(name, tv::Event::Click) || actions.link.count(s)) continue;
      std::set<int> tried;
      for (const auto& [written, clicks] : writers) {
        std::vector<Effect>& mine = actions.click[s];
        const auto has = [&](const std::pair<int, std::string>& w) {
          return std::any_of(mine.begin(), mine.end(), [&](const Effect& f) { return f.slot == w.first && f.property == w.second; });
        };
        if (has(written)) continue;
        const auto other = std::find_if(clicks.begin(), clicks.end(), [&](int c) { return c != s; });
        if (other == clicks.end() || !tried.insert(*other).second) continue;
        tv::Page& page = fresh();
        if (clickOn(page, *other).target || !book_.front() || book_.front()->number() != number_) continue;
        for (const Effect& f : clickOn(*book_.front(), s).effects)
          if (!has({f.slot, f.property})) mine.push_back(f);
      }
      if (actions.click[s].empty()) actions.click.erase(s);
    }
    return actions;
  }

 private:
  struct Outcome {
    std::optional<int> target;  // the page the click led to
    std::vector<Effect> effects;
  };
  // A click on `slot` where the pointer lands on it, as a reader makes it.
  Outcome clickOn(tv::Page& page, int slot) {
    const auto on = landingPoint(page, slot);
    if (!on) return {};
    book_.pointerMove(number_, on->x, on->y);
    const std::vector<Look> before = snapshot(page);
    book_.pointerPress(number_, on->x, on->y);
    book_.pointerRelease(number_, on->x, on->y);
    QCoreApplication::processEvents();
    tv::Page* front = book_.front();
    if (front && front->number() != number_) return {front->number(), {}};
    if (front) return {std::nullopt, difference(*front, before, snapshot(*front), true)};
    return {};
  }

  tv::Book& book_;
  int number_;
};

// The fonts the pages are set in (reduced to what they show, with their licences and
// fonts.css), made in a scratch folder and taken into the site's files from there.
std::optional<std::string> addFonts(tools::web::SiteFiles& files) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) return "a scratch folder: " + scratch.errorString().toStdString();
  std::string warning;
  const bool made = tools::web::writeFonts(scratch.path().toStdString(), warning);
  if (!warning.empty()) std::cerr << "web_edition: " << warning << "\n";
  if (!made) return std::string("the fonts could not be made");
  return files.addFolder(scratch.path());
}

// A file of the exporter's own (compiled in), from web/ unless `from` names another.
void addResource(tools::web::SiteFiles& files, const std::string& name, const std::string& from = "") {
  QFile f(QString::fromStdString(from.empty() ? ":/web/" + name : from));
  f.open(QIODevice::ReadOnly);
  files.add(name, f.readAll());
}

// The calculators' script as the build makes it: emscripten's module under the name the
// pages call, with the design library's entry points. Read before anything is written, so a
// wrong file stops the export with nothing done.
std::variant<QByteArray, std::string> readCalculators(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (QFileInfo(f).isDir()) return std::string("it is a folder");
  if (!f.open(QIODevice::ReadOnly)) return f.errorString().toStdString();
  const QByteArray bytes = f.readAll();
  if (!bytes.contains("TolvenarCalculators") || !bytes.contains("tv_example_step"))
    return std::string("it is not the calculators' script (build/web/calculators.js)");
  return bytes;
}

// What makes the site an app a phone or Chromebook installs, and keeps it offline: the web
// app manifest with the volume's icons, the service worker with every file of the site to
// cache, and the page script that registers it (only when the site is served over http(s)).
void addInstallable(tools::web::SiteFiles& files, const std::string& volume, const std::string& title,
                    const std::string& shortTitle) {
  for (int size : {192, 512}) {
    QFile icon(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(QString::fromStdString(volume)));
    icon.open(QIODevice::ReadOnly);
    files.add("icons/" + volume + "-" + std::to_string(size) + ".png", icon.readAll());
  }
  const QJsonObject manifest{
      {"name", QString::fromStdString(title)},
      {"short_name", QString::fromStdString(shortTitle)},
      {"lang", "en"},
      {"start_url", "index.html"},
      {"scope", "./"},
      {"display", "standalone"},
      {"background_color", "#ffffff"},
      {"theme_color", "#ffffff"},
      {"icons", QJsonArray{QJsonObject{{"src", QString::fromStdString("icons/" + volume + "-192.png")}, {"sizes", "192x192"}, {"type", "image/png"}},
                           QJsonObject{{"src", QString::fromStdString("icons/" + volume + "-512.png")}, {"sizes", "512x512"}, {"type", "image/png"}}}},
  };
  files.add("manifest.webmanifest", QJsonDocument(manifest).toJson());
  // The worker caches what the list names, under a name that changes with the files, so that
  // a new export replaces the cache of the old one.
  QJsonArray list;
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const auto& f : files.files()) {
    list.append(QString::fromStdString(f.path));
    hash.addData(QByteArray::fromStdString(f.path));
    hash.addData(f.bytes);
  }
  list.append("sw.js");
  QFile worker(":/web/sw.js");
  worker.open(QIODevice::ReadOnly);
  files.add("sw.js", "const FILES = " + QJsonDocument(list).toJson(QJsonDocument::Compact) + ";\nconst CACHE = 'tolvenar-" +
                         QByteArray::fromStdString(volume) + "-" + hash.result().toHex().left(12) + "';\n" + worker.readAll());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string which = argv[1];
  const auto named = tools::volumeNamed(which);
  if (!named) {
    std::cerr << "web_edition: no volume " << which << " (lorvane or vandrel)\n";
    return 2;
  }
  std::string output, calculators;
  std::optional<tools::web::PackageKind> package;
  bool force = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-o" || arg == "--output") && i + 1 < argc) output = argv[++i];
    else if (arg == "--calculators" && i + 1 < argc) calculators = argv[++i];
    else if (arg == "--force") force = true;
    else if (arg == "--package" && i + 1 < argc) {
      package = tools::web::packageKindNamed(argv[++i]);
      if (!package) {
        std::cerr << "web_edition: no package kind " << argv[i] << " (scorm12, scorm2004 or ims)\n";
        return 2;
      }
    } else return usage();
  }
  if (output.empty()) return usage();

  // Everything that can be refused is refused before the pages are built.
  QByteArray calculatorScript;
  if (!calculators.empty()) {
    auto read = readCalculators(calculators);
    if (const auto* failed = std::get_if<std::string>(&read)) {
      std::cerr << "web_edition: --calculators " << calculators << ": " << *failed << "\n";
      return 2;
    }
    calculatorScript = std::get<QByteArray>(std::move(read));
  }
  const QString target = QString::fromStdString(output);
  if (package) {
    if (QFileInfo(target).isDir()) {
      std::cerr << "web_edition: cannot write " << output << ": it is a folder\n";
      return 1;
    }
  } else if (auto refused = tools::web::checkSiteTarget(target, force)) {
    std::cerr << "web_edition: will not write " << output << ": " << *refused << "\n";
    return 1;
  }

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tools::quietOffscreenWarnings();
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  Q_INIT_RESOURCE(web_edition);
  Q_INIT_RESOURCE(web_icons);
  tv::qt::QtToolkit toolkit;
  toolkit.setMessageBoxHandler([](const std::string&, const std::string&) {});
  tv::Book book(named->volume(), toolkit);
  toolkit.attach(book);
  book.start();

  const std::vector<int> order = tv::bookOrder(named->pageTable());
  const bool withCalculators = !calculators.empty();
  if (which == "lorvane" && !withCalculators)
    std::cerr << "web_edition: no --calculators given: the calculator pages show their first state only\n";

  tools::web::Site site{which, order, named->pageTable(), withCalculators, "", ""};
  // A site on a server installs as an app and keeps itself offline; a package lives on the
  // learning platform, which serves it as it sees fit.
  std::string pages;
  for (int number : order) pages += (pages.empty() ? "" : ",") + std::to_string(number);
  const std::string pageScript = "<script src=\"site.js\" data-volume=\"" + which + "\" data-pages=\"" + pages + "\"" +
                                 (package ? "" : " data-offline=\"1\"") + "></script>\n";
  if (!package) site.head = "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n";
  site.tail = pageScript;

  tools::web::SiteFiles files;
  tools::web::PackageBook contents{which, "", {}};
  std::string shortTitle;
  std::vector<tools::web::PageWords> words;
  std::vector<std::string> pageViews;
  for (int number : order) {
    // The page as a reader arriving finds it: the first visit after start, so the drawings
    // made at random are the ones a fresh start of the program shows.
    if (book.front()->number() != number) book.jumpTo(number);
    QCoreApplication::processEvents();
    // The window's title leads with the page's own ("6. Design sections — Page 5 — Pellamor";
    // the book's full title on the title page) and ends with the book's name.
    const std::string window = tv::windowTitleOf(*book.front());
    const std::string title = window.substr(0, window.find(" \u2014 "));
    if (contents.title.empty()) contents.title = title;
    if (const auto dash = window.rfind(" \u2014 "); number != order.front() && dash != std::string::npos && shortTitle.empty())
      shortTitle = window.substr(dash + 5);
    const std::string file = tools::web::pageFile(number, order);
    contents.pages.push_back({number, file, title});
    const tools::web::PageWriter writer(site, *book.front(), toolkit.metrics(), files);
    const std::string surface = "images/" + which + "-" + std::to_string(number) + "-surface.png";
    const tools::web::ReadingView reading(*book.front(), files.has(surface) ? surface : "");
    // Found on fresh copies of the page, now that this one has been taken in.
    const PageActions actions = Explorer(book, number).explore();
    const std::string page = writer.html(actions);
    words.push_back(reading.words(site));
    files.add(file, QByteArray::fromStdString(tools::web::withReadingView(page, reading.html(site, actions))));
    pageViews.push_back(page);
  }
  // The whole book on one page for printing, and the index the search reads.
  files.add("book.html", QByteArray::fromStdString(tools::web::bookHtml(tv::chrome::bookTitle(named->volume()), pageViews)));
  files.add("search.js", QByteArray::fromStdString(tools::web::searchIndexScript(words)));
  files.add("palette.css", QByteArray::fromStdString(tools::web::highContrastStyle()));
  if (auto failed = addFonts(files)) {
    std::cerr << "web_edition: " << *failed << "\n";
    return 1;
  }
  // Every file of the site goes into `files` before the package manifest or the service
  // worker's list is made from it below; nothing is written before the end.
  for (const char* name : {"tolvenar.css", "tolvenar.js", "site.js", "reading.css", "reading.js"}) addResource(files, name);
  // The volume's icon as the pages' favicon, drawn to scale, with a small picture beside it
  // for browsers that show no drawn icon.
  addResource(files, "icon.svg", ":/icons/" + which + ".svg");
  addResource(files, "icon.png", ":/icons/32x32/" + which + ".png");
  // Only the footing volume has calculator pages that load it.
  if (withCalculators && which == "lorvane") files.add("calculators.js", calculatorScript);
  tv::qt::finishDecoding();

  if (package) {
    if (*package != tools::web::PackageKind::Ims) {
      addResource(files, "scorm.js");
      files.add(tools::web::kScormLaunchFile, QByteArray::fromStdString(tools::web::scormLaunchPage(*package, contents)));
    }
    files.add("imsmanifest.xml", QByteArray::fromStdString(tools::web::contentManifest(*package, contents, files)));
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (auto failed = handout::writeWhole(target, tools::web::zipArchive(files))) {
      std::cerr << "web_edition: cannot write " << output << ": " << failed->toStdString() << "\n";
      return 1;
    }
    std::cerr << which << ": " << order.size() << " pages packed into " << output << "\n";
    return 0;
  }
  addInstallable(files, which, contents.title, shortTitle.empty() ? contents.title : shortTitle);
  if (auto failed = tools::web::writeSite(target, files, force)) {
    std::cerr << "web_edition: cannot write " << *failed << "\n";
    return 1;
  }
  std::cerr << which << ": " << order.size() << " pages written to " << output << "\n";
  return 0;
}
