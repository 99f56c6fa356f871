#pragma once
#include <cstdint>
#include <vector>

#include "framework/colour.h"

namespace tv {

// The drawing surface of a page: a persistent pixel raster beneath every element.
// Segments and points are exact and not antialiased, so tests can read pixels back.
class Raster {
 public:
  Raster(int widthPx, int heightPx, Rgb fill);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }  // 0xFFRRGGBB, row-major

  // Coordinates in twips; width in pixels. A width above one pixel stamps a round pen.
  void line(float x1, float y1, float x2, float y2, Rgb colour, int penWidth);
  void pset(float x, float y, Rgb colour, int penWidth);

 private:
  void plot(int x, int y, std::uint32_t argb);
  void stamp(int x, int y, std::uint32_t argb, int penWidth);

  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

std::uint32_t toArgb(Rgb c);

}  // namespace tv
