#include "framework/qt/program.h"
#include "lorvane/volume.h"

int main(int argc, char** argv) { return tv::qt::runProgram(argc, argv, lorvane::volume()); }
