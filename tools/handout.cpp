// The handout: every page of a volume's book, in the order a reader meets them (title,
// contents, then as "Next" leads), one PDF page each at the canvas's 4:3 proportions. Text is
// set as text, so the PDF can be searched and copied; lines and shapes stay vectors.
//
//   handout lorvane|vandrel [-o FILE] [--pages LIST]
//
//   -o, --output FILE   the PDF to write (VOLUME.pdf by default)
//   --pages LIST        only these pages, still in book order: numbers and ranges as in
//                       "1,3-5,10", the numbers the running header shows
#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/book.h"
#include "framework/book_order.h"
#include "framework/page.h"
#include "framework/qt/element_painter.h"
#include "framework/qt/page_window.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/units.h"
#include "tools/volumes.h"

namespace {

constexpr int kCanvasWidth = 800, kCanvasHeight = 600;

int usage() {
  std::cerr << "usage: handout lorvane|vandrel [-o FILE] [--pages LIST]\n";
  return 2;
}

// "1,3-5,10" as a set of page numbers; false on anything else.
bool parsePages(const std::string& list, std::set<int>& pages) {
  std::istringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    int first = 0, last = 0;
    char dash = 0, extra = 0;
    if (std::sscanf(item.c_str(), "%d%c%d%c", &first, &dash, &last, &extra) == 3 && dash == '-') {
    } else if (std::sscanf(item.c_str(), "%d%c", &first, &extra) == 1) {
      last = first;
    } else {
      return false;
    }
    if (first < 1 || last < first) return false;
    for (int p = first; p <= last; ++p) pages.insert(p);
  }
  return !pages.empty();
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
void paintBookPage(QPainter& painter, tv::Page& page) {
  const QRect canvas(0, 0, kCanvasWidth, kCanvasHeight);
  painter.save();
  const std::set<int> copies = copiedCaptions(page);
  tv::qt::paintPage(painter, page, canvas, tv::qt::SurfaceForm::Areas, &copies);
  painter.restore();
  tv::qt::PageWindow* window = tv::qt::QtToolkit::windowOf(page);
  if (!window) return;
  for (int s = 0; s < page.elementCount(); ++s) {
    QWidget* control = window->control(s);
    if (!control || control->isHidden()) continue;
    control->clearFocus();  // no text cursor on paper
    control->render(&painter, control->pos(), QRegion(), QWidget::DrawChildren);
  }
}

class Progress {
 public:
  explicit Progress(std::string volume) : volume_(std::move(volume)), tty_(isatty(STDERR_FILENO) != 0) {}
  void page(std::size_t done, std::size_t total, int number) {
    if (!tty_) return;
    std::cerr << "\r" << volume_ << ": writing page " << number << " (" << done << " of " << total << ")\033[K" << std::flush;
  }
  void finished(std::size_t total, const std::string& file) {
    if (tty_) std::cerr << "\r\033[K";
    std::cerr << volume_ << ": " << total << (total == 1 ? " page" : " pages") << " written to " << file << "\n";
  }

 private:
  std::string volume_;
  bool tty_;
};

}  // namespace

// The offscreen platform warns that it cannot stack windows; nothing here needs it to.
static QtMessageHandler standardHandler = nullptr;

static void quietStacking(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise")) || message.contains(QLatin1String("XDG_RUNTIME_DIR")))
    return;
  if (standardHandler) standardHandler(type, context, message);
}

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string which = argv[1];
  const auto named = tools::volumeNamed(which);
  if (!named) {
    std::cerr << "handout: no volume " << which << " (lorvane or vandrel)\n";
    return 2;
  }
  std::string output = which + ".pdf";
  std::set<int> picked;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "-o" || arg == "--output") && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--pages" && i + 1 < argc) {
      if (!parsePages(argv[++i], picked)) {
        std::cerr << "handout: --pages takes page numbers and ranges, as in 1,3-5,10\n";
        return 2;
      }
    } else {
      return usage();
    }
  }

  const auto& table = named->pageTable();
  const std::vector<int> order = tv::bookOrder(table);
  std::vector<int> pages;
  for (int p : order)
    if (picked.empty() || picked.count(p)) pages.push_back(p);
  for (int p : picked) {
    if (std::find(order.begin(), order.end(), p) == order.end()) {
      std::cerr << "handout: page " << p << " is not a page of the " << which << " book (";
      for (std::size_t i = 0; i < order.size(); ++i) std::cerr << (i ? " " : "") << order[i];
      std::cerr << ")\n";
      return 2;
    }
  }

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  standardHandler = qInstallMessageHandler(quietStacking);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  tv::qt::QtToolkit toolkit;
  tv::Book book(named->volume(), toolkit);
  toolkit.attach(book);
  // The pages are built as a reader turning them would meet them, page 1 first, so the
  // drawings made at random are the ones a fresh start shows.
  book.start();

  QPdfWriter pdf(QString::fromStdString(output));
  pdf.setCreator(QStringLiteral("Tolvenar handout"));
  pdf.setTitle(QString::fromStdString(which));
  // 96 dots per inch: one unit is one pixel of the canvas, and fonts keep their pixel sizes.
  pdf.setResolution(96);
  const QSizeF points(kCanvasWidth * 72.0 / 96.0, kCanvasHeight * 72.0 / 96.0);
  pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&pdf)) {
    std::cerr << "handout: cannot write " << output << "\n";
    return 1;
  }
  Progress progress(which);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    progress.page(i + 1, pages.size(), pages[i]);
    tv::Page* front = book.front();
    if (!front || front->number() != pages[i]) book.jumpTo(pages[i]);
    QCoreApplication::processEvents();
    if (i > 0) pdf.newPage();
    tv::Page& page = *book.front();
    dropCoveredCaptions(page, toolkit.metrics());
    paintBookPage(painter, page);
  }
  if (!painter.end()) {
    std::cerr << "handout: cannot write " << output << "\n";
    return 1;
  }
  progress.finished(pages.size(), output);
  return 0;
}
