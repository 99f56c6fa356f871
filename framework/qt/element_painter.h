#pragma once
#include <QPainter>
#include <set>

#include "framework/colour.h"

namespace tv {
class Page;
}

namespace tv::qt {

// How the drawing surface goes onto the painter: as the image it is (the window), or as
// filled areas, one per colour, covering exactly its pixels (print: crisp at any zoom).
enum class SurfaceForm { Image, Areas };

// Paints the page's canvas: background, drawing surface, then every drawn element from
// back to front. Native controls are child widgets and paint themselves. The labels in
// `outlinedCaptions` (slots) have their captions drawn as glyph outlines, not text.
void paintPage(QPainter& painter, const Page& page, const QRect& area, SurfaceForm surface = SurfaceForm::Image,
               const std::set<int>* outlinedCaptions = nullptr);

}  // namespace tv::qt
