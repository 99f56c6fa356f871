#include "framework/qt/band_paint.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "framework/qt/page_window.h"
#include "framework/qt/threads.h"

namespace tv::qt {

namespace {

// Below this many pixels one thread paints a page in a few milliseconds (a 1024 x 768 screen is
// 0.8 million, 1920 x 1080 is 2.1 million).
constexpr qint64 kBandsFrom = 1'500'000;
// Bands of about this many rows: enough bands for the threads to share the work evenly when
// some bands hold more text than others, few enough that a label seldom spans two.
constexpr int kRowsPerBand = 160;

WorkerThreads* pool = nullptr;

// The pages warm-ups paint, let go on the GUI thread, where they were made, once no thread
// holds them.
std::vector<std::shared_ptr<const Page>> warmPages;
// Warm-ups still painting: what they read may not change under them.
std::mutex warming;
std::condition_variable warmed;
int warmingTasks = 0;

// Kept for the program's life: each thread keeps its own glyph caches, which a new thread would
// have to fill again.
// Possibly fewer than asked for, or none, where threads cannot be had: the GUI thread then
// paints the bands the threads would have.
WorkerThreads* painters() {
  if (!pool) {
    const int cores = std::max(1, QThread::idealThreadCount());
    pool = new WorkerThreads(std::clamp(cores - 1, 1, 3));
    // Before the application's fonts go: the threads' caches hold its font engines.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { stopBandPainters(); });
  }
  return pool;
}

}  // namespace

bool paintsInBands(const QSize& size) {
  return QThread::idealThreadCount() >= 2 && static_cast<qint64>(size.width()) * size.height() >= kBandsFrom;
}

void warmBandPainters(std::shared_ptr<const Page> page, const CanvasFit& fit) {
  WorkerThreads* pool = painters();
  const int helpers = pool->size();
  // Every thread of the pool takes one of these: none finishes before all have started. Not
  // waited for: the GUI thread meanwhile answers the student, and a paint that comes sooner
  // paints its bands itself while the threads finish.
  auto started = std::make_shared<QSemaphore>();
  std::erase_if(warmPages, [](const auto& p) { return p.use_count() == 1; });
  warmPages.push_back(page);
  {
    const std::lock_guard lock(warming);
    warmingTasks += helpers;
  }
  for (int i = 0; i < helpers; ++i)
    pool->start([page, fit, started, helpers]() mutable {
      started->release();
      started->acquire(helpers);
      started->release(helpers);
      // Glyphs go into the caches wherever they land: a small image serves as the whole window.
      // Only a help to the paints to come: without the memory for it, left undone.
      try {
        QImage nowhere(64, 64, QImage::Format_RGB32);
        QPainter p(&nowhere);
        paintFitted(p, *page, QRect(QPoint(0, 0), fit.canvas().bottomRight().toPoint()), fit);
      } catch (const std::bad_alloc&) {
      }
      page.reset();
      const std::lock_guard lock(warming);
      if (--warmingTasks == 0) warmed.notify_all();
    });
}

void settleBandPainters() {
  std::unique_lock lock(warming);
  warmed.wait(lock, [] { return warmingTasks == 0; });
}

bool paintInBands(QImage& image, const Page& page, const QRect& area, const CanvasFit& fit) {
  const QImage::Format format = image.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  const QRect shown = area.intersected(image.rect());
  if (image.devicePixelRatio() != 1 || !paintsInBands(shown.size())) return false;

  const int bands = std::max(2, shown.height() / kRowsPerBand);
  std::atomic<int> next{0};
  // Each band is painted through an image of its own over the same pixels, so that each painter
  // has a device of its own, clipped to the band's rows: moved to the band's top instead, Qt
  // would lay the hatch patterns of filled shapes out from another origin.
  // Taken once, here: `bits()` may detach the image, which no thread may do while others paint.
  uchar* const bits = image.bits();
  const auto paintBands = [&] {
    QImage pixels(bits, image.width(), image.height(), image.bytesPerLine(), format);
    for (int b; (b = next.fetch_add(1)) < bands;) {
      const int top = shown.top() + static_cast<int>(static_cast<qint64>(shown.height()) * b / bands);
      const int bottom = shown.top() + static_cast<int>(static_cast<qint64>(shown.height()) * (b + 1) / bands);
      const QRect band(shown.left(), top, shown.width(), bottom - top);
      QPainter p(&pixels);
      p.setClipRect(band);
      paintFitted(p, page, band, fit);
    }
  };
  WorkerThreads* pool = painters();
  const int helpers = pool->size();
  QSemaphore finished;
  // A helper without the memory for its glyphs leaves its band unfinished: the area is then
  // painted again here, whole.
  std::atomic<bool> unfinished{false};
  // Only threads free now: one still warming a page would hold this paint back until it is done.
  int helping = 0;
  for (int i = 0; i < helpers; ++i)
    if (pool->tryStart([&] {
          try {
            paintBands();
          } catch (const std::bad_alloc&) {
            unfinished = true;
          }
          finished.release();
        }))
      ++helping;
  paintBands();
  finished.acquire(helping);
  if (unfinished) {
    QImage pixels(bits, image.width(), image.height(), image.bytesPerLine(), format);
    QPainter p(&pixels);
    p.setClipRect(shown);
    paintFitted(p, page, shown, fit);
  }
  return true;
}

void stopBandPainters() {
  delete pool;  // waits for its threads to end
  pool = nullptr;
  warmPages.clear();
}

}  // namespace tv::qt
