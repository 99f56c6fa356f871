#pragma once
// Holding back the signals that would end a tool halfway through writing its output.
#include <array>
#include <csignal>

namespace tools {

// The signals that end a tool by default and may come from a user or the system, held back
// for as long as the object lives: a signal that came meanwhile takes its effect at the end.
// They are caught for the whole process rather than blocked in one thread, since the kernel
// hands a signal sent to the process to any thread that does not block it (Qt keeps threads
// of its own).
class HeldSignals {
 public:
  HeldSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      caught()[i] = 0;
      struct sigaction held {};
      held.sa_handler = &note;
      held.sa_flags = SA_RESTART;
      sigemptyset(&held.sa_mask);
      sigaction(kSignals[i], &held, &before_[i]);
    }
  }
  ~HeldSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &before_[i], nullptr);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      if (caught()[i]) {
        caught()[i] = 0;
        std::raise(kSignals[i]);  // as it would have acted, ignored where it was ignored
      }
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // Whether a hang-up, interrupt, quit or termination has come since: the write is then given
  // up rather than finished.
  bool arrived() const {
    for (std::size_t i = 0; i < 4; ++i)
      if (caught()[i]) return true;
    return false;
  }

 private:
  static constexpr std::array<int, 6> kSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ};
  // Written by the handler, so of the one type a handler may write.
  static inline volatile std::sig_atomic_t caught_[6] = {};
  static volatile std::sig_atomic_t* caught() { return caught_; }
  static void note(int signal) {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
      if (kSignals[i] == signal) caught_[i] = 1;
  }
  std::array<struct sigaction, 6> before_{};
};

}  // namespace tools
