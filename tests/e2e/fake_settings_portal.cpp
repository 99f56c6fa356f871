// A stand-in for the freedesktop settings portal on a private session bus, for the tests of
// the desktop's high-contrast setting: answers Read("org.freedesktop.appearance", "contrast")
// with the value given, wrapped as the portal wraps it, and every other key with the portal's
// "not found" error. The value is a number, sent as the portal's uint32 (1 asks for high
// contrast), or TYPE:VALUE to send another type as a faulty portal might: uint32, uint64,
// string, boolean or double. With --hold the answers to Read are held back until a line
// "answer" comes (a portal that is slow, or never answers). Prints "ready" once it holds its
// name and "read" for each Read it receives. Each other line read from standard input makes
// its value the setting, signalled as the portal signals a change; "changed VALUE" is printed
// once it is sent.
//
//   fake_settings_portal CONTRAST [--hold]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

QVariant valueOf(const QString& spec) {
  const QString type = spec.section(':', 0, 0), text = spec.section(':', 1);
  if (!spec.contains(':')) return QVariant::fromValue(spec.toUInt());
  if (type == "uint32") return QVariant::fromValue(text.toUInt());
  if (type == "uint64") return QVariant::fromValue(text.toULongLong());
  if (type == "string") return QVariant::fromValue(text);
  if (type == "boolean") return QVariant::fromValue(text == "true");
  if (type == "double") return QVariant::fromValue(text.toDouble());
  std::fprintf(stderr, "fake_settings_portal: no type %s\n", qPrintable(type));
  std::exit(2);
}

class Settings : public QDBusVirtualObject {
 public:
  Settings(QVariant contrast, bool hold) : contrast_(std::move(contrast)), hold_(hold) {}

  void answerHeld() {
    for (auto& [call, bus] : held_) bus.send(call.createReply(answer()));
    held_.clear();
  }

  void change(QVariant contrast, QDBusConnection& bus) {
    contrast_ = std::move(contrast);
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                                     "SettingChanged");
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("contrast")
           << QVariant::fromValue(QDBusVariant(contrast_));
    bus.send(signal);
    bus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Peer",
                                            "Ping"));  // the signal is on its way once the bus answers
    std::printf("changed %s\n", qPrintable(contrast_.toString()));
    std::fflush(stdout);
  }

  bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
    if (call.interface() != "org.freedesktop.portal.Settings" || call.member() != "Read") return false;
    const QList<QVariant> args = call.arguments();
    if (args.size() == 2 && args[0].toString() == "org.freedesktop.appearance" && args[1].toString() == "contrast") {
      std::printf("read\n");
      std::fflush(stdout);
      call.setDelayedReply(true);
      if (hold_) held_.emplace_back(call, bus);
      else bus.send(call.createReply(answer()));
    } else {
      bus.send(call.createErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found"));
    }
    return true;
  }
  QString introspect(const QString&) const override { return {}; }

 private:
  QVariant answer() const { return QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(contrast_)))); }

  QVariant contrast_;
  bool hold_;
  std::vector<std::pair<QDBusMessage, QDBusConnection>> held_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool hold = argc == 3 && QString(argv[2]) == "--hold";
  if (argc != 2 && !hold) {
    std::fprintf(stderr, "usage: fake_settings_portal CONTRAST [--hold]\n");
    return 2;
  }
  Settings settings(valueOf(argv[1]), hold);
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
    const QString said = QString(line).trimmed();
    if (said == "answer") settings.answerHeld();
    else settings.change(valueOf(said), bus);
  });
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
