#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/colour.h"

namespace tv {

// The drawing surface of a page: a persistent pixel raster beneath every element.
// Segments and points are exact and not antialiased, so tests can read pixels back.
//
// The raster is the size of the page window, but pages draw on a small part of it (the title
// lattice is a strip at the left edge), so it is kept in square tiles that exist only where
// something was drawn; everywhere else it holds its fill colour. A page that draws little
// then neither fills nor paints megabytes of background.
class Raster {
 public:
  static constexpr int kTile = 64;  // pixels across a tile

  Raster(int widthPx, int heightPx, Rgb fill);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  // Every pixel, 0xFFRRGGBB, row-major: a copy, for tests.
  std::vector<std::uint32_t> pixels() const;
  // Changes with every drawing, and no two rasters ever share one: a key for copies made of it.
  std::uint64_t version() const { return version_; }

  // The tiles drawn on: kTile x kTile pixels, row-major, or null where only the fill shows.
  // Tile (tx, ty) covers pixels from (tx * kTile, ty * kTile); edge tiles reach past the raster.
  int tilesAcross() const { return tilesX_; }
  int tilesDown() const { return tilesY_; }
  const std::uint32_t* tile(int tx, int ty) const { return tiles_[static_cast<std::size_t>(ty * tilesX_ + tx)].get(); }

  // Coordinates in twips; width in pixels. A width above one pixel stamps a round pen.
  void line(float x1, float y1, float x2, float y2, Rgb colour, int penWidth);
  void pset(float x, float y, Rgb colour, int penWidth);

 private:
  void plot(int x, int y, std::uint32_t argb);
  void stamp(int x, int y, std::uint32_t argb, int penWidth);
  void touch();

  int width_, height_;
  std::uint32_t fill_;
  int tilesX_, tilesY_;
  std::vector<std::unique_ptr<std::uint32_t[]>> tiles_;
  std::uint64_t version_ = 0;
};

std::uint32_t toArgb(Rgb c);

}  // namespace tv
