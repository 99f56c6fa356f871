#pragma once
#include <QCursor>

#include "framework/toolkit.h"

namespace tv::qt {

// The pointing hand: 32 x 32, black outline, white fill, hot spot at the fingertip (5, 0).
const QCursor& handCursor();
QCursor cursorFor(PointerShape shape);

}  // namespace tv::qt
