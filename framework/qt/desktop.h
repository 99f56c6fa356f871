#pragma once
#include <functional>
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

// Follows the desktop's contrast setting while the program runs: whenever the settings portal
// (and only the portal, the owner of its bus name) signals that the setting changed, `changed`
// is called on the GUI thread with the setting as the portal then answers it. Nothing where
// there is no bus.
void followDesktopContrast(std::function<void(bool)> changed);

}  // namespace tv::qt
