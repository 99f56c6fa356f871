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

}  // namespace tv::qt
