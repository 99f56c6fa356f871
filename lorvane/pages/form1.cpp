#include "assets/logo.h"
#include "framework/title_page.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using namespace tv;

constexpr Colour kRed = RGB(238, 0, 0);
constexpr Colour kShadow = RGB(192, 192, 255);
constexpr double kLatticeColumn = 1060;

constexpr float kAuthorTop = 5805;

// The titles fit their boxes to the caption.
ElementData titleLabel(const char* name, const char* caption, float left, float top, float w, float h, float points,
                       Colour colour) {
  return title::titleLabel(name, caption, left, top, w, h, points, colour).autoSized();
}

}  // namespace

// The title page: each title over a lighter shadow copy 60 twips to its right (45 for the author
// line), the logo at the bottom right, and the lattice column drawn by the load step.
tv::PageDef form1(const PageLinks& links, const Style& style) {
  PageDef def;
  def.data = [links, style] {
    const chrome::Variant v = links.variant;
    PageData d = chrome::pageData(links, style);
    d.autoRedraw = true;
    d.add(imageBox("Image1").at(9585, 7365).size(1755, 630).image(assets::logoBitmap()).stretched());
    d.add(titleLabel("Label1", "Pellamor", 2625, 2625, 6720, 1095, 48, kRed));
    d.add(titleLabel("Label7", "Design Considerations", 2535, 4080, 6885, 825, 36, kRed));
    d.add(titleLabel("Label2", "Design Considerations", 2595, 4080, 6885, 825, 36, kShadow));
    d.add(chrome::seriesTitle(v, style));
    d.add(chrome::navigationLabel("LblNext", v));
    d.add(chrome::navigationLabel("LblPrint", v));
    d.add(chrome::navigationLabel("LblExit", v));
    d.add(titleLabel("Label6", "Pellamor", 2685, 2625, 6735, 1095, 48, kShadow));
    d.add(title::authorLabel("Label3", 3345, kAuthorTop, kRed));
    d.add(chrome::frameRule("Line1", style.rules));
    d.add(chrome::frameRule("Line2", style.rules));
    d.add(title::authorLabel("Label4", 3390, kAuthorTop, kShadow));
    return d;
  };
  title::bind(def, links, kLatticeColumn);
  return def;
}

}  // namespace lorvane::pages
