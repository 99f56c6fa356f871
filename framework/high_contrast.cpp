#include "framework/high_contrast.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "framework/page.h"
#include "framework/units.h"

namespace tv {

namespace {

constexpr double kInkAtMost = 0.07;
constexpr double kPaperAtLeast = 0.6;
constexpr int kTextBandPixels = 10;

double linear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t encoded(double l) {
  l = std::clamp(l, 0.0, 1.0);
  const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(c * 255));
}

bool overlap(const RectF& a, const RectF& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

bool isText(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  if (e.kind == Kind::Label) return !e.caption.empty();
  return e.kind == Kind::TextBox || e.kind == Kind::ComboBox;
}

}  // namespace

double relativeLuminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrastRatio(Rgb a, Rgb b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// In linear light: an ink is scaled towards black, a paper mixed with white, so that the
// proportions of red, green and blue (an ink's) or of what they lack (a paper's) stay.
Rgb highContrast(Rgb c, Tone tone) {
  std::array<double, 3> l = {linear(c.r), linear(c.g), linear(c.b)};
  const double lum = relativeLuminance(c);
  if (tone == Tone::Ink && lum > kInkAtMost) {
    for (double& v : l) v *= kInkAtMost / lum;
  } else if (tone == Tone::Paper && lum < kPaperAtLeast) {
    const double keep = (1 - kPaperAtLeast) / (1 - lum);
    for (double& v : l) v = 1 - (1 - v) * keep;
  } else {
    return c;
  }
  return {encoded(l[0]), encoded(l[1]), encoded(l[2])};
}

RectF lineArea(const ElementData& e) {
  const float half = e.borderWidth * kTwipsPerPixel / 2;
  return RectF{std::min(e.x1, e.x2) - half, std::min(e.y1, e.y2) - half, std::fabs(e.x2 - e.x1) + 2 * half,
               std::fabs(e.y2 - e.y1) + 2 * half};
}

bool carriesText(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  RectF area;
  if (e.kind == Kind::Line) {
    if (e.borderWidth < kTextBandPixels) return false;
    area = lineArea(e);
  } else if (e.kind == Kind::Shape) {
    if (!e.opaque && e.fillStyle == FillStyle::None) return false;
    area = page.absoluteBox(slot);
  } else {
    return false;
  }
  for (int s = 0; s < page.elementCount(); ++s)
    if (s != slot && isText(page, s) && page.shown(s) && overlap(area, page.absoluteBox(s))) return true;
  return false;
}

}  // namespace tv

namespace tv {

bool crossesStrokes(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  if (e.kind != Kind::Label || e.caption.empty()) return false;
  // A caption of marks alone drawn over a shape's outline (the stroke of a diameter sign across
  // its oval) is one sign with it: a rim round the stroke would cut the oval. Marks among lines
  // (the signs inside a hatched stress block) keep their rim.
  const bool marksOnly = std::none_of(e.caption.begin(), e.caption.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u);
  });
  const RectF box = page.absoluteBox(slot);
  for (int s = 0; s < page.elementCount(); ++s) {
    const ElementData& f = page.element(s);
    if (!page.shown(s) || (f.kind != Kind::Line && f.kind != Kind::Shape)) continue;
    if (f.kind == Kind::Shape && (f.borderStyle == BorderStyle::None || marksOnly)) continue;
    if (f.kind == Kind::Line && carriesText(page, s)) continue;
    if (overlap(box, f.kind == Kind::Line ? lineArea(f) : page.absoluteBox(s))) return true;
  }
  return false;
}

Tone captionTone(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  if (e.kind != Kind::Label || e.caption.empty()) return Tone::Ink;
  const RectF box = page.absoluteBox(slot);
  // Elements are listed front to back: those in front come first.
  for (int s = 0; s < slot; ++s) {
    const ElementData& f = page.element(s);
    if (f.kind == Kind::Label && f.caption == e.caption && page.shown(s) && overlap(box, page.absoluteBox(s)))
      return Tone::Paper;
  }
  return Tone::Ink;
}

}  // namespace tv
