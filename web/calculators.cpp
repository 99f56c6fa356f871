// The footing volume's calculators for the web edition: a thin C interface over the
// footing-design library, so that a page in the browser computes with the very code the
// desktop pages call and shows the same strings. Texts go in and out as UTF-8; a result
// returned by a function stays valid until the next call of any of them.
#include <string>

#include "lorvane/design/base_thickness.h"
#include "lorvane/design/coefficients.h"
#include "lorvane/design/example_state.h"
#include "lorvane/design/step_action.h"

namespace {

std::string answer;  // what the last call returned
lorvane::ExampleState example;

const char* give(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {

// One press of "Get values": "fc\nk1\nk2\nqc\nqb", or "" when the page keeps its texts.
const char* tv_coefficients(const char* fcu, const char* fs, const char* alfa, const char* fc, const char* k1,
                            const char* k2) {
  const auto out = lorvane::GetCoefficients({fcu, fs, alfa, fc, k1, k2});
  if (!out) return give("");
  return give(out->fc + "\n" + out->k1 + "\n" + out->k2 + "\n" + out->qc + "\n" + out->qb);
}

// One press of "t =": the text of t, or "" when the page keeps what it shows.
const char* tv_base_thickness(const char* ftpc, const char* fn, const char* x) {
  const auto t = lorvane::BaseThickness(ftpc, fn, x);
  return give(t ? *t : std::string());
}

// The guided example's texts, by element name: set them all, run a step, read them back.
// A name that is no element of the example is ignored, and reads as "".
void tv_example_set(const char* name, const char* text) {
  if (lorvane::ExampleState::HasElement(name)) example.SetText(name, text);
}

const char* tv_example_get(const char* name) {
  return give(lorvane::ExampleState::HasElement(name) ? example.Text(name) : std::string());
}

int tv_example_has(const char* name) { return lorvane::ExampleState::HasElement(name) ? 1 : 0; }

int tv_example_has_action(int step) { return lorvane::HasStepAction(step) ? 1 : 0; }

// Runs design step `step`: "" when it has written its texts, or "message\ntitle" of the prompt
// to show, the texts then unchanged.
const char* tv_example_step(int step) {
  const auto prompt = lorvane::StepAction(step, example);
  return give(prompt ? prompt->message + "\n" + prompt->title : std::string());
}

}  // extern "C"
