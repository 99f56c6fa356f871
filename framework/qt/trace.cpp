/*
 * Appends one JSON line per input event to a trace file, timing it from its arrival at a window to
 * the frame that shows its effect. The notify override wraps delivery: an event stays in
 * `running_` while it is handled, then is written at once or waits in `awaiting_` for the next
 * flushed frame. An event counts as needing a frame when a repaint is announced during its
 * handling or the focused control's state changes. Without a trace file a plain QApplication is
 * made and the note functions do nothing.
 */
#include "framework/qt/trace.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace tv::qt {

namespace {

double clockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Taken while the program is being loaded: until then the process has only run on the CPU
// (its libraries come from the page cache, nothing else is waited for), so the CPU time it has
// used is the time since exec.
const double kProcessStart = clockMs(CLOCK_MONOTONIC) - clockMs(CLOCK_PROCESS_CPUTIME_ID);

class TracingApplication;
TracingApplication* tracing = nullptr;

const char* inputKind(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseMove: return "move";
    case QEvent::MouseButtonPress: return "press";
    case QEvent::MouseButtonRelease: return "release";
    case QEvent::MouseButtonDblClick: return "double-click";
    case QEvent::KeyPress: return "key";
    case QEvent::KeyRelease: return "key-release";
    default: return nullptr;
  }
}

// What a native control shows that input can change: focus, text, caret, selection, popup.
std::string controlState() {
  std::string s = std::to_string(reinterpret_cast<quintptr>(QApplication::focusWidget())) + "/" +
                  std::to_string(reinterpret_cast<quintptr>(QApplication::activePopupWidget()));
  QLineEdit* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // A combo box that is not editable has no line edit: `edit` becomes null, and only focus and
  // popup are compared.
  if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget())) edit = combo->lineEdit();
  if (edit) {
    s += "/" + edit->text().toStdString() + "/" + std::to_string(edit->cursorPosition()) + "/" +
         std::to_string(edit->selectionStart()) + "/" + std::to_string(edit->selectedText().size());
  }
  return s;
}

// Times are milliseconds since the process started; an empty `frame` is written as null.
struct Record {
  const char* kind = nullptr;
  std::optional<int> page;
  double received = 0, handler = 0;
  std::optional<double> frame;
  bool requested = false;
  bool done = false;  // its handling is over
};

class TracingApplication : public QApplication {
 public:
  TracingApplication(int& argc, char** argv, std::FILE* out) : QApplication(argc, argv), out_(out) {
    tracing = this;
  }
  ~TracingApplication() override {
    // Events still waiting for a frame when the program ends never got one.
    for (const Record& r : awaiting_) write(r);
    std::fclose(out_);
    tracing = nullptr;
  }

  void startUpStep(const char* step, double at) {
    std::fprintf(out_, "{\"event\": \"start-up\", \"step\": \"%s\", \"at_ms\": %.3f}\n", step, at);
    std::fflush(out_);
  }

  // Marks the outer events too: one whose handler runs a nested event loop is still in progress
  // when an inner one asks for a repaint.
  void frameRequested() {
    for (Record& r : running_) r.requested = true;
  }

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint) ++paints_;
    // Qt hands input to the QWindow before the widgets inside it, so looking at windows alone
    // records it once. It also makes the cast to QWindow below valid.
    const char* kind = receiver->isWindowType() ? inputKind(type) : nullptr;
    const long paintsBefore = paints_;
    if (!kind) {
      const bool result = QApplication::notify(receiver, event);
      // Paint events pass through here as well, nested in the expose or update request, so a
      // changed count means this event drew something.
      if ((type == QEvent::Expose || type == QEvent::UpdateRequest) && paints_ != paintsBefore) frameFlushed();
      return result;
    }

    Record r;
    r.kind = kind;
    r.page = pageOf(static_cast<QWindow*>(receiver));
    r.received = sinceProcessStart();
    const std::string stateBefore = controlState();
    running_.push_back(r);
    const bool result = QApplication::notify(receiver, event);
    // Read back from the vector rather than from `r`: the flags and the frame time were set on the
    // stored copy.
    Record done = running_.back();
    running_.pop_back();
    done.handler = sinceProcessStart() - done.received;
    done.done = true;
    if (controlState() != stateBefore) done.requested = true;
    // A repaint made while handling (repaint(), a modal box) was flushed before returning.
    if (paints_ != paintsBefore) {
      frameFlushed();
      // The record has already left `running_`, so frameFlushed() could not stamp it. A frame
      // stamped earlier, during the handling, is kept.
      if (!done.frame && done.requested) done.frame = sinceProcessStart();
    }
    if (done.frame || !done.requested) write(done);
    else awaiting_.push_back(done);
    return result;
  }

 private:
  static std::optional<int> pageOf(QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->windowHandle() != window) continue;
      const QVariant page = w->property("page");
      if (page.isValid()) return page.toInt();
    }
    return std::nullopt;
  }

  void frameFlushed() {
    const double now = sinceProcessStart();
    if (!firstFrame_) {
      firstFrame_ = true;
      std::fprintf(out_, "{\"event\": \"first-frame\", \"frame_ms\": %.3f}\n", now);
      std::fflush(out_);
    }
    for (Record& r : running_)
      if (r.requested && !r.frame) r.frame = now;
    // One frame answers all waiting events: moves received at 100 and 104 ms and shown at 116 ms
    // get latencies of 16 and 12 ms.
    for (Record& r : awaiting_) {
      r.frame = now;
      write(r);
    }
    awaiting_.clear();
  }

  void write(const Record& r) {
    std::string page = r.page ? std::to_string(*r.page) : "null";
    char frame[32] = "null", latency[32] = "null";
    if (r.frame) {
      std::snprintf(frame, sizeof frame, "%.3f", *r.frame);
      std::snprintf(latency, sizeof latency, "%.3f", *r.frame - r.received);
    }
    std::fprintf(out_,
                 "{\"event\": \"%s\", \"page\": %s, \"received_ms\": %.3f, \"handler_ms\": %.3f, \"frame_ms\": %s, "
                 "\"latency_ms\": %s}\n",
                 r.kind, page.c_str(), r.received, r.handler, frame, latency);
    std::fflush(out_);
  }

  std::FILE* out_;
  long paints_ = 0;
  bool firstFrame_ = false;
  std::vector<Record> running_;   // input events being handled, innermost last
  std::vector<Record> awaiting_;  // handled, their frame not yet flushed
};

}  // namespace

// With the clock at 5000 ms and 30 ms of CPU time used at loading, the start is 4970, and a clock
// of 5100 gives 130.
double sinceProcessStart() { return clockMs(CLOCK_MONOTONIC) - kProcessStart; }

void noteStartUpStep(const char* step) {
  if (tracing) tracing->startUpStep(step, sinceProcessStart());
}

void noteFrameRequested() {
  if (tracing) tracing->frameRequested();
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
  const QByteArray path = qgetenv("TOLVENAR_TRACE");
  if (!path.isEmpty()) {
    const double entered = sinceProcessStart();
    // Opened for appending, so successive runs add to the same file; if it cannot be opened the
    // program runs untraced.
    if (std::FILE* out = std::fopen(path.constData(), "a")) {
      auto app = std::make_unique<TracingApplication>(argc, argv, out);
      // The time was read before the constructor ran, so the gap to the next step is what building
      // the application took.
      app->startUpStep("main", entered);
      app->startUpStep("application", sinceProcessStart());
      return app;
    }
  }
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace tv::qt
