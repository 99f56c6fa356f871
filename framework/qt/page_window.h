#pragma once
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

#include "framework/toolkit.h"
#include "framework/units.h"

class QImage;
class QPainter;

namespace tv {
class Book;
class Page;
}  // namespace tv

namespace tv::qt {

// How the 800 x 600 canvas lies in a window: scaled by `scale` (window pixels per canvas
// pixel) and moved by `offset` (window pixels). Filling the screen, the canvas is as large as
// the screen holds with its proportions kept, centred; at its own size (--actual-size, Ctrl+0)
// it lies one to one at the top left, and is only ever scaled down, on a screen smaller than it.
struct CanvasFit {
  qreal scale = 1;
  QPointF offset;
  bool fillsScreen = false;  // the rest of the window shows the page's background, and nothing of the page

  // The canvas's box in window pixels.
  QRectF canvas() const { return QRectF(offset, QSizeF(800 * scale, 600 * scale)); }
  bool operator==(const CanvasFit&) const = default;
};

// The fit of the canvas to a window of `window` pixels at `ratio` device pixels per pixel, in
// the presentation chosen.
CanvasFit fitCanvas(const QSize& window, qreal ratio);

// The fit of the canvas to the screen the pages are shown on.
CanvasFit screenFit();
// The size of that screen, which every page window takes.
QSize screenSize();

// The font of a native control's text, scaled as the canvas is.
QFont controlFont(const ElementData& e, qreal scale);

// Editable lists made ahead of the pages that show them, while the student reads the page
// before: one takes most of a millisecond to make, and a page has up to three. Makes them
// until `count` wait; a page's lists take them first.
void keepListsAhead(std::size_t count);

// Paints the part `area` (window pixels) of a window holding the page at `fit`.
void paintFitted(QPainter& painter, const Page& page, const QRect& area, const CanvasFit& fit);

// The top-level window of one alive page: paints the canvas and hosts the native controls.
class PageWindow : public QWidget {
 public:
  PageWindow(Book& book, Page& page);
  ~PageWindow() override;

  // The first window of the program, readied before its page exists: created at the size of
  // the screen, its backing store allocated, not yet shown. The next page to be shown takes
  // it. Null where windows are not kept (offscreen) or the canvas is not drawn one to one
  // (a screen smaller than the canvas).
  static PageWindow* openAhead();
  // On a large screen, the spare window opened and its backing store's memory made ready ahead
  // of the first turn, which would otherwise wait for it.
  static void readySpare();
  // The pixels of the backing store, to draw the page into on another thread before the
  // first paint. Qt paints into a backing store, resizes and flushes it only from the GUI
  // thread's event loop, which is not entered until the drawing is done. Null when there are
  // none to lend.
  QImage* lendCanvas();
  // The canvas lent out now holds the whole of the page with this instance number: the
  // first paint shows it as it is, unless the backing store has since been replaced.
  void canvasDrawn(std::uint64_t pageInstance);

  // A window for the page: the one kept back from the page left last, or a new one.
  static PageWindow* forPage(Book& book, Page& page);
  // Follows the screens: when one changes size or pixel ratio, is added or removed, or the
  // page's own size is switched (Ctrl+0), every page on screen is fit again at once.
  static void followScreens();
  static void refitAll();
  // Takes the screen's geometry and fits the canvas to it, controls included.
  void refit();
  // The page is gone: the window hides and is kept back for the next page, or deleted.
  void retire();
  // Deletes the window kept back, if any, and the lists made ahead (at the end of the program).
  static void releaseSpare();
  // Every page shown drawn again in the look now chosen (the desktop's contrast changed).
  static void restyleAll();

  void detach() { page_ = nullptr; }
  Book* book() const { return book_; }
  Page* page() const { return page_; }
  // The element the keyboard is on while no native control has it (-1: none).
  int keyFocus() const { return keyFocus_; }
  void setKeyFocus(int slot) { keyFocus_ = slot; }
  // About to be shown: on X11 the window shows the page's background from the moment it is
  // first mapped until its first frame is flushed. Mapped again (the window kept for the next
  // page), it leaves the page it covers showing until then: the server need not fill a whole
  // screen first, a few milliseconds of every turn on a large one.
  void fillUntilMapped();
  // The window system closed or destroyed the window: the page goes as Unload takes it.
  void closedByWindowSystem();
  const CanvasFit& fit() const { return fit_; }
  // Where a point of the canvas (twips) lies in the window: the inverse of the pointer's way.
  QPointF windowPointOf(float xTwips, float yTwips) const {
    return fit_.offset + QPointF(xTwips, yTwips) * (fit_.scale / kTwipsPerPixel);
  }
  // Repaints what lies in a rectangle of canvas pixels.
  void updateCanvas(const QRect& canvasPixels);
  void syncControl(int slot);
  QWidget* control(int slot) const;
  // Puts text into a field or list the way typing does, edit notification included.
  void typeInto(int slot, const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  PageWindow();  // without a page, until one is bound
  void bind(Book& book, Page& page);
  bool showsDrawnCanvas(QPainter& painter);
  // The page's first frame is painted: the pages around it are prepared.
  void firstPainted();
  void createControls();
  void fitControl(int slot);
  void styleControl(int slot);
  // Pointer position in twips of the canvas.
  float twipsX(const QMouseEvent* event) const;
  float twipsY(const QMouseEvent* event) const;

  Book* book_;
  Page* page_;
  int number_;
  CanvasFit fit_;
  std::map<int, QWidget*> controls_;
  int keyFocus_ = -1;
  bool closedBySystem_ = false;
  bool filledOnce_ = false;
  bool painted_ = false;  // the first paint sets the pages around this one preparing
  // What the lent canvas holds, until the first paint.
  struct Drawn {
    std::uint64_t instance = 0;
    const uchar* bits = nullptr;
    QSize size;
  };
  std::optional<Drawn> drawn_;
};

class QtPageView : public PageView {
 public:
  explicit QtPageView(PageWindow* window) : window_(window) {}
  ~QtPageView() override;

  void display() override;
  void refresh(const Changes& changes) override;
  void setPointer(PointerShape shape) override;
  PageWindow* window() const { return window_; }

 private:
  QPointer<PageWindow> window_;
  std::optional<PointerShape> shown_;
};

}  // namespace tv::qt
