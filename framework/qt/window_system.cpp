#include "framework/qt/window_system.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include "framework/qt/page_window.h"
#include "framework/qt/threads.h"

namespace tv::qt {

namespace {

xcb_connection_t* connection();

class DestroyedWindowFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Qt still unmaps and destroys a window the window system destroyed before it: the
    // server's answer that no such window exists is expected, not worth a warning.
    if (event->response_type == 0)
      return destroyed_.contains(reinterpret_cast<const xcb_generic_error_t*>(event)->resource_id);
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      // On the screen now, filled with its background: later exposures are left to Qt's
      // backing store, without the server clearing them first (a list's popup closing).
      const auto window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
      if (filled_.remove(window)) setBackPixmapNone(window);
      return false;
    }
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

  void fillOnMap(xcb_window_t window) { filled_.insert(window); }

 private:
  static void setBackPixmapNone(xcb_window_t window) {
    if (xcb_connection_t* c = connection()) {
      const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
      xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &none);
    }
  }

  QSet<xcb_window_t> destroyed_;
  QSet<xcb_window_t> filled_;  // given a background to show until their first frame
};

DestroyedWindowFilter& filter() {
  static DestroyedWindowFilter f;
  return f;
}

// The server's pixel of a colour in the screen's default visual, where that is true colour.
std::optional<std::uint32_t> pixelOf(xcb_connection_t* c, const QColor& colour) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (!setup) return std::nullopt;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id != s.data->root_visual) continue;
        if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR) return std::nullopt;
        const auto channel = [](std::uint32_t mask, int value) {
          if (!mask) return 0u;
          const int shift = std::countr_zero(mask);
          const std::uint32_t max = mask >> shift;
          return ((static_cast<std::uint32_t>(value) * max + 127) / 255) << shift;
        };
        return channel(v.data->red_mask, colour.red()) | channel(v.data->green_mask, colour.green()) |
               channel(v.data->blue_mask, colour.blue());
      }
    }
    break;  // the first screen is Qt's
  }
  return std::nullopt;
}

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

xcb_connection_t* connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Whether the server holds the window unmapped: neither shown nor, reparented by a window
// manager, waiting in a frame not yet shown. A window gone counts as not unmapped.
bool unmapped(xcb_connection_t* c, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* reply =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
  const bool result = reply && reply->map_state == XCB_MAP_STATE_UNMAPPED;
  std::free(reply);
  std::free(error);
  return result;
}

void mapAgainLater(QWidget& window, xcb_window_t id, int delay, int tries) {
  QTimer::singleShot(delay, &window, [w = QPointer<QWidget>(&window), id, delay, tries] {
    xcb_connection_t* c = connection();
    // Hidden since, or given another native window: a later show asks for itself.
    if (!w || !c || !w->isVisible() || w->internalWinId() != id || !unmapped(c, id)) return;
    xcb_map_window(c, id);
    xcb_flush(c);
    if (tries > 1) mapAgainLater(*w, id, delay * 2, tries - 1);
  });
}

}  // namespace

void mapUntilShown(QWidget& window) {
  if (!connection() || !window.isVisible() || !window.internalWinId()) return;
  mapAgainLater(window, static_cast<xcb_window_t>(window.internalWinId()), 250, 7);
}

void fillUntilFirstFrame(QWidget& window, const QColor& background) {
  xcb_connection_t* c = connection();
  // A window with an alpha channel has a visual of its own: left to Qt.
  if (!c || !window.windowHandle() || window.windowHandle()->format().hasAlpha()) return;
  const std::optional<std::uint32_t> pixel = pixelOf(c, background);
  if (!pixel) return;
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXEL, &*pixel);
  filter().fillOnMap(id);
}

QSize nativeScreenPixels(const QSize& logical, qreal ratio) {
  const QSize scaled(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  xcb_connection_t* c = connection();
  if (!c) return scaled;
  const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!root) return scaled;
  const QSize server(root->width_in_pixels, root->height_in_pixels);
  // One screen: the server's, rounded down as Qt rounds it.
  if (static_cast<int>(server.width() / ratio) != logical.width() || static_cast<int>(server.height() / ratio) != logical.height())
    return scaled;
  return server;
}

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
  if (lock && *lock && supports) l.done = startOrDefer([supports] { supports(); });
}

void finishLoadingWindowTitleLocale() {
  LocaleLoading& l = localeLoading();
  if (l.done.valid()) l.done.get();
  if (l.x11) dlclose(l.x11);
  l.x11 = nullptr;
}

void watchForDestroyedWindows() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QCoreApplication::instance()->installNativeEventFilter(&filter());
}

}  // namespace tv::qt
