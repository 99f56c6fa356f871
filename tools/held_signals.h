#pragma once
// Holding back the signals that would end a tool halfway through writing its output.
#include <csignal>
#include <pthread.h>

namespace tools {

// The signals that end a tool by default and may come from a user or the system, held back
// for as long as the object lives; a signal that came meanwhile is delivered at its end.
class HeldSignals {
 public:
  HeldSignals() {
    sigemptyset(&held_);
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ}) sigaddset(&held_, s);
    pthread_sigmask(SIG_BLOCK, &held_, &before_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // Whether one of them has come since: the write is then given up rather than finished.
  bool arrived() const {
    sigset_t pending;
    sigpending(&pending);
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
      if (sigismember(&pending, s) == 1) return true;
    return false;
  }

 private:
  sigset_t held_{}, before_{};
};

}  // namespace tools
