/*
 * Builds the frame, header and navigation bar that pages share, and the volume made of those
 * pages. page() joins the two halves: a data function that puts chrome labels, page content and
 * frame rules in order, and bind(), which adds the load step and handlers. Later, when the book
 * builds a page, layout() moves the elements to their final places. The variant decides which
 * labels exist, so the data, layout() and bind() must all ask the same has...() functions, or one
 * would address an element another never added.
 */
#include "framework/chrome.h"

#include <string>

#include "framework/book.h"
#include "framework/page.h"

namespace tv::chrome {

namespace {

constexpr Colour kHeaderRed = RGB(238, 0, 0);
constexpr Colour kNavRed = RGB(200, 0, 0);
constexpr float kNavTop = 8675;
constexpr float kHeaderTop = 75;

Font chromeFont(bool bold = false) { return font("MS Sans Serif", 9.75f, bold, 178); }

// Where a navigation label stands on the bottom rule.
float barLeft(const std::string& name, Variant v) {
  if (name == "LblContents") return 8805;
  if (name == "LblReturn") return 9945;
  if (name == "LblNext") return 10905;
  if (name == "LblPrint") return v == Variant::Title ? 10050 : 9180;
  // LblExit, the one navigation label not named above, stands at the left end.
  return 660;
}

}  // namespace

bool hasContents(Variant v) { return v == Variant::Content || v == Variant::Placeholder; }
bool hasReturn(Variant v) { return v != Variant::Title; }
bool hasPrint(Variant v) { return v == Variant::Title || v == Variant::PlaceholderPrint; }
bool hasVolumeHeader(Variant v) { return v != Variant::Title; }

std::vector<const char*> navigationLabels(Variant v) {
  std::vector<const char*> names{"LblExit"};
  if (hasContents(v)) names.push_back("LblContents");
  if (hasReturn(v)) names.push_back("LblReturn");
  names.push_back("LblNext");
  if (hasPrint(v)) names.push_back("LblPrint");
  return names;
}

ElementData navigationLabel(const char* name, Variant v) {
  const std::string n = name;
  const std::string caption = n.substr(3);  // "LblExit" shows "Exit"
  // Page data keeps the bar near the top; the load step moves it onto the bottom rule.
  const float left = n == "LblExit" ? 8160 : barLeft(n, v) - 1500;
  ElementData e = label(n).at(left, 630).withCaption(caption).transparent().withFont(chromeFont())
                      .align(Alignment::Centre).autoSized().hand();
  e.foreColor = n == "LblExit" ? RGB(192, 64, 0) : RGB(0, 0, 0);
  return e;
}

ElementData seriesTitle(Variant v, const Style& style) {
  const bool title = v == Variant::Title;
  return label("Label112").at(title ? 375 : 660, kHeaderTop).size(title ? style.titleSeriesWidth : 3330, title ? 300 : 255)
      .withCaption("Tolvenar").fore(kHeaderRed).transparent().withFont(chromeFont());
}

ElementData volumeTitle() {
  return label("Label113").at(9165, kHeaderTop).size(1950, 255).withCaption("Orvessa").fore(kHeaderRed).transparent()
      .withFont(chromeFont()).align(Alignment::Right);
}

// Takes a Label1 without an index, so a member of a Label1 array is never mistaken for the title.
// If page 1 has no such label, the volume's name serves instead.
std::string bookTitle(const Volume& volume) {
  for (const ElementData& e : volume.page(1).data().elements)
    if (e.name == "Label1" && !e.index) return e.caption;
  return volume.name;
}

ElementData pageNumber(int page) {
  return label("Label114").at(11320, kHeaderTop).withCaption(std::to_string(page)).fore(kHeaderRed).transparent()
      .withFont(chromeFont(true)).align(Alignment::Centre).autoSized();
}

// Any name other than Line1 gets the lower position, 8800. layout() sets the same two heights
// again at load time.
ElementData frameRule(const char* name, Colour colour) {
  const float y = std::string(name) == "Line1" ? 200 : 8800;
  return line(name).from(-30, y).to(12100, y).width_px(30).border(colour);
}

void addFront(PageData& d, const PageLinks& links, const Style& style) {
  for (const char* n : navigationLabels(links.variant)) d.add(navigationLabel(n, links.variant));
  d.add(seriesTitle(links.variant, style));
  if (hasVolumeHeader(links.variant)) {
    d.add(volumeTitle());
    d.add(pageNumber(links.page));
  }
}

void addBack(PageData& d, const Style& style) {
  d.add(frameRule("Line1", style.rules));
  d.add(frameRule("Line2", style.rules));
}

PageData pageData(const PageLinks& links, const Style& style) {
  PageData d;
  d.caption = "Form" + std::to_string(links.page);
  d.backColor = style.background;
  return d;
}

void layout(Page& page, Variant v) {
  auto rule = [&](const char* name, float y) {
    Element e = page.el(name);
    e.setX1(-30);
    e.setX2(12100);
    e.setY1(y);
    e.setY2(y);
  };
  rule("Line1", 200);
  rule("Line2", 8800);

  Element exit = page.el("LblExit");
  exit.setLeft(barLeft("LblExit", v));
  exit.setTop(kNavTop);
  exit.setForeColor(kNavRed);
  // Read back from LblExit, so the other labels line up with the height that element really holds.
  const float top = exit.top();
  for (const char* name : navigationLabels(v)) {
    const std::string n = name;
    if (n == "LblExit") continue;
    Element e = page.el(name);
    e.setLeft(barLeft(n, v));
    e.setTop(top);
    e.setForeColor(kNavRed);
  }

  Element series = page.el("Label112");
  series.setLeft(v == Variant::Title ? 375 : 660);
  series.setTop(kHeaderTop);
  // addFront() adds these two under the same condition; a title page has neither.
  if (hasVolumeHeader(v)) {
    page.el("Label113").setLeft(9165);
    page.el("Label113").setTop(series.top());
    page.el("Label114").setLeft(11320);
    page.el("Label114").setTop(series.top());
  }
}

void bind(PageDef& def, const PageLinks& links) {
  const Variant v = links.variant;
  // The chrome layout comes before any load work of the page itself.
  def.loadSteps.insert(def.loadSteps.begin(), [v](Page& p) { layout(p, v); });

  for (const char* name : navigationLabels(v)) {
    def.on(name, Event::MouseMove, [n = std::string(name)](Page& p, int) { p.el(n).setFontBold(true); });
  }
  // A label's hover turns its own font bold; the pointer reaching the page background turns every
  // navigation label of the variant back to normal.
  def.onPage(Event::MouseMove, [v](Page& p, int) {
    for (const char* name : navigationLabels(v)) p.el(name).setFontBold(false);
  });

  // With no target the handler is still bound but does nothing, so the label stays on show without
  // an action. The book's go() shows the target and unloads this page.
  auto goTo = [](std::optional<int> target) -> Handler {
    return [target](Page& p, int) {
      if (target) p.book().go(p, *target);
    };
  };
  def.on("LblExit", Event::Click, [](Page& p, int) { p.book().end(); });
  def.on("LblNext", Event::Click, goTo(links.next));
  if (hasReturn(v)) def.on("LblReturn", Event::Click, goTo(links.ret));
  if (hasContents(v)) def.on("LblContents", Event::Click, goTo(kContentsPage));
  if (links.background) def.onPage(Event::Click, goTo(links.background));
}

PageDef page(const PageLinks& links, const Style& style, std::function<void(PageData&)> content) {
  PageDef def;
  // Captures copies, since the function is called long after the arguments are gone. Each call
  // builds the data afresh, so content must be callable repeatedly; an empty one is skipped.
  def.data = [links, style, content] {
    PageData d = pageData(links, style);
    addFront(d, links, style);
    if (content) content(d);
    addBack(d, style);
    return d;
  };
  bind(def, links);
  return def;
}

PageDef chromeOnlyPage(const PageLinks& links, const Style& style) { return page(links, style, nullptr); }

Volume volume(std::string name, const std::vector<PageLinks>& table, Style (*styleOf)(int page),
              std::span<const PageBuilder> builders) {
  Volume v;
  v.name = std::move(name);
  for (const auto& links : table) {
    // Builders are picked by page number, not by row: page 3 uses builders[2]. The result is
    // appended in row order. A page number of 0 wraps to a huge index and so falls through to the
    // chrome-only page.
    const auto i = static_cast<std::size_t>(links.page - 1);
    const Style style = styleOf(links.page);
    v.pages.push_back(i < builders.size() ? builders[i](links, style) : chromeOnlyPage(links, style));
  }
  return v;
}

}  // namespace tv::chrome
