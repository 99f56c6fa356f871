#pragma once
// The keyboard in the page windows: keys reach the book's key map (framework/keyboard.h)
// before any widget sees them, Tab walks the reading order across the canvas's labels and
// the native controls alike, and a focus ring marks where the keyboard is, once a key of
// the map has been used (until then the pages look exactly as a pointer user knows them).
class QPainter;
class QRect;

namespace tv {
struct ReadingModel;
}

namespace tv::qt {

class PageWindow;

// Installs the key map on the application, once.
void installKeyboard();

// A page window is being shown: where a key has been used, the keyboard starts on the new
// page's first item, and the window takes it from any field.
void keyboardOnDisplay(PageWindow& window);

// Where the keyboard starts on a page: its first item after the running header, the heading
// on most pages (-1 when there is none).
int pageStartItem(const ReadingModel& model);

// Draws the ring around the focused item onto the canvas (canvas pixels), when it shows.
void paintFocusRing(QPainter& painter, PageWindow& window);

// Whether a key of the map has been used in this program.
bool focusRingShown();

// The ring's box around a box of canvas pixels.
QRect focusRingBox(const QRect& item);

}  // namespace tv::qt
