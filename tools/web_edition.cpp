// The web edition: a volume's book as a static site that opens from file:// in any browser,
// offline. One HTML file per page a reader meets (in book order), each keeping its 800 x 600
// layout: labels as real text in the very lines Qt breaks them into here, lines and shapes as
// inline SVG, drawing surfaces and pictures as images. What the pointer does on a page (hover
// highlights, links, panels) is found by driving the real page headless and recorded, so the
// site behaves as the program does; the calculators run the footing-design library compiled to
// WebAssembly.
//
//   web_edition lorvane|vandrel -o DIR [--calculators FILE.js]
//
//   -o, --output DIR     the folder to write (created; files of an earlier run replaced)
//   --calculators FILE   the WebAssembly build of the calculators (lorvane's pages 4, 8, 10)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/book.h"
#include "framework/book_order.h"
#include "framework/page.h"
#include "framework/qt/fonts.h"
#include "framework/qt/pictures.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/qt/text_layout.h"
#include "framework/units.h"
#include "tools/quiet_offscreen.h"
#include "tools/volumes.h"
#include "tools/web_edition/reading_view.h"
#include "tools/web_edition/web_fonts.h"
#include "tools/web_edition/web_page.h"

namespace {

using tools::web::Effect;
using tools::web::PageActions;

int usage() {
  std::cerr << "usage: web_edition lorvane|vandrel -o DIR [--calculators FILE.js]\n";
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

bool writeFile(const QString& path, const std::string& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

bool copyFile(const QString& from, const QString& to) {
  QFile::remove(to);
  // A copy of a compiled-in file would keep its read-only mode.
  return QFile::copy(from, to) &&
         QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

bool copyResource(const QString& name, const QString& dir) { return copyFile(":/web/" + name, dir + "/" + name); }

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
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-o" || arg == "--output") && i + 1 < argc) output = argv[++i];
    else if (arg == "--calculators" && i + 1 < argc) calculators = argv[++i];
    else return usage();
  }
  if (output.empty()) return usage();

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

  const QString dir = QString::fromStdString(output);
  if (!QDir().mkpath(dir + "/images")) {
    std::cerr << "web_edition: cannot make " << output << "\n";
    return 1;
  }
  const std::vector<int> order = tv::bookOrder(named->pageTable());
  const bool withCalculators = !calculators.empty();
  if (which == "lorvane" && !withCalculators)
    std::cerr << "web_edition: no --calculators given: the calculator pages show their first state only\n";

  tools::web::Site site{which, order, named->pageTable(), withCalculators};
  std::vector<tools::web::PageWords> words;
  std::vector<std::string> pages;
  for (int number : order) {
    // The page as a reader arriving finds it: the first visit after start, so the drawings
    // made at random are the ones a fresh start of the program shows.
    if (book.front()->number() != number) book.jumpTo(number);
    QCoreApplication::processEvents();
    const tools::web::PageWriter writer(site, *book.front(), toolkit.metrics(), dir.toStdString());
    const std::string surface = "images/" + which + "-" + std::to_string(number) + "-surface.png";
    const tools::web::ReadingView reading(*book.front(), QFileInfo::exists(dir + "/" + QString::fromStdString(surface)) ? surface : "");
    // Found on fresh copies of the page, now that this one has been taken in.
    const PageActions actions = Explorer(book, number).explore();
    const std::string page = writer.html(actions);
    words.push_back(reading.words(site));
    const std::string html = tools::web::withReadingView(page, reading.html(site, actions));
    pages.push_back(page);
    const QString file = dir + "/" + QString::fromStdString(tools::web::pageFile(number, order));
    if (!writeFile(file, html)) {
      std::cerr << "web_edition: cannot write " << file.toStdString() << "\n";
      return 1;
    }
  }
  // The whole book on one page for printing, and the index the search reads.
  const std::string bookTitle = tv::chrome::bookTitle(named->volume());
  bool ok = writeFile(dir + "/book.html", tools::web::bookHtml(bookTitle, pages)) &&
            writeFile(dir + "/search.js", tools::web::searchIndexScript(words));
  ok = writeFile(dir + "/palette.css", tools::web::highContrastStyle()) && ok;
  std::string warning;
  ok = tools::web::writeFonts(dir.toStdString(), warning) && ok && copyResource("tolvenar.css", dir) &&
       copyResource("tolvenar.js", dir) && copyResource("reading.css", dir) && copyResource("reading.js", dir);
  // The volume's icon as the pages' favicon, drawn to scale, with a small picture beside it
  // for browsers that show no drawn icon.
  const QString icon = QString::fromStdString(which);
  ok = copyFile(":/icons/" + icon + ".svg", dir + "/icon.svg") && copyFile(":/icons/32x32/" + icon + ".png", dir + "/icon.png") && ok;
  if (!warning.empty()) std::cerr << "web_edition: " << warning << "\n";
  // Only the footing volume has calculator pages that load it (one of an earlier run goes).
  if (withCalculators && which == "lorvane") ok = copyFile(QString::fromStdString(calculators), dir + "/calculators.js") && ok;
  else QFile::remove(dir + "/calculators.js");
  if (!ok) {
    std::cerr << "web_edition: cannot copy the fonts, style sheet and scripts into " << output << "\n";
    return 1;
  }
  std::cerr << which << ": " << order.size() << " pages written to " << output << "\n";
  tv::qt::finishDecoding();
  return 0;
}
