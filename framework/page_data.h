#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/colour.h"
#include "framework/element.h"

namespace tv {

// The static description of a page: its properties and its elements, front to back.
struct PageData {
  std::string caption;
  std::optional<Colour> backColor;  // absent: the system face colour
  std::optional<Colour> foreColor;  // absent: the system text colour
  bool autoRedraw = false;          // the page has a drawing surface
  std::vector<ElementData> elements;

  PageData& add(ElementData e) {
    elements.push_back(std::move(e));
    return *this;
  }
  PageData& add(std::vector<ElementData> es) {
    for (auto& e : es) elements.push_back(std::move(e));
    return *this;
  }

  Colour background() const { return backColor.value_or(sys::buttonFace); }
  Colour foreground() const { return foreColor.value_or(sys::windowText); }
};

}  // namespace tv
