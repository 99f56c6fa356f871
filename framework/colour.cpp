#include "framework/colour.h"

namespace tv {

Rgb resolve(Colour c) {
  if (!c.isSystem()) {
    return Rgb{static_cast<std::uint8_t>(c.value & 0xFF), static_cast<std::uint8_t>((c.value >> 8) & 0xFF),
               static_cast<std::uint8_t>((c.value >> 16) & 0xFF)};
  }
  switch (c.value & 0xFF) {
    case 5:
      return Rgb{255, 255, 255};
    case 15:
      // The classic dialog face: a light, slightly warm grey.
      return Rgb{212, 208, 200};
    case 8:
    case 18:
    default:
      return Rgb{0, 0, 0};
  }
}

}  // namespace tv
