#pragma once
#include "framework/element.h"

// The product logo, 539 x 192 pixels, compiled in from assets/ (see assets/make_logo.sh).
// The two title pages show it in different file formats, so that both picture decoders serve.
namespace tv::assets {

Picture logoBitmap();  // logo.bmp, a 24-bit bitmap
Picture logoJpeg();    // logo.jpg

}  // namespace tv::assets
