// The working-stress coefficient calculator of the working stress design page:
// from the concrete grade fcu, the steel stress fs and the steel ratio alfa it
// gives the allowable concrete stress fc, the coefficients k1 and k2 of the
// polynomial fits, and the allowable shear and bond stresses qc and qb.
//
// It works on the page's texts only. fc, k1 and k2 are inputs as well as
// results: an fcu that is no grade leaves fc as it was and k1, k2 are then
// computed from that old fc; an fs or alfa that matches no fit leaves k1 and k2
// as they were, only rounded again.
#pragma once

#include <optional>
#include <string>

namespace lorvane {

struct CoefficientTexts {
  std::string fcu, fs, alfa;  // the three drop-down lists
  std::string fc, k1, k2;     // the result labels as they stand before the press
};

struct CoefficientResults {
  std::string fc, k1, k2, qc, qb;

  friend bool operator==(const CoefficientResults&, const CoefficientResults&) = default;
};

// One press of "Get values". Nothing when a text it reads is not a number or a
// result would not be finite: the page then keeps every text it shows.
std::optional<CoefficientResults> GetCoefficients(const CoefficientTexts& texts);

}  // namespace lorvane
