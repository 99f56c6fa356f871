#pragma once
// A real volume on the Qt toolkit, offscreen: for tests that render pages and probe pixels.
#include <QApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "framework/book.h"
#include "framework/page.h"
#include "framework/qt/qt_toolkit.h"

namespace tvtest {

inline QApplication& offscreenApp() {
  static int argc = 1;
  static char name[] = "tolvenar-test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: tearing Qt down after main has returned crashes in its font cache.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct QtVolumeDriver {
  std::unique_ptr<tv::qt::QtToolkit> tk;
  std::unique_ptr<tv::Book> book;
  std::vector<std::pair<std::string, std::string>> boxes;  // message boxes, answered at once

  explicit QtVolumeDriver(const tv::Volume& v) {
    offscreenApp();
    tk = std::make_unique<tv::qt::QtToolkit>();
    tk->setMessageBoxHandler([this](const std::string& p, const std::string& t) { boxes.push_back({p, t}); });
    book = std::make_unique<tv::Book>(v, *tk);
    tk->attach(*book);
    book->start();
  }

  tv::Page& page() { return *book->front(); }

  // The 800 x 600 page canvas as the window shows it.
  QImage render() {
    QCoreApplication::processEvents();
    return tv::qt::renderPage(page()).copy(0, 0, 800, 600).convertToFormat(QImage::Format_RGB32);
  }

  void clickAt(float x, float y) {
    const int n = page().number();
    book->pointerMove(n, x, y);
    book->pointerPress(n, x, y);
    book->pointerRelease(n, x, y);
    QCoreApplication::processEvents();
  }
  void clickOn(const std::string& name, std::optional<int> index = std::nullopt) {
    const tv::RectF r = page().absoluteBox(*page().find(name, index));
    clickAt(r.left + r.width / 2, r.top + r.height / 2);
  }
};

// A volume of one white page holding these elements, for probing a layout on its own.
inline tv::Volume singlePage(std::vector<tv::ElementData> elements) {
  tv::Volume v;
  v.name = "probe";
  tv::PageDef d;
  d.data = [elements] {
    tv::PageData pd;
    pd.backColor = tv::RGB(255, 255, 255);
    pd.add(elements);
    return pd;
  };
  v.pages.push_back(d);
  return v;
}

// Whether any pixel in the rectangle has exactly this colour.
inline bool anyPixel(const QImage& img, const QRect& area, QRgb colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

}  // namespace tvtest
