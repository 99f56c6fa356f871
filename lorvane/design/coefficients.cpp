#include "lorvane/design/coefficients.h"

#include <cmath>
#include <cstddef>

#include "lorvane/design/numeric_text.h"

namespace lorvane {

namespace {

// Concrete grade: the fc written into the page, and the shear and bond stresses
// as whole numbers of tenths of kg/cm2. These fc values are the calculator's own
// and differ from the printed table of allowable stresses (65, not 70, for 175).
struct Grade {
  double fcu;
  const char* fc;
  double shear, bond;
};
constexpr Grade kGrades[] = {
    {175, "65", 70, 140}, {200, "70", 70, 140}, {225, "80", 80, 160},
    {250, "90", 80, 160}, {275, "95", 90, 180}, {300, "100", 90, 180},
};

// k1 = a0 - a1 fc + a2 fc^2 - a3 fc^3 + a4 fc^4 - a5 fc^5 and
// k2 = b0 - b1 fc + b2 fc^2 - b3 fc^3, one fit per steel stress and ratio.
struct Fit {
  double a[6];
  double b[4];
};
constexpr Fit kFit1400Alfa0 = {{2.0247, 0.10512, 0.0028343, 4.0389E-05, 2.9018E-07, 8.2692E-10},
                               {1395.4, 4.4539, 0.03039, 9.5118E-05}};
constexpr Fit kFit1400Alfa04 = {{2.0258, 0.10603, 0.0028447, 4.0556E-05, 2.9222E-07, 8.3654E-10},
                                {1397.2, 4.8506, 0.040595, 0.00012458}};
constexpr Fit kFit2000Alfa0 = {{2.142, 0.10231, 0.002547, 3.3774E-05, 2.2716E-07, 6.0897E-10},
                               {1996.2, 4.6452, 0.024946, 6.6498E-05}};
constexpr Fit kFit2000Alfa04 = {{2.3922, 0.125298, 0.0033723, 4.7796E-05, 3.4196E-07, 9.7115E-10},
                                {2003, 5.2188, 0.034188, 8.8384E-05}};

// Alternating signs, summed strictly left to right, each term a coefficient
// times a power of fc: the order fixes the last bit, and with it which side of
// a rounding half a k1 falls (0.2155 at fc 100 shows as 0.215).
template <std::size_t N>
double alternating(const double (&c)[N], double fc) {
  double sum = c[0];
  for (std::size_t n = 1; n < N; ++n) {
    const double term = c[n] * std::pow(fc, static_cast<double>(n));
    sum = (n % 2 == 1) ? sum - term : sum + term;
  }
  return sum;
}

}  // namespace

std::optional<CoefficientResults> GetCoefficients(const CoefficientTexts& in) {
  // Every text is read up front, so that an unreadable one changes nothing at all.
  const auto fcu = NumberFromText(in.fcu);
  const auto fs = NumberFromText(in.fs);
  const auto alfa = NumberFromText(in.alfa);
  if (!fcu || !fs || !alfa) return std::nullopt;

  CoefficientResults out{in.fc, in.k1, in.k2, "", ""};

  double shear = 0, bond = 0;  // an unmatched grade leaves them empty, read as 0
  for (const Grade& g : kGrades) {
    if (*fcu == g.fcu) {
      out.fc = g.fc;
      shear = g.shear;
      bond = g.bond;
      break;
    }
  }

  const Fit* alfa0 = *fs == 1400 ? &kFit1400Alfa0 : *fs == 2000 ? &kFit2000Alfa0 : nullptr;
  const Fit* alfa04 = *fs == 1400 ? &kFit1400Alfa04 : *fs == 2000 ? &kFit2000Alfa04 : nullptr;
  const Fit* fit = !alfa0 ? nullptr : *alfa == 0 ? alfa0 : *alfa == 0.4 ? alfa04 : nullptr;
  if (fit) {
    const auto fc = NumberFromText(out.fc);
    if (!fc) return std::nullopt;
    // Written as text and read back below, as the page's labels carry them.
    out.k1 = TextFromNumber(alternating(fit->a, *fc));
    out.k2 = TextFromNumber(alternating(fit->b, *fc));
  }

  // The rounding runs on every press, whatever the fits did.
  const auto k1 = NumberFromText(out.k1);
  const auto k2 = NumberFromText(out.k2);
  if (!k1 || !k2) return std::nullopt;
  const double k1r = RoundHalfUp(*k1, 1000);
  const double k2r = RoundHalfUp(*k2, 1);
  if (!std::isfinite(k1r) || !std::isfinite(k2r)) return std::nullopt;
  out.k1 = TextFromNumber(k1r);
  out.k2 = TextFromNumber(k2r);

  out.qc = TextFromNumber(shear / 10);
  out.qb = TextFromNumber(bond / 10);
  return out;
}

}  // namespace lorvane
