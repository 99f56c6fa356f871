#pragma once
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace tv::qt {

// Draws `source` of an image (all of it when empty) with its top left on device pixel `at`,
// one image pixel to one device pixel, whatever the painter's scale: an image made at the
// device's resolution, which the canvas's scale would have Qt resample once more. The
// painter's clip still applies; its transform is left as it was.
inline void drawAtDevicePixel(QPainter& painter, QPoint at, const QImage& image, const QRect& source = {}) {
  // The world's pixels are the device's divided by the device's own pixel ratio.
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1;
  painter.save();
  painter.setTransform(QTransform::fromTranslate(at.x() / dpr, at.y() / dpr).scale(1 / dpr, 1 / dpr));
  painter.drawImage(QPoint(0, 0), image, source.isEmpty() ? image.rect() : source);
  painter.restore();
}

}  // namespace tv::qt
