// libFuzzer target: a design step of the guided example on a fuzzed example state is all or
// nothing — a prompt leaves every text as it was — and never writes a text that does not read
// back as a finite number.
//
//   build-fuzz/tests/step_action_fuzz CORPUS-DIR
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lorvane/design/example_state.h"
#include "lorvane/design/numeric_text.h"
#include "lorvane/design/step_action.h"

namespace {

// Texts a student types, and texts earlier steps leave behind.
const char* const kTexts[] = {"0",     "00",    "-0",     "0.0",   " 0 ",   "5",       "6",    "-1",   "2.1",
                              "0.3",   "40",    "12",     "1200",  "0.278", "1e308",   "-1e308", "1e-308",
                              "1e999", "1,5",   "",       " ",     "abc",   "1e-5",    "4.9999999999999",
                              "0.1",   "17",    "1E+15",  "-0.005", "100000000000000000000"};

[[noreturn]] void fault(const char* what, int step, std::string_view name, const std::string& text) {
  std::fprintf(stderr, "step action fuzz: step %d %s: %.*s = \"%s\"\n", step, what, static_cast<int>(name.size()),
               name.data(), text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int step = in.ConsumeIntegralInRange(1, 15);
  lorvane::ExampleState state;
  for (const std::string_view name : lorvane::ExampleState::ElementNames()) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: break;  // the page's default
      case 1: state.SetText(name, kTexts[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kTexts) - 1)]); break;
      case 2: state.SetText(name, lorvane::TextFromNumber(in.ConsumeFloatingPoint<double>())); break;
      default: state.SetText(name, in.ConsumeRandomLengthString(24)); break;
    }
  }
  const lorvane::ExampleState before = state;
  const auto prompt = lorvane::StepAction(step, state);
  if (prompt) {
    if (!(state == before)) fault("prompted and still changed a text", step, "", prompt->message);
    if (prompt->message.empty() || prompt->title.empty()) fault("gave an empty prompt", step, "", prompt->message);
    return 0;
  }
  for (const std::string_view name : lorvane::ExampleState::ElementNames()) {
    const std::string& now = state.Text(name);
    if (now == before.Text(name)) continue;
    const auto v = lorvane::NumberFromText(now);
    if (!v || !std::isfinite(*v)) fault("wrote a text that does not read as a finite number", step, name, now);
  }
  return 0;
}
