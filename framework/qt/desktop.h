#pragma once
#include <string>

namespace tv::qt {

// Ties the program's windows to its desktop entry (org.tolvenar.<program>.desktop, whose
// StartupWMClass is the program's name, the class of its windows) and gives every window the
// volume's icon. Needs the QApplication.
void joinDesktop(const std::string& program);

// Whether the desktop asks for high contrast: the freedesktop settings portal's
// org.freedesktop.appearance contrast key, over the session bus. False at once when there is no
// bus to be found (no process is started to look for one), no portal running or no answer
// within a quarter of a second.
bool desktopPrefersHighContrast();

}  // namespace tv::qt
