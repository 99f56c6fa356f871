// libFuzzer target: the numeric text readings never crash, accept exactly the number grammar,
// read the nearest double, and whatever they read shows as a text that reads back.
//
//   build-fuzz/tests/numeric_text_fuzz -dict=tests/fuzz/numeric_text.dict CORPUS-DIR
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "lorvane/design/numeric_text.h"

namespace {

// The grammar once more, as a state machine of its own, so that a fault in the reader's
// hand-written scanner shows as a disagreement:
//   [+|-] (digits [. [digits]] | . digits) [(E|e) [+|-] digits]
enum State { Start, Sign, Int, Point, LonePoint, Frac, Exp, ExpSign, ExpDigits, Dead };

State step(State s, char c) {
  const bool digit = c >= '0' && c <= '9', sign = c == '+' || c == '-', point = c == '.', e = c == 'e' || c == 'E';
  switch (s) {
    case Start: return sign ? Sign : digit ? Int : point ? LonePoint : Dead;
    case Sign: return digit ? Int : point ? LonePoint : Dead;
    case Int: return digit ? Int : point ? Point : e ? Exp : Dead;
    case Point: return digit ? Frac : e ? Exp : Dead;
    case LonePoint: return digit ? Frac : Dead;
    case Frac: return digit ? Frac : e ? Exp : Dead;
    case Exp: return sign ? ExpSign : digit ? ExpDigits : Dead;
    case ExpSign: return digit ? ExpDigits : Dead;
    case ExpDigits: return digit ? ExpDigits : Dead;
    case Dead: return Dead;
  }
  return Dead;
}
bool accepting(State s) { return s == Int || s == Point || s == Frac || s == ExpDigits; }

bool blank(char c) { return c == ' ' || c == '\t'; }

// Length of the longest prefix that is a number (0 if none).
std::size_t longestNumber(std::string_view s) {
  State st = Start;
  std::size_t best = 0;
  for (std::size_t i = 0; i < s.size() && st != Dead; ++i) {
    st = step(st, s[i]);
    if (accepting(st)) best = i + 1;
  }
  return best;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Digits from the first non-zero one to the last non-zero one of the mantissa.
int significantDigits(std::string_view number) {
  const std::string_view mantissa = number.substr(0, number.find_first_of("Ee"));
  int first = -1, last = -1, count = 0;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] < '0' || mantissa[i] > '9') continue;
    if (mantissa[i] != '0') {
      if (first < 0) first = count;
      last = count;
    }
    ++count;
  }
  return first < 0 ? 0 : last - first + 1;
}

// The C library's correctly rounded reading (the fuzzer runs in the C locale).
double libcValue(std::string_view number) { return std::strtod(std::string(number).c_str(), nullptr); }

[[noreturn]] void fault(const char* what, std::string_view input) {
  std::fprintf(stderr, "numeric text fuzz: %s for input of %zu bytes\n", what, input.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view core = trimmed(text);
  const bool grammatical = !core.empty() && longestNumber(core) == core.size();

  const std::optional<double> value = lorvane::NumberFromText(text);
  if (value && !grammatical) fault("NumberFromText accepted a text outside the grammar", text);
  if (grammatical) {
    const double expected = libcValue(core);
    if (std::isinf(expected)) {
      if (value) fault("NumberFromText read a value beyond the double range", text);
    } else {
      if (!value) fault("NumberFromText refused a number of the grammar", text);
      if (!std::isfinite(*value)) fault("NumberFromText gave a non-finite value", text);
      // Below the normal range the reader may give zero instead of a subnormal.
      if (std::fabs(expected) >= DBL_MIN && *value != expected) fault("NumberFromText is not the nearest double", text);
    }
  }
  if (value) {
    const std::string shown = lorvane::TextFromNumber(*value);
    const std::optional<double> again = lorvane::NumberFromText(shown);
    if (!again) fault("TextFromNumber wrote a text that does not read", text);
    if (significantDigits(core) <= 15 && *again != *value) fault("a value of 15 digits did not read back the same", text);
  }

  std::string_view rest = text;
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
  const std::size_t n = longestNumber(rest);
  const double leading = lorvane::LeadingNumberFromText(text);
  if (n == 0) {
    if (leading != 0) fault("LeadingNumberFromText read a number where none starts", text);
  } else {
    const double expected = libcValue(rest.substr(0, n));
    if ((std::fabs(expected) >= DBL_MIN || std::isinf(expected)) && leading != expected)
      fault("LeadingNumberFromText did not read the longest number prefix", text);
  }
  return 0;
}
