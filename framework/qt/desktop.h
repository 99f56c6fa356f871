#pragma once
#include <functional>
#include <string>

namespace tv::qt {

// Ties the program's windows to its desktop entry (org.tolvenar.<program>.desktop, whose
// StartupWMClass is the program's name, the class of its windows) and gives every window the
// volume's icon once the first frame is out (`showIconOnceDrawn`). Needs the QApplication.
void joinDesktop(const std::string& program);
// Gives the windows the icon joinDesktop chose, the first time it is called: from the first
// frame. Setting it before the first window showed put its conversion and the icon's upload
// (30 kB of pixels the server takes before it maps the window) in the way of the first frame.
void showIconOnceDrawn();

// The desktop's high-contrast setting, from the freedesktop settings portal's
// org.freedesktop.appearance contrast key over the session bus, read without ever waiting for
// the portal: nothing is asked where there is no bus to be found (no process is started to look
// for one) or no portal is running.
//
// Sends the read. Needs the QApplication.
void askDesktopContrast();
// Whether the portal has answered the read already, asking for high contrast. Never waits.
bool desktopContrastAnsweredHigh();
// From then on: `changed` is called on the GUI thread with the setting when the answer to the
// first read comes, and again whenever the portal (and only the portal, the owner of its bus
// name) signals that the setting changed, with the setting as the portal then answers it.
void followDesktopContrast(std::function<void(bool)> changed);

}  // namespace tv::qt
