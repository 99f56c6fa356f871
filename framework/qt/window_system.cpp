#include "framework/qt/window_system.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <future>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <QSet>
#include <QWidget>

#include "framework/qt/page_window.h"

namespace tv::qt {

namespace {

class DestroyedWindowFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Qt still unmaps and destroys a window the window system destroyed before it: the
    // server's answer that no such window exists is expected, not worth a warning.
    if (event->response_type == 0)
      return destroyed_.contains(reinterpret_cast<const xcb_generic_error_t*>(event)->resource_id);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    // A window this program destroys itself belongs to a widget already gone from the list.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->internalWinId() != window) continue;
      destroyed_.insert(window);
      if (auto* page = dynamic_cast<PageWindow*>(w)) {
        page->closedByWindowSystem();
      } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
        // The box is gone with nobody to answer it: its handler goes on as after "OK".
        box->done(QMessageBox::Ok);
      } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
      }
      break;
    }
    return false;
  }

 private:
  QSet<xcb_window_t> destroyed_;
};

// Xlib, which Qt still uses to write a window's title in the locale's encoding, reads the
// locale's database from /usr/share/X11/locale the first time (most of a millisecond, on the
// way to the first frame). It is read on a thread of its own while the first page measures
// its text.
struct LocaleLoading {
  void* x11 = nullptr;
  std::future<void> done;
};

LocaleLoading& localeLoading() {
  static LocaleLoading loading;
  return loading;
}

}  // namespace

void loadWindowTitleLocale() {
  LocaleLoading& l = localeLoading();
  if (l.x11 || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // The Xlib the platform plugin has loaded, nothing else.
  l.x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!l.x11) return;
  // Only where Xlib locks its locale list (libX11 1.8 does from the start) may another thread
  // fill it while the GUI thread may ask for it.
  auto* lock = static_cast<void**>(dlsym(l.x11, "_Xi18n_lock"));
  auto supports = reinterpret_cast<int (*)()>(dlsym(l.x11, "XSupportsLocale"));
  if (lock && *lock && supports) l.done = std::async(std::launch::async, [supports] { supports(); });
}

void finishLoadingWindowTitleLocale() {
  LocaleLoading& l = localeLoading();
  if (l.done.valid()) l.done.get();
  if (l.x11) dlclose(l.x11);
  l.x11 = nullptr;
}

void watchForDestroyedWindows() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  static DestroyedWindowFilter filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}

}  // namespace tv::qt
