// Benchmarks of both volumes on the real Qt toolkit, offscreen, run on demand:
//   build/tools/qt_bench [--benchmark_filter=REGEX]
//
// Every page of both volumes, taken from their page tables, so pages that are added later are
// measured without a change here:
//   Show/V/N          going to page N: page data, fit, load step, window created and shown
//   ShowAndPaint/V/N  the same, and the window's first paint
//   Paint/V/N         a full paint of page N into an image
//   PaintFilled/V/N   the same, the page filling a 3840 x 2160 screen, in bands on several threads
//                     as the window paints it (PaintFilledOneThread: on one)
//   PageTurn/V/N      a press and release on "Next" of page N, to the next page's first paint
// and the pointer moves of the hover rules:
//   NoOpMove/V/...    a move that changes nothing, over the background or a contents entry
//   HoverBold/V       a move on and off "Next", which turns bold and back, with its repaint
// Counters: repaints (paint events of page windows) and measures (text measurements) per
// iteration; a no-op move must show 0 of both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <string>

#include "framework/book.h"
#include "framework/page.h"
#include "framework/qt/band_paint.h"
#include "framework/qt/element_painter.h"
#include "framework/qt/page_window.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/units.h"
#include "lorvane/volume.h"
#include "vandrel/volume.h"

namespace {

long measures = 0;
long paints = 0;

// The real text metrics, counted.
class CountingMetrics : public tv::TextMetrics {
 public:
  explicit CountingMetrics(tv::TextMetrics& real) : real_(&real) {}
  tv::SizeF measure(const std::string& caption, const tv::Font& font, std::optional<float> wrap) override {
    ++measures;
    return real_->measure(caption, font, wrap);
  }

 private:
  tv::TextMetrics* real_;
};

class CountingToolkit : public tv::qt::QtToolkit {
 public:
  CountingToolkit() : counting_(QtToolkit::metrics()) {}
  tv::TextMetrics& metrics() override { return counting_; }

 private:
  CountingMetrics counting_;
};

// Counts the paint events that page windows receive.
class PaintCounter : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && dynamic_cast<tv::qt::PageWindow*>(o)) ++paints;
    return false;
  }
};

struct Session {
  CountingToolkit toolkit;
  tv::Book book;
  explicit Session(const tv::Volume& v) : book(v, toolkit) {
    toolkit.setMessageBoxHandler([](const std::string&, const std::string&) {});
    toolkit.attach(book);
    book.start();
    settle();
  }
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  tv::Page& front() { return *book.front(); }
  // Somewhere to come from: the contents page, or the title page when going to the contents.
  int elsewhere(int n) const { return n == 2 ? 1 : 2; }
};

const tv::Volume& volumeNamed(const std::string& name) { return name == "lorvane" ? lorvane::volume() : vandrel::volume(); }

void setCounters(benchmark::State& state, long m0, long p0) {
  const double n = static_cast<double>(state.iterations());
  state.counters["measures"] = static_cast<double>(measures - m0) / n;
  state.counters["repaints"] = static_cast<double>(paints - p0) / n;
}

void Show(benchmark::State& state, const std::string& volume, int page, bool paint) {
  Session s(volumeNamed(volume));
  const long m0 = measures, p0 = paints;
  for (auto _ : state) {
    state.PauseTiming();
    s.book.jumpTo(s.elsewhere(page));
    Session::settle();
    state.ResumeTiming();
    s.book.jumpTo(page);
    if (paint) QCoreApplication::processEvents();
  }
  setCounters(state, m0, p0);
}

void Paint(benchmark::State& state, const std::string& volume, int page) {
  Session s(volumeNamed(volume));
  s.book.jumpTo(page);
  Session::settle();
  QImage image(1024, 768, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&image);
    tv::qt::paintPage(p, s.front(), image.rect());
  }
}

// A full paint of page N filling a 3840 x 2160 screen, the classroom's largest: every text and
// shape drawn at the screen's scale.
void PaintFilled(benchmark::State& state, const std::string& volume, int page, bool bands) {
  Session s(volumeNamed(volume));
  s.book.jumpTo(page);
  Session::settle();
  QImage image(3840, 2160, QImage::Format_RGB32);
  const tv::qt::CanvasFit fit = tv::qt::fitCanvas(image.size(), 1);
  for (auto _ : state) {
    if (bands && tv::qt::paintInBands(image, s.front(), image.rect(), fit)) continue;
    QPainter p(&image);
    tv::qt::paintFitted(p, s.front(), image.rect(), fit);
  }
}

// In window pixels, where the window fits the canvas.
QPoint pixelCentre(tv::Page& page, int slot) {
  const tv::RectF r = page.absoluteBox(slot);
  return tv::qt::QtToolkit::windowOf(page)->windowPointOf(r.left + r.width / 2, r.top + r.height / 2).toPoint();
}

void PageTurn(benchmark::State& state, const std::string& volume, int page) {
  Session s(volumeNamed(volume));
  const long m0 = measures, p0 = paints;
  for (auto _ : state) {
    state.PauseTiming();
    s.book.jumpTo(page);
    Session::settle();
    QWindow* w = tv::qt::QtToolkit::windowOf(s.front())->windowHandle();
    const QPoint next = pixelCentre(s.front(), *s.front().find("LblNext"));
    QTest::mouseMove(w, next);
    Session::settle();
    state.ResumeTiming();
    QTest::mousePress(w, Qt::LeftButton, {}, next);
    QTest::mouseRelease(w, Qt::LeftButton, {}, next);
    QCoreApplication::processEvents();  // the next page's first paint
  }
  setCounters(state, m0, p0);
}

// Moves between two points over the same receiver, through the book as the window does.
void NoOpMove(benchmark::State& state, const std::string& volume, int page, std::optional<int> entry) {
  Session s(volumeNamed(volume));
  s.book.jumpTo(page);
  Session::settle();
  tv::Page& p = s.front();
  float x = 6000, y = 7800;  // background, clear of every label on the contents pages
  if (entry) {
    const tv::RectF r = p.absoluteBox(*p.find("Label1", *entry));
    x = r.left + r.width / 2;
    y = r.top + r.height / 2;
  }
  s.book.pointerMove(page, x, y);  // the first move may change something: the next ones do not
  Session::settle();
  const long m0 = measures, p0 = paints;
  float dx = 15;
  for (auto _ : state) {
    s.book.pointerMove(page, x + dx, y);
    dx = -dx;
  }
  Session::settle();  // any repaint asked for would happen here
  setCounters(state, m0, p0);
}

void HoverBold(benchmark::State& state, const std::string& volume) {
  Session s(volumeNamed(volume));
  s.book.jumpTo(3);
  Session::settle();
  tv::Page& p = s.front();
  const tv::RectF next = p.absoluteBox(*p.find("LblNext"));
  const long m0 = measures, p0 = paints;
  bool on = false;
  for (auto _ : state) {
    on = !on;
    if (on) s.book.pointerMove(3, next.left + next.width / 2, next.top + next.height / 2);
    else s.book.pointerMove(3, 6000, 7800);
    QCoreApplication::processEvents();  // the repaint of the label
  }
  setCounters(state, m0, p0);
}

// The offscreen platform warns that it cannot stack windows; nothing here needs it to.
void quiet(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.contains(QLatin1String("raise")) || message.contains(QLatin1String("XDG_RUNTIME_DIR"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quiet);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  PaintCounter counter;
  app.installEventFilter(&counter);

  for (const std::string volume : {"lorvane", "vandrel"}) {
    const tv::Volume& v = volumeNamed(volume);
    for (int n = 1; n <= v.pageCount(); ++n) {
      const std::string page = volume + "/" + std::to_string(n);
      benchmark::RegisterBenchmark(("Show/" + page).c_str(), Show, volume, n, false)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("ShowAndPaint/" + page).c_str(), Show, volume, n, true)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Paint/" + page).c_str(), Paint, volume, n)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("PaintFilled/" + page).c_str(), PaintFilled, volume, n, true)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("PaintFilledOneThread/" + page).c_str(), PaintFilled, volume, n, false)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("PageTurn/" + page).c_str(), PageTurn, volume, n)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("NoOpMove/" + volume + "/background").c_str(), NoOpMove, volume, 3, std::nullopt)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("NoOpMove/" + volume + "/contents-background").c_str(), NoOpMove, volume, 2,
                                 std::nullopt)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("NoOpMove/" + volume + "/contents-entry").c_str(), NoOpMove, volume, 2, 3)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("HoverBold/" + volume).c_str(), HoverBold, volume)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
