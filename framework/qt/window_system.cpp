#include "framework/qt/window_system.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include "framework/qt/page_window.h"

namespace tv::qt {

namespace {

class DestroyedWindowFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    // A window this program destroys itself belongs to a widget already gone from the list.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* page = dynamic_cast<PageWindow*>(w);
      if (page && page->internalWinId() == window) {
        page->closedByWindowSystem();
        break;
      }
    }
    return false;
  }
};

}  // namespace

void watchForDestroyedWindows() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  static DestroyedWindowFilter filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}

}  // namespace tv::qt
