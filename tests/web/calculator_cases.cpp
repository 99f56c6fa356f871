// The calculators' cases as the native build answers them, one JSON object on standard output,
// for the web edition's tests to run through the WebAssembly build and compare string for
// string: every press of the coefficient and thickness calculators over a table of list and
// field texts (grades, typed variants, texts that are no number), every design step from the
// example's defaults and after the worked example's choices, and the worked example itself.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "lorvane/design/base_thickness.h"
#include "lorvane/design/coefficients.h"
#include "lorvane/design/example_state.h"
#include "framework/json_text.h"
#include "lorvane/design/step_action.h"
#include "lorvane/design/worked_example.h"

namespace {

std::string list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + tv::jsonText(items[i]);
  return out + "]";
}

std::string stateJson(const lorvane::ExampleState& s) {
  std::string out = "{";
  bool first = true;
  for (std::string_view name : lorvane::ExampleState::ElementNames()) {
    out += (first ? "" : ",") + tv::jsonText(name) + ":" + tv::jsonText(s.Text(name));
    first = false;
  }
  return out + "}";
}

// Texts a student may leave in a field: numbers in several spellings, and some that are not.
const std::vector<std::string> kOdd = {"", " ", "abc", "12abc", "1 2", "1,5", "1e999", "-0", "+3", ".5", "\t7 "};

}  // namespace

int main() {
  std::cout << "{\"coefficients\":[";
  {
    std::vector<std::string> fcus = {"175", "200", "225", "250", "275", "300", " 225", "225.0", "210"};
    fcus.insert(fcus.end(), kOdd.begin(), kOdd.end());
    const std::vector<std::string> fss = {"1400", "2000", "1500", "2e3", "x"}, alfas = {"0", "0.4", "0.40", "0.5", ""};
    const std::vector<std::vector<std::string>> before = {{"0.000", "0.000", "1200"}, {"80", "0.252", "1185"}, {"abc", "1", "2"}};
    bool first = true;
    for (const auto& fcu : fcus)
      for (const auto& fs : fss)
        for (const auto& alfa : alfas)
          for (const auto& b : before) {
            const auto out = lorvane::GetCoefficients({fcu, fs, alfa, b[0], b[1], b[2]});
            const std::string answer = out ? out->fc + "\n" + out->k1 + "\n" + out->k2 + "\n" + out->qc + "\n" + out->qb : "";
            std::cout << (first ? "" : ",") << "{\"in\":" << list({fcu, fs, alfa, b[0], b[1], b[2]})
                      << ",\"out\":" << tv::jsonText(answer) << "}";
            first = false;
          }
  }
  std::cout << "],\"thickness\":[";
  {
    std::vector<std::string> ftpcs = {"5", "9", "4", "0", "0.0", "000", "-4", "1e-300"}, fns = {"1.5", "3", "0", "-3", "1e308"},
                             xs = {"0.5", "0.125", "0.12", "-0.125", "0", "00"};
    ftpcs.insert(ftpcs.end(), kOdd.begin(), kOdd.end());
    xs.insert(xs.end(), kOdd.begin(), kOdd.end());
    bool first = true;
    for (const auto& ftpc : ftpcs)
      for (const auto& fn : fns)
        for (const auto& x : xs) {
          const auto t = lorvane::BaseThickness(ftpc, fn, x);
          std::cout << (first ? "" : ",") << "{\"in\":" << list({ftpc, fn, x}) << ",\"out\":" << tv::jsonText(t ? *t : "") << "}";
          first = false;
        }
  }
  // Each step from a state: the defaults, the worked choices, and the choices with one
  // field made unreadable or zero, so every prompt is met.
  std::cout << "],\"steps\":[";
  {
    std::vector<std::vector<std::pair<std::string, std::string>>> starts = {{}};
    std::vector<std::pair<std::string, std::string>> worked;
    for (const auto& [name, text] : tvtest::kWorkedChoices) worked.push_back({std::string(name), std::string(text)});
    starts.push_back(worked);
    for (std::string_view field : lorvane::ExampleState::InputFieldNames())
      for (const std::string odd : {"abc", "0", "-1", "1e300", "9"}) {
        auto s = worked;
        s.push_back({std::string(field), odd});
        starts.push_back(s);
      }
    bool first = true;
    for (const auto& start : starts) {
      lorvane::ExampleState base;
      for (const auto& [name, text] : start) base.SetText(name, text);
      // Run in order on one state, as a student clicking down the list would.
      lorvane::ExampleState running = base;
      std::cout << (first ? "" : ",") << "{\"start\":" << stateJson(base) << ",\"runs\":[";
      first = false;
      for (int step = 1; step <= 15; ++step) {
        const auto prompt = lorvane::StepAction(step, running);
        std::cout << (step > 1 ? "," : "") << "{\"step\":" << step << ",\"prompt\":"
                  << tv::jsonText(prompt ? prompt->message + "\n" + prompt->title : "") << ",\"state\":" << stateJson(running) << "}";
      }
      std::cout << "]}";
    }
  }
  std::cout << "],\"worked\":{\"choices\":{";
  for (std::size_t i = 0; i < tvtest::kWorkedChoices.size(); ++i)
    std::cout << (i ? "," : "") << tv::jsonText(tvtest::kWorkedChoices[i].first) << ":" << tv::jsonText(tvtest::kWorkedChoices[i].second);
  std::cout << "},\"steps\":[";
  for (std::size_t i = 0; i < tvtest::kWorkedExample.size(); ++i) {
    const auto& w = tvtest::kWorkedExample[i];
    std::cout << (i ? "," : "") << "{\"step\":" << w.step << ",\"shown\":{";
    for (std::size_t k = 0; k < w.shown.size(); ++k)
      std::cout << (k ? "," : "") << tv::jsonText(w.shown[k].first) << ":" << tv::jsonText(w.shown[k].second);
    std::cout << "}}";
  }
  std::cout << "]}}\n";
  return 0;
}
