// The step actions of the guided strip-footing example: what a click on a
// design step checks, copies into the blanks of its formula line and
// computes, working on the example's texts only.
//
// A step is all or nothing. It either writes all its copies and results, or
// writes nothing and returns a prompt for the page's message box. Besides the
// three guards of the guided example, a step gives up when a text it reads is
// not a number or when its arithmetic has no finite result, so no infinity,
// undefined number or half-done step ever reaches the page.
//
//   Cause                                   Message                         Title
//   --------------------------------------  ------------------------------  ------
//   step 4 guard: B is 0                    "Select B"                      "Do .."
//   step 8 guard: d (assumed) is 0          "Select d (m)"                  "Do .."
//   step 8 guard: d (assumed) above 5       "d is in m"                     "Ooh .."
//   step 11 guard: t is 0                   "Select t "                     "Do .."
//   a text read is not a number             "Check <symbol>"                "Do .."
//   a divisor is 0                          "No result : division by zero"  "Ooh .."
//   step 7: square root of a negative M     "No result : M is negative"     "Ooh .."
//   a value beyond the double range         "No result : number too large"  "Ooh .."
//
// <symbol> names the field the student has to correct as the page labels it.
// A blank of a formula line holds a copy of a field, so an unreadable copy
// names the field it came from:
//
//   P, P1, P2 -> P        Pd, Pd1 -> P'      fan, fan1 -> qan   B, B1, B2 -> B
//   bwall, bwall1 -> b    fn, fn1, fn2 -> fn c, c1, c2 -> c     M, M1, M2 -> M
//   k1, k11 -> k1         k2, k21 -> k2      qc, qc1 -> qc      Q, Q1, QFb -> Q
//   dass, dass1 -> d (m)  tcm, tcm1 -> t     da, da1, da2 -> d (actual)
//   phi, phi2 -> phi      phid -> phid       n, n1 -> n         nd -> nd
//   Ast, Asta, Asta1 -> As                   Astd -> As'        Ac -> Ac
//
// Reads happen in the order of the step's formula, and the first failure met
// is the one reported; a guard comes before everything else of its step.
#pragma once

#include <optional>
#include <string>

#include "lorvane/design/example_state.h"

namespace lorvane {

struct Prompt {
  std::string message;
  std::string title;

  friend bool operator==(const Prompt&, const Prompt&) = default;
};

// Whether design step `step` has an action; steps 3 and 10 only ask the
// student to type B or t.
bool HasStepAction(int step);

// Runs design step `step` on `state`. Gives nothing when the step has written
// its texts (or has no action), or the prompt to show, `state` then unchanged.
std::optional<Prompt> StepAction(int step, ExampleState& state);

}  // namespace lorvane
