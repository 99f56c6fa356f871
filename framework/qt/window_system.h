#pragma once

namespace tv::qt {

// Watches the window system for windows it destroys on its own (xdotool windowclose, a
// client that kills windows): a page in front goes as if its window had been closed, the
// window kept back for the next page is forgotten, and a message box counts as answered
// "OK", so the program never runs on without a window or waits on a box nobody sees.
void watchForDestroyedWindows();

// On X11, has the locale data that writing the first window's title needs read on a thread
// of its own, once the QApplication has set the locale; finish before the QApplication goes.
void loadWindowTitleLocale();
void finishLoadingWindowTitleLocale();

}  // namespace tv::qt
