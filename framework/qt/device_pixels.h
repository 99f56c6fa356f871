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
  // The device transform is the world's followed by what the painter adds itself: the device's
  // pixel ratio, and the offset of a painter redirected into a part of a window (a grab of the
  // canvas's box). The world transform that makes the whole a move to `at` keeps that part.
  const QTransform toDevice = QTransform::fromTranslate(at.x(), at.y()) * painter.deviceTransform().inverted() *
                              painter.worldTransform();
  painter.save();
  painter.setWorldTransform(toDevice);
  painter.drawImage(QPoint(0, 0), image, source.isEmpty() ? image.rect() : source);
  painter.restore();
}

}  // namespace tv::qt
