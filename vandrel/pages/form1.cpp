#include "assets/logo.h"
#include "framework/book.h"
#include "framework/page.h"
#include "framework/title_page.h"
#include "vandrel/pages/pages.h"

namespace vandrel::pages {

namespace {

using namespace tv;

constexpr Colour kTitleRed = RGB(255, 0, 0);
constexpr Colour kAuthorRed = RGB(238, 0, 0);
constexpr Colour kShadow = RGB(240, 240, 0);
constexpr double kLatticeColumn = 630;

constexpr float kTitleTop = 3510, kAuthorTop = 4965;

ElementData titleLabel(const char* name, float left, float w, float h, Colour colour) {
  return title::titleLabel(name, "Orvessa", left, kTitleTop, w, h, 48, colour);
}

}  // namespace

// The title page: the title and the author line each over two yellow shadow copies, the logo
// framed at the bottom right, the lattice column at the left and, behind everything, the
// backdrop panel Label7 filling the right half, which opens the contents page like the page.
tv::PageDef form1(const PageLinks& links, const Style& style) {
  PageDef def;
  def.data = [links, style] {
    const chrome::Variant v = links.variant;
    PageData d = chrome::pageData(links, style);
    d.autoRedraw = true;
    d.foreColor = RGB(255, 255, 255);
    d.add(imageBox("Image1").at(9585, 7365).size(1755, 630).image(assets::logoJpeg()).stretched()
              .style(BorderStyle::Solid));
    d.add(chrome::navigationLabel("LblExit", v));
    d.add(chrome::navigationLabel("LblPrint", v));
    d.add(chrome::navigationLabel("LblNext", v));
    d.add(chrome::frameRule("Line2", style.rules));
    d.add(chrome::seriesTitle(v, style));
    d.add(chrome::frameRule("Line1", style.rules));
    d.add(title::authorLabel("Label3", 2940, kAuthorTop, kAuthorRed));
    d.add(titleLabel("Label1", 1650, 8520, 1230, kTitleRed));
    d.add(title::authorLabel("Label4", 2970, kAuthorTop, kShadow));
    d.add(titleLabel("Label2", 1710, 8475, 1500, kShadow));
    d.add(titleLabel("Label6", 1725, 8475, 1500, kShadow));
    d.add(title::authorLabel("Label5", 2985, kAuthorTop, kShadow));
    // Its caption lies under the top frame rule and never shows.
    d.add(label("Label7").at(6000, 0).size(6060, 9000).withCaption("Label7").back(RGB(145, 173, 225)));
    return d;
  };
  title::bind(def, links, kLatticeColumn);
  def.on("Label7", Event::Click, [](Page& p, int) { p.book().go(p, chrome::kContentsPage); });
  return def;
}

}  // namespace vandrel::pages
