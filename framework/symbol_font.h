#pragma once
#include <string>

namespace tv {

// The Symbol font shows Greek letters for Latin ones (Adobe Symbol encoding):
// "a" is alpha, "S" capital sigma, "f" phi, "p" pi. Other characters pass unchanged.
std::string mapSymbolToGreek(const std::string& utf8);

}  // namespace tv
