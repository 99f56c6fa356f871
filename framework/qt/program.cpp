#include "framework/qt/program.h"

#include <QApplication>

#include "framework/book.h"
#include "framework/qt/fonts.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/qt/start_up.h"
#include "framework/qt/trace.h"

namespace tv::qt {

int runProgram(int argc, char** argv, const Volume& volume) {
  preloadFontConfiguration();
  const std::unique_ptr<QApplication> app = startApplication(volume.name, [&] { return makeApplication(argc, argv); });
  QtToolkit toolkit;
  Book book(volume, toolkit);
  toolkit.attach(book);
  book.start();
  noteStartUpStep("shown");
  if (book.ended()) return 0;
  return QApplication::exec();
}

}  // namespace tv::qt
