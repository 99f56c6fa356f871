#pragma once
#include <QImage>

#include "framework/element.h"

namespace tv::qt {

// The compiled-in pictures, each decoded once.

// Starts decoding a picture on a thread of its own, so that it is ready by the time the page
// that shows it paints. Needs a QApplication (the image formats are its plugins).
void decodeAhead(const Picture& picture);

// The picture decoded, waiting for a decoding started ahead. A picture that cannot be decoded
// is a null image.
const QImage& decoded(const Picture& picture);

// Waits for every decoding still running: call before the QApplication goes.
void finishDecoding();

}  // namespace tv::qt
