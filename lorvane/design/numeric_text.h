// Numeric text of the footing volume's calculators.
//
// The calculators keep every number in the text of a page element: a click
// reads texts as numbers, computes in double precision and writes the results
// back as text. These are the only conversions and the only rounding they use,
// so every digit a calculator shows comes from here. None of them depends on
// the process locale (a Qt program may have set one with a decimal comma).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lorvane {

// Strict reading. Blanks (space, tab) around the number are ignored; the rest
// must be: an optional "+" or "-", digits with at most one "." among them (at
// least one digit in all), and optionally "E" or "e", an optional sign and one
// or more digits. Anything else fails, also a number followed by other
// characters ("12abc") and the empty text. Gives the double nearest to the
// decimal value; a value beyond the double range fails, one too small for it
// gives zero.
std::optional<double> NumberFromText(std::string_view text);

// Lenient reading: skips leading blanks, then reads the longest prefix that is
// a number by the grammar above; 0 when there is none. Never fails; a prefix
// beyond the double range gives an infinity of its sign.
double LeadingNumberFromText(std::string_view text);

// Display form: the value rounded to 15 significant digits, trailing zeros and
// a bare "." dropped, a leading "0" before the point of a magnitude below 1,
// zero (also negative zero) as "0". A rounded magnitude below 0.0001 or from
// 1E15 on is written as mantissa, "E", sign and at least two exponent digits
// ("1E-05", "1.5E-07", "1E+15"). The calculators never pass a non-finite
// value; should one arrive it shows as "NaN", "Inf" or "-Inf", which no
// reading accepts.
std::string TextFromNumber(double x);

// floor(x * k + 0.5) / k, each step in double arithmetic: halves go towards
// plus infinity, a decimal half that is not a half in base 2 goes the way its
// double lies (1.005 with k 100 gives 1). k is a whole number, at least 1.
double RoundHalfUp(double x, int k);

}  // namespace lorvane
