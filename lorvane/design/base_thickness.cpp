/*
 * Computes a base thickness from three page texts and returns it as text, giving no value as soon
 * as a step fails.
 */
#include "lorvane/design/base_thickness.h"

#include <cmath>

#include "lorvane/design/numeric_text.h"

namespace lorvane {

std::optional<std::string> BaseThickness(std::string_view ftpcText, std::string_view fnText, std::string_view xText) {
  const auto ftpc = NumberFromText(ftpcText);
  if (!ftpc || *ftpc == 0) return std::nullopt;
  const auto fn = NumberFromText(fnText);
  const auto x = NumberFromText(xText);
  if (!fn || !x) return std::nullopt;

  const double q = (3 * *fn) / *ftpc;
  if (!(q >= 0) || !std::isfinite(q)) return std::nullopt;  // also catches a NaN
  const double v = *x * std::sqrt(q);
  // With fn 12, ft-pc 400 and x 2.6, q is 0.09 and v 0.78, which rounds to 0.8.
  const double t = RoundHalfUp(v, 20);
  if (!std::isfinite(t)) return std::nullopt;
  return TextFromNumber(t);
}

}  // namespace lorvane
