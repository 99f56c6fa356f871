#include "framework/qt/page_window.h"

#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegion>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include <sys/mman.h>

#include "framework/book.h"
#include "framework/page.h"
#include "framework/reading_model.h"
#include "framework/qt/accessibility.h"
#include "framework/qt/band_paint.h"
#include "framework/qt/cursors.h"
#include "framework/qt/desktop.h"
#include "framework/qt/element_painter.h"
#include "framework/qt/fonts.h"
#include "framework/qt/keyboard_focus.h"
#include "framework/qt/presentation.h"
#include "framework/qt/start_up.h"
#include "framework/qt/threads.h"
#include "framework/qt/trace.h"
#include "framework/qt/warm_up.h"
#include "framework/qt/window_system.h"
#include "framework/units.h"

namespace tv::qt {

namespace {

float twips(qreal px) { return static_cast<float>(px) * kTwipsPerPixel; }

// The list's current item is the one equal to the text shown, or none, so that its popup and
// the arrow keys start from what the student sees.
void followText(QComboBox* combo) {
  const QString text = combo->currentText();
  const int match = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (match == combo->currentIndex()) return;
  const QSignalBlocker block(combo);
  QLineEdit* edit = combo->lineEdit();
  const int cursor = edit->cursorPosition();
  combo->setCurrentIndex(match);
  // Choosing no item clears the text: put back what is shown, where the cursor stood.
  if (combo->currentText() != text) combo->setEditText(text);
  edit->setCursorPosition(cursor);
}

// The control's box in window pixels: its canvas box, scaled and moved as the canvas is, edges
// rounded the way the canvas's own shapes are filled, so the control covers exactly the blank
// the page leaves for it.
QRect controlGeometry(const Page& page, int slot, const CanvasFit& fit) {
  const RectF r = page.absoluteBox(slot);
  const auto x = [&fit](float twips) { return static_cast<int>(std::lround(pixelOf(twips) * fit.scale + fit.offset.x())); };
  const auto y = [&fit](float twips) { return static_cast<int>(std::lround(pixelOf(twips) * fit.scale + fit.offset.y())); };
  return QRect(QPoint(x(r.left), y(r.top)), QPoint(x(r.left + r.width) - 1, y(r.top + r.height) - 1));
}

// A field shows whatever script is typed into it: faces for the scripts the page faces lack
// are added as their characters come, and the field takes them behind its own.
void followScripts(QWidget* control, QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, control, [control](const QString& text) {
    addFacesFor(text);
    const QFont wanted = withFallbacks(control->font());
    if (control->font().families() != wanted.families()) control->setFont(wanted);
  });
}

// The screen's box, which every page window takes (maximised, or given it where no window
// manager maximises).
QRect screenBox() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

// The box a page window takes: the screen's, grown to cover every device pixel of it where Qt
// rounded the screen's size down (the canvas is fit to the screen's box all the same).
QRect windowBox() {
  QRect box = screenBox();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return box;
  const qreal ratio = screen->devicePixelRatio();
  const QSize pixels = nativeScreenPixels(box.size(), ratio);
  // Qt rounds a window's size to device pixels: the least size that covers the screen so.
  const auto covering = [ratio](int logical, int device) {
    while (qRound(logical * ratio) < device) ++logical;
    return logical;
  };
  box.setSize(QSize(covering(box.width(), pixels.width()), covering(box.height(), pixels.height())));
  return box;
}

// Turning a page used to create a top-level window and destroy one, and most of the time
// between the click and the next page went into it: the new window's backing store, three
// megabytes of fresh shared memory, was faulted in page by page while the first paint filled
// it, and the old one was torn down before the next page could show. So the window of the page
// left is kept back, hidden, and shows the next page but one. Only on a real display: offscreen
// (the page tool, the tests) every page still gets a window of its own.
QPointer<PageWindow> spare;

// The spare's backing store faulted in once, on other threads, so that the turn that takes it
// does not fault in its memory page by page: at a large screen's size that is tens of
// megabytes, and took longer than the rest of the turn. Stopped, not waited for, when the spare
// is wanted sooner: a turn then faults in only what is left.
std::vector<std::future<void>> faultingIn;
std::atomic<bool> stopFaulting{false};
void spareReady() {
  if (faultingIn.empty()) return;
  stopFaulting = true;
  for (auto& f : faultingIn) f.wait();
  faultingIn.clear();
}

// Shared memory faults in slowly: the store of a 3840 x 2160 screen took one thread 30 to 40 ms
// here, longer than a first click takes to come. The kernel populates a range in one call,
// without a trap per page; on a kernel without that call each page is written instead.
void faultIn(std::uint32_t* bits, std::size_t count) {
  constexpr std::size_t kPage = 4096 / sizeof(std::uint32_t);
#ifdef MADV_POPULATE_WRITE
  const auto from = reinterpret_cast<std::uintptr_t>(bits) & ~std::uintptr_t(4095);
  const auto to = reinterpret_cast<std::uintptr_t>(bits + count);
  if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) return;
#endif
  for (std::size_t at = 0; at < count; at += kPage) bits[at] = 0xFFFFFFFFu;
}

bool keepsWindows() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

std::vector<std::unique_ptr<QComboBox>> listsAhead;

QComboBox* newList() {
  auto* combo = new QComboBox;
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // The list keeps exactly what the student types: no inline completion from the items.
  combo->setCompleter(nullptr);
  return combo;
}

QComboBox* takeList() {
  if (listsAhead.empty()) return newList();
  QComboBox* combo = listsAhead.back().release();
  listsAhead.pop_back();
  return combo;
}

}  // namespace

QSize screenSize() { return screenBox().size(); }

void keepListsAhead(std::size_t count) {
  // Only where windows are kept: offscreen, tools and tests count what a page makes.
  if (!keepsWindows()) return;
  while (listsAhead.size() < count) listsAhead.emplace_back(newList());
}

CanvasFit screenFit() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return fitCanvas(screenBox().size(), screen ? screen->devicePixelRatio() : 1);
}

CanvasFit fitCanvas(const QSize& window, qreal ratio) {
  CanvasFit f;
  const qreal holds = std::min(window.width() / qreal(800), window.height() / qreal(600));
  if (holds <= 0) return f;
  if (presentation().actualSize) {
    f.scale = std::min(scaleBelowOne(), holds);
    return f;
  }
  f.scale = holds;
  f.fillsScreen = true;
  // Centred on whole device pixels, so that every canvas pixel lands where a canvas at the
  // top left would put it, moved by whole pixels.
  const auto half = [ratio](qreal free) { return std::floor(free / 2 * ratio) / ratio; };
  f.offset = QPointF(half(window.width() - 800 * holds), half(window.height() - 600 * holds));
  return f;
}

void paintFitted(QPainter& p, const Page& page, const QRect& area, const CanvasFit& fit) {
  if (fit.scale == 1 && fit.offset.isNull() && !fit.fillsScreen) {
    paintPage(p, page, area);
    return;
  }
  const QRect canvas = fit.canvas().toAlignedRect();
  if (fit.fillsScreen) {
    // Beside the canvas the page's background, and nothing of the page (the frame rules run a
    // little past the canvas's edges). Also under a row or column that the canvas covers only
    // in part (its size is a fraction of the window's pixels), which the page leaves unpainted.
    const QColor background = shownColour(page.properties().background(), Tone::Paper);
    const QRectF c = fit.canvas();
    const QRect whole(QPoint(static_cast<int>(std::ceil(c.left())), static_cast<int>(std::ceil(c.top()))),
                      QPoint(static_cast<int>(std::floor(c.right())) - 1, static_cast<int>(std::floor(c.bottom())) - 1));
    for (const QRect& r : QRegion(area).subtracted(QRegion(whole))) p.fillRect(r, background);
  }
  const QRect inside = fit.fillsScreen ? area.intersected(canvas) : area;
  if (inside.isEmpty()) return;
  // The canvas pixels behind the window pixels to repaint, rounded outwards.
  const auto down = [&fit](qreal px, qreal from) { return static_cast<int>(std::floor((px - from) / fit.scale)); };
  const auto up = [&fit](qreal px, qreal from) { return static_cast<int>(std::ceil((px - from) / fit.scale)); };
  QRect pixels(QPoint(down(inside.left(), fit.offset.x()), down(inside.top(), fit.offset.y())),
               QPoint(up(inside.right() + 1, fit.offset.x()), up(inside.bottom() + 1, fit.offset.y())));
  if (fit.fillsScreen) pixels = pixels.intersected(QRect(0, 0, 800, 600));
  p.save();
  if (fit.fillsScreen) p.setClipRect(inside);
  p.translate(fit.offset);
  p.scale(fit.scale, fit.scale);
  paintPage(p, page, pixels);
  p.restore();
}

PageWindow::PageWindow() : book_(nullptr), page_(nullptr), number_(0) {
  // Borderless, no task-bar entry.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setAutoFillBackground(false);
  // Ctrl+0 switches every page between filling the screen and its own size.
  auto* actualSize = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
  connect(actualSize, &QShortcut::activated, [] {
    presentation().actualSize = !presentation().actualSize;
    refitAll();
  });
}

PageWindow::PageWindow(Book& book, Page& page) : PageWindow() { bind(book, page); }

PageWindow::~PageWindow() {
  // Its store may still be being written through.
  if (spare == this) spareReady();
}

PageWindow* PageWindow::openAhead() {
  if (!keepsWindows() || spare) return nullptr;
  auto* w = new PageWindow;
  w->setGeometry(windowBox());
  w->fit_ = screenFit();
  w->setWindowState(Qt::WindowMaximized);
  w->create();
  if (QBackingStore* store = w->backingStore()) store->resize(w->size());
  spare = w;
  return w;
}

QImage* PageWindow::lendCanvas() {
  QBackingStore* store = backingStore();
  if (!store || painted_ || page_) return nullptr;
  QPaintDevice* device = store->paintDevice();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  // The store's image has an alpha channel either way; it is cleared before each paint only
  // where the window itself has one, and that would wipe the page.
  if (image->size() != size() || image->devicePixelRatio() != 1 || image->isNull() || !windowHandle() ||
      windowHandle()->format().hasAlpha())
    return nullptr;
  return image;
}

void PageWindow::canvasDrawn(std::uint64_t pageInstance) {
  auto* image = static_cast<QImage*>(backingStore()->paintDevice());
  drawn_ = Drawn{pageInstance, image->constBits(), image->size()};
}

// Whether this paint, the first into the backing store, finds the page already drawn there.
// A paint into anything else (a grab) is drawn as usual and leaves the drawn canvas waiting.
bool PageWindow::showsDrawnCanvas(QPainter& painter) {
  QBackingStore* store = backingStore();
  const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (!store || !target || target != store->paintDevice()) return false;
  const Drawn d = *drawn_;
  drawn_.reset();
  // Resized or replaced since (a window manager may resize a window it maps), the store no
  // longer holds what was drawn.
  if (target->devType() != QInternal::Image) return false;
  const auto* image = static_cast<const QImage*>(target);
  return page_ && page_->instance() == d.instance && image->constBits() == d.bits && image->size() == d.size;
}

void PageWindow::readySpare() {
  if (spare || !paintsInBands(screenSize()) || !openAhead()) return;
  QImage* store = spare->lendCanvas();
  if (!store) return;
  auto* bits = reinterpret_cast<std::uint32_t*>(store->bits());
  const std::size_t count = static_cast<std::size_t>(store->sizeInBytes()) / sizeof(std::uint32_t);
  stopFaulting = false;
  // Faulting scales with threads (four take a third of the time); pieces of a megabyte are
  // handed out so that a stop comes within one.
  static constexpr std::size_t kPiece = (1 << 20) / sizeof(std::uint32_t);
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
  for (int t = 0; t < threads; ++t)
    faultingIn.push_back(startOrDefer([bits, count, next] {
      for (std::size_t at; !stopFaulting && (at = next->fetch_add(kPiece)) < count;)
        faultIn(bits + at, std::min(kPiece, count - at));
    }));
}

PageWindow* PageWindow::forPage(Book& book, Page& page) {
  spareReady();
  if (PageWindow* w = spare) {
    spare = nullptr;
    w->bind(book, page);
    return w;
  }
  return new PageWindow(book, page);
}

void PageWindow::retire() {
  detach();
  accessibilityReset(*this);
  hide();
  // A window the window system destroyed or closed is not used again.
  if (keepsWindows() && !spare && !closedBySystem_) {
    spare = this;
    return;
  }
  deleteLater();
}

void PageWindow::releaseSpare() {
  spareReady();
  delete spare.data();
  spare = nullptr;
  listsAhead.clear();
}

// Everything that belongs to the page: what the window was for another page goes.
void PageWindow::bind(Book& book, Page& page) {
  book_ = &book;
  page_ = &page;
  number_ = page.number();
  fit_ = screenFit();
  painted_ = false;
  for (auto& [slot, w] : controls_) delete w;
  controls_.clear();
  unsetCursor();
  accessibilityReset(*this);
  keyFocus_ = -1;
  setWindowTitle(QString::fromStdString(windowTitleOf(page)));
  setProperty("page", number_);  // for the latency trace
  createControls();
}

void PageWindow::createControls() {
  for (int s = 0; s < page_->elementCount(); ++s) {
    const ElementData& e = page_->element(s);
    if (!isNativeControl(e.kind)) continue;
    QWidget* w = nullptr;
    const int slot = s;
    if (e.kind == Kind::TextBox) {
      auto* edit = new QLineEdit(this);
      edit->setFrame(e.borderStyle != BorderStyle::None);
      if (e.alignment == Alignment::Centre) edit->setAlignment(Qt::AlignCenter);
      if (e.alignment == Alignment::Right) edit->setAlignment(Qt::AlignRight);
      edit->setTextMargins(0, 0, 0, 0);
      connect(edit, &QLineEdit::textEdited, this, [this, slot](const QString& t) {
        book_->controlEdited(number_, slot, t.toStdString());
      });
      w = edit;
    } else if (e.kind == Kind::ComboBox) {
      QComboBox* combo = takeList();
      combo->setParent(this);
      for (const auto& item : e.list) combo->addItem(QString::fromStdString(item));
      connect(combo, &QComboBox::currentTextChanged, this, [this, slot, combo](const QString& t) {
        followText(combo);
        book_->controlEdited(number_, slot, t.toStdString());
      });
      w = combo;
    } else {
      auto* push = new QPushButton(this);
      // A prompt open holds every action of the page behind it, also a screen reader's press.
      connect(push, &QPushButton::clicked, this, [this, slot] {
        if (!QApplication::activeModalWidget()) book_->controlClicked(number_, slot);
      });
      w = push;
    }
    if (auto* edit = e.kind == Kind::ComboBox ? static_cast<QComboBox*>(w)->lineEdit() : qobject_cast<QLineEdit*>(w))
      followScripts(w, edit);
    w->setCursor(cursorFor(page_->pointerShapeOf(s)));
    controls_[s] = w;
    styleControl(s);
    fitControl(s);
    syncControl(s);
  }
}

// The control's colours in the look chosen.
void PageWindow::styleControl(int slot) {
  const ElementData& e = page_->element(slot);
  if (auto* edit = qobject_cast<QLineEdit*>(control(slot))) {
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, shownColour(e.backColor, Tone::Paper));
    pal.setColor(QPalette::Text, shownColour(e.foreColor, Tone::Ink));
    edit->setPalette(pal);
  } else if (auto* combo = qobject_cast<QComboBox*>(control(slot))) {
    // The colour goes on the text alone: a palette of the list's own would make the style
    // cache a fresh set of pixmaps for every list shown, and keep them.
    QPalette pal = combo->lineEdit()->palette();
    pal.setColor(QPalette::Text, shownColour(e.foreColor, Tone::Ink));
    combo->lineEdit()->setPalette(pal);
  }
}

void PageWindow::restyleAll() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* page = dynamic_cast<PageWindow*>(w); page && page->page_) {
      for (const auto& [slot, control] : page->controls_) page->styleControl(slot);
      page->update();
    }
}

// The control's text scaled as the canvas is.
QFont controlFont(const ElementData& e, qreal scale) {
  QFont font = qtFont(e.font);
  if (scale != 1) font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
  return withFallbacks(font);
}

void PageWindow::fitControl(int slot) {
  QWidget* w = control(slot);
  if (!w) return;
  w->setFont(controlFont(page_->element(slot), fit_.scale));
}

void PageWindow::refit() {
  setGeometry(windowBox());
  const CanvasFit fit = screenFit();
  if (fit == fit_) return;
  fit_ = fit;
  for (const auto& [slot, w] : controls_) {
    fitControl(slot);
    syncControl(slot);
  }
  update();
}

void PageWindow::refitAll() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* page = dynamic_cast<PageWindow*>(w); page && page->page_) page->refit();
}

void PageWindow::followScreens() {
  auto* app = qGuiApp;
  const auto follow = [app](QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, app, &PageWindow::refitAll);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, app, &PageWindow::refitAll);
    QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, app, &PageWindow::refitAll);
  };
  for (QScreen* screen : QGuiApplication::screens()) follow(screen);
  QObject::connect(app, &QGuiApplication::screenAdded, app, [follow](QScreen* screen) {
    follow(screen);
    refitAll();
  });
  QObject::connect(app, &QGuiApplication::screenRemoved, app, &PageWindow::refitAll, Qt::QueuedConnection);
  QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, &PageWindow::refitAll);
}

QWidget* PageWindow::control(int slot) const {
  auto it = controls_.find(slot);
  return it == controls_.end() ? nullptr : it->second;
}

void PageWindow::syncControl(int slot) {
  QWidget* w = control(slot);
  if (!w || !page_) return;
  const ElementData& e = page_->element(slot);
  const QSignalBlocker block(w);
  w->setGeometry(controlGeometry(*page_, slot, fit_));
  w->setVisible(page_->shown(slot));
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (edit->text().toStdString() != e.text) edit->setText(QString::fromStdString(e.text));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->currentText().toStdString() != e.text) combo->setEditText(QString::fromStdString(e.text));
    followText(combo);
  } else if (auto* push = qobject_cast<QPushButton*>(w)) {
    push->setText(QString::fromStdString(e.caption));
  }
}

void PageWindow::typeInto(int slot, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control(slot))) {
    edit->selectAll();
    edit->insert(text);  // raises textEdited, as typing does
  } else if (auto* combo = qobject_cast<QComboBox*>(control(slot))) {
    combo->setEditText(text);
  }
}

void PageWindow::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (drawn_ && showsDrawnCanvas(p)) {
    firstPainted();
    return;
  }
  if (!page_) {
    p.fillRect(event->rect(), Qt::white);
    return;
  }
  // Large areas straight into the window's pixels, in bands on several threads.
  QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  const bool plain = target && target->devType() == QInternal::Image && p.deviceTransform().isIdentity() &&
                     event->region().rectCount() == 1;
  if (!plain || !paintInBands(*static_cast<QImage*>(target), *page_, event->rect(), fit_))
    paintFitted(p, *page_, event->rect(), fit_);
  // The focus ring lies on the canvas, fitted as the page is.
  p.save();
  p.translate(fit_.offset);
  p.scale(fit_.scale, fit_.scale);
  paintFocusRing(p, *this);
  p.restore();
  if (!painted_) firstPainted();
}

void PageWindow::firstPainted() {
  painted_ = true;
  // After this paint's frame is flushed.
  QTimer::singleShot(0, this, showIconOnceDrawn);
  warmUpAround(*book_, number_);
  // The first turn takes a new window: on a large screen its store is readied meanwhile.
  QTimer::singleShot(0, this, &PageWindow::readySpare);
}

void PageWindow::updateCanvas(const QRect& canvasPixels) {
  if (fit_.scale == 1 && fit_.offset.isNull()) {
    update(canvasPixels);
    return;
  }
  const QRectF r(fit_.offset.x() + canvasPixels.left() * fit_.scale, fit_.offset.y() + canvasPixels.top() * fit_.scale,
                 canvasPixels.width() * fit_.scale, canvasPixels.height() * fit_.scale);
  update(r.toAlignedRect().adjusted(-1, -1, 1, 1));
}

float PageWindow::twipsX(const QMouseEvent* event) const {
  return twips((event->position().x() - fit_.offset.x()) / fit_.scale);
}
float PageWindow::twipsY(const QMouseEvent* event) const {
  return twips((event->position().y() - fit_.offset.y()) / fit_.scale);
}

// Input goes to the book and nothing touches the page afterwards: a handler may have
// unloaded it, and this window is then deleted once the event is over.
void PageWindow::mouseMoveEvent(QMouseEvent* event) {
  if (page_) book_->pointerMove(number_, twipsX(event), twipsY(event));
}

void PageWindow::mousePressEvent(QMouseEvent* event) {
  if (page_ && event->button() == Qt::LeftButton)
    book_->pointerPress(number_, twipsX(event), twipsY(event));
}

void PageWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (page_ && event->button() == Qt::LeftButton)
    book_->pointerPress(number_, twipsX(event), twipsY(event), true);
}

void PageWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (page_ && event->button() == Qt::LeftButton)
    book_->pointerRelease(number_, twipsX(event), twipsY(event));
}

void PageWindow::closeEvent(QCloseEvent* event) {
  // The page goes the way Unload takes it; the book hides and deletes this window.
  event->ignore();
  closedByWindowSystem();
}

void PageWindow::fillUntilMapped() {
  if (!keepsWindows() || !page_ || !isHidden() || filledOnce_) return;
  filledOnce_ = true;
  create();
  fillUntilFirstFrame(*this, shownColour(page_->properties().background(), Tone::Paper));
}

void PageWindow::closedByWindowSystem() {
  closedBySystem_ = true;
  // The window kept back for the next page: forgotten, and the next page gets a new one.
  if (spare == this) {
    spareReady();
    spare = nullptr;
    deleteLater();
    return;
  }
  if (page_) book_->windowClosed(number_);
}

// ----- QtPageView -----

QtPageView::~QtPageView() {
  if (window_) window_->retire();
}

void QtPageView::display() {
  if (!window_) return;
  // Without a window manager (as under Xvfb) maximising does nothing: take the screen ourselves.
  window_->setGeometry(windowBox());
  window_->setWindowState(Qt::WindowMaximized);
  window_->fillUntilMapped();
  window_->show();
  mapUntilShown(*window_);
  keyboardOnDisplay(*window_);
  accessibilityRefresh(*window_);
  noteFrameRequested();
  // The offscreen platform (page tool, rendering tests) has no stacking to change.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  window_->raise();
  window_->activateWindow();
}

void QtPageView::refresh(const Changes& changes) {
  if (!window_) return;
  for (int slot : changes.controls) window_->syncControl(slot);
  accessibilityRefresh(*window_);
  const RectF& d = changes.dirty;
  if (d.empty() && changes.controls.empty()) return;
  noteFrameRequested();
  if (d.empty()) return;
  // Widen by a few pixels: bold text and thick pens reach slightly past their boxes.
  window_->updateCanvas(QRect(QPoint(pixelOf(d.left), pixelOf(d.top)), QPoint(pixelOf(d.left + d.width), pixelOf(d.top + d.height)))
                      .adjusted(-3, -3, 3, 3));
}

void QtPageView::setPointer(PointerShape shape) {
  if (!window_) return;
  // Set only on change: a cursor write on every pointer move would make the server work for nothing.
  if (shown_ == shape) return;
  shown_ = shape;
  window_->setCursor(cursorFor(shape));
}

}  // namespace tv::qt
