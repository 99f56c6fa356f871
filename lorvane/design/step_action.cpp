/*
 * Computes the steps of a footing design on a private copy of the texts and hands the copy back
 * only if the step ran to its end. StepAction finds the step in kActions, gives its function a
 * Work, and turns a thrown StepFailure into the returned prompt. Steps feed one another through
 * the rounded texts, so a step sees current results only after the earlier ones have run. Nothing
 * enforces that order: a result label still at "00" simply reads as zero.
 */
#include "lorvane/design/step_action.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "lorvane/design/numeric_text.h"

namespace lorvane {
namespace {

constexpr std::string_view kDo = "Do ..";
constexpr std::string_view kOoh = "Ooh ..";

// Thrown inside a step to abandon it; the working copy is then dropped.
struct StepFailure {
  Prompt prompt;
};

[[noreturn]] void Fail(std::string_view message, std::string_view title) {
  throw StepFailure{Prompt{std::string(message), std::string(title)}};
}

[[noreturn]] void NoResult(std::string_view reason) {
  Fail("No result : " + std::string(reason), kOoh);
}

struct Symbol {
  std::string_view element;
  std::string_view shown;
};

// How the page labels the quantity an element holds; see the table in
// step_action.h.
constexpr std::array kSymbols = {
    Symbol{"P", "P"},       Symbol{"P1", "P"},      Symbol{"P2", "P"},
    Symbol{"Pd", "P'"},     Symbol{"Pd1", "P'"},    Symbol{"fan", "qan"},
    Symbol{"fan1", "qan"},  Symbol{"B", "B"},       Symbol{"B1", "B"},
    Symbol{"B2", "B"},      Symbol{"bwall", "b"},   Symbol{"bwall1", "b"},
    Symbol{"fn", "fn"},     Symbol{"fn1", "fn"},    Symbol{"fn2", "fn"},
    Symbol{"c", "c"},       Symbol{"c1", "c"},      Symbol{"c2", "c"},
    Symbol{"M", "M"},       Symbol{"M1", "M"},      Symbol{"M2", "M"},
    Symbol{"k1", "k1"},     Symbol{"k11", "k1"},    Symbol{"k2", "k2"},
    Symbol{"k21", "k2"},    Symbol{"qc", "qc"},     Symbol{"qc1", "qc"},
    Symbol{"Q", "Q"},       Symbol{"Q1", "Q"},      Symbol{"QFb", "Q"},
    Symbol{"dass", "d (m)"}, Symbol{"dass1", "d (m)"},
    Symbol{"tcm", "t"},    Symbol{"tcm1", "t"},
    Symbol{"da", "d (actual)"}, Symbol{"da1", "d (actual)"},
    Symbol{"da2", "d (actual)"}, Symbol{"phi", "phi"}, Symbol{"phi2", "phi"},
    Symbol{"phid", "phid"}, Symbol{"n", "n"},       Symbol{"n1", "n"},
    Symbol{"nd", "nd"},     Symbol{"Ast", "As"},    Symbol{"Asta", "As"},
    Symbol{"Asta1", "As"},  Symbol{"Astd", "As'"},  Symbol{"Ac", "Ac"},
};

std::string_view ShownSymbol(std::string_view element) {
  const auto it = std::find_if(kSymbols.begin(), kSymbols.end(),
                               [&](const Symbol& s) { return s.element == element; });
  // An element without a row, such as dm, is shown by its own name.
  return it == kSymbols.end() ? element : it->shown;
}

// Rounding passes infinities and NaN on, so they are stopped here. NaN, as from infinity times
// zero, gets the same message as an overflow.
double Finite(double value) {
  if (!std::isfinite(value)) NoResult("number too large");
  return value;
}

// The divisor is checked first because an infinite one would turn a finite dividend into a
// plausible 0. An infinite dividend needs no check of its own, as its quotient is not finite
// either.
double Quotient(double dividend, double divisor) {
  if (Finite(divisor) == 0) NoResult("division by zero");
  return Finite(dividend / divisor);
}

double SquareRootOfMoment(double radicand) {
  if (radicand < 0) NoResult("M is negative");
  return std::sqrt(radicand);
}

// A step's working copy of the state: its copies are visible to its own
// later reads, and nothing reaches the page unless the whole step succeeds.
class Work {
 public:
  explicit Work(const ExampleState& state) : state_(state) {}

  double N(std::string_view element) const {
    if (const auto value = NumberFromText(state_.Text(element))) return *value;
    Fail("Check " + std::string(ShownSymbol(element)), kDo);
  }

  // Copies the text unparsed: "00" stays "00", and an unreadable text fails only when N reads it.
  void Copy(std::string_view to, std::string_view from) {
    state_.SetText(to, state_.Text(from));
  }

  // A result must read back: the 15-digit text of a value next to the
  // largest double lies beyond the range.
  void Write(std::string_view element, double value) {
    std::string text = TextFromNumber(Finite(value));
    if (!NumberFromText(text)) NoResult("number too large");
    state_.SetText(element, std::move(text));
  }

  // Moves the texts out, so the Work is spent afterwards; the && qualifier makes the caller write
  // std::move.
  ExampleState Result() && { return std::move(state_); }

 private:
  ExampleState state_;
};

// Bar count for a steel area: rounded up unless the fraction is below 0.02.
double BarCount(double area, double diameterMm) {
  const double diameterCm = diameterMm / 10;
  // Divides the area by that of one bar, with 3.14 for pi. For 27.3 and 12 mm: 27.3 x 4 / 3.14 /
  // 1.44 = 24.15, and the floor of 25.13 gives 25 bars.
  return std::floor(Quotient(area * (4 / 3.14), diameterCm * diameterCm) + 0.98);
}

void Step1(Work& w) {
  w.Copy("P1", "P");
  // Adds 5 percent to the load: 40 gives 42.
  const double loadAtBase = w.N("P1") * 1.05;
  w.Write("Pd", RoundHalfUp(loadAtBase, 100));
}

void Step2(Work& w) {
  w.Copy("Pd1", "Pd");
  w.Copy("fan1", "fan");
  const double load = w.N("Pd1");
  const double qan = w.N("fan1");
  w.Write("Bi", RoundHalfUp(Quotient(load, qan), 100));
}

void Step4(Work& w) {
  // The default "00" reads as 0 and so counts as not selected. Without this guard the student
  // would get the division by zero message instead.
  if (w.N("B") == 0) Fail("Select B", kDo);
  w.Copy("P2", "P");
  w.Copy("B1", "B");
  // Takes P itself, not the raised Pd of step 1: 40 / 2.2 gives 18.18.
  const double load = w.N("P2");
  const double width = w.N("B1");
  w.Write("fn", RoundHalfUp(Quotient(load, width), 100));
}

void Step5(Work& w) {
  w.Copy("B2", "B");
  w.Copy("bwall1", "bwall");
  const double width = w.N("B2");
  const double wall = w.N("bwall");
  // Not rounded to decimals like the neighbouring results, only to the 15 digits of the text: (2.2
  // - 0.3) / 2 gives 0.95.
  w.Write("c", (width - wall) / 2);
}

void Step6(Work& w) {
  w.Copy("fn1", "fn");
  w.Copy("c1", "c");
  const double fn = w.N("fn1");
  const double c = w.N("c1");
  w.Write("M", RoundHalfUp(fn * (c * c) / 2, 100));
}

void Step7(Work& w) {
  w.Copy("k11", "k1");
  w.Copy("M1", "M");
  // M is read before k1, so if both are unreadable the prompt names M. An M of 8.2 with k1 0.278
  // gives 0.278 x sqrt(8200) = 25.17.
  const double root = SquareRootOfMoment(w.N("M1") * 1000);
  const double k1 = w.N("k11");
  w.Write("dm", RoundHalfUp(k1 * root, 100));
}

void Step8(Work& w) {
  const double assumed = w.N("dass");
  if (assumed == 0) Fail("Select d (m)", kDo);
  // Exactly 5 still passes.
  if (assumed > 5) Fail("d is in m", kOoh);
  w.Copy("fn2", "fn");
  w.Copy("c2", "c");
  // The line shows the subtraction the shear section makes: Q = fn x (c - d).
  w.Copy("dass1", "dass");
  const double fn = w.N("fn2");
  const double c = w.N("c2");
  const double d = w.N("dass1");
  w.Write("Q", RoundHalfUp(fn * (c - d), 100));
}

void Step9(Work& w) {
  w.Copy("Q1", "Q");
  w.Copy("qc1", "qc");
  const double shear = w.N("Q1");
  const double qc = w.N("qc1");
  // A shear of 12.73 with qc 7 gives 12.73 / 60.9 = 0.21.
  w.Write("dsh", RoundHalfUp(Quotient(shear, qc * 0.87 * 10), 100));
}

void Step11(Work& w) {
  if (w.N("tcm") == 0) Fail("Select t ", kDo);
  w.Copy("tcm1", "tcm");
  w.Write("da", w.N("tcm1") - 5);
}

void Step12(Work& w) {
  w.Copy("M2", "M");
  w.Copy("k21", "k2");
  w.Copy("da1", "da");
  const double moment = w.N("M2");
  const double d = w.N("da1");
  const double k2 = w.N("k21");
  // Rounded to one decimal, unlike the two used elsewhere: 8.2 x 100000 / (25 x 1200) = 27.33
  // becomes 27.3.
  w.Write("Ast", RoundHalfUp(Quotient(moment * 100000, d * k2), 10));
  // Reads the rounded area back, so the bar count follows from the figure the page shows.
  const double area = w.N("Ast");
  w.Write("n", BarCount(area, w.N("phi")));
}

void Step13(Work& w) {
  const double bars = w.N("n");
  const double diameterCm = w.N("phi") / 10;
  w.Write("Asta", RoundHalfUp(bars * 3.14 * (diameterCm * diameterCm) / 4, 100));
  w.Write("Ac", w.N("tcm") * 100);
  const double provided = w.N("Asta");
  const double concrete = w.N("Ac");
  // Scaled by 10000 so that the floor below keeps two decimals of a percentage: 28.26 / 3000 gives
  // 94.2, then 94, then 0.94. A t of 0 makes Ac 0 and ends in the division by zero message.
  const double hundredthsOfPercent = Quotient(provided, concrete) * 10000;
  w.Write("mu", std::floor(hundredthsOfPercent + 0.5) / 100);
}

void Step14(Work& w) {
  w.Copy("Asta1", "Asta");
  w.Write("Astd", RoundHalfUp(w.N("Asta1") * 0.3, 100));
  const double area = w.N("Astd");
  const double byArea = BarCount(area, w.N("phid"));
  const double widthCm = w.N("B") * 100;
  // Rounds up unless the fraction is below 0.05: a B of 2.2 gives 210 / 17 + 0.95 = 13.3, so 13.
  const double bySpacing = Finite(std::floor((widthCm - 10) / 17 + 0.95));
  w.Write("nd", byArea);
  // The larger count wins, for example 13 by spacing over 8 by area. Both sides pass through the
  // 15-digit text first, so the comparison uses the values as they would be shown.
  if (w.N("nd") < LeadingNumberFromText(TextFromNumber(bySpacing))) {
    w.Write("nd", bySpacing);
  }
}

void Step15(Work& w) {
  const double c = w.N("c");
  const double fn = w.N("fn");
  w.Write("QFb", RoundHalfUp(c * fn, 100));
  w.Copy("n1", "n");
  w.Copy("phi2", "phi");
  w.Copy("da2", "da");
  const double shear = w.N("QFb");
  const double bars = w.N("n1");
  const double diameterMm = w.N("phi2");
  const double d = w.N("da2");
  const double perimeterTimesArm = 0.87 * bars * 3.14 * (diameterMm / 10) * d;
  // With a shear of 17.27, 25 bars of 12 mm and d 25, this is 17270 / 2048.85 = 8.43. A bar count,
  // diameter or d of 0 makes the divisor 0 and abandons the step.
  w.Write("qba", RoundHalfUp(Quotient(shear * 1000, perimeterTimesArm), 100));
}

struct Action {
  int step;
  void (*run)(Work&);
};

// HasStepAction and StepAction both search this table, so one row here is enough to give a step
// its action.
constexpr std::array kActions = {
    Action{1, Step1},   Action{2, Step2},   Action{4, Step4},
    Action{5, Step5},   Action{6, Step6},   Action{7, Step7},
    Action{8, Step8},   Action{9, Step9},   Action{11, Step11},
    Action{12, Step12}, Action{13, Step13}, Action{14, Step14},
    Action{15, Step15},
};

const Action* FindAction(int step) {
  const auto it = std::find_if(kActions.begin(), kActions.end(),
                               [step](const Action& a) { return a.step == step; });
  return it == kActions.end() ? nullptr : &*it;
}

}  // namespace

bool HasStepAction(int step) { return FindAction(step) != nullptr; }

std::optional<Prompt> StepAction(int step, ExampleState& state) {
  const Action* action = FindAction(step);
  // The same return value as a completed step; HasStepAction tells the two apart.
  if (action == nullptr) return std::nullopt;
  Work work(state);
  try {
    action->run(work);
  } catch (const StepFailure& failure) {
    return failure.prompt;
  }
  state = std::move(work).Result();
  return std::nullopt;
}

}  // namespace lorvane
