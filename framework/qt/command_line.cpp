#include "framework/qt/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <QStringList>
#include <cstdio>

namespace tv::qt {

namespace {

void say(std::FILE* to, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), to);
  std::fflush(to);
}

// A whole number as a reader writes one: decimal digits, a minus sign before them at most.
bool isWholeNumber(const QString& text) {
  const QStringView digits = text.startsWith('-') ? QStringView(text).mid(1) : QStringView(text);
  return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// The option as it was written ("--bogus", "-x", "--bogus=1" as "--bogus"): the parser names
// it without its dashes.
QString asWritten(const QString& name, const QStringList& arguments) {
  for (const QString& a : arguments.mid(1)) {
    if (a == "--") break;
    if (a == "--" + name || a.startsWith("--" + name + "=")) return "--" + name;
    if (a == "-" + name) return a;
  }
  return (name.size() == 1 ? "-" : "--") + name;
}

}  // namespace

std::variant<CommandLine, int> readCommandLine(int argc, char** argv, const Volume& volume, const std::string& summary) {
  const QString program = QString::fromStdString(volume.name);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromStdString(summary));
  const QCommandLineOption help(QStringList{"h", "help"}, "Show this help and exit.");
  const QCommandLineOption version("version", "Show the version and exit.");
  const QCommandLineOption page("page", QString("Open page N (1 to %1) as if the reader had gone there.").arg(volume.pageCount()),
                                "N");
  const QCommandLineOption highContrast("high-contrast", "Draw the pages in colours of high contrast.");
  const QCommandLineOption actualSize("actual-size",
                                      "Show the page at its own size (800 x 600) in the top left corner instead of "
                                      "filling the screen; Ctrl+0 switches between the two.");
  parser.addOptions({help, version, page, highContrast, actualSize});

  const QString usage = QString("Try '%1 --help' for more information.").arg(program);
  // Every refusal one line in one wording: what was wrong, as the reader wrote it, then where
  // to look.
  const auto refuse = [&](const QString& what) {
    say(stderr, QString("%1: %2. %3\n").arg(program, what, usage));
    return 2;
  };
  if (!parser.parse(arguments)) {
    if (!parser.unknownOptionNames().isEmpty())
      return refuse(QString("unknown option '%1'").arg(asWritten(parser.unknownOptionNames().first(), arguments)));
    // The one option that takes a value.
    return refuse("--page takes a page number");
  }
  if (parser.isSet(help)) {
    // Qt names the program from the application object, which does not exist yet.
    QString text = parser.helpText();
    text.replace("<executable_name>", program);
    say(stdout, text);
    return 0;
  }
  if (parser.isSet(version)) {
    say(stdout, QString("%1 %2\n").arg(program, TOLVENAR_VERSION));
    return 0;
  }
  if (!parser.positionalArguments().isEmpty())
    return refuse(QString("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  CommandLine line;
  if (parser.isSet(page)) {
    const QString value = parser.value(page);
    if (!isWholeNumber(value)) return refuse(QString("--page takes a page number, not '%1'").arg(value));
    // Beyond nine digits a number is no page either, and would not fit an int.
    const int n = value.size() > 9 ? 0 : value.toInt();
    if (n < 1 || n > volume.pageCount())
      return refuse(QString("there is no page %1: the pages are numbered 1 to %2").arg(value).arg(volume.pageCount()));
    line.page = n;
  }
  line.highContrast = parser.isSet(highContrast);
  line.actualSize = parser.isSet(actualSize);
  return line;
}

}  // namespace tv::qt
