#include "lorvane/design/numeric_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace lorvane {
namespace {

constexpr int kSignificantDigits = 15;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

std::string_view SkipLeadingBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

// Length of the longest prefix of s that is a number: [sign] digits with at
// most one "." and at least one digit, then an exponent only if it has digits.
std::size_t NumberPrefixLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && IsSign(s[i])) ++i;
  std::size_t digits = 0;
  auto skipDigits = [&] {
    for (; i < s.size() && IsDigit(s[i]); ++i) ++digits;
  };
  skipDigits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    skipDigits();
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < s.size() && IsSign(s[j])) ++j;
    const std::size_t exponentStart = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    if (j > exponentStart) i = j;
  }
  return i;
}

// Whether a number that from_chars found out of range lies above the double
// range (rather than below it): the decimal order of its leading digit plus
// its exponent decides, as out-of-range orders are beyond +308 or -323.
bool IsAboveRange(std::string_view number) {
  const std::size_t e = number.find_first_of("Ee");
  const std::string_view mantissa = number.substr(0, e);
  long order = 0;
  bool beforePoint = true;
  bool seenNonZero = false;
  for (const char c : mantissa) {
    if (c == '.') {
      beforePoint = false;
    } else if (IsDigit(c)) {
      seenNonZero = seenNonZero || c != '0';
      if (beforePoint && seenNonZero) ++order;
      if (!beforePoint && !seenNonZero) --order;
    }
  }
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    const bool negative = digits.front() == '-';
    if (IsSign(digits.front())) digits.remove_prefix(1);
    for (const char c : digits) {
      // Saturate: any exponent this large is far outside the double range.
      if (exponent < 1000000) exponent = exponent * 10 + (c - '0');
    }
    if (negative) exponent = -exponent;
  }
  return order + exponent > 0;
}

// The standard library of Debian 12's emscripten (libc++ 14, for the web edition) has no
// floating-point from_chars or to_chars. Its C library knows one locale, whose decimal point is
// ".", so strtod and snprintf read and write the same texts there; the native build keeps the
// locale-independent calls, as a Qt program may have set a locale with a decimal comma.
#if defined(__cpp_lib_to_chars)
std::errc ReadDecimal(std::string_view digits, double& value) {
  const char* const end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
  return ec == std::errc() && ptr != end ? std::errc::invalid_argument : ec;
}

std::string_view ScientificDigits(double x, char (&buffer)[64]) {
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                    kSignificantDigits - 1);
  return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}
#else
std::errc ReadDecimal(std::string_view digits, double& value) {
  const std::string text(digits);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::errc::invalid_argument;
  return errno == ERANGE ? std::errc::result_out_of_range : std::errc();
}

std::string_view ScientificDigits(double x, char (&buffer)[64]) {
  const int n = std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, x);
  return std::string_view(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}
#endif

// Converts a whole match of the number grammar; nullopt above the range.
std::optional<double> ConvertNumber(std::string_view number) {
  // from_chars is locale-independent but takes no "+".
  const bool negative = number.front() == '-';
  std::string_view unsigned_part = number;
  if (IsSign(unsigned_part.front())) unsigned_part.remove_prefix(1);
  double value = 0;
  const std::errc ec = ReadDecimal(unsigned_part, value);
  if (ec == std::errc::result_out_of_range) {
    if (IsAboveRange(unsigned_part)) return std::nullopt;
    value = 0;  // below the smallest subnormal: zero is the nearest double
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string ExponentText(int exponent) {
  std::string text(1, exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

}  // namespace

std::optional<double> NumberFromText(std::string_view text) {
  text = SkipLeadingBlanks(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty() || NumberPrefixLength(text) != text.size()) {
    return std::nullopt;
  }
  return ConvertNumber(text);
}

double LeadingNumberFromText(std::string_view text) {
  text = SkipLeadingBlanks(text);
  const std::size_t length = NumberPrefixLength(text);
  if (length == 0) return 0;
  const std::string_view number = text.substr(0, length);
  if (const auto value = ConvertNumber(number)) return *value;
  return number.front() == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
}

std::string TextFromNumber(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  if (x == 0) return "0";

  // Scientific form gives the correctly rounded 15 digits and the exponent of
  // the rounded value, which decides the layout below.
  char buffer[64];
  std::string_view scientific = ScientificDigits(x, buffer);
  const bool negative = scientific.front() == '-';
  if (negative) scientific.remove_prefix(1);
  const std::size_t e = scientific.find('e');
  std::string digits(1, scientific[0]);
  if (e > 1) digits.append(scientific.substr(2, e - 2));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string_view exponentText = scientific.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(),
                  exponentText.data() + exponentText.size(), exponent);

  std::string text = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent < -4 || exponent >= kSignificantDigits) {
    text += digits[0];
    if (count > 1) text.append(".").append(digits, 1);
    text += 'E';
    text += ExponentText(exponent);
  } else if (exponent < 0) {
    text.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
  } else if (count <= exponent + 1) {
    text += digits;
    text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    const auto point = static_cast<std::size_t>(exponent + 1);
    text.append(digits, 0, point).append(".").append(digits, point);
  }
  return text;
}

double RoundHalfUp(double x, int k) {
  // Two roundings, never one fused multiply-add: the library is built with contraction off,
  // since a fused x * k + 0.5 would change which doubles count as halves.
  const double scaled = x * k;
  const double shifted = scaled + 0.5;
  return std::floor(shifted) / k;
}

}  // namespace lorvane
