/*
 * Keeps one text per page element in a vector that runs parallel to a compile-time table of names
 * and defaults. The table's order is the contract: the constructor fills the vector row by row,
 * IndexOf turns a name into its row, and the input and result name lists are slices of the same
 * sequence. Text and SetText throw for an unknown name, while HasElement answers false.
 */
#include "lorvane/design/example_state.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace lorvane {
namespace {

struct Element {
  std::string_view name;
  std::string_view defaultText;
};

// Must equal the number of input rows in kElements, since both name lists are cut here. With 15,
// phid at index 14 is the last input and P1 at index 15 the first result label.
constexpr std::size_t kInputFieldCount = 15;

constexpr std::array kElements = {
    // Input fields.
    Element{"fcu", "200"},
    Element{"fs", "1400"},
    Element{"k1", "0.278"},
    Element{"k2", "1200"},
    Element{"qc", "7"},
    Element{"qb", "14"},
    Element{"fan", "20"},
    Element{"P", "40"},
    Element{"bwall", "0.3"},
    Element{"B", "00"},
    Element{"dass", "00"},
    Element{"tcm", "00"},
    Element{"da", "00"},
    Element{"phi", "12"},
    Element{"phid", "12"},
    // Result labels.
    Element{"P1", "00"},
    Element{"Pd", "00"},
    Element{"Pd1", "00"},
    Element{"fan1", "00"},
    Element{"Bi", "00"},
    Element{"P2", "00"},
    Element{"B1", "00"},
    Element{"fn", "00"},
    Element{"B2", "00"},
    Element{"bwall1", "00"},
    Element{"c", "00"},
    Element{"fn1", "00"},
    Element{"c1", "00"},
    Element{"M", "00"},
    Element{"k11", "00"},
    Element{"M1", "00"},
    Element{"dm", "00"},
    Element{"fn2", "00"},
    Element{"c2", "00"},
    Element{"dass1", "00"},
    Element{"Q", "00"},
    Element{"Q1", "00"},
    Element{"qc1", "00"},
    Element{"dsh", "00"},
    Element{"tcm1", "00"},
    Element{"M2", "00"},
    Element{"k21", "00"},
    Element{"da1", "00"},
    Element{"Ast", "00"},
    Element{"n", "00"},
    Element{"Asta", "00"},
    Element{"Ac", "00"},
    Element{"mu", "00"},
    Element{"Asta1", "00"},
    Element{"Astd", "00"},
    Element{"nd", "00"},
    Element{"QFb", "00"},
    Element{"n1", "00"},
    Element{"phi2", "00"},
    Element{"da2", "00"},
    Element{"qba", "00"},
};

// The name column on its own, so that the name functions can return spans over contiguous
// string_views. Its static storage keeps those spans valid after the call.
constexpr auto kNames = [] {
  std::array<std::string_view, kElements.size()> names{};
  for (std::size_t i = 0; i < kElements.size(); ++i) names[i] = kElements[i].name;
  return names;
}();

// Linear search that stops at the first match, so names must be unique: a second row of the same
// name could not be reached.
std::size_t IndexOf(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) {
    throw std::out_of_range("no element of the guided example is named " +
                            std::string(name));
  }
  return static_cast<std::size_t>(it - kNames.begin());
}

}  // namespace

ExampleState::ExampleState() {
  texts_.reserve(kElements.size());
  for (const Element& element : kElements) {
    texts_.emplace_back(element.defaultText);
  }
}

std::span<const std::string_view> ExampleState::ElementNames() { return kNames; }

std::span<const std::string_view> ExampleState::InputFieldNames() {
  return ElementNames().first(kInputFieldCount);
}

std::span<const std::string_view> ExampleState::ResultLabelNames() {
  return ElementNames().subspan(kInputFieldCount);
}

bool ExampleState::HasElement(std::string_view name) {
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The reference points into this object's vector; a later SetText of the same name changes the
// string behind it.
const std::string& ExampleState::Text(std::string_view name) const {
  return texts_[IndexOf(name)];
}

void ExampleState::SetText(std::string_view name, std::string text) {
  texts_[IndexOf(name)] = std::move(text);
}

}  // namespace lorvane
