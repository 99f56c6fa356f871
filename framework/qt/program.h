#pragma once

#include "framework/page_def.h"

namespace tv::qt {

// Program entry of a volume: shows page 1, then handles events until the program ends.
int runProgram(int argc, char** argv, const Volume& volume);

}  // namespace tv::qt
