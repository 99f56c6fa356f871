// Guided strip-footing example of the footing volume: its state and the
// actions behind its design steps.
#include "lorvane/design/step_action.h"
#include "worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lorvane/design/example_state.h"
#include "lorvane/design/numeric_text.h"

namespace lorvane {
namespace {

using Texts = std::vector<std::pair<std::string_view, std::string_view>>;

// Texts are set in order, so a later entry for the same name wins. The state is taken by value and
// the caller's own stays as it was. A name the state does not know throws, so a misspelt table
// entry cannot pass unnoticed.
ExampleState With(const Texts& texts, ExampleState state = {}) {
  for (const auto& [name, text] : texts) state.SetText(name, std::string(text));
  return state;
}

// The elements whose texts differ, for readable failures.
std::string Differences(const ExampleState& actual, const ExampleState& expected) {
  std::ostringstream out;
  for (const std::string_view name : ExampleState::ElementNames()) {
    if (actual.Text(name) != expected.Text(name)) {
      out << "\n  " << name << ": \"" << actual.Text(name) << "\", expected \""
          << expected.Text(name) << "\"";
    }
  }
  return out.str();
}

// The student's choices of the worked example.
const Texts kWorkedChoices = tvtest::kWorkedChoices;

std::vector<int> StepsThrough(int last) {
  std::vector<int> steps;
  // Numbers without an action, such as 3 and 10, drop out: StepsThrough(8) goes from 2 straight to
  // 4.
  for (int step = 1; step <= last; ++step) {
    if (HasStepAction(step)) steps.push_back(step);
  }
  return steps;
}

TEST(ExampleState, StartsWithTheTextsOfAFreshPage) {
  const ExampleState state;
  const Texts inputs = {
      {"fcu", "200"}, {"fs", "1400"},  {"k1", "0.278"}, {"k2", "1200"},
      {"qc", "7"},    {"qb", "14"},    {"fan", "20"},   {"P", "40"},
      {"bwall", "0.3"}, {"B", "00"},   {"dass", "00"},  {"tcm", "00"},
      {"da", "00"},   {"phi", "12"},   {"phid", "12"},
  };
  // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(ExampleState::InputFieldNames().size(), inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // Pins the order of the names as well as the texts.
    EXPECT_EQ(ExampleState::InputFieldNames()[i], inputs[i].first);
    EXPECT_EQ(state.Text(inputs[i].first), inputs[i].second) << inputs[i].first;
  }
  for (const std::string_view name : ExampleState::ResultLabelNames()) {
    EXPECT_EQ(state.Text(name), "00") << name;
  }
  const auto names = ExampleState::ElementNames();
  // No name occurs twice; together with the next count this leaves no room for an element beyond
  // the inputs and the result labels.
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.size(), inputs.size() + ExampleState::ResultLabelNames().size());
}

TEST(ExampleState, KnowsOnlyTheExampleElements) {
  ExampleState state;
  state.SetText("qba", "8.79");
  EXPECT_EQ(state.Text("qba"), "8.79");
  // Names are case-sensitive.
  EXPECT_TRUE(ExampleState::HasElement("QFb"));
  EXPECT_FALSE(ExampleState::HasElement("qfb"));
  EXPECT_THROW((void)state.Text("Label2"), std::out_of_range);
  EXPECT_THROW(state.SetText("", "1"), std::out_of_range);
}

TEST(StepAction, WalksTheWorkedExample) {
  // One state runs through all rows, so each step reads what the earlier ones wrote and the order
  // of the rows matters.
  ExampleState state = With(kWorkedChoices);
  for (const auto& row : tvtest::kWorkedExample) {
    SCOPED_TRACE(testing::Message() << "step " << row.step);
    // Built before the action runs, from the state as it then is plus the texts the step should
    // show. Comparing whole states also catches a write to an element the row does not list.
    const ExampleState expected = With(row.shown, state);
    const auto prompt = StepAction(row.step, state);
    // The message is read only when the expectation fails, and then there is a prompt to read it
    // from.
    EXPECT_FALSE(prompt.has_value()) << prompt->message;
    EXPECT_EQ(state, expected) << Differences(state, expected);
  }
}

TEST(StepAction, FurtherCases) {
  struct Case {
    std::string_view what;
    Texts start;
    std::vector<int> steps;
    Texts shown;
  };
  auto worked = [](Texts extra) {
    Texts texts = kWorkedChoices;
    // Appended after the worked choices, so an extra text replaces the choice of the same name.
    texts.insert(texts.end(), extra.begin(), extra.end());
    return texts;
  };
  // Two rows bracket the rounding of the bar count: 16.01 bars give 16, but 10.06 bars give 11.
  // Two others let the spacing count and the area count win once each, so the larger is shown: 7
  // over 3 in the first, and 6 in the second, where 5.77 cm2 needs 5.1 bars of 12 mm.
  const Case cases[] = {
      {"offset with B still 00", {}, {5}, {{"B2", "00"}, {"bwall1", "0.3"}, {"c", "-0.15"}}},
      {"moment before the offset", {}, {6}, {{"fn1", "00"}, {"c1", "00"}, {"M", "0"}}},
      {"a moment of a half below zero goes up to 0", {{"fn", "-0.01"}, {"c", "1"}}, {6}, {{"M", "0"}}},
      {"d exactly 5 is accepted", worked({{"dass", "5"}}), StepsThrough(8), {{"Q", "-78.1"}}},
      {"negative d is accepted", worked({{"dass", "-1"}}), StepsThrough(8), {{"Q", "36.2"}}},
      {"k2 1219: 16.01 bars round down",
       worked({{"k2", "1219"}}),
       StepsThrough(13),
       {{"Ast", "18.1"}, {"n", "16"}, {"Asta", "18.09"}, {"mu", "0.45"}}},
      {"B 1.2: 3 bars by area, 7 by spacing",
       worked({{"B", "1.2"}}),
       StepsThrough(14),
       {{"Astd", "2.71"}, {"nd", "7"}}},
      {"area count above spacing count",
       {{"Asta", "19.22"}, {"B", "0.4"}},
       {14},
       {{"Astd", "5.77"}, {"nd", "6"}}},
      // 7.86 cm2 would be 10.01 bars, the shown 7.9 cm2 is 10.06.
      {"bar count reads As from its text",
       {{"M", "7.86"}, {"da", "1"}, {"k2", "100000"}, {"phi", "10"}},
       {12},
       {{"Ast", "7.9"}, {"n", "11"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleState state = With(c.start);
    for (const int step : c.steps) {
      const auto prompt = StepAction(step, state);
      // Stops the whole test here, because the following steps would work from texts this one
      // never wrote.
      ASSERT_FALSE(prompt.has_value()) << "step " << step << ": " << prompt->message;
    }
    // Only the listed elements are compared; the other texts the steps write are not looked at.
    for (const auto& [name, text] : c.shown) EXPECT_EQ(state.Text(name), text) << name;
  }
}

// The start texts are laid over a fresh page, and both parts of the prompt must match exactly,
// down to the trailing blank of "Select t ".
struct RefusedCase {
  std::string_view what;
  Texts start;
  int step;
  Prompt prompt;
};

// A failing ASSERT leaves only this function, so the remaining cases of the table still run.
void ExpectRefused(const RefusedCase& c) {
  SCOPED_TRACE(c.what);
  ExampleState state = With(c.start);
  const ExampleState before = state;
  const auto prompt = StepAction(c.step, state);
  // Guards the dereferences below; the differences show what a step that should have refused wrote
  // instead.
  ASSERT_TRUE(prompt.has_value()) << Differences(state, before);
  EXPECT_EQ(prompt->message, c.prompt.message);
  EXPECT_EQ(prompt->title, c.prompt.title);
  EXPECT_EQ(state, before) << Differences(state, before);
}

TEST(StepAction, GuardsPromptAndWriteNothing) {
  const Prompt selectB{"Select B", "Do .."};
  // The zero guard goes by the number and not by the spelling, so "0.0", " 0 " and "-0" all count
  // as not chosen. The row with 5.01 and the accepted 5 in FurtherCases fix the limit for d: only
  // values above 5 are refused.
  const RefusedCase cases[] = {
      {"fresh page", {}, 4, selectB},
      {"B 0.0", {{"B", "0.0"}}, 4, selectB},
      {"B blank 0 blank", {{"B", " 0 "}}, 4, selectB},
      {"B -0", {{"B", "-0"}}, 4, selectB},
      {"guard before an unreadable P", {{"B", "0"}, {"P", "abc"}}, 4, selectB},
      {"d not chosen", {}, 8, {"Select d (m)", "Do .."}},
      {"d 6 looks like cm", {{"dass", "6"}}, 8, {"d is in m", "Ooh .."}},
      {"d just above 5", {{"dass", "5.01"}}, 8, {"d is in m", "Ooh .."}},
      {"t not chosen", {}, 11, {"Select t ", "Do .."}},
      {"t 0", {{"tcm", "0"}}, 11, {"Select t ", "Do .."}},
  };
  for (const RefusedCase& c : cases) ExpectRefused(c);
}

TEST(StepAction, StepWithoutAResultWritesNothing) {
  const Prompt divisionByZero{"No result : division by zero", "Ooh .."};
  const Prompt tooLarge{"No result : number too large", "Ooh .."};
  // A text beyond the double range gets the same "Check" prompt as one that is no number, while
  // readable texts whose result overflows get "number too large". In the row with phi 0 the area
  // can be worked out before the bar count fails, so a step must hold back all its texts until
  // every result is known.
  const RefusedCase cases[] = {
      {"P unreadable", {{"P", "4O"}}, 1, {"Check P", "Do .."}},
      {"P beyond the double range", {{"P", "1e999"}}, 1, {"Check P", "Do .."}},
      {"P' overflows", {{"P", "1e308"}}, 1, tooLarge},
      {"qan 0", {{"Pd", "42"}, {"fan", "0"}}, 2, divisionByZero},
      {"qan with its unit typed", {{"fan", "20 t/m2"}}, 2, {"Check qan", "Do .."}},
      {"B with a decimal comma", {{"B", "2,1"}}, 4, {"Check B", "Do .."}},
      {"P empty", {{"B", "2.1"}, {"P", ""}}, 4, {"Check P", "Do .."}},
      {"b with its unit typed", {{"bwall", "0.3m"}}, 5, {"Check b", "Do .."}},
      {"c squared overflows", {{"c", "1e200"}, {"fn", "0"}}, 6, tooLarge},
      {"negative moment", {{"M", "-1"}}, 7, {"No result : M is negative", "Ooh .."}},
      {"k1 unreadable", {{"k1", "k1"}}, 7, {"Check k1", "Do .."}},
      {"d in the guard unreadable", {{"dass", "30cm"}}, 8, {"Check d (m)", "Do .."}},
      {"fn unreadable", {{"dass", "0.3"}, {"fn", "x"}}, 8, {"Check fn", "Do .."}},
      {"qc 0", {{"qc", "0"}}, 9, divisionByZero},
      {"qc unreadable", {{"qc", "seven"}}, 9, {"Check qc", "Do .."}},
      {"t with its unit typed", {{"tcm", "40 cm"}}, 11, {"Check t", "Do .."}},
      // The largest double shows as a text beyond the range.
      {"d (actual) would not read back", {{"tcm", "1.7976931348623157e308"}}, 11, tooLarge},
      {"d (actual) still 00", {}, 12, divisionByZero},
      {"d (actual) unreadable", {{"da", "abc"}}, 12, {"Check d (actual)", "Do .."}},
      {"k2 empty", {{"da", "35"}, {"k2", ""}}, 12, {"Check k2", "Do .."}},
      {"d times k2 overflows", {{"da", "35"}, {"k2", "1e308"}}, 12, tooLarge},
      {"phi 0 after As is known", {{"M", "7.72"}, {"da", "35"}, {"phi", "0"}}, 12, divisionByZero},
      {"t still 00", {}, 13, divisionByZero},
      {"phid 0", {{"Asta", "19.22"}, {"phid", "0"}}, 14, divisionByZero},
      {"width overflows", {{"B", "1e307"}}, 14, tooLarge},
      {"fresh page", {}, 15, divisionByZero},
      {"n unreadable", {{"n", "n"}}, 15, {"Check n", "Do .."}},
  };
  for (const RefusedCase& c : cases) ExpectRefused(c);
}

TEST(StepAction, StepsWithoutAnActionChangeNothing) {
  // Both sides of the range and the two gaps inside it. StepAction returns no prompt here, just as
  // after a success, so only HasStepAction tells the two apart.
  for (const int step : {-1, 0, 3, 10, 16}) {
    EXPECT_FALSE(HasStepAction(step)) << step;
    ExampleState state = With(kWorkedChoices);
    const ExampleState before = state;
    EXPECT_FALSE(StepAction(step, state).has_value()) << step;
    EXPECT_EQ(state, before) << "step " << step << Differences(state, before);
  }
}

// Whatever the student types, a step either writes only texts that read back
// as numbers or writes nothing at all.
TEST(StepAction, NeverLeavesAnUnreadableOrHalfWrittenState) {
  // Mixes several spellings of zero, values near both ends of the double range, a subnormal and
  // texts that are no numbers, so that guards, reading, division and overflow all come into play.
  const std::string_view pool[] = {
      "0",     "00",    "-0",   "1",     "-1",    "2.1",  "0.3",    "40",
      "5",     "6",     "12",   "1e308", "-1e308", "1e-320", "1e200", "abc",
      "",      " 7 ",   "1E+15", "0.0001", "-1e-200", "35"};
  const std::vector<int> steps = StepsThrough(15);
  // The fixed seed makes a failing trial come up again on the next run.
  std::mt19937_64 random(1234);
  // Works for the array and the vector alike; neither may be empty, as the remainder is taken by
  // the size.
  auto pick = [&](auto& choices) { return choices[random() % std::size(choices)]; };
  for (int trial = 0; trial < 3000; ++trial) {
    ExampleState state;
    for (const std::string_view name : ExampleState::InputFieldNames()) {
      // About half the fields keep their fresh text, so that some trials get past the guards.
      // Result labels are not typed into; they change only through steps.
      if (random() % 2 == 0) state.SetText(name, std::string(pick(pool)));
    }
    // Clicks come in any order and may repeat, so steps also meet labels still at "00" and results
    // of earlier odd inputs.
    for (int click = 0; click < 8; ++click) {
      const int step = pick(steps);
      const ExampleState before = state;
      const auto prompt = StepAction(step, state);
      if (prompt) {
        ASSERT_EQ(state, before) << "step " << step << Differences(state, before);
        ASSERT_TRUE(prompt->title == "Do .." || prompt->title == "Ooh ..") << prompt->title;
        continue;
      }
      for (const std::string_view name : ExampleState::ElementNames()) {
        // Only changed texts are checked: a typed "abc" may stay in its field, but a step must not
        // write such a text itself.
        if (state.Text(name) != before.Text(name)) {
          ASSERT_TRUE(NumberFromText(state.Text(name)).has_value())
              << "step " << step << " wrote \"" << state.Text(name) << "\" into " << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lorvane
