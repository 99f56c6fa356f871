// Benchmarks of the page framework without a display, run on demand:
//   build/tools/page_bench
// The title page draws its lattice (80,160 segments) before it is shown; hover handlers
// write properties on every pointer move. Both must stay far below what a student notices.
#include <benchmark/benchmark.h>

#include "framework/book.h"
#include "framework/reading_model.h"
#include "lorvane/volume.h"
#include "vandrel/volume.h"

namespace {

// Measures text roughly like the real toolkit and shows nothing.
class NullToolkit : public tv::Toolkit {
  class Metrics : public tv::TextMetrics {
   public:
    tv::SizeF measure(const std::string& caption, const tv::Font& font, std::optional<float> wrap) override {
      const float w = static_cast<float>(caption.size()) * font.size * 8.0f;
      return {wrap ? *wrap : w, font.size * 25.0f};
    }
  } metrics_;

 public:
  tv::TextMetrics& metrics() override { return metrics_; }
  std::unique_ptr<tv::PageView> createView(tv::Page&) override { return nullptr; }
  void messageBox(const std::string&, const std::string&) override {}
  void quit() override {}
  std::pair<int, int> surfacePixels() override { return {1280, 1024}; }
};

void TitlePageCreation(benchmark::State& state) {
  NullToolkit tk;
  tv::Book book(lorvane::volume(), tk);
  book.start();
  for (auto _ : state) {
    book.jumpTo(2);
    book.jumpTo(1);  // builds the title page again and draws a new lattice
  }
}
BENCHMARK(TitlePageCreation)->Unit(benchmark::kMillisecond);

void HoverOverBackground(benchmark::State& state) {
  NullToolkit tk;
  tv::Book book(lorvane::volume(), tk);
  book.start();
  book.jumpTo(10);  // the guided example: hover-bold reset plus the step-highlight reset
  float x = 6000;
  for (auto _ : state) {
    book.pointerMove(10, x, 8000);
    x = x > 6100 ? 6000 : x + 1;
  }
}
BENCHMARK(HoverOverBackground)->Unit(benchmark::kMicrosecond);

// The reading model is built again for the screen reader after each change a page shows, and
// for the keyboard at each page turn: the guided example is the page with the most elements.
void ReadingModelOfAPage(benchmark::State& state) {
  NullToolkit tk;
  const bool lorvane = state.range(0) == 10;
  tv::Book book(lorvane ? lorvane::volume() : vandrel::volume(), tk);
  book.start();
  book.jumpTo(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tv::buildReadingModel(*book.front()));
}
BENCHMARK(ReadingModelOfAPage)->Arg(10)->Arg(21)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
