#pragma once
#include <cmath>

namespace tv {

inline constexpr float kTwipsPerPixel = 15.0f;

// Twips to the pixel grid of the page window (96 dots per inch, never scaled).
inline int pixelOf(float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

struct PointF {
  float x = 0, y = 0;
  bool operator==(const PointF&) const = default;
};

struct SizeF {
  float width = 0, height = 0;
  bool operator==(const SizeF&) const = default;
};

// A rectangle in twips.
struct RectF {
  float left = 0, top = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(float x, float y) const { return x >= left && x < left + width && y >= top && y < top + height; }
  RectF united(const RectF& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    float l = std::fmin(left, o.left), t = std::fmin(top, o.top);
    float r = std::fmax(left + width, o.left + o.width), b = std::fmax(top + height, o.top + o.height);
    return RectF{l, t, r - l, b - t};
  }
};

}  // namespace tv
