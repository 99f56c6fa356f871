#pragma once

namespace tv::qt {

// Watches the window system for page windows it destroys on its own (xdotool windowclose,
// a client that kills windows): such a page goes as if its window had been closed, so the
// program never runs on without a window.
void watchForDestroyedWindows();

}  // namespace tv::qt
