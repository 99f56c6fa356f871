#include "framework/qt/desktop.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <optional>

#include "framework/qt/icon_pixels.h"

namespace tv::qt {

namespace {
QString g_iconOf;  // the program whose icon the windows get, until they have it
}  // namespace

void joinDesktop(const std::string& program) {
  const QString name = QString::fromStdString(program);
  // The window class is the application's name: the program's, however it was started.
  QCoreApplication::setApplicationName(name);
  QGuiApplication::setDesktopFileName("org.tolvenar." + name);
  g_iconOf = name;
}

void showIconOnceDrawn() {
  if (g_iconOf.isEmpty()) return;
  // The sizes a window manager shows, as pixels: decoding PNG files at the start raised the
  // first frame's peak memory by half a megabyte.
  QIcon icon;
  for (const IconPixels& p : iconPixels())
    if (g_iconOf == QLatin1String(p.program))
      icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(p.argb), p.size, p.size, QImage::Format_ARGB32)));
  g_iconOf.clear();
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

namespace {

// Long enough for a portal that is slow but answers (one busy starting a session); nothing
// waits for it.
constexpr int kReadTimeoutMs = 25'000;

// The portal's answer: the value, wrapped in a variant once or (older portals) twice, is the
// setting's uint32, 0 for none and 1 for high contrast. Anything else (text, a boolean, a
// double, a wider integer, another number) is no answer.
std::optional<bool> contrastOf(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  QVariant value = reply.arguments().first();
  for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth) value = value.value<QDBusVariant>().variant();
  if (value.metaType() != QMetaType::fromType<uint>()) return std::nullopt;
  const uint contrast = value.toUInt();
  if (contrast > 1) return std::nullopt;
  return contrast == 1;
}

// One read of the setting at a time: a change signalled while one is on its way is read once
// it has come back, so that a portal that does not answer is not sent a read per signal.
struct ContrastReads {
  std::optional<QDBusPendingCall> first;  // the read sent at the start
  std::function<void(bool)> changed;
  bool reading = false;
  bool again = false;
};
ContrastReads& reads() {
  static ContrastReads r;
  return r;
}

QDBusMessage readContrast() {
  QDBusMessage read = QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, "Read");
  read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("contrast");
  // A portal not running yet is not started for this: that could take seconds.
  read.setAutoStartService(false);
  return read;
}

void takeAnswer(const QDBusPendingCall& call, const std::function<void()>& then) {
  auto* watcher = new QDBusPendingCallWatcher(call, qApp);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp, [watcher, then] {
    const std::optional<bool> contrast = contrastOf(watcher->reply());
    watcher->deleteLater();
    ContrastReads& r = reads();
    if (contrast && r.changed) r.changed(*contrast);
    then();
  });
}

void readAgain() {
  ContrastReads& r = reads();
  if (r.reading) {
    r.again = true;
    return;
  }
  r.reading = true;
  r.again = false;
  takeAnswer(QDBusConnection::sessionBus().asyncCall(readContrast(), kReadTimeoutMs), [] {
    ContrastReads& r = reads();
    r.reading = false;
    if (r.again) readAgain();
  });
}

}  // namespace

void askDesktopContrast() {
  if (!sessionBusToBeFound()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  reads().first = bus.asyncCall(readContrast(), kReadTimeoutMs);
}

bool desktopContrastAnsweredHigh() {
  const std::optional<QDBusPendingCall>& first = reads().first;
  // The reply is taken on Qt's bus thread: finished or not, this does not wait.
  return first && first->isFinished() && contrastOf(first->reply()).value_or(false);
}

void followDesktopContrast(std::function<void(bool)> changed) {
  ContrastReads& r = reads();
  if (!r.first) return;
  r.changed = std::move(changed);
  // The answer to the read at the start, whenever it comes (already there, it is the look the
  // first frame was drawn in, and changes nothing).
  r.reading = true;
  takeAnswer(*r.first, [] {
    ContrastReads& r = reads();
    r.first.reset();
    r.reading = false;
    if (r.again) readAgain();
  });
  // Qt calls a slot that takes fewer arguments than the signal: a timer's start(), whose
  // timeout asks the portal for the setting again. Qt passes on only signals whose sender owns
  // the portal's name, and only for this setting.
  auto* wake = new QTimer(qApp);
  wake->setSingleShot(true);
  wake->setInterval(0);
  QObject::connect(wake, &QTimer::timeout, qApp, readAgain);
  QDBusConnection::sessionBus().connect(kPortal, kPortalPath, kSettings, "SettingChanged",
                                        {"org.freedesktop.appearance", "contrast"}, QString(), wake, SLOT(start()));
}

}  // namespace tv::qt
