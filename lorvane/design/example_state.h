// The state of the guided strip-footing example of the footing volume: one
// text per named field and result label of its page. The page keeps no other
// variables, so the step actions read and write nothing but these texts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane {

class ExampleState {
 public:
  // The defaults a fresh visit of the page shows: the example's data in the
  // input fields, "00" in the choices B, d, t and d (actual) and in every
  // result label.
  ExampleState();

  // Every element name, the input fields first, then the result labels; a
  // page binds its elements to these.
  static std::span<const std::string_view> ElementNames();
  // The fields the student may edit.
  static std::span<const std::string_view> InputFieldNames();
  // The labels only the step actions write.
  static std::span<const std::string_view> ResultLabelNames();
  static bool HasElement(std::string_view name);

  // Both throw std::out_of_range for a name that is not an element.
  const std::string& Text(std::string_view name) const;
  void SetText(std::string_view name, std::string text);

  friend bool operator==(const ExampleState&, const ExampleState&) = default;

 private:
  std::vector<std::string> texts_;  // in the order of ElementNames()
};

}  // namespace lorvane
