#include "vandrel/volume.h"

#include "framework/chrome.h"
#include "vandrel/page_table.h"

namespace vandrel {

namespace {

tv::chrome::Style styleOf(int page) {
  tv::chrome::Style s;
  if (page <= 24) {
    s.rules = tv::RGB(24, 139, 224);
    s.background = tv::RGB(255, 255, 255);
  } else {
    s.rules = tv::RGB(192, 192, 255);
  }
  s.titleSeriesWidth = 3375;
  return s;
}

tv::Volume build() {
  tv::Volume v;
  v.name = "vandrel";
  for (const auto& links : pageTable()) v.pages.push_back(tv::chrome::chromeOnlyPage(links, styleOf(links.page)));
  return v;
}

}  // namespace

const tv::Volume& volume() {
  static const tv::Volume v = build();
  return v;
}

}  // namespace vandrel
