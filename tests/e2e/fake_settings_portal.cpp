// A stand-in for the freedesktop settings portal on a private session bus, for the tests of
// the desktop's high-contrast setting: answers Read("org.freedesktop.appearance", "contrast")
// with the number given (1 asks for high contrast), wrapped as the portal wraps it, and every
// other key with the portal's "not found" error. Prints "ready" once it holds its name. Each
// line read from standard input holding a number makes that the setting, signalled as the
// portal signals a change; "changed N" is printed once it is sent.
//
//   fake_settings_portal CONTRAST
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <cstdio>

namespace {

class Settings : public QDBusVirtualObject {
 public:
  explicit Settings(uint contrast) : contrast_(contrast) {}

  void change(uint contrast, QDBusConnection& bus) {
    contrast_ = contrast;
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                                     "SettingChanged");
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("contrast")
           << QVariant::fromValue(QDBusVariant(contrast));
    bus.send(signal);
    bus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer",
                                            "Ping"));  // the signal is on its way once the bus answers
    std::printf("changed %u\n", contrast);
    std::fflush(stdout);
  }

  bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
    if (call.interface() != "org.freedesktop.portal.Settings" || call.member() != "Read") return false;
    const QList<QVariant> args = call.arguments();
    if (args.size() == 2 && args[0].toString() == "org.freedesktop.appearance" && args[1].toString() == "contrast") {
      bus.send(call.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(contrast_))))));
    } else {
      bus.send(call.createErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found"));
    }
    return true;
  }
  QString introspect(const QString&) const override { return {}; }

 private:
  uint contrast_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fake_settings_portal CONTRAST\n");
    return 2;
  }
  Settings settings(QString(argv[1]).toUInt());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerVirtualObject("/org/freedesktop/portal/desktop", &settings) ||
      !bus.registerService("org.freedesktop.portal.Desktop")) {
    std::fprintf(stderr, "fake_settings_portal: cannot take the portal's name on the session bus\n");
    return 1;
  }
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[64];
    if (!std::fgets(line, sizeof line, stdin)) {
      input.setEnabled(false);
      return;
    }
    settings.change(QString(line).trimmed().toUInt(), bus);
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
