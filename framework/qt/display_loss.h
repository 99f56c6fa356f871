#pragma once
#include <QString>
#include <string>

namespace tv::qt {

// The display going away while the program starts or runs ends it with one line on standard
// error and status 1: never Qt's and Xlib's several lines, a teardown racing the program's
// threads, or a crash.

// Before the platform opens: the line to say, and where the display listens; SIGPIPE is
// ignored from here on, so that a write to a display gone fails instead of killing the
// process. While the guard lives (the platform's set-up), a crash inside Qt's X11 code while
// the display no longer answers is reported as its loss; any other crash stays a crash.
class DisplayLossGuard {
 public:
  explicit DisplayLossGuard(const std::string& program);
  ~DisplayLossGuard();
  DisplayLossGuard(const DisplayLossGuard&) = delete;
  DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;
};

// Whether Qt's message says the connection to the display broke; if it does, the program
// ends here.
void endIfDisplayLost(const QString& message, const char* category);

// Once the application is up: Qt's messages are watched for the connection's loss.
void watchForLostDisplay();

}  // namespace tv::qt
