#include "framework/qt/desktop.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include "framework/qt/icon_pixels.h"

namespace tv::qt {

void joinDesktop(const std::string& program) {
  const QString name = QString::fromStdString(program);
  // The window class is the application's name: the program's, however it was started.
  QCoreApplication::setApplicationName(name);
  QGuiApplication::setDesktopFileName("org.tolvenar." + name);
  // The sizes a window manager shows, as pixels: decoding PNG files at the start raised the
  // first frame's peak memory by half a megabyte.
  QIcon icon;
  for (const IconPixels& p : iconPixels())
    if (name == QLatin1String(p.program))
      icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(p.argb), p.size, p.size, QImage::Format_ARGB32)));
  QApplication::setWindowIcon(icon);
}

namespace {

const char kPortal[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kSettings[] = "org.freedesktop.portal.Settings";

// Without an address libdbus would start a process to look for a bus.
bool sessionBusToBeFound() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

}  // namespace

bool desktopPrefersHighContrast() {
  if (!sessionBusToBeFound()) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage read = QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, "Read");
  read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("contrast");
  // A portal not running yet is not started for this: that could take seconds.
  read.setAutoStartService(false);
  const QDBusMessage reply = bus.call(read, QDBus::Block, 250);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  // The value comes wrapped in a variant, once or (older portals) twice: 1 asks for high contrast.
  QVariant value = reply.arguments().first();
  for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth) value = value.value<QDBusVariant>().variant();
  bool ok = false;
  return value.toUInt(&ok) == 1 && ok;
}

void followDesktopContrast(std::function<void(bool)> changed) {
  if (!sessionBusToBeFound()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Qt calls a slot that takes fewer arguments than the signal: a timer's start(), whose
  // timeout asks the portal for the setting again. Qt passes on only signals whose sender owns
  // the portal's name, and only for this setting.
  auto* wake = new QTimer(qApp);
  wake->setSingleShot(true);
  wake->setInterval(0);
  QObject::connect(wake, &QTimer::timeout, qApp, [changed = std::move(changed)] { changed(desktopPrefersHighContrast()); });
  bus.connect(kPortal, kPortalPath, kSettings, "SettingChanged", {"org.freedesktop.appearance", "contrast"}, QString(), wake,
              SLOT(start()));
}

}  // namespace tv::qt
