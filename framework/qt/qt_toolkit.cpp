#include "framework/qt/qt_toolkit.h"

#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <future>

#include "framework/book.h"
#include "framework/page.h"
#include "framework/qt/element_painter.h"
#include "framework/qt/accessibility.h"
#include "framework/qt/fonts.h"
#include "framework/qt/keyboard_focus.h"
#include "framework/qt/page_window.h"
#include "framework/qt/pictures.h"
#include "framework/qt/presentation.h"
#include "framework/qt/window_system.h"

namespace tv::qt {

QtToolkit::QtToolkit() {
  // Qt's own session-bus thread, which the accessibility bridge starts when the first window
  // shows, is started first: with the user's processes at their limit, a thread of this
  // program's taken before it would stop the window from showing at all, while this program's
  // threads, denied, leave their work to the thread that asked.
  const bool xcb = QGuiApplication::platformName() == QLatin1String("xcb");
  if (xcb) QDBusConnection::disconnectFromBus(QString());
  // On X11 the first page's thread makes the font configuration, while the GUI thread shows
  // the window, where nothing of Qt's is touched doing so (buildFirstPage).
  if (!xcb || !fontsRegisterOffTheGuiThread()) registerFonts();
  // Pages end the program themselves (Exit, or when the last page is gone).
  QApplication::setQuitOnLastWindowClosed(false);
  watchForDestroyedWindows();
  installKeyboard();
  installAccessibility();
  PageWindow::followScreens();
  loadWindowTitleLocale();
}

QtToolkit::~QtToolkit() {
  if (firstPageThread_.joinable()) firstPageThread_.join();
  finishDecoding();
  finishLoadingWindowTitleLocale();
  PageWindow::releaseSpare();
}

void QtToolkit::attach(Book& book) {
  book_ = &book;
  // Where a student waits for the window, the title page's pictures decode while its text is
  // laid out (a JPEG logo was a fifth of the work before the first frame). Offscreen, tools
  // and tests decode them as they paint.
  const Volume& volume = book.volume();
  if (volume.pageCount() == 0 || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  for (const ElementData& e : volume.page(1).data().elements)
    if (e.picture) decodeAhead(*e.picture);
}

// Before the first frame, building and painting the title page took as long again as Qt
// takes to create and show an empty window, and showing is mostly waiting: for the X server,
// and for Qt's accessibility bridge to connect to the session bus. So the page is built and
// drawn on a thread of its own, straight into the backing store of the window the GUI thread
// creates and shows meanwhile, and the first paint only has to flush it. Qt's text engines
// belong to the thread that opens them and go with it; the GUI thread opens its own when it
// next lays out text (preparing the next pages, right after the first frame).
std::unique_ptr<Page> QtToolkit::buildFirstPage(const std::function<std::unique_ptr<Page>()>& buildPage) {
  // The fonts first, wherever the page is built (nothing where the toolkit registered them).
  const auto build = [&buildPage] {
    registerFonts();
    return buildPage();
  };
#if defined(__SANITIZE_ADDRESS__)
  // With no session bus to be found, libdbus forks a process to look for one while the window
  // shows. The child allocates before it runs anything, and the sanitizer's allocator (GCC 12)
  // does not survive a fork made while another thread holds its lock: the child, and with it
  // the window's show, would then wait forever. The glibc allocator is safe across a fork.
  return build();
#endif
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return build();
  // Shared with the thread, which may still be returning from handing over the page when the
  // GUI thread has taken it.
  struct Handoff {
    std::promise<QImage*> canvas;
    CanvasFit fit;  // set before the canvas is
    std::promise<std::unique_ptr<Page>> page;
  };
  auto handoff = std::make_shared<Handoff>();
  std::future<std::unique_ptr<Page>> built = handoff->page.get_future();
  const auto drawFirstPage = [handoff, &build] {
    try {
      std::unique_ptr<Page> p = build();
      if (QImage* image = handoff->canvas.get_future().get()) {
        // The same pixels, painted through an image of this thread's own.
        QImage target(const_cast<uchar*>(image->constBits()), image->width(), image->height(),
                      image->bytesPerLine(), image->format());
        QPainter painter(&target);
        paintFitted(painter, *p, target.rect(), handoff->fit);
      }
      handoff->page.set_value(std::move(p));
    } catch (...) {
      handoff->page.set_exception(std::current_exception());
    }
  };
  try {
    firstPageThread_ = std::thread(drawFirstPage);
  } catch (const std::system_error&) {
    // No thread to be had: built and painted here, as the window's first paint would.
    return build();
  }
  PageWindow* window = PageWindow::openAhead();
  QImage* canvas = window ? window->lendCanvas() : nullptr;
  if (window) handoff->fit = window->fit();
  handoff->canvas.set_value(canvas);
  if (window) {
    if (book_ && book_->volume().pageCount() > 0)
      fillUntilFirstFrame(*window, shownColour(book_->volume().page(1).data().background(), Tone::Paper));
    window->show();
  }
  std::unique_ptr<Page> first = built.get();
  if (canvas) window->canvasDrawn(first->instance());
  return first;
}

std::unique_ptr<PageView> QtToolkit::createView(Page& page) {
  PageWindow* window = PageWindow::forPage(*book_, page);
  return std::make_unique<QtPageView>(window);
}

void QtToolkit::messageBox(const std::string& prompt, const std::string& title) {
  if (messageBoxHandler_) {
    messageBoxHandler_(prompt, title);
    return;
  }
  // The keyboard goes back where it was once the prompt is answered. A window manager would
  // give it back to the window under the prompt; without one it would go to the root window,
  // where Tab and every other key of the book do nothing.
  QPointer<QWidget> owner = QApplication::activeWindow();
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(prompt),
                  QMessageBox::Ok, owner);
  // The prompts are English and set like the pages, whatever the locale: in the pages' sans
  // face (the program's fonts hold no other face a locale's default could find but a serif
  // one) and left to right (an Arabic locale would mirror the box).
  box.setFont(qtFont(Font{"MS Sans Serif", 9.75f}));
  box.setLayoutDirection(Qt::LeftToRight);
  box.exec();
  if (owner && owner->isVisible()) {
    owner->activateWindow();
    if (focus && focus->window() == owner) focus->setFocus(Qt::OtherFocusReason);
  }
}

void QtToolkit::quit() {
  for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  QCoreApplication::exit(0);
}

std::pair<int, int> QtToolkit::surfacePixels() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize s = screen ? screen->geometry().size() : QSize(800, 600);
  return {std::max(s.width(), 800), std::max(s.height(), 600)};
}

PageWindow* QtToolkit::windowOf(Page& page) {
  auto* view = dynamic_cast<QtPageView*>(page.view());
  return view ? view->window() : nullptr;
}

QImage renderPage(Page& page) {
  PageWindow* w = QtToolkit::windowOf(page);
  if (!w) return QImage();
  // Grabbed from the window's top left, so that the canvas lands on the device pixels it takes
  // on screen (a grab from the canvas's own corner, which a pixel ratio can put between two
  // device pixels, would paint it on another grid), then cut to the canvas's device pixels.
  const CanvasFit& fit = w->fit();
  const QRectF canvas = fit.canvas();
  const QSize logical(static_cast<int>(std::ceil(canvas.right())), static_cast<int>(std::ceil(canvas.bottom())));
  const QImage window = w->grab(QRect(QPoint(0, 0), logical)).toImage();
  const qreal ratio = window.devicePixelRatio();
  const QRect pixels(QPoint(qRound(canvas.left() * ratio), qRound(canvas.top() * ratio)),
                     QSize(qRound(canvas.width() * ratio), qRound(canvas.height() * ratio)));
  QImage cut = window.copy(pixels);
  cut.setDevicePixelRatio(1);
  return cut;
}

}  // namespace tv::qt
