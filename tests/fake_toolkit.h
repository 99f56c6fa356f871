#pragma once
// A toolkit without a display for the framework's tests: deterministic text metrics,
// recorded message boxes, views that count what they were asked to do.
#include <cmath>
#include <string>
#include <vector>

#include "framework/page.h"
#include "framework/toolkit.h"

namespace tvtest {

class FakeMetrics : public tv::TextMetrics {
 public:
  // Every character is 0.6 em wide (bold 0.7 em), a line 1.25 em tall; sizes in whole pixels.
  tv::SizeF measure(const std::string& caption, const tv::Font& font, std::optional<float> wrapWidth) override {
    ++calls;
    const float em = font.size * 96.0f / 72.0f;
    const float charPx = em * (font.bold ? 0.7f : 0.6f);
    const float linePx = std::ceil(em * 1.25f);
    const float textPx = std::ceil(charPx * static_cast<float>(caption.size()));
    if (!wrapWidth) return {textPx * 15, linePx * 15};
    const float perLine = std::max(1.0f, std::floor(*wrapWidth / 15 / charPx));
    const float lines = std::max(1.0f, std::ceil(static_cast<float>(caption.size()) / perLine));
    return {*wrapWidth, lines * linePx * 15};
  }
  // On one line, at the overlaid characters' advance; a wrapped caption is not followed.
  tv::PointF placeOver(const tv::ElementData& label, std::size_t offset, const tv::ElementData&) override {
    const float em = label.font.size * 96.0f / 72.0f;
    const float charPx = em * (label.font.bold ? 0.7f : 0.6f);
    return {std::round(charPx * static_cast<float>(offset)) * 15, 0};
  }
  // The same advance per character, on one line.
  std::optional<tv::TextRun> runOf(const tv::ElementData& label, std::size_t offset, std::size_t length) override {
    if (length == 0) return std::nullopt;
    const float em = label.font.size * 96.0f / 72.0f;
    const float charPx = em * (label.font.bold ? 0.7f : 0.6f);
    return tv::TextRun{charPx * static_cast<float>(offset) * 15, charPx * static_cast<float>(offset + length) * 15, 0,
                       std::ceil(em * 1.25f) * 15, std::round(em) * 15};
  }
  int calls = 0;
};

struct ViewLog {
  int displays = 0;
  int refreshes = 0;
  int destroyed = 0;
  std::vector<tv::PointerShape> pointers;
};

class FakeView : public tv::PageView {
 public:
  explicit FakeView(ViewLog& log) : log_(log) {}
  ~FakeView() override { ++log_.destroyed; }
  void display() override { ++log_.displays; }
  void refresh(const tv::Changes&) override { ++log_.refreshes; }
  void setPointer(tv::PointerShape s) override { log_.pointers.push_back(s); }

 private:
  ViewLog& log_;
};

class FakeToolkit : public tv::Toolkit {
 public:
  tv::TextMetrics& metrics() override { return metricsImpl; }
  std::unique_ptr<tv::PageView> createView(tv::Page&) override { return std::make_unique<FakeView>(views); }
  void messageBox(const std::string& prompt, const std::string& title) override { boxes.push_back({prompt, title}); }
  void quit() override { ++quits; }
  std::pair<int, int> surfacePixels() override { return {800, 600}; }

  FakeMetrics metricsImpl;
  ViewLog views;
  std::vector<std::pair<std::string, std::string>> boxes;
  int quits = 0;
};

}  // namespace tvtest
