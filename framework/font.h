#pragma once
#include <string>

namespace tv {

// A font as page data names it; the toolkit substitutes real families for these names.
struct Font {
  std::string family = "MS Sans Serif";
  float size = 8.25f;  // points
  bool bold = false;
  int charset = 0;  // 0 Western, 2 Symbol, 178 Arabic

  bool operator==(const Font&) const = default;
};

inline Font font(std::string family, float size, bool bold = false, int charset = 178) {
  return Font{std::move(family), size, bold, charset};
}

}  // namespace tv
