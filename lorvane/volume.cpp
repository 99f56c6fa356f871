#include "lorvane/volume.h"

#include "framework/chrome.h"
#include "lorvane/page_table.h"
#include "lorvane/pages/pages.h"

namespace lorvane {

namespace {

tv::chrome::Style styleOf(int page) {
  tv::chrome::Style s;
  s.rules = tv::RGB(192, 192, 255);
  if (page <= 10) s.background = tv::RGB(255, 255, 255);
  s.titleSeriesWidth = 5460;
  return s;
}

using Builder = tv::PageDef (*)(const pages::PageLinks&, const pages::Style&);

tv::Volume build() {
  static const Builder kPages[] = {pages::form1, pages::form2, pages::form3, pages::form4, pages::form5,
                                   pages::form6, pages::form7, pages::form8, pages::form9, pages::form10};
  tv::Volume v;
  v.name = "lorvane";
  for (const auto& links : pageTable()) {
    const std::size_t i = static_cast<std::size_t>(links.page - 1);
    // Pages 11 to 15 are placeholders: the chrome and nothing else.
    v.pages.push_back(i < std::size(kPages) ? kPages[i](links, styleOf(links.page))
                                             : tv::chrome::chromeOnlyPage(links, styleOf(links.page)));
  }
  return v;
}

}  // namespace

const tv::Volume& volume() {
  static const tv::Volume v = build();
  return v;
}

}  // namespace lorvane
