#include "vandrel/volume.h"

#include "framework/chrome.h"
#include "vandrel/page_table.h"
#include "vandrel/pages/pages.h"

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

using Builder = tv::PageDef (*)(const pages::PageLinks&, const pages::Style&);

tv::Volume build() {
  static const Builder kPages[] = {pages::form1, pages::form2};
  tv::Volume v;
  v.name = "vandrel";
  for (const auto& links : pageTable()) {
    const std::size_t i = static_cast<std::size_t>(links.page - 1);
    // Content pages not yet written show their chrome and page number.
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

}  // namespace vandrel
