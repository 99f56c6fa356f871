// The handout: every page of a volume's book, in the order a reader meets them (title,
// contents, then as "Next" leads), one PDF page each. On paper (A4 or US Letter, landscape) the
// page is scaled into 15 mm margins without its navigation bar; on "screen" paper it is the
// canvas's 4:3 page as the window shows it. Text is set as text, so the PDF can be searched
// and copied; lines and shapes stay vectors. The PDF carries the volume's title, the document
// language, bookmarks from the contents entries and the book's page numbers, and it is
// tagged: its structure tree is the reading model's. Editions prepare the pages first (the
// solutions, a worksheet), looks draw them otherwise (high contrast, ink saver).
//
//   handout lorvane|vandrel [-o FILE|-] [--pages LIST] [--paper a4|letter|screen]
//           [--solutions|--worksheet] [--high-contrast] [--ink-saver] [--booklet]
//
// The file is replaced only once the whole PDF is written: a failure leaves the old one.
#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

#include "framework/book.h"
#include "framework/book_order.h"
#include "framework/chrome.h"
#include "framework/page.h"
#include "framework/reading_model.h"
#include "framework/qt/element_painter.h"
#include "framework/qt/page_window.h"
#include "framework/qt/presentation.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/units.h"
#include "tools/handout/book_pdf.h"
#include "tools/handout/editions.h"
#include "tools/handout/output_file.h"
#include "tools/handout/page_list.h"
#include "tools/quiet_offscreen.h"
#include "tools/volumes.h"

namespace {

constexpr int kCanvasWidth = 800, kCanvasHeight = 600;
constexpr double kMarginMm = 15;

enum class Paper { A4, Letter, Screen };

struct Options {
  std::string volumeName;
  tools::NamedVolume volume;
  QString output;
  std::vector<int> pages;  // in book order
  Paper paper = Paper::A4;
  handout::Edition edition = handout::Edition::Book;
  bool highContrast = false;
  bool inkSaver = false;
  bool booklet = false;  // two book pages to a sheet
};

std::string program = "handout";

// One line on stderr, as every failure of the tool is reported.
int fail(const std::string& message, int status) {
  std::cerr << program << ": " << message << "\n";
  return status;
}

// What an element in front hides entirely: the band of a line (the frame rules), the box
// of an opaque label, shape or panel. Empty for what lets the page show through.
tv::RectF cover(const tv::Page& page, int slot) {
  const tv::ElementData& e = page.element(slot);
  if (!page.shown(slot)) return {};
  if (e.kind == tv::Kind::Line) {
    if (e.y1 != e.y2 || e.borderStyle == tv::BorderStyle::Dotted) return {};
    const float half = static_cast<float>(e.borderWidth) * tv::kTwipsPerPixel / 2;
    return {std::fmin(e.x1, e.x2), e.y1 - half, std::fabs(e.x2 - e.x1), 2 * half};
  }
  const bool opaque = e.kind == tv::Kind::PictureBox || (e.opaque && (e.kind == tv::Kind::Label || e.kind == tv::Kind::Shape));
  if (!opaque || (e.kind == tv::Kind::Shape && e.shape != tv::ShapeKind::Rectangle)) return {};
  return page.absoluteBox(slot);
}

bool inside(const tv::RectF& inner, const tv::RectF& outer) {
  return !outer.empty() && inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width && inner.top + inner.height <= outer.top + outer.height;
}

// A caption that an element in front covers completely (the title page's backdrop panel keeps
// its caption under the top rule) is never seen on screen, and is left out of the handout so
// that its text layer holds only what a reader sees.
void dropCoveredCaptions(tv::Page& page, tv::TextMetrics& metrics) {
  for (int s = 0; s < page.elementCount(); ++s) {
    const tv::ElementData& e = page.element(s);
    if (e.kind != tv::Kind::Label || e.caption.empty() || page.parentOf(s) != -1) continue;
    const tv::RectF box = page.absoluteBox(s);
    const bool wraps = !(e.autoSize && !e.wordWrap);
    const tv::SizeF text = metrics.measure(e.caption, e.font, wraps ? std::optional<float>(box.width) : std::nullopt);
    float left = box.left;
    if (e.alignment == tv::Alignment::Right) left = box.left + box.width - text.width;
    if (e.alignment == tv::Alignment::Centre) left = box.left + (box.width - text.width) / 2;
    const tv::RectF ink{left, box.top, text.width, std::fmin(text.height, box.height)};
    for (int front = 0; front < s; ++front) {
      if (page.parentOf(front) == -1 && inside(ink, cover(page, front))) {
        page.mutableElement(s).caption.clear();
        break;
      }
    }
  }
}

// Labels whose words the page already holds in another caption: a keyword overlay (a red
// word laid over the same word of a paragraph) and the shadow copies behind a title (the same
// caption a few twips to the right, in front of which the title stands). They are drawn as
// glyph outlines, so that they look as on screen but the text layer holds each word once.
std::set<int> copiedCaptions(const tv::Page& page) {
  std::set<int> copies;
  for (int s = 0; s < page.elementCount(); ++s) {
    const tv::ElementData& e = page.element(s);
    if (e.kind != tv::Kind::Label || e.caption.empty()) continue;
    if (e.over) {
      const std::optional<int> anchor = page.find(e.over->label);
      if (anchor && page.element(*anchor).caption.compare(e.over->offset, e.caption.size(), e.caption) == 0)
        copies.insert(s);
      continue;
    }
    for (int front = 0; front < s; ++front) {
      const tv::ElementData& f = page.element(front);
      if (f.kind == tv::Kind::Label && f.caption == e.caption && f.font == e.font && std::fabs(f.top - e.top) <= 30 &&
          e.left > f.left && e.left - f.left <= 120) {
        copies.insert(s);
        break;
      }
    }
  }
  return copies;
}

// One book page onto the PDF page in front: the canvas as the window paints it, then the
// native controls where they sit on it.
void paintBookPage(QPainter& painter, tv::Page& page, const std::vector<tv::RectF>& writeIns) {
  tv::qt::PageWindow* window = tv::qt::QtToolkit::windowOf(page);
  if (!window) return;
  // The window fits the canvas to the screen: moves it by the fit's offset (centred on a
  // screen of other proportions) and scales it. Paper has the canvas alone, so what the
  // window places in its own pixels goes through the inverse of that fit.
  const tv::qt::CanvasFit& fit = window->fit();
  const QRect canvas(0, 0, kCanvasWidth, kCanvasHeight);
  painter.save();
  // Hatches run from the window's corner, as the screen draws them.
  painter.setBrushOrigin(-fit.offset / fit.scale);
  const std::set<int> copies = copiedCaptions(page);
  tv::qt::paintPage(painter, page, canvas, tv::qt::SurfaceForm::Areas, &copies);
  painter.restore();
  // The native controls, where the window shows them over the canvas.
  painter.save();
  painter.scale(1 / fit.scale, 1 / fit.scale);
  painter.translate(-fit.offset);
  for (int s = 0; s < page.elementCount(); ++s) {
    QWidget* control = window->control(s);
    if (!control || control->isHidden()) continue;
    control->clearFocus();  // no text cursor on paper
    control->render(&painter, control->pos(), QRegion(), QWidget::DrawChildren);
  }
  painter.restore();
  // What a worksheet leaves to be written in, framed as the fields are.
  painter.save();
  painter.setPen(QPen(QColor(96, 96, 96), 1));
  painter.setBrush(Qt::NoBrush);
  for (const tv::RectF& r : writeIns)
    painter.drawRect(QRectF(r.left / tv::kTwipsPerPixel, r.top / tv::kTwipsPerPixel, r.width / tv::kTwipsPerPixel,
                            r.height / tv::kTwipsPerPixel)
                         .adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();
}

// The navigation bar is for the window; on paper its labels would offer what paper cannot do.
void hideNavigation(tv::Page& page) {
  for (const char* name : {"LblExit", "LblContents", "LblReturn", "LblNext", "LblPrint"})
    if (const std::optional<int> slot = page.find(name)) page.mutableElement(*slot).visible = false;
}

// The page layout of a paper, and where on the printable area the canvas goes: as large as
// fits, keeping its proportions, centred. 96 dots per inch, so one unit is a canvas pixel.
QPageLayout pageLayout(Paper paper, bool booklet) {
  if (paper == Paper::Screen) {
    const QSizeF points(kCanvasWidth * 72.0 / 96.0, kCanvasHeight * 72.0 / 96.0);
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF());
  }
  const QPageSize size(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
  return QPageLayout(size, booklet ? QPageLayout::Portrait : QPageLayout::Landscape,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

// Where the canvas goes in `area` (canvas pixels at the writer's resolution): as large as
// fits, keeping its proportions, centred.
QTransform canvasPlacement(const QRectF& area) {
  const double scale = std::min(area.width() / kCanvasWidth, area.height() / kCanvasHeight);
  QTransform t;
  t.translate(area.left() + (area.width() - kCanvasWidth * scale) / 2, area.top() + (area.height() - kCanvasHeight * scale) / 2);
  t.scale(scale, scale);
  return t;
}

// The places of the book pages on one sheet: the whole printable area, or for a booklet its
// upper and lower halves, a margin's width apart.
std::vector<QTransform> sheetPlacements(const QPageLayout& layout, int resolution, bool booklet) {
  const QRectF inches = layout.paintRect(QPageLayout::Inch);
  const QRectF area(0, 0, inches.width() * resolution, inches.height() * resolution);
  if (!booklet) return {canvasPlacement(area)};
  const double gap = kMarginMm / 25.4 * resolution;
  const double half = (area.height() - gap) / 2;
  return {canvasPlacement(QRectF(0, 0, area.width(), half)), canvasPlacement(QRectF(0, half + gap, area.width(), half))};
}

// Bookmarks from the contents page's entries, nested as the entries are indented; an entry
// whose page is not in the handout is left out, and what stands under it moves up a level.
std::vector<handout::Bookmark> outlineOf(const Options& o) {
  struct Entry {
    std::string caption;
    float left;
    int page;
  };
  std::vector<Entry> entries;
  const std::vector<tv::ElementData> elements = o.volume.volume().page(tv::chrome::kContentsPage).data().elements;
  for (int i = 1;; ++i) {
    const std::optional<int> target = o.volume.contentsEntryTarget(i);
    if (!target) break;
    const auto e = std::find_if(elements.begin(), elements.end(),
                                [i](const tv::ElementData& d) { return d.name == "Label1" && d.index == i; });
    if (e == elements.end()) break;
    std::string caption = e->caption;
    if (caption.rfind("- ", 0) == 0) caption.erase(0, 2);  // the dash marks a sub-entry, which nesting shows
    entries.push_back({caption, e->left, *target});
  }

  constexpr float kIndent = 200;  // twips; the entries of one level differ by less
  std::vector<handout::Bookmark> top;
  struct Open {
    float left;
    std::vector<handout::Bookmark>* children;  // where entries under it go
  };
  std::vector<Open> open;
  for (const Entry& e : entries) {
    while (!open.empty() && open.back().left > e.left - kIndent) open.pop_back();
    std::vector<handout::Bookmark>* level = open.empty() ? &top : open.back().children;
    const auto at = std::find(o.pages.begin(), o.pages.end(), e.page);
    if (at == o.pages.end()) {
      open.push_back({e.left, level});
      continue;
    }
    const int sheet = static_cast<int>(at - o.pages.begin()) / (o.booklet ? 2 : 1);
    level->push_back({e.caption, sheet, {}});
    open.push_back({e.left, &level->back().children});
  }
  return top;
}

class Progress {
 public:
  explicit Progress(std::string volume) : volume_(std::move(volume)), tty_(isatty(STDERR_FILENO) != 0) {}
  void page(std::size_t done, std::size_t total, int number) {
    if (!tty_) return;
    std::cerr << "\r" << volume_ << ": writing page " << number << " (" << done << " of " << total << ")\033[K" << std::flush;
  }
  // The progress line gives way to what is said next.
  void clear() {
    if (tty_) std::cerr << "\r\033[K" << std::flush;
  }
  void finished(std::size_t total, const std::string& file) {
    std::cerr << volume_ << ": " << total << (total == 1 ? " page" : " pages") << " written to " << file << "\n";
  }

 private:
  std::string volume_;
  bool tty_;
};


// The structure a reader's tools take a page for, from its reading model (the one order the
// screen reader and the other editions read): headings, paragraphs, lists, tables and
// figures, each with the region of the page its content lies in (`placement` maps the canvas
// onto the PDF page); the running header and the navigation bar are the page's chrome,
// artefacts. Appended to `into`, which holds the sheet's other page in a booklet.
void addStructure(const tv::Page& page, const QTransform& placement, handout::PageStructure& into) {
  const tv::ReadingModel& model = *tv::readingModelOf(page);
  auto regionOf = [&placement](const tv::RectF& twips, int node) {
    const QRectF r = placement.mapRect(QRectF(twips.left / tv::kTwipsPerPixel, twips.top / tv::kTwipsPerPixel,
                                              twips.width / tv::kTwipsPerPixel, twips.height / tv::kTwipsPerPixel));
    // A little round the box: a glyph's origin lies on its edge.
    return handout::Region{r.left() - 1, r.top() - 1, r.right() + 1, r.bottom() + 1, node};
  };
  auto isChrome = [&page](const tv::ReadingItem& item) {
    const int slot = item.slot();
    if (slot < 0) return false;
    static const std::set<std::string> chrome{"Label112", "Label113", "Label114", "LblExit", "LblContents",
                                              "LblReturn", "LblNext", "LblPrint"};
    return item.parent < 0 && chrome.count(page.element(slot).name) != 0;
  };
  auto languageOf = [](const std::string& l) { return l == "en" ? std::string() : l; };

  // Blocks become nodes as the walk opens them; an item belongs to the innermost block open.
  struct Walk : tv::ReadingVisitor {
    const tv::ReadingModel* model;
    handout::PageStructure* out;
    std::vector<int> open;        // nodes of the blocks open
    std::vector<int> itemNode;    // each item's node (-1: none)
    std::map<int, int> blockNode;
    std::function<bool(const tv::ReadingItem&)> chrome;
    std::function<std::string(const std::string&)> language;
    int node(const std::string& role, int parent, const std::string& lang, bool rtl, std::string alt = {},
             std::string text = {}) {
      out->nodes.push_back({role, parent, lang, std::move(alt), std::move(text), rtl});
      return static_cast<int>(out->nodes.size()) - 1;
    }
    void openBlock(int b) override {
      const tv::ReadingBlock& block = model->blocks[static_cast<std::size_t>(b)];
      const char* role = "P";
      switch (block.kind) {
        case tv::BlockKind::Paragraph: role = "P"; break;
        case tv::BlockKind::List: role = "L"; break;
        case tv::BlockKind::ListItem: role = "LI"; break;
        case tv::BlockKind::Table: role = "Table"; break;
        case tv::BlockKind::Row: role = "TR"; break;
        case tv::BlockKind::Cell: role = block.header == tv::CellHeader::None ? "TD" : "TH"; break;
      }
      const int parent = open.empty() ? -1 : open.back();
      open.push_back(node(role, parent, language(block.language), block.language == "ar"));
      out->nodes.back().text = block.text;
      blockNode[b] = open.back();
    }
    void closeBlock(int) override { open.pop_back(); }
    void item(int i) override {
      const tv::ReadingItem& it = model->items[static_cast<std::size_t>(i)];
      if (chrome(it)) return;
      const int holder = it.parent >= 0 ? itemNode[static_cast<std::size_t>(it.parent)] : -1;
      const int parent = !open.empty() ? open.back() : holder;
      const std::string lang = language(it.language);
      const bool rtl = it.rightToLeft;
      switch (it.role) {
        case tv::ReadingRole::Heading:
          itemNode[static_cast<std::size_t>(i)] =
              node("H" + std::to_string(std::clamp(it.level, 1, 6)), parent, lang, rtl, {}, it.text);
          break;
        case tv::ReadingRole::Figure: itemNode[static_cast<std::size_t>(i)] = node("Figure", parent, lang, rtl, it.name); break;
        case tv::ReadingRole::Panel: itemNode[static_cast<std::size_t>(i)] = node("Div", parent, lang, rtl); break;
        default:
          // Inside a block the block holds the text; a figure's label is the figure's.
          if (!open.empty()) itemNode[static_cast<std::size_t>(i)] = open.back();
          else if (holder >= 0 && out->nodes[static_cast<std::size_t>(holder)].role == "Figure") itemNode[static_cast<std::size_t>(i)] = holder;
          else itemNode[static_cast<std::size_t>(i)] = node("P", holder, lang, rtl, {}, it.text);
      }
    }
  } walk;
  walk.model = &model;
  walk.out = &into;
  walk.itemNode.assign(model.items.size(), -1);
  walk.chrome = isChrome;
  walk.language = languageOf;
  model.walk(walk);

  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const tv::ReadingItem& it = model.items[i];
    const int node = isChrome(it) ? -1 : walk.itemNode[i];
    // A panel's region is its items'; its own box would take what lies under it.
    if (it.role == tv::ReadingRole::Panel) continue;
    into.regions.push_back(regionOf(it.bounds, node));
  }
}

// The book drawn page by page into a PDF held in memory, with each PDF page's structure.
std::optional<QByteArray> drawBook(const Options& o, std::vector<handout::PageStructure>& structure) {
  tv::qt::QtToolkit toolkit;
  // A prompt a step raises while an edition is prepared is answered as "OK" would answer it;
  // paper has no dialog to show it in.
  toolkit.setMessageBoxHandler([](const std::string&, const std::string&) {});
  tv::Book book(o.volume.volume(), toolkit);
  toolkit.attach(book);
  // The pages are built as a reader turning them would meet them, page 1 first, so the
  // drawings made at random are the ones a fresh start shows.
  book.start();

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setCreator(QStringLiteral("Tolvenar handout"));
  pdf.setTitle(QString::fromStdString(tv::chrome::bookTitle(o.volume.volume())));
  constexpr int kResolution = 96;
  pdf.setResolution(kResolution);
  const QPageLayout layout = pageLayout(o.paper, o.booklet);
  pdf.setPageLayout(layout);
  const std::vector<QTransform> placements = sheetPlacements(layout, kResolution, o.booklet);

  QPainter painter;
  if (!painter.begin(&pdf)) return std::nullopt;
  Progress progress(o.volumeName);
  for (std::size_t i = 0; i < o.pages.size(); ++i) {
    progress.page(i + 1, o.pages.size(), o.pages[i]);
    tv::Page* front = book.front();
    if (!front || front->number() != o.pages[i]) book.jumpTo(o.pages[i]);
    QCoreApplication::processEvents();
    if (i > 0 && i % placements.size() == 0) pdf.newPage();
    const std::vector<tv::RectF> writeIns = handout::prepare(o.edition, o.volumeName, book, *book.front());
    QCoreApplication::processEvents();
    tv::Page& page = *book.front();
    if (o.inkSaver) handout::saveInk(page);
    dropCoveredCaptions(page, toolkit.metrics());
    if (o.paper != Paper::Screen) hideNavigation(page);
    painter.setTransform(placements[i % placements.size()]);
    paintBookPage(painter, page, writeIns);
    if (i % placements.size() == 0) structure.emplace_back();
    addStructure(page, placements[i % placements.size()], structure.back());
  }
  progress.clear();
  if (!painter.end()) return std::nullopt;
  return bytes;
}

// What a reader copying or searching the text gets for a glyph: a shaped letter or ligature
// as the letters it stands for (the compatibility decomposition takes a presentation form to
// them), the space glyph (which Qt names by the first character the font maps to it, a tab)
// as a space. A right-to-left ligature's letters are given in the order of the glyphs of a
// line set left to right, the order in which text extraction reads a right-to-left word
// before it turns it round.
std::u16string glyphText(const std::u16string& text) {
  if (text == u"\t") return u" ";
  QString letters = QString::fromStdU16String(text).normalized(QString::NormalizationForm_KC);
  const bool rightToLeft = letters.size() > 1 && std::all_of(letters.begin(), letters.end(), [](QChar c) {
    return c.direction() == QChar::DirAL || c.direction() == QChar::DirR || c.direction() == QChar::DirNSM;
  });
  if (rightToLeft) std::reverse(letters.begin(), letters.end());
  return letters.toStdU16String();
}

int writeHandout(const Options& o) {
  std::vector<handout::PageStructure> structure;
  const std::optional<QByteArray> drawn = drawBook(o, structure);
  const std::string file = o.output.toStdString();
  if (!drawn) return fail("cannot write " + file + ": the PDF could not be drawn", 1);
  handout::BookInfo info;
  info.language = "en";
  info.author = "The Tolvenar authors";
  info.outline = outlineOf(o);
  info.structure = std::move(structure);
  info.title = tv::chrome::bookTitle(o.volume.volume());
  // A sheet of a booklet holds two numbers; its labels would name one.
  if (!o.booklet) info.pageNumbers = o.pages;
  info.glyphText = glyphText;
  // A reproducible build's time (seconds since 1970, as reproducible-builds.org defines it).
  if (const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH"); !epoch.isEmpty()) {
    bool ok = false;
    const qlonglong seconds = epoch.toLongLong(&ok);
    if (!ok || seconds < 0) return fail("SOURCE_DATE_EPOCH is not a number of seconds: " + epoch.toStdString(), 2);
    info.date = static_cast<std::time_t>(seconds);
  }
  std::string finished;
  try {
    finished = handout::finishBook(drawn->toStdString(), info);
  } catch (const handout::PdfError& e) {
    return fail("cannot write " + file + ": " + e.what(), 1);
  }
  const QByteArray bytes = QByteArray::fromStdString(finished);
  if (o.output == QLatin1String("-")) {
    if (const auto error = handout::writeToStandardOutput(bytes))
      return fail("cannot write the PDF to standard output: " + error->toStdString(), 1);
    return 0;
  }
  if (const auto error = handout::writeWhole(o.output, bytes)) return fail("cannot write " + file + ": " + error->toStdString(), 1);
  return 0;
}

// Qt's parser words its refusals its own way ("Unknown option 'colour'."); the tool says them
// as it says every other refusal, the option as it is typed.
std::string commandLineError(const QCommandLineParser& parser) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString& name = unknown.front();
    return "unknown option " + std::string(name.size() == 1 ? "-" : "--") + name.toStdString() + " (see --help)";
  }
  static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.?$"));
  if (const QRegularExpressionMatch m = missing.match(parser.errorText()); m.hasMatch())
    return m.captured(1).toStdString() + " needs a value (see --help)";
  return parser.errorText().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
  QCoreApplication::setApplicationName(QString::fromStdString(program));
  QCoreApplication::setApplicationVersion(QStringLiteral(TOLVENAR_VERSION));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Writes a Tolvenar volume's book as a PDF, for teachers."));
  parser.addPositionalArgument(QStringLiteral("volume"), QStringLiteral("lorvane or vandrel"));
  const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                        QStringLiteral("The PDF to write (VOLUME.pdf by default; - for standard output)."),
                                        QStringLiteral("FILE"));
  const QCommandLineOption pagesOption(QStringLiteral("pages"),
                                       QStringLiteral("Only these pages, still in book order: numbers and ranges as in 1,3-5,10, "
                                                      "the numbers the running header shows."),
                                       QStringLiteral("LIST"));
  const QCommandLineOption paperOption(QStringLiteral("paper"),
                                       QStringLiteral("a4 or letter (landscape, 15 mm margins, no navigation bar) or screen "
                                                      "(the window's 4:3 pages); a4 by default."),
                                       QStringLiteral("PAPER"), QStringLiteral("a4"));
  const QCommandLineOption solutionsOption(
      QStringLiteral("solutions"),
      QStringLiteral("The teacher's edition: the guided example worked through all its steps, the other calculators on "
                     "their examples, every recommendation of the case studies shown."));
  const QCommandLineOption worksheetOption(QStringLiteral("worksheet"),
                                           QStringLiteral("The students' edition: the calculators' fields and results empty, "
                                                          "to be filled in by hand."));
  const QCommandLineOption highContrastOption(QStringLiteral("high-contrast"),
                                              QStringLiteral("The pages in colours of high contrast, as the window's "
                                                             "high-contrast look draws them."));
  const QCommandLineOption inkSaverOption(QStringLiteral("ink-saver"),
                                          QStringLiteral("The frame rules and the areas under text in a light tint, the "
                                                         "text on them dark."));
  const QCommandLineOption bookletOption(QStringLiteral("booklet"),
                                         QStringLiteral("Two book pages to a sheet, one above the other (a4 or letter)."));
  parser.addOptions({outputOption, pagesOption, paperOption, solutionsOption, worksheetOption, highContrastOption, inkSaverOption,
                     bookletOption});
  // Qt's own help option would offer Qt's options too, which the tool does not take.
  const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
  const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Shows the version."));
  parser.addOptions({helpOption, versionOption});

  if (!parser.parse(arguments)) return fail(commandLineError(parser), 2);
  if (parser.isSet(helpOption)) {
    // Without an application object yet, Qt cannot name the program in its usage line.
    std::cout << parser.helpText().replace(QLatin1String("<executable_name>"), QString::fromStdString(program)).toStdString();
    return 0;
  }
  if (parser.isSet(versionOption)) {
    std::cout << program << " " << TOLVENAR_VERSION << "\n";
    return 0;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return fail("name one volume, lorvane or vandrel (see --help)", 2);

  Options o;
  o.volumeName = positional.front().toStdString();
  const auto named = tools::volumeNamed(o.volumeName);
  if (!named) return fail("no volume " + o.volumeName + " (lorvane or vandrel)", 2);
  o.volume = *named;
  o.output = parser.isSet(outputOption) ? parser.value(outputOption) : positional.front() + QStringLiteral(".pdf");
  if (o.output.isEmpty()) return fail("--output names no file", 2);

  const QString paper = parser.value(paperOption);
  if (paper == QLatin1String("a4")) o.paper = Paper::A4;
  else if (paper == QLatin1String("letter")) o.paper = Paper::Letter;
  else if (paper == QLatin1String("screen")) o.paper = Paper::Screen;
  else return fail("--paper takes a4, letter or screen, not \"" + paper.toStdString() + "\"", 2);

  if (parser.isSet(solutionsOption) && parser.isSet(worksheetOption))
    return fail("--solutions and --worksheet are two editions; choose one", 2);
  if (parser.isSet(solutionsOption)) o.edition = handout::Edition::Solutions;
  if (parser.isSet(worksheetOption)) o.edition = handout::Edition::Worksheet;
  o.highContrast = parser.isSet(highContrastOption);
  o.inkSaver = parser.isSet(inkSaverOption);
  o.booklet = parser.isSet(bookletOption);
  if (o.booklet && o.paper == Paper::Screen) return fail("--booklet is for paper (a4 or letter), not screen", 2);

  const std::vector<int> book = tv::bookOrder(o.volume.pageTable());
  o.pages = book;
  if (parser.isSet(pagesOption)) {
    const auto picked = handout::parsePageList(parser.value(pagesOption).toStdString(), book,
                                               o.volume.volume().pageCount(), o.volumeName);
    if (const auto* error = std::get_if<handout::PageListError>(&picked)) return fail(error->message, 2);
    o.pages = std::get<std::vector<int>>(picked);
  }

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tools::quietOffscreenWarnings();
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  if (o.highContrast) {
    tv::qt::Presentation look;
    look.highContrast = true;
    tv::qt::present(look);
  }
  const int status = writeHandout(o);
  if (status == 0)
    Progress(o.volumeName).finished(o.pages.size(), o.output == QLatin1String("-") ? "standard output" : o.output.toStdString());
  return status;
}
