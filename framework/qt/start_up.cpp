#include "framework/qt/start_up.h"

#include "framework/qt/display_loss.h"

#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace tv::qt {

namespace {

qreal g_scaleBelowOne = 1;

// Takes a QT_SCALE_FACTOR below 1 out of Qt's hands; returns the variable's value as it was.
QByteArray holdScaleBelowOne() {
  const QByteArray said = qgetenv("QT_SCALE_FACTOR");
  bool ok = false;
  const double factor = said.toDouble(&ok);
  if (!ok || !(factor > 0 && factor < 1)) return {};
  g_scaleBelowOne = factor;
  qputenv("QT_SCALE_FACTOR", "1");
  return said;
}

// What Qt said while it opened the platform: held back until it is known whether it started.
std::string g_program;
QStringList g_said;

QString failureLine(const QString& fatal) {
  const QString said = g_said.join('\n');
  if (said.contains(QLatin1String("could not connect to display"))) {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return QStringLiteral("no display to show the pages on: DISPLAY is not set");
    return QStringLiteral("cannot open the display \"%1\"").arg(QString::fromLocal8Bit(display));
  }
  const QRegularExpression plugin(QStringLiteral("Could not (?:find|load) the Qt platform plugin \"([^\"]*)\""));
  const QRegularExpressionMatch m = plugin.match(said);
  if (m.hasMatch()) {
    QString line = QStringLiteral("the Qt platform plugin \"%1\" cannot be used").arg(m.captured(1));
    const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    const QRegularExpressionMatch a = available.match(fatal);
    if (a.hasMatch()) line += QStringLiteral(" (available: %1)").arg(a.captured(1));
    if (m.captured(1) == QLatin1String("wayland")) line += QStringLiteral(": it comes with the Debian package qt6-wayland");
    return line;
  }
  return QStringLiteral("cannot start: ") + fatal.section('\n', 0, 0);
}

// Qt looks into the runtime directory only to learn whether it runs in a Flatpak sandbox, and
// warns when XDG_RUNTIME_DIR is unset, missing or not the user's own: nothing this program
// needs, and nothing its user could act on.
bool aboutRuntimeDirectory(const QString& message) {
  return message.startsWith(QLatin1String("QStandardPaths: ")) &&
         (message.contains(QLatin1String("XDG_RUNTIME_DIR")) || message.contains(QLatin1String("runtime directory")));
}

void holdBack(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    endIfDisplayLost(message);
    if (!aboutRuntimeDirectory(message)) g_said << message;
    return;
  }
  const QString line = QString::fromStdString(g_program) + QStringLiteral(": ") + failureLine(message) + '\n';
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Qt would abort and leave a core dump; a program that cannot start just fails.
  std::_Exit(1);
}

bool hasWaylandPlugin() {
  QStringList dirs = qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
  dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (const QString& d : dirs)
    if (!QDir(d + QStringLiteral("/platforms")).entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty())
      return true;
  return false;
}

// In a Wayland session Qt tries its Wayland platform first and warns when that is not installed
// before it falls back on X11 (XWayland). Where it is not installed, X11 is asked for at once.
// Returns whether the platform was set here.
bool pickPlatform() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
  const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
                       !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!wayland || hasWaylandPlugin()) return false;
  qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}

}  // namespace

qreal scaleBelowOne() { return g_scaleBelowOne; }

std::unique_ptr<QApplication> startApplication(const std::string& program,
                                               const std::function<std::unique_ptr<QApplication>()>& make) {
  g_program = program;
  const QtMessageHandler previous = qInstallMessageHandler(holdBack);
  const bool picked = pickPlatform();
  watchForLostDisplay(program);
  const QByteArray scale = holdScaleBelowOne();
  std::unique_ptr<QApplication> app = make();
  // What is started later inherits the variable as it was given.
  if (!scale.isEmpty()) qputenv("QT_SCALE_FACTOR", scale);
  // Nothing started later (the session bus's helpers) inherits the choice.
  if (picked) qunsetenv("QT_QPA_PLATFORM");
  qInstallMessageHandler(previous);
  watchMessagesForLostDisplay();
  for (const QString& s : g_said) std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData());
  g_said.clear();
  // On a display of a colour map (8 bits a pixel) Qt has no way to paint a window: the page
  // would stay blank and its first field crash the program.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen && screen->depth() < 15) {
    std::fprintf(stderr, "%s: cannot show the pages on a display of %d bits a pixel: it needs 16 or more\n", program.c_str(),
                 screen->depth());
    std::fflush(stderr);
    std::_Exit(1);
  }
  return app;
}

}  // namespace tv::qt
