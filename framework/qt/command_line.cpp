/*
 * Reads a volume program's command line and answers either with the options found or with an exit
 * status. Parsing errors come first, then help, version, stray arguments and the page number, each
 * able to end the reading there, so --help wins over a bad page number but not over an unknown
 * option.
 */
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

// A number as a reader writes a page's: decimal digits, nothing else.
bool isNumber(const QString& text) {
  // all_of holds for an empty text, hence the first test. The plain range '0' to '9' keeps out
  // signs, spaces and digits of other scripts, some of which toInt would let through: "+3" is
  // refused.
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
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
  // parse() reports an error and returns, whereas process() would print and end the program
  // itself, and needs an application object.
  if (!parser.parse(arguments)) {
    say(stderr, QString("%1: %2 %3\n").arg(program, parser.errorText(), usage));
    return 2;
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
  if (!parser.positionalArguments().isEmpty()) {
    say(stderr, QString("%1: unexpected argument '%2'. %3\n").arg(program, parser.positionalArguments().first(), usage));
    return 2;
  }
  CommandLine line;
  if (parser.isSet(page)) {
    const QString value = parser.value(page);
    if (!isNumber(value)) {
      say(stderr, QString("%1: --page takes a page number, not '%2'. %3\n").arg(program, value, usage));
      return 2;
    }
    // Beyond nine digits a number is no page either, and would not fit an int.
    const int n = value.size() > 9 ? 0 : value.toInt();
    // 999999999 still fits an int; a longer number was turned into 0 and fails here along with a
    // typed 0.
    if (n < 1 || n > volume.pageCount()) {
      // The second arg() can't meet a stray % from the user: `value` is all digits by now.
      say(stderr, QString("%1: there is no page %2: the pages are numbered 1 to %3.\n").arg(program, value).arg(volume.pageCount()));
      return 2;
    }
    line.page = n;
  }
  line.highContrast = parser.isSet(highContrast);
  line.actualSize = parser.isSet(actualSize);
  return line;
}

}  // namespace tv::qt
