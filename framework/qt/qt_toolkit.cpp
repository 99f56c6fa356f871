#include "framework/qt/qt_toolkit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QScreen>

#include "framework/book.h"
#include "framework/page.h"
#include "framework/qt/fonts.h"
#include "framework/qt/page_window.h"
#include "framework/qt/pictures.h"
#include "framework/qt/window_system.h"

namespace tv::qt {

QtToolkit::QtToolkit() {
  registerFonts();
  // Pages end the program themselves (Exit, or when the last page is gone).
  QApplication::setQuitOnLastWindowClosed(false);
  watchForDestroyedWindows();
  loadWindowTitleLocale();
}

QtToolkit::~QtToolkit() {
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

std::unique_ptr<PageView> QtToolkit::createView(Page& page) {
  PageWindow* window = PageWindow::forPage(*book_, page);
  return std::make_unique<QtPageView>(window);
}

void QtToolkit::messageBox(const std::string& prompt, const std::string& title) {
  if (messageBoxHandler_) {
    messageBoxHandler_(prompt, title);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(prompt),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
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
  return w->grab().toImage();
}

}  // namespace tv::qt
