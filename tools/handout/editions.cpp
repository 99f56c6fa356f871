#include "tools/handout/editions.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/book.h"
#include "framework/high_contrast.h"
#include "framework/page.h"
#include "framework/qt/page_window.h"
#include "framework/qt/qt_toolkit.h"

namespace handout {

namespace {

// One thing a student does on a page: types into a field or list, or clicks an element.
struct Action {
  int page;
  const char* element;
  int index;          // of an element array, or -1
  const char* typed;  // null for a click
};

// The examples the solutions show. The guided example's worked case (B 2.1 m, an assumed d of
// 0.3 m, t 40 cm, then every step in turn) is the one its page teaches from; the base thickness
// is worked for ft-pc 5 kg/cm2 (the middle of the page's 4 to 6), a net stress of 1.5 kg/cm2 and
// an offset of 0.5 m; the coefficients are got for the values the lists start with.
std::vector<Action> lorvaneSolutions() {
  std::vector<Action> a = {
      {4, "Command1", -1, nullptr},
      {8, "ftpc", -1, "5"}, {8, "fn", -1, "1.5"}, {8, "x", -1, "0.5"}, {8, "Cmdt", -1, nullptr},
      {10, "B", -1, "2.1"}, {10, "dass", -1, "0.3"}, {10, "tcm", -1, "40"},
  };
  for (int step = 1; step <= 15; ++step) a.push_back({10, "LblStep", step, nullptr});
  return a;
}

bool isNavigation(std::string_view name) {
  return name == "LblExit" || name == "LblContents" || name == "LblReturn" || name == "LblNext" || name == "LblPrint";
}

void centre(const tv::Page& page, int slot, float& x, float& y) {
  const tv::RectF r = page.absoluteBox(slot);
  x = r.left + r.width / 2;
  y = r.top + r.height / 2;
}

void click(tv::Book& book, tv::Page& page, int slot) {
  float x = 0, y = 0;
  centre(page, slot, x, y);
  const int n = page.number();
  book.pointerMove(n, x, y);
  book.pointerPress(n, x, y);
  book.pointerRelease(n, x, y);
}

void type(tv::Page& page, int slot, const std::string& text) {
  if (tv::qt::PageWindow* w = tv::qt::QtToolkit::windowOf(page); w && w->control(slot))
    w->typeInto(slot, QString::fromStdString(text));
}

// The pointer off every element, so that no hover shows on paper.
void pointerAway(tv::Book& book, tv::Page& page) {
  if (book.alive(page.number())) book.pointerMove(page.number(), 1, 1);
}

// A case study's recommendations: every link that opens a detail panel is clicked, in page
// order, until every panel is shown.
void openPanels(tv::Book& book, tv::Page& page) {
  auto hiddenPanels = [&page] {
    int hidden = 0;
    for (int s = 0; s < page.elementCount(); ++s)
      if (page.element(s).kind == tv::Kind::PictureBox && !page.shown(s)) {
        const std::string& name = page.element(s).name;
        for (int c = 0; c < page.elementCount(); ++c)
          if (page.element(c).container == name) {
            ++hidden;
            break;
          }
      }
    return hidden;
  };
  if (hiddenPanels() == 0) return;
  const int number = page.number();
  for (int s = 0; s < page.elementCount() && hiddenPanels() > 0; ++s) {
    const tv::ElementData& e = page.element(s);
    if (e.kind != tv::Kind::Label || e.mousePointer != tv::Pointer::Custom || !e.container.empty() || isNavigation(e.name) ||
        !page.shown(s))
      continue;
    click(book, page, s);
    if (!book.alive(number) || book.front() != &page) return;  // it led off the page
  }
}

// A calculator's result: a label named after its engineering symbol ("fc", "k1", "t", "Pd"),
// as the calculators' fields and results are, unlike the pages' other labels ("Label12",
// "LblStep"), showing a number ("00" or "0.000" until worked out).
bool isResult(const tv::ElementData& e) {
  if (e.name.rfind("Label", 0) == 0 || e.name.rfind("Lbl", 0) == 0 || e.caption.empty()) return false;
  return std::all_of(e.caption.begin(), e.caption.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

// A worksheet's calculator: its fields and lists empty, its results blank boxes of the size
// they had.
std::vector<tv::RectF> emptyCalculator(tv::Page& page) {
  std::vector<tv::RectF> boxes;
  for (int s = 0; s < page.elementCount(); ++s) {
    const tv::ElementData& e = page.element(s);
    if (e.kind == tv::Kind::TextBox || e.kind == tv::Kind::ComboBox) type(page, s, "");
  }
  for (int s = 0; s < page.elementCount(); ++s) {
    const tv::ElementData& e = page.element(s);
    if (e.kind != tv::Kind::Label || !isResult(e) || !page.shown(s)) continue;
    boxes.push_back(page.absoluteBox(s));
    tv::ElementData& blank = page.mutableElement(s);
    blank.autoSize = false;
    blank.caption.clear();
  }
  return boxes;
}

// A light tint of a colour: a fifth of it over white.
tv::Colour tint(tv::Colour c) {
  const tv::Rgb rgb = tv::resolve(c);
  auto light = [](int v) { return 255 - (255 - v) / 5; };
  return tv::RGB(light(rgb.r), light(rgb.g), light(rgb.b));
}

// The area an element that carries text covers, in canvas twips.
tv::RectF areaOf(const tv::Page& page, int slot) {
  const tv::ElementData& e = page.element(slot);
  if (e.kind != tv::Kind::Line) return page.absoluteBox(slot);
  const float half = static_cast<float>(e.borderWidth) * tv::kTwipsPerPixel / 2;
  return {std::min(e.x1, e.x2), std::min(e.y1, e.y2) - half, std::abs(e.x2 - e.x1), std::abs(e.y2 - e.y1) + 2 * half};
}

bool contains(const tv::RectF& r, float x, float y) {
  return x >= r.left && y >= r.top && x <= r.left + r.width && y <= r.top + r.height;
}

}  // namespace

void saveInk(tv::Page& page) {
  std::vector<tv::RectF> areas;
  for (int s = 0; s < page.elementCount(); ++s) {
    if (!tv::carriesText(page, s)) continue;
    areas.push_back(areaOf(page, s));
    tv::ElementData& e = page.mutableElement(s);
    if (e.kind == tv::Kind::Line) e.borderColor = tint(e.borderColor);
    else {
      e.fillColor = tint(e.fillColor);
      e.backColor = tint(e.backColor);
    }
  }
  for (int s = 0; s < page.elementCount(); ++s) {
    const tv::ElementData& e = page.element(s);
    if (e.kind != tv::Kind::Label || e.caption.empty()) continue;
    const tv::RectF box = page.absoluteBox(s);
    const float x = box.left + box.width / 2, y = box.top + box.height / 2;
    if (std::none_of(areas.begin(), areas.end(), [&](const tv::RectF& a) { return contains(a, x, y); })) continue;
    const tv::Rgb dark = tv::highContrast(tv::resolve(e.foreColor), tv::Tone::Ink);
    page.mutableElement(s).foreColor = tv::RGB(dark.r, dark.g, dark.b);
  }
}

std::vector<tv::RectF> prepare(Edition edition, const std::string& volume, tv::Book& book, tv::Page& page) {
  if (edition == Edition::Worksheet) return emptyCalculator(page);
  if (edition != Edition::Solutions) return {};
  if (volume == "lorvane") {
    for (const Action& a : lorvaneSolutions()) {
      if (a.page != page.number() || !book.alive(a.page)) continue;
      const std::optional<int> slot = a.index < 0 ? page.find(a.element) : page.find(a.element, a.index);
      if (!slot) continue;
      if (a.typed) type(page, *slot, a.typed);
      else click(book, page, *slot);
    }
  } else {
    openPanels(book, page);
  }
  pointerAway(book, page);
  return {};
}

}  // namespace handout
