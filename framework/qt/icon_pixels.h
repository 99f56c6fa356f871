#pragma once
#include <cstdint>
#include <span>

namespace tv::qt {

// The volumes' icons as pixels (0xAARRGGBB, row by row), made from assets/icons at build time.
struct IconPixels {
  const char* program;
  int size;
  const std::uint32_t* argb;
};

std::span<const IconPixels> iconPixels();

}  // namespace tv::qt
