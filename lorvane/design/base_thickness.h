// The thickness calculator of the plain-concrete base page: the thickness of a
// P.C. base from its allowable bending stress ft-pc, the soil pressure fn and
// the projection x, t = x * sqrt(3 fn / ft-pc), to the nearest multiple of 0.05
// (an exact half going up).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lorvane {

// The text of t, or nothing when the page is to keep showing what it shows:
// ft-pc reads as zero (the calculator's one guard), a text is not a number, or
// there is no finite thickness (3 fn / ft-pc negative, or beyond the double range).
std::optional<std::string> BaseThickness(std::string_view ftpc, std::string_view fn, std::string_view x);

}  // namespace lorvane
