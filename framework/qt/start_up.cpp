#include "framework/qt/start_up.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace tv::qt {

namespace {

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
    return line;
  }
  return QStringLiteral("cannot start: ") + fatal.section('\n', 0, 0);
}

void holdBack(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    g_said << message;
    return;
  }
  const QString line = QString::fromStdString(g_program) + QStringLiteral(": ") + failureLine(message) + '\n';
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  // Qt would abort and leave a core dump; a program that cannot start just fails.
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> startApplication(const std::string& program,
                                               const std::function<std::unique_ptr<QApplication>()>& make) {
  g_program = program;
  const QtMessageHandler previous = qInstallMessageHandler(holdBack);
  auto app = make();
  qInstallMessageHandler(previous);
  for (const QString& s : g_said) std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData());
  g_said.clear();
  return app;
}

}  // namespace tv::qt
