/*
 * Joins the page table, the per-page style rule and the page builders into one volume, built on
 * first request and shared by later callers.
 */
#include "vandrel/volume.h"

#include "framework/chrome.h"
#include "vandrel/page_table.h"
#include "vandrel/pages/pages.h"

namespace vandrel {

namespace {

tv::chrome::Style styleOf(int page) {
  tv::chrome::Style s;
  // This bound matches the length of kPages, so a builder added there needs it raised; page 25
  // already keeps Style's default background.
  if (page <= 24) {
    s.rules = tv::RGB(24, 139, 224);
    s.background = tv::RGB(255, 255, 255);
  } else {
    s.rules = tv::RGB(192, 192, 255);
  }
  s.titleSeriesWidth = 3375;
  return s;
}

// Pages 1 to 24; the placeholders beyond them hold the chrome only.
constexpr tv::chrome::PageBuilder kPages[] = {
    pages::form1,  pages::form2,  pages::form3,  pages::form4,  pages::form5,  pages::form6,
    pages::form7,  pages::form8,  pages::form9,  pages::form10, pages::form11, pages::form12,
    pages::form13, pages::form14, pages::form15, pages::form16, pages::form17, pages::form18,
    pages::form19, pages::form20, pages::form21, pages::form22, pages::form23, pages::form24,
};

}  // namespace

const tv::Volume& volume() {
  // Later calls return this same object, so references stay valid until program exit.
  static const tv::Volume v = tv::chrome::volume("vandrel", pageTable(), styleOf, kPages);
  return v;
}

}  // namespace vandrel
