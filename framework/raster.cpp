/*
 * Draws lines and points into square tiles made on first use, and reads them back. Both drawing
 * calls take a new version, turn twips into pixels and hand each point to stamp, which lays the
 * pen's pixels one by one through plot. Clipping and tile creation happen in plot alone, and
 * readers take a missing tile as the fill colour.
 */
#include "framework/raster.h"

#include <algorithm>
#include <cstdlib>

#include "framework/units.h"

namespace tv {

std::uint32_t toArgb(Rgb c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// Tile counts round up: 800 pixels need (800 + 63) / 64 = 13 tiles, which reach to 832.
Raster::Raster(int widthPx, int heightPx, Rgb fill)
    : width_(widthPx), height_(heightPx), fill_(toArgb(fill)), tilesX_((widthPx + kTile - 1) / kTile),
      tilesY_((heightPx + kTile - 1) / kTile),
      tiles_(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_)) {
  touch();
}

void Raster::touch() {
  // One user-interface thread draws; the counter only has to tell drawings apart.
  static std::uint64_t drawings = 0;
  version_ = ++drawings;
}

// x and y must lie inside the raster; unlike plot, nothing here checks them.
Rgb Raster::at(int x, int y) const {
  const std::uint32_t* t = tile(x / kTile, y / kTile);
  const std::uint32_t p = t ? t[(y % kTile) * kTile + x % kTile] : fill_;
  return Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

std::vector<std::uint32_t> Raster::pixels() const {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill_);
  for (int y = 0; y < height_; ++y) {
    for (int tx = 0; tx < tilesX_; ++tx) {
      const std::uint32_t* t = tile(tx, y / kTile);
      if (!t) continue;
      for (int x = tx * kTile; x < std::min(width_, (tx + 1) * kTile); ++x)
        out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
            t[(y % kTile) * kTile + x % kTile];
    }
  }
  return out;
}

void Raster::plot(int x, int y, std::uint32_t argb) {
  // Must come before the division: -5 / 64 is 0, so a point left of the raster would pick a real
  // tile.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  auto& t = tiles_[static_cast<std::size_t>((y / kTile) * tilesX_ + x / kTile)];
  if (!t) {
    // The new memory is uninitialised, so it takes the fill colour before any pixel is set.
    t = std::make_unique_for_overwrite<std::uint32_t[]>(kTile * kTile);
    std::fill_n(t.get(), kTile * kTile, fill_);
  }
  t[(y % kTile) * kTile + x % kTile] = argb;
}

void Raster::stamp(int x, int y, std::uint32_t argb, int penWidth) {
  if (penWidth <= 1) {
    plot(x, y, argb);
    return;
  }
  // A filled disc penWidth pixels across, centred on (x, y).
  const int r2 = penWidth * penWidth;  // compare (2dx)^2 + (2dy)^2 with width^2
  const int lo = -(penWidth / 2), hi = (penWidth - 1) / 2;
  for (int dy = lo; dy <= hi; ++dy)
    for (int dx = lo; dx <= hi; ++dx) {
      // Doubled offsets keep an even pen's half-pixel centre in integers: width 4 gives -3, -1, 1,
      // 3, and the corners (9 + 9 > 16) drop out.
      int ex = 2 * dx + (penWidth % 2 == 0 ? 1 : 0), ey = 2 * dy + (penWidth % 2 == 0 ? 1 : 0);
      if (ex * ex + ey * ey <= r2) plot(x + dx, y + dy, argb);
    }
}

void Raster::line(float x1, float y1, float x2, float y2, Rgb colour, int penWidth) {
  touch();
  const std::uint32_t argb = toArgb(colour);
  int x = pixelOf(x1), y = pixelOf(y1);
  const int xe = pixelOf(x2), ye = pixelOf(y2);
  const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
  const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
  int err = dx + dy;
  // Bresenham, end point included, so a closed figure has no gaps at its corners.
  for (;;) {
    stamp(x, y, argb, penWidth);
    if (x == xe && y == ye) break;
    // Both tests use this one value, so a step can be diagonal: (0,0) to (2,1) visits (1,1)
    // between.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Raster::pset(float x, float y, Rgb colour, int penWidth) {
  touch();
  stamp(pixelOf(x), pixelOf(y), toArgb(colour), penWidth);
}

}  // namespace tv
