#include "framework/qt/warm_up.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "framework/book.h"
#include "framework/page.h"
#include "framework/qt/band_paint.h"
#include "framework/qt/element_painter.h"
#include "framework/qt/fonts.h"
#include "framework/qt/page_window.h"
#include "framework/qt/text_layout.h"

namespace tv::qt {

namespace {

// Pages prepared so far, per volume.
std::map<const Volume*, std::set<int>>& prepared() {
  static std::map<const Volume*, std::set<int>> done;
  return done;
}

// The most lists a page prepared so far shows: as many are kept made ahead.
std::size_t listsWanted = 0;

// A control of each kind and font the page has, made and laid out once, in the font it shows
// at the screen's scale: a font engine of each size is made the first time a text needs it.
void warmControls(const Page& page, qreal scale) {
  std::size_t lists = 0;
  for (int s = 0; s < page.elementCount(); ++s) {
    const ElementData& e = page.element(s);
    if (!isNativeControl(e.kind)) continue;
    std::unique_ptr<QWidget> w;
    if (e.kind == Kind::TextBox) {
      w = std::make_unique<QLineEdit>(QString::fromStdString(e.text));
    } else if (e.kind == Kind::ComboBox) {
      ++lists;
      auto combo = std::make_unique<QComboBox>();
      combo->setEditable(true);
      combo->setEditText(QString::fromStdString(e.text));
      w = std::move(combo);
    } else {
      w = std::make_unique<QPushButton>(QString::fromStdString(e.caption));
    }
    w->setFont(controlFont(e, scale));
    w->ensurePolished();
    w->sizeHint();
  }
  listsWanted = std::max(listsWanted, lists);
}

}  // namespace

void warmUp(Book& book, int number) {
  const Volume& volume = book.volume();
  if (number < 1 || number > volume.pageCount()) return;
  prepared()[&volume].insert(number);
  // Built as Show builds it, but never shown: fitting its labels lays out their text. Held
  // until the painting threads have drawn it too.
  struct Prepared {
    QtTextMetrics metrics;
    std::optional<Page> page;
  };
  auto held = std::make_shared<Prepared>();
  const Page& page = held->page.emplace(book, number, volume.page(number), held->metrics, std::pair{800, 600});
  // Glyphs go into the font's cache as they are drawn, wherever they land: a small image
  // serves as well as the whole canvas, without two megabytes more at the peak.
  // Drawn at the size the screen shows it: glyphs are cached per size.
  const CanvasFit fit = screenFit();
  QImage canvas(64, 64, QImage::Format_RGB32);
  if (QScreen* screen = QGuiApplication::primaryScreen()) canvas.setDevicePixelRatio(screen->devicePixelRatio());
  {
    QPainter p(&canvas);
    p.scale(fit.scale, fit.scale);
    paintPage(p, page, QRect(0, 0, 800, 600));
  }
  warmControls(page, fit.scale);
  keepListsAhead(listsWanted);
  // The threads that paint the window in bands, where it is painted so.
  if (paintsInBands(screenSize())) warmBandPainters(std::shared_ptr<const Page>(held, &page), fit);
}

void warmUpAround(Book& book, int number) {
  // Tools and tests run offscreen, where nobody waits for a page, and they count what pages do.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  const Volume* volume = &book.volume();
  std::vector<int> pages;
  for (int n : {number + 1, number - 1, 2})
    if (n >= 1 && n <= volume->pageCount() && !prepared()[volume].count(n)) pages.push_back(n);
  for (int n : pages) {
    // One page per turn of the event loop, so input that comes meanwhile is handled first.
    QTimer::singleShot(0, [&book, volume, n] {
      if (&book.volume() == volume && !book.ended() && !prepared()[volume].count(n)) warmUp(book, n);
    });
  }
  // The lists the page shown took are made again, after the pages around it.
  if (listsWanted > 0) QTimer::singleShot(0, [] { keepListsAhead(listsWanted); });
}

}  // namespace tv::qt
