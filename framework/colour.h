#pragma once
#include <cstdint>

namespace tv {

// A colour as page data writes it: &H00BBGGRR& (red in the low byte), or, with the
// high bit set, a system colour number of the window system (&H800000nn&).
struct Colour {
  std::uint32_t value = 0;

  constexpr bool isSystem() const { return (value & 0x80000000u) != 0; }
  constexpr bool operator==(const Colour&) const = default;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

constexpr Colour RGB(int r, int g, int b) {
  return Colour{static_cast<std::uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16))};
}

// The literal as it stands in page data, e.g. colourLiteral(0x000080FF) is RGB(255, 128, 0).
constexpr Colour colourLiteral(std::uint32_t literal) { return Colour{literal}; }

constexpr Colour systemColour(int number) {
  return Colour{0x80000000u | static_cast<std::uint32_t>(number & 0xFF)};
}

namespace sys {
inline constexpr Colour windowBackground = systemColour(5);  // white
inline constexpr Colour windowText = systemColour(8);        // black
inline constexpr Colour buttonFace = systemColour(15);       // light grey
inline constexpr Colour buttonText = systemColour(18);       // black
}  // namespace sys

// Resolves system colours to the shades this product uses on every machine.
Rgb resolve(Colour c);

}  // namespace tv
