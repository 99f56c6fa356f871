#pragma once
#include <string>
#include <variant>

#include "framework/page_def.h"

namespace tv::qt {

// What a program was asked on its command line.
struct CommandLine {
  int page = 1;  // the page to open, as if the reader had navigated there
  bool highContrast = false;
  bool actualSize = false;
};

// Reads the options of a volume's program, GNU style, before anything of Qt is started:
// --help and --version print their answer on standard output and give status 0, a page that
// does not exist, a page that is not a number, an unknown option or a stray argument one line
// on standard error and status 2; neither opens a window or needs a display. `summary` is
// the line --help shows under its usage.
std::variant<CommandLine, int> readCommandLine(int argc, char** argv, const Volume& volume, const std::string& summary);

}  // namespace tv::qt
