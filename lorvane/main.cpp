/*
 * Hands the footing volume and its description to the Qt runner and returns its result.
 */
#include "framework/qt/program.h"
#include "lorvane/volume.h"

int main(int argc, char** argv) {
  return tv::qt::runProgram(argc, argv, lorvane::volume(),
                            "Interactive manual on the design of footings, with calculators and a guided strip-footing "
                            "design.");
}
