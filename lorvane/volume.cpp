#include "lorvane/volume.h"

#include "framework/chrome.h"
#include "lorvane/page_table.h"

namespace lorvane {

namespace {

tv::chrome::Style styleOf(int page) {
  tv::chrome::Style s;
  s.rules = tv::RGB(192, 192, 255);
  if (page <= 10) s.background = tv::RGB(255, 255, 255);
  s.titleSeriesWidth = 5460;
  return s;
}

tv::Volume build() {
  tv::Volume v;
  v.name = "lorvane";
  for (const auto& links : pageTable()) v.pages.push_back(tv::chrome::chromeOnlyPage(links, styleOf(links.page)));
  return v;
}

}  // namespace

const tv::Volume& volume() {
  static const tv::Volume v = build();
  return v;
}

}  // namespace lorvane
