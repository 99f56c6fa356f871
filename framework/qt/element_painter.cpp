#include "framework/qt/element_painter.h"

#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

#include "framework/page.h"
#include "framework/qt/device_pixels.h"
#include "framework/qt/pictures.h"
#include "framework/qt/presentation.h"
#include "framework/qt/text_layout.h"
#include "framework/units.h"

namespace tv::qt {

namespace {

QRect pixelBox(float left, float top, float width, float height) {
  const int x0 = pixelOf(left), y0 = pixelOf(top);
  return QRect(QPoint(x0, y0), QPoint(pixelOf(left + width) - 1, pixelOf(top + height) - 1));
}

QRect boxOf(const ElementData& e) { return pixelBox(e.left, e.top, e.width, e.height); }

Qt::BrushStyle brushOf(FillStyle s) {
  switch (s) {
    case FillStyle::Solid: return Qt::SolidPattern;
    case FillStyle::Vertical: return Qt::VerPattern;
    case FillStyle::UpwardDiagonal: return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal: return Qt::FDiagPattern;
    case FillStyle::DiagonalCross: return Qt::DiagCrossPattern;
    case FillStyle::None: break;
  }
  return Qt::NoBrush;
}

QPen penOf(const QColor& c, int width, BorderStyle style) {
  QPen pen(c);
  pen.setWidth(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setStyle(style == BorderStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  if (style == BorderStyle::None) pen.setStyle(Qt::NoPen);
  return pen;
}

// A filled area or a wide band with text on it is paper in the high-contrast look; every
// other stroke and fill is ink.
Tone toneOf(const Page& page, int slot) {
  return presentation().highContrast && carriesText(page, slot) ? Tone::Paper : Tone::Ink;
}

void paintLine(QPainter& p, const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  p.setPen(penOf(shownColour(e.borderColor, toneOf(page, slot)), e.borderWidth, e.borderStyle));
  p.drawLine(QPoint(pixelOf(e.x1), pixelOf(e.y1)), QPoint(pixelOf(e.x2), pixelOf(e.y2)));
}

void paintShape(QPainter& p, const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  const Tone fill = toneOf(page, slot);
  QRect box = boxOf(e);
  if (e.shape == ShapeKind::Circle) {
    const int d = std::min(box.width(), box.height());
    box = QRect(box.left() + (box.width() - d) / 2, box.top() + (box.height() - d) / 2, d, d);
  }
  // An inside-solid outline lies wholly within the box.
  QRectF outline = QRectF(box).adjusted(0, 0, -1, -1);
  if (e.borderStyle == BorderStyle::InsideSolid && e.borderWidth > 1) {
    const qreal in = e.borderWidth / 2.0;
    outline = outline.adjusted(in - 0.5, in - 0.5, -(in - 0.5), -(in - 0.5));
  }
  auto draw = [&](const QRectF& r) {
    if (e.shape == ShapeKind::Rectangle) p.drawRect(r);
    else p.drawEllipse(r);
  };
  p.setPen(Qt::NoPen);
  if (e.opaque) {
    p.setBrush(shownColour(e.backColor, fill));
    draw(QRectF(box));
  }
  if (e.fillStyle != FillStyle::None) {
    p.setBrush(QBrush(shownColour(e.fillColor, fill), brushOf(e.fillStyle)));
    draw(QRectF(box));
  }
  p.setBrush(Qt::NoBrush);
  if (e.borderStyle != BorderStyle::None) {
    p.setPen(penOf(shownColour(e.borderColor, Tone::Ink), e.borderWidth, e.borderStyle));
    draw(outline);
  }
}

void paintLabel(QPainter& p, const Page& page, int slot, bool outlined) {
  const ElementData& e = page.element(slot);
  const QRect box = boxOf(e);
  if (e.opaque) p.fillRect(box, shownColour(e.backColor, Tone::Paper));
  if (!presentation().highContrast) {
    drawCaption(p, e, box, shownColour(e.foreColor, Tone::Ink), outlined);
    return;
  }
  // Text that strokes of a figure cross is parted from them by a rim of the page's paper.
  const QColor halo = shownColour(page.properties().background(), Tone::Paper);
  drawCaption(p, e, box, shownColour(e.foreColor, captionTone(page, slot)), outlined,
              crossesStrokes(page, slot) ? &halo : nullptr);
}

void paintImage(QPainter& p, const ElementData& e) {
  const QRect box = boxOf(e);
  if (e.picture) {
    const QImage& img = decoded(*e.picture);
    if (!img.isNull()) {
      // Scaled to a screen of another pixel ratio a picture is resampled smoothly; at ratio 1
      // it is drawn as it always was.
      if (p.deviceTransform().m11() != 1.0) p.setRenderHint(QPainter::SmoothPixmapTransform);
      if (e.stretch) p.drawImage(box, img);
      else p.drawImage(box.topLeft(), img, QRect(0, 0, box.width(), box.height()));
    }
  }
  if (e.borderStyle != BorderStyle::None) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
  }
}

void paintChildren(QPainter& p, const Page& page, int container, const std::set<int>* outlined);

// A pixel of the drawing surface as drawn: what the page drew is ink, its fill paper.
QRgb surfacePixel(QRgb argb, QRgb filled) { return shownPixel(argb, argb == filled ? Tone::Paper : Tone::Ink); }

// The drawing surface in device pixels when a canvas pixel is not one device pixel, tile by
// tile where the page drew. Enlarged, each device pixel takes the surface pixel under its
// centre, the rule by which the painter fills the elements' shapes, so points and segments
// land on whole device pixels and meet the elements without a seam, and the pattern stays
// unblurred. Reduced (a screen smaller than the canvas), a device pixel takes the first ink of
// the surface pixels it spans, so one-pixel segments stay unbroken and in their colour.
// Each tile is scaled as it is painted and not kept: at a screen's scale the tiles of a
// surface weigh several times the surface itself, and a page's surface is drawn anew each
// time the page is (the title page's lattice differs every time).
class DeviceSurface {
 public:
  // `filled` is the page's background, which the surface was filled with; `background` the
  // same as drawn.
  DeviceSurface(const Raster& r, qreal ratio, QRgb filled, QRgb background)
      : r_(r), ratio_(ratio), filled_(filled), background_(background) {}

  // Paints the tiles that meet `area` (canvas pixels) with the painter at `ratio`. Each is
  // copied pixel for pixel at its place on the device: the painter is moved there in device
  // pixels, where the canvas's scale would have Qt resample the tile once more.
  void paint(QPainter& p, const QRect& area) const {
    const int k = Raster::kTile;
    const QPoint origin(static_cast<int>(std::round(p.deviceTransform().dx())), static_cast<int>(std::round(p.deviceTransform().dy())));
    for (int ty = std::max(0, area.top() / k); ty <= std::min(area.bottom() / k, r_.tilesDown() - 1); ++ty)
      for (int tx = std::max(0, area.left() / k); tx <= std::min(area.right() / k, r_.tilesAcross() - 1); ++tx) {
        if (!r_.tile(tx, ty)) continue;
        if (const QRect shown = scaleTile(tx, ty); !shown.isEmpty())
          drawAtDevicePixel(p, origin + QPoint(start(tx), start(ty)), scratch(), shown);
      }
  }

 private:
  // The first device pixel that tile t owns along an axis.
  int start(int t) const {
    const qreal edge = t * Raster::kTile * ratio_;
    return static_cast<int>(std::ceil(ratio_ >= 1 ? edge - 0.5 : edge));
  }
  // The surface pixels [first, last] that device pixel d shows, along an axis of n pixels.
  std::pair<int, int> span(int d, int n) const {
    if (ratio_ >= 1) {
      const int c = std::min(n - 1, static_cast<int>(std::floor((d + 0.5) / ratio_)));
      return {c, c};
    }
    const int first = std::min(n - 1, static_cast<int>(std::floor(d / ratio_)));
    return {first, std::clamp(static_cast<int>(std::ceil((d + 1) / ratio_)) - 1, first, n - 1)};
  }

  // One tile's worth of device pixels, made once per thread and reused: a fresh image for each
  // tile was memory mapped, faulted in and unmapped every time.
  static QImage& scratch() {
    thread_local QImage image;
    return image;
  }

  // Scales tile (tx, ty) into the scratch image; the part of it that holds the tile.
  QRect scaleTile(int tx, int ty) const {
    const int limitX = static_cast<int>(std::ceil(r_.width() * ratio_)), limitY = static_cast<int>(std::ceil(r_.height() * ratio_));
    const int x0 = start(tx), x1 = std::min(start(tx + 1), limitX);
    const int y0 = start(ty), y1 = std::min(start(ty + 1), limitY);
    if (x1 <= x0 || y1 <= y0) return {};
    QImage& img = scratch();
    if (img.width() < x1 - x0 || img.height() < y1 - y0) {
      const int side = static_cast<int>(std::ceil(Raster::kTile * std::max<qreal>(ratio_, 1))) + 2;
      img = QImage(side, side, QImage::Format_RGB32);
    }
    const QRect shown(0, 0, x1 - x0, y1 - y0);
    if (ratio_ >= 1) enlarge(img, shown, tx, ty, x0, y0);
    else reduce(img, shown, x0, y0);
    return shown;
  }

  // Enlarged, every device pixel of a tile shows a pixel of the same tile: read from it directly,
  // each surface pixel's colour worked out once and filled along its run of device pixels, and
  // a device row that shows the same surface row as the one above copied from it.
  void enlarge(QImage& img, const QRect& shown, int tx, int ty, int x0, int y0) const {
    const int k = Raster::kTile;
    const std::uint32_t* tile = r_.tile(tx, ty);
    // The device columns each surface column of the tile covers: [edges[c], edges[c + 1]).
    const int first = span(x0, r_.width()).first;
    std::vector<int> edges{0};
    for (int x = 1; x < shown.width(); ++x)
      if (span(x0 + x, r_.width()).first != span(x0 + x - 1, r_.width()).first) edges.push_back(x);
    edges.push_back(shown.width());
    int shownRow = -1;
    for (int y = 0; y < shown.height(); ++y) {
      const int sy = span(y0 + y, r_.height()).first;
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      if (sy == shownRow) {
        std::copy_n(reinterpret_cast<const QRgb*>(img.constScanLine(y - 1)), shown.width(), line);
        continue;
      }
      shownRow = sy;
      const std::uint32_t* row = tile + static_cast<std::ptrdiff_t>(sy - ty * k) * k + (first - tx * k);
      for (std::size_t c = 0; c + 1 < edges.size(); ++c)
        std::fill(line + edges[c], line + edges[c + 1], surfacePixel(row[c], filled_));
    }
  }

  void reduce(QImage& img, const QRect& shown, int x0, int y0) const {
    for (int y = 0; y < shown.height(); ++y) {
      const auto [top, bottom] = span(y0 + y, r_.height());
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < shown.width(); ++x) {
        const auto [left, right] = span(x0 + x, r_.width());
        QRgb c = background_;
        for (int sy = top; sy <= bottom && c == background_; ++sy)
          for (int sx = left; sx <= right && c == background_; ++sx) c = surfacePixel(toArgb(r_.at(sx, sy)), filled_);
        line[x] = c;
      }
    }
  }

  const Raster& r_;
  qreal ratio_;
  QRgb filled_, background_;
};

// Runs of one colour along each row, gathered into one path per colour: filled once, the runs
// of a colour join without seams even where a renderer antialiases their edges.
void paintSurfaceAreas(QPainter& p, const Raster& r, const QRect& area, QRgb filled, QRgb background) {
  const QRect rows = area.intersected(QRect(0, 0, r.width(), r.height()));
  std::map<QRgb, QPainterPath> areas;
  const auto& px = r.pixels();
  for (int y = rows.top(); y <= rows.bottom(); ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width());
    for (int x = rows.left(); x <= rows.right();) {
      const QRgb c = px[row + static_cast<std::size_t>(x)];
      int end = x + 1;
      while (end <= rows.right() && px[row + static_cast<std::size_t>(end)] == c) ++end;
      if (const QRgb shown = surfacePixel(c, filled); shown != background) areas[shown].addRect(x, y, end - x, 1);
      x = end;
    }
  }
  p.setPen(Qt::NoPen);
  for (auto& [colour, path] : areas) {
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path, QColor::fromRgb(colour));
  }
}

// A tile of the drawing surface in the colours of the look chosen.
QImage shownTile(const QImage& tile, QRgb filled) {
  QImage out(tile.size(), QImage::Format_RGB32);
  QRgb last = 0, lastShown = surfacePixel(0, filled);
  for (int y = 0; y < tile.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < tile.width(); ++x) {
      if (in[x] != last) lastShown = surfacePixel(last = in[x], filled);
      line[x] = lastShown;
    }
  }
  return out;
}

void paintElement(QPainter& p, const Page& page, int slot, const std::set<int>* outlined) {
  const ElementData& e = page.element(slot);
  if (!e.visible || isNativeControl(e.kind)) return;
  p.save();
  switch (e.kind) {
    case Kind::Label: paintLabel(p, page, slot, outlined && outlined->count(slot)); break;
    case Kind::Line: paintLine(p, page, slot); break;
    case Kind::Shape: paintShape(p, page, slot); break;
    case Kind::Image: paintImage(p, e); break;
    case Kind::PictureBox: {
      const QRect box = boxOf(e);
      p.fillRect(box, shownColour(e.backColor, Tone::Paper));
      if (e.borderStyle != BorderStyle::None) {
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawRect(box.adjusted(0, 0, -1, -1));
      }
      // A panel's elements sit relative to it and are drawn inside it only.
      p.setClipRect(box, Qt::IntersectClip);
      p.translate(box.topLeft());
      paintChildren(p, page, slot, outlined);
      break;
    }
    default: break;
  }
  p.restore();
}

// How far an element's paint can reach, in pixels: its box, with room for captions whose marks
// rise above it and for pens, which are centred on their path and end in round caps.
QRect extentOf(const ElementData& e) {
  if (e.kind == Kind::Line) {
    const int pad = e.borderWidth + 2;
    return QRect(QPoint(pixelOf(e.x1), pixelOf(e.y1)), QPoint(pixelOf(e.x2), pixelOf(e.y2)))
        .normalized()
        .adjusted(-pad, -pad, pad, pad);
  }
  const int pad = e.kind == Kind::Shape ? e.borderWidth + 2 : 4;
  return boxOf(e).normalized().adjusted(-pad, -pad, pad, pad);
}

void paintChildren(QPainter& p, const Page& page, int container, const std::set<int>* outlined) {
  // A repaint covers a small area (a label turning bold, a caret): elements wholly outside it
  // would only be laid out and clipped away.
  const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : QRectF();
  for (int s = page.elementCount() - 1; s >= 0; --s) {
    if (page.parentOf(s) != container) continue;
    if (!clip.isNull() && !clip.intersects(extentOf(page.element(s)))) continue;
    paintElement(p, page, s, outlined);
  }
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, const QRect& area, SurfaceForm surface,
               const std::set<int>* outlinedCaptions) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Within any clip the painter has already: a band of a window painted in parts must not spill
  // into its neighbours' rows.
  painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  const QColor background = shownColour(page.properties().background(), Tone::Paper);
  // The surface was filled with the page's background: that is paper, what was drawn ink.
  const QRgb filled = toArgb(resolve(page.properties().background()));
  painter.fillRect(area, background);
  if (const Raster* r = page.surface(); r && surface == SurfaceForm::Areas) {
    paintSurfaceAreas(painter, *r, area, filled, background.rgb());
  } else if (r && painter.deviceTransform().m11() != 1.0) {
    DeviceSurface(*r, painter.deviceTransform().m11(), filled, background.rgb()).paint(painter, area);
  } else if (r) {
    // Only the tiles drawn on: the rest of the surface is the background just filled.
    const int k = Raster::kTile;
    for (int ty = std::max(0, area.top() / k); ty <= std::min(area.bottom() / k, r->tilesDown() - 1); ++ty) {
      for (int tx = std::max(0, area.left() / k); tx <= std::min(area.right() / k, r->tilesAcross() - 1); ++tx) {
        const std::uint32_t* t = r->tile(tx, ty);
        if (!t) continue;
        QImage img(reinterpret_cast<const uchar*>(t), std::min(k, r->width() - tx * k),
                   std::min(k, r->height() - ty * k), k * 4, QImage::Format_RGB32);
        if (presentation().highContrast) img = shownTile(img, filled);
        painter.drawImage(QPoint(tx * k, ty * k), img);
      }
    }
  }
  paintChildren(painter, page, -1, outlinedCaptions);
}

}  // namespace tv::qt
