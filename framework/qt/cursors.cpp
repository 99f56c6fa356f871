/*
 * Makes the mouse pointers for the shapes a page asks for: the arrow and the four-way arrow are
 * Qt's own, and the hand is built from a picture drawn in characters. The picture is turned into
 * two one-bit images, colour and mask, the first time a hand is wanted, and that cursor is kept
 * for later calls.
 */
#include "framework/qt/cursors.h"

#include <QBitmap>
#include <QImage>

namespace tv::qt {

namespace {

// '#' outline (black), '.' fill (white), ' ' transparent. Column 5 of row 0 is the fingertip.
const char* const kHand[32] = {
    "    ##                          ",
    "   #..#                         ",
    "   #..#                         ",
    "   #..#                         ",
    "   #..#                         ",
    "   #..###                       ",
    "   #..#..###                    ",
    "   #..#..#..##                  ",
    "   #..#..#..#.#                 ",
    "## #..#..#..#..#                ",
    "#..##........#.#                ",
    "#...#..........#                ",
    " #..#..........#                ",
    "  #.#..........#                ",
    "  #............#                ",
    "   #...........#                ",
    "   #..........#                 ",
    "    #.........#                 ",
    "    #........#                  ",
    "     #.......#                  ",
    "     #.......#                  ",
    "     #########                  ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// Both images start cleared, since a new QImage has undefined contents. '#' sets both bits and
// shows black, '.' the mask alone and shows white, ' ' neither and lets the screen through. Row 1,
// "   #..#", is black at columns 3 and 6 and white at 4 and 5.
QCursor makeHand() {
  QImage bits(32, 32, QImage::Format_Mono), mask(32, 32, QImage::Format_Mono);
  bits.fill(0);
  mask.fill(0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const char c = kHand[y][x];
      // In a QCursor bitmap, 1 is black; the mask marks every opaque pixel.
      if (c == '#') bits.setPixel(x, y, 1);
      if (c == '#' || c == '.') mask.setPixel(x, y, 1);
    }
  return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 5, 0);
}

}  // namespace

const QCursor& handCursor() {
  // The first call must come after the application object exists, since QBitmap needs it.
  static const QCursor hand = makeHand();
  return hand;
}

QCursor cursorFor(PointerShape shape) {
  switch (shape) {
    case PointerShape::Hand: return handCursor();
    case PointerShape::SizeAll: return QCursor(Qt::SizeAllCursor);
    case PointerShape::Arrow: break;
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace tv::qt
