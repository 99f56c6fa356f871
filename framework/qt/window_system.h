#pragma once

namespace tv::qt {

// Watches the window system for page windows it destroys on its own (xdotool windowclose,
// a client that kills windows): such a page goes as if its window had been closed, so the
// program never runs on without a window.
void watchForDestroyedWindows();

// On X11, has the locale data that writing the first window's title needs read on a thread
// of its own, once the QApplication has set the locale; finish before the QApplication goes.
void loadWindowTitleLocale();
void finishLoadingWindowTitleLocale();

}  // namespace tv::qt
