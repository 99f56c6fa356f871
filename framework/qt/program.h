#pragma once
#include <string>

#include "framework/page_def.h"

namespace tv::qt {

// Program entry of a volume: reads the command line, shows the first page, then handles
// events until the program ends. `summary` says in one line what the volume is (--help).
int runProgram(int argc, char** argv, const Volume& volume, const std::string& summary);

}  // namespace tv::qt
