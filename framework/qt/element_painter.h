#pragma once
#include <QPainter>

#include "framework/colour.h"

namespace tv {
class Page;
}

namespace tv::qt {

// Paints the page's canvas: background, drawing surface, then every drawn element from
// back to front. Native controls are child widgets and paint themselves.
void paintPage(QPainter& painter, const Page& page, const QRect& area);

QColor toQColor(Colour c);

}  // namespace tv::qt
