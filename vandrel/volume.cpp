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

// Pages without a builder yet show their chrome and page number.
constexpr tv::chrome::PageBuilder kPages[] = {pages::form1, pages::form2};

}  // namespace

const tv::Volume& volume() {
  static const tv::Volume v = tv::chrome::volume("vandrel", pageTable(), styleOf, kPages);
  return v;
}

}  // namespace vandrel
