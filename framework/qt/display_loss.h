#pragma once
#include <QString>
#include <string>

namespace tv::qt {

// The display going away while the program starts or runs ends it with one line on standard
// error and status 1: never Qt's and Xlib's several lines, a teardown racing the program's
// threads, or a crash.

// Before the platform opens, for the rest of the process: the line to say and where the
// display listens; SIGPIPE ignored, so that a write to a display gone fails instead of
// killing the process; and a crash (inside Qt's X11 code, which does not check every reply)
// while the display no longer answers is reported as its loss. Any other crash stays a crash.
void watchForLostDisplay(const std::string& program);

// Whether Qt's message says the connection to the display broke; if it does, the program
// ends here.
void endIfDisplayLost(const QString& message);

// Once the application is up: Qt's messages are watched for the connection's loss.
void watchMessagesForLostDisplay();

}  // namespace tv::qt
