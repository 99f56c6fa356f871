#include "framework/qt/program.h"

#include <QApplication>
#include <malloc.h>

#include "framework/book.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/qt/start_up.h"
#include "framework/qt/trace.h"

namespace tv::qt {

int runProgram(int argc, char** argv, const Volume& volume) {
  // The start runs work on threads of their own (fonts, pictures, the first page), each of
  // which would get a heap of its own that keeps what it freed: in one heap, the memory the
  // first page's thread gives back is what the GUI thread lays out the next pages with.
  mallopt(M_ARENA_MAX, 1);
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
