/*
 * Hands this volume to the shared Qt runner, whose result becomes the exit status.
 */
#include "framework/qt/program.h"
#include "vandrel/volume.h"

int main(int argc, char** argv) {
  return tv::qt::runProgram(argc, argv, vandrel::volume(),
                            "Interactive manual surveying foundation types, in English and Arabic.");
}
