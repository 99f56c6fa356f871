#include "framework/qt/program.h"

#include <QApplication>
#include <malloc.h>

#include "framework/book.h"
#include "framework/qt/command_line.h"
#include "framework/qt/desktop.h"
#include "framework/qt/page_window.h"
#include "framework/qt/presentation.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/qt/start_up.h"
#include "framework/qt/trace.h"

namespace tv::qt {

int runProgram(int argc, char** argv, const Volume& volume, const std::string& summary) {
  const std::variant<CommandLine, int> read = readCommandLine(argc, argv, volume, summary);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const CommandLine& options = std::get<CommandLine>(read);
  // The start runs work on threads of their own (fonts, pictures, the first page), each of
  // which would get a heap of its own that keeps what it freed: in one heap, the memory the
  // first page's thread gives back is what the GUI thread lays out the next pages with.
  mallopt(M_ARENA_MAX, 1);
  const std::unique_ptr<QApplication> app = startApplication(volume.name, [&] { return makeApplication(argc, argv); });
  // Asked for on the command line, the look stays; otherwise it follows the desktop's. The
  // portal is asked now and its answer taken if it has come by the time the first page is
  // drawn; a slow portal's answer changes the look when it comes.
  if (!options.highContrast) askDesktopContrast();
  joinDesktop(volume.name);
  QtToolkit toolkit;
  Book book(volume, toolkit);
  toolkit.attach(book);
  present({options.highContrast || desktopContrastAnsweredHigh(), options.actualSize});
  if (!options.highContrast)
    followDesktopContrast([](bool high) {
      if (high == presentation().highContrast) return;
      present({high, presentation().actualSize});
      PageWindow::restyleAll();
    });
  book.start(options.page);
  noteStartUpStep("shown");
  if (book.ended()) return 0;
  return QApplication::exec();
}

}  // namespace tv::qt
