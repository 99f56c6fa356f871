#pragma once
#include <QApplication>
#include <functional>
#include <memory>
#include <string>

namespace tv::qt {

// The application object that `make` builds for the program named `program`, on the platform
// Qt picks. When there is no display to open or the platform plugin cannot be used, says so in
// one line on standard error and ends the process with status 1, instead of Qt's abort.
std::unique_ptr<QApplication> startApplication(const std::string& program,
                                               const std::function<std::unique_ptr<QApplication>()>& make);

// The scale asked for by a QT_SCALE_FACTOR below 1 (1 when none is): Qt itself is started at
// a factor of 1, since it paints a window of a pixel ratio below 1 at the size of its own
// pixels, larger than the device's, and cuts it off. A page that fills the screen is the same
// at any factor; at its own size the page is drawn at this scale instead.
qreal scaleBelowOne();

}  // namespace tv::qt
