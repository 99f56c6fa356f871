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

bool desktopPrefersHighContrast() {
  // Without an address libdbus would start a process to look for a bus.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo::exists(runtime + "/bus")) return false;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage read = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "Read");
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

}  // namespace tv::qt
