#pragma once
#include <QRect>
#include <QSize>
#include <memory>

class QImage;
class QPainter;

namespace tv {
class Page;
}

namespace tv::qt {

struct CanvasFit;

// Paints `area` (window pixels) of a window holding `page` at `fit` into `image`, the window's
// pixels, as `paintFitted` does, in horizontal bands drawn at the same time on worker threads.
// A page filling a large screen is some ten million pixels to paint, several times a frame's
// time on one core. Every pixel comes out as one painter would draw it: each band draws what
// meets it, in the same order, clipped to its rows. Only for large areas of a plain image;
// returns false, having drawn nothing, where it does not apply.
bool paintInBands(QImage& image, const Page& page, const QRect& area, const CanvasFit& fit);

// Whether a window of `size` pixels paints in bands.
bool paintsInBands(const QSize& size);

// Each painting thread draws the page once where nothing shows, so that its glyph caches hold
// the page's glyphs at the screen's size when the page is painted in bands (the warm-up of the
// next pages does the same for the GUI thread). Returns at once; the threads keep `page` until
// they are done with it.
void warmBandPainters(std::shared_ptr<const Page> page, const CanvasFit& fit);

// Waits until no warm-up is painting: before anything painting reads changes (the look).
void settleBandPainters();

// The threads end; the next paint in bands starts them again.
void stopBandPainters();

}  // namespace tv::qt
