/*
 * Builds the lorvane volume from the page table, the per-page style function and the builders of
 * pages 1 to 10. This happens once, on the first call, and later calls return the same object.
 */
#include "lorvane/volume.h"

#include "framework/chrome.h"
#include "lorvane/page_table.h"
#include "lorvane/pages/pages.h"

namespace lorvane {

namespace {

tv::chrome::Style styleOf(int page) {
  tv::chrome::Style s;
  s.rules = tv::RGB(192, 192, 255);
  // Pages 11 to 15 keep the default background, which the chrome test expects to be
  // sys::buttonFace.
  if (page <= 10) s.background = tv::RGB(255, 255, 255);
  s.titleSeriesWidth = 5460;
  return s;
}

// Pages 11 to 15 are placeholders: the chrome and nothing else.
constexpr tv::chrome::PageBuilder kPages[] = {pages::form1, pages::form2, pages::form3, pages::form4, pages::form5,
                                              pages::form6, pages::form7, pages::form8, pages::form9, pages::form10};

}  // namespace

const tv::Volume& volume() {
  static const tv::Volume v = tv::chrome::volume("lorvane", pageTable(), styleOf, kPages);
  return v;
}

}  // namespace lorvane
