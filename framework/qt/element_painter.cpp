#include "framework/qt/element_painter.h"

#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <map>

#include "framework/page.h"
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

QPen penOf(Colour c, int width, BorderStyle style) {
  QPen pen(toQColor(c));
  pen.setWidth(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setStyle(style == BorderStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  if (style == BorderStyle::None) pen.setStyle(Qt::NoPen);
  return pen;
}

void paintLine(QPainter& p, const ElementData& e) {
  p.setPen(penOf(e.borderColor, e.borderWidth, e.borderStyle));
  p.drawLine(QPoint(pixelOf(e.x1), pixelOf(e.y1)), QPoint(pixelOf(e.x2), pixelOf(e.y2)));
}

void paintShape(QPainter& p, const ElementData& e) {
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
    p.setBrush(toQColor(e.backColor));
    draw(QRectF(box));
  }
  if (e.fillStyle != FillStyle::None) {
    p.setBrush(QBrush(toQColor(e.fillColor), brushOf(e.fillStyle)));
    draw(QRectF(box));
  }
  p.setBrush(Qt::NoBrush);
  if (e.borderStyle != BorderStyle::None) {
    p.setPen(penOf(e.borderColor, e.borderWidth, e.borderStyle));
    draw(outline);
  }
}

void paintLabel(QPainter& p, const ElementData& e) {
  const QRect box = boxOf(e);
  if (e.opaque) p.fillRect(box, toQColor(e.backColor));
  drawCaption(p, e, box);
}

void paintImage(QPainter& p, const ElementData& e) {
  const QRect box = boxOf(e);
  if (e.picture) {
    // Pictures are compiled in and never change: decode each once.
    static std::map<const void*, QImage> decoded;
    auto [it, fresh] = decoded.try_emplace(e.picture->bytes.data());
    if (fresh) it->second.loadFromData(e.picture->bytes.data(), static_cast<int>(e.picture->bytes.size()));
    const QImage& img = it->second;
    if (!img.isNull()) {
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

void paintChildren(QPainter& p, const Page& page, int container);

// Runs of one colour along each row, gathered into one path per colour: filled once, the runs
// of a colour join without seams even where a renderer antialiases their edges.
void paintSurfaceAreas(QPainter& p, const Raster& r, const QRect& area, QRgb background) {
  const QRect rows = area.intersected(QRect(0, 0, r.width(), r.height()));
  std::map<QRgb, QPainterPath> areas;
  const auto& px = r.pixels();
  for (int y = rows.top(); y <= rows.bottom(); ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width());
    for (int x = rows.left(); x <= rows.right();) {
      const QRgb c = px[row + static_cast<std::size_t>(x)];
      int end = x + 1;
      while (end <= rows.right() && px[row + static_cast<std::size_t>(end)] == c) ++end;
      if (c != background) areas[c].addRect(x, y, end - x, 1);
      x = end;
    }
  }
  p.setPen(Qt::NoPen);
  for (auto& [colour, path] : areas) {
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path, QColor::fromRgb(colour));
  }
}

void paintElement(QPainter& p, const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  if (!e.visible || isNativeControl(e.kind)) return;
  p.save();
  switch (e.kind) {
    case Kind::Label: paintLabel(p, e); break;
    case Kind::Line: paintLine(p, e); break;
    case Kind::Shape: paintShape(p, e); break;
    case Kind::Image: paintImage(p, e); break;
    case Kind::PictureBox: {
      const QRect box = boxOf(e);
      p.fillRect(box, toQColor(e.backColor));
      if (e.borderStyle != BorderStyle::None) {
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawRect(box.adjusted(0, 0, -1, -1));
      }
      // A panel's elements sit relative to it and are drawn inside it only.
      p.setClipRect(box, Qt::IntersectClip);
      p.translate(box.topLeft());
      paintChildren(p, page, slot);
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

void paintChildren(QPainter& p, const Page& page, int container) {
  // A repaint covers a small area (a label turning bold, a caret): elements wholly outside it
  // would only be laid out and clipped away.
  const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : QRectF();
  for (int s = page.elementCount() - 1; s >= 0; --s) {
    if (page.parentOf(s) != container) continue;
    if (!clip.isNull() && !clip.intersects(extentOf(page.element(s)))) continue;
    paintElement(p, page, s);
  }
}

}  // namespace

QColor toQColor(Colour c) {
  const Rgb rgb = resolve(c);
  return QColor(rgb.r, rgb.g, rgb.b);
}

void paintPage(QPainter& painter, const Page& page, const QRect& area, SurfaceForm surface) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(area);
  const QColor background = toQColor(page.properties().background());
  painter.fillRect(area, background);
  if (const Raster* r = page.surface(); r && surface == SurfaceForm::Areas) {
    paintSurfaceAreas(painter, *r, area, background.rgb());
  } else if (r) {
    // Only the tiles drawn on: the rest of the surface is the background just filled.
    const int k = Raster::kTile;
    for (int ty = std::max(0, area.top() / k); ty <= std::min(area.bottom() / k, r->tilesDown() - 1); ++ty) {
      for (int tx = std::max(0, area.left() / k); tx <= std::min(area.right() / k, r->tilesAcross() - 1); ++tx) {
        const std::uint32_t* t = r->tile(tx, ty);
        if (!t) continue;
        const QImage img(reinterpret_cast<const uchar*>(t), std::min(k, r->width() - tx * k),
                         std::min(k, r->height() - ty * k), k * 4, QImage::Format_RGB32);
        painter.drawImage(QPoint(tx * k, ty * k), img);
      }
    }
  }
  paintChildren(painter, page, -1);
}

}  // namespace tv::qt
