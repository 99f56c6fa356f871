#pragma once

#include <QSize>

class QColor;
class QWidget;

namespace tv::qt {

// Watches the window system for windows it destroys on its own (xdotool windowclose, a
// client that kills windows): a page in front goes as if its window had been closed, the
// window kept back for the next page is forgotten, and a message box counts as answered
// "OK", so the program never runs on without a window or waits on a box nobody sees.
void watchForDestroyedWindows();

// On X11, has the server fill the window with the page's background the moment it maps it,
// so that a window mapped before its first frame is flushed (under load, or whenever the page
// is not drawn ahead) shows that colour, never the black or the previous screen beneath it.
// Call before each show; once mapped, exposures are Qt's again. The window must be created.
void fillUntilFirstFrame(QWidget& window, const QColor& background);

// On X11, asks again for a shown window to be mapped while the server holds it unmapped: a
// quarter of a second after the show, then twice as long each time, seven times (half a minute
// in all), stopping once it is found mapped or hidden, so that a window minimised later is left
// alone. A window manager that is starting can leave a request unanswered until some other
// event reaches it (openbox 3.6 does), and the window would never show; one that has the window
// already takes the request again as nothing new. Call after each show.
void mapUntilShown(QWidget& window);

// On X11, the size in device pixels of the screen whose size in Qt's pixels is `logical` at
// `ratio` device pixels to each: Qt rounds a screen's size down to its own pixels, and a window
// of that size leaves the last row or column of a screen whose size the ratio does not divide
// uncovered (640 x 480 at a ratio of 3 is 213 x 160, that is 639 x 480). The size itself where
// the server's screen is made of more than that one, or not on X11.
QSize nativeScreenPixels(const QSize& logical, qreal ratio);

// On X11, has the locale data that writing the first window's title needs read on a thread
// of its own, once the QApplication has set the locale; finish before the QApplication goes.
void loadWindowTitleLocale();
void finishLoadingWindowTitleLocale();

}  // namespace tv::qt
