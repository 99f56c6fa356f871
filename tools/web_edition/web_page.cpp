#include "tools/web_edition/web_page.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <set>

#include "framework/high_contrast.h"
#include "framework/page.h"
#include "framework/reading_model.h"
#include "framework/qt/fonts.h"
#include "framework/qt/pictures.h"
#include "framework/qt/text_layout.h"
#include "framework/units.h"
#include "tools/web_edition/web_fonts.h"

namespace tools::web {

namespace {

constexpr int kCanvasWidth = 800, kCanvasHeight = 600;

// Colours as the pages use them, by tone: the high-contrast palette maps inks and papers
// apart, as the desktop's painter does.
std::set<std::pair<tv::Tone, std::uint32_t>>& usedColours() {
  static std::set<std::pair<tv::Tone, std::uint32_t>> used;
  return used;
}

std::uint32_t rgbOf(tv::Colour c) {
  const tv::Rgb v = tv::resolve(c);
  return static_cast<std::uint32_t>(v.r) << 16 | static_cast<std::uint32_t>(v.g) << 8 | v.b;
}

std::string hex(std::uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", rgb);
  return buf;
}

const char* prefixOf(tv::Tone t) { return t == tv::Tone::Ink ? "i" : "p"; }

// A colour of the page as a custom property with the page's own colour as its value: the
// default look needs no style sheet for it, and the high-contrast palette redefines it.
std::string colour(tv::Colour c, tv::Tone tone) {
  const std::uint32_t rgb = rgbOf(c);
  usedColours().insert({tone, rgb});
  return "var(--" + std::string(prefixOf(tone)) + hex(rgb) + ",#" + hex(rgb) + ")";
}

std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string px(double v) {
  std::ostringstream o;
  o << std::round(v * 100) / 100;
  return o.str();
}

std::string familyClass(const tv::Font& f) { return fontClass(f.family); }

int fontPixels(const tv::Font& f) { return static_cast<int>(std::lround(f.size * 96.0 / 72.0)); }

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

Box pixelBox(const tv::ElementData& e) {
  const int x0 = tv::pixelOf(e.left), y0 = tv::pixelOf(e.top);
  return {x0, y0, tv::pixelOf(e.left + e.width) - x0, tv::pixelOf(e.top + e.height) - y0};
}

std::string boxStyle(const Box& b) {
  return "left:" + std::to_string(b.left) + "px;top:" + std::to_string(b.top) + "px;width:" + std::to_string(b.width) +
         "px;height:" + std::to_string(b.height) + "px";
}

const char* hatchPath(tv::FillStyle s) {
  switch (s) {
    case tv::FillStyle::Vertical: return "M0.5,0V8";
    case tv::FillStyle::UpwardDiagonal: return "M0,8L8,0M-1,1L1,-1M7,9L9,7";
    case tv::FillStyle::DownwardDiagonal: return "M0,0L8,8M-1,7L1,9M7,-1L9,1";
    case tv::FillStyle::DiagonalCross: return "M0,8L8,0M-1,1L1,-1M7,9L9,7M0,0L8,8M-1,7L1,9M7,-1L9,1";
    default: return "";
  }
}

QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// What a search engine or a link preview shows of a page: the words of its body (not the
// running header or the navigation bar), in reading order, cut at a word.
std::string describe(const tv::ReadingModel& m) {
  constexpr std::size_t kLength = 155;
  constexpr float kHeaderBottom = 450, kBarTop = 8400;  // twips
  std::string out;
  for (const tv::ReadingItem& item : m.items) {
    if ((item.role != tv::ReadingRole::Heading && item.role != tv::ReadingRole::Text && item.role != tv::ReadingRole::Link) ||
        item.parent >= 0 || item.bounds.top < kHeaderBottom || item.bounds.top + item.bounds.height > kBarTop)
      continue;
    std::string words;
    for (char c : item.name) {
      const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
      if (!blank) words += c;
      else if (!words.empty() && words.back() != ' ') words += ' ';
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    // A caption of a word or two (a unit, a symbol, "fcu =") says nothing on its own.
    if (words.empty() || (item.role == tv::ReadingRole::Text && std::count(words.begin(), words.end(), ' ') < 2)) continue;
    if (!out.empty()) out += std::string(std::string(".:;?!").find(out.back()) == std::string::npos ? ". " : " ");
    out += words;
    if (out.size() > kLength) break;
  }
  if (out.size() <= kLength) return out;
  std::size_t cut = out.rfind(' ', kLength - 3);
  if (cut == std::string::npos) cut = kLength - 3;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a letter
  return out.substr(0, cut) + "\u2026";
}

}  // namespace

std::string htmlEscaped(const std::string& text) { return escaped(text); }

std::string pageFile(int number, const std::vector<int>& order) {
  if (!order.empty() && number == order.front()) return "index.html";
  return "page-" + std::to_string(number) + ".html";
}

std::string themedColour(tv::Colour c) { return colour(c, tv::Tone::Ink); }

std::string fontClass(const tv::Font& f) { return familyClass(f); }
int fontPixelsOf(const tv::Font& f) { return fontPixels(f); }

std::string highContrastStyle() {
  std::string css = "@media (prefers-contrast: more) {\n  :root {\n";
  for (const auto& [tone, rgb] : usedColours()) {
    const tv::Rgb mapped = tv::highContrast(tv::Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                                    static_cast<std::uint8_t>(rgb)},
                                            tone);
    css += "    --" + std::string(prefixOf(tone)) + hex(rgb) + ": #" +
           hex(static_cast<std::uint32_t>(mapped.r) << 16 | static_cast<std::uint32_t>(mapped.g) << 8 | mapped.b) + ";\n";
  }
  return css + "  }\n}\n";
}

struct PageWriter::State {
  const Site* site = nullptr;
  int number = 0;
  tv::chrome::PageLinks links;
  std::vector<tv::ElementData> elements;
  std::vector<int> parents;
  std::vector<bool> shown;
  std::vector<std::vector<tv::qt::CaptionLine>> lines;
  std::vector<std::string> pictures;  // file of each image element
  std::vector<tv::Tone> captionTones;  // ink, or paper for a shadow copy
  std::vector<bool> carries;           // an area that text lies on
  // The reading model's figures: each one image for a reader, named by its labels, in the
  // place of its first label, its labels read in its name only.
  struct Figure {
    Box bounds;
    std::vector<int> labels;
    std::string name;
  };
  std::vector<Figure> figures;
  std::map<int, int> figureOfLabel;  // label slot -> figure
  void findFigures();
  // Plain labels set over the middle of a control (the values written into a formula line
  // that runs a design step): the pointer passes through them to the control, so that a
  // control is hit wherever it shows, its middle included.
  std::set<int> through;
  void findThrough(const tv::Page& page);
  // What a reader meets on the page, in order: the order, roles, names and languages of the
  // HTML elements. An element of none of its items is decoration (or lies in a closed panel).
  tv::ReadingModel model;
  std::string title;
  int firstHeading = -1;  // slot of the page's first heading
  int firstHeadingLevel = 1;
  std::string description;
  std::string surface;  // file of the drawing surface, if the page has one
  std::uint32_t background = 0xFFFFFF;
  tv::Colour backgroundColour;

  // Slots of a container's elements in the order a reader meets them.
  const tv::ReadingItem* itemOf(int slot) const;
  // A step of a container's reading order: an element, or a block of the reading model
  // (paragraph, list, table ...) opened or closed around elements.
  struct Step {
    int slot = -1;  // the element, or -1 for a block
    int block = -1;
    bool open = false;
  };
  std::vector<Step> readingOrder(int container, const PageActions& actions) const;
  int blockContainer(int block) const;
  std::string element(int slot, const PageActions& actions, std::set<std::string>& patterns, bool phrasing) const;
  std::string label(int slot, const PageActions& actions, bool phrasing) const;
  std::string openBlock(int block) const;
  std::map<int, std::vector<int>> panelsOpenedBy(const PageActions& actions) const;
  std::string drawn(int slot, std::set<std::string>& patterns) const;
  std::string control(int slot) const;
  std::string container(int container, const PageActions& actions, std::set<std::string>& patterns) const;
};

PageWriter::PageWriter(const Site& site, tv::Page& page, tv::TextMetrics&, SiteFiles& files) : state_(new State) {
  State& s = *state_;
  s.site = &site;
  s.number = page.number();
  for (const auto& l : site.table)
    if (l.page == page.number()) s.links = l;
  s.backgroundColour = page.properties().background();
  s.background = rgbOf(s.backgroundColour);
  s.model = tv::buildReadingModel(page);
  for (const tv::ReadingItem& item : s.model.items)
    if (item.role == tv::ReadingRole::Heading && s.firstHeading < 0) {
      s.firstHeading = item.slot();
      s.firstHeadingLevel = std::max(1, item.level);
    }
  // The desktop window's own title, with the page's number where it has none (the title and
  // contents pages), as a browser's tabs and history show no running header.
  s.title = tv::windowTitleOf(page);
  const std::string number = "Page " + std::to_string(page.number());
  if (s.title.find(number + " ") == std::string::npos && s.title.size() >= number.size() &&
      s.title.compare(s.title.size() - number.size(), number.size(), number) != 0)
    s.title += " \u2014 " + number;
  s.description = describe(s.model);
  for (int slot = 0; slot < page.elementCount(); ++slot) {
    const tv::ElementData& e = page.element(slot);
    s.elements.push_back(e);
    s.parents.push_back(page.parentOf(slot));
    s.shown.push_back(e.visible);
    s.captionTones.push_back(e.kind == tv::Kind::Label ? tv::captionTone(page, slot) : tv::Tone::Ink);
    s.carries.push_back((e.kind == tv::Kind::Line || e.kind == tv::Kind::Shape) && tv::carriesText(page, slot));
    std::vector<tv::qt::CaptionLine> lines;
    if (e.kind == tv::Kind::Label) lines = tv::qt::captionLines(e, pixelBox(e).width);
    s.lines.push_back(std::move(lines));
    std::string picture;
    if (e.kind == tv::Kind::Image && e.picture) {
      const auto& bytes = e.picture->bytes;
      const bool jpeg = bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
      picture = "images/" + site.volume + "-" + std::to_string(s.number) + "-" + std::to_string(slot) + (jpeg ? ".jpg" : ".png");
      if (jpeg) files.add(picture, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
      else files.add(picture, pngOf(tv::qt::decoded(*e.picture)));
    }
    s.pictures.push_back(picture);
  }
  s.findFigures();
  s.findThrough(page);
  if (const tv::Raster* r = page.surface()) {
    // The surface over the page background: what it drew, and transparent elsewhere, so the
    // page's own background (or the high-contrast one) shows through.
    // A second image in the inks of the high-contrast look, as the desktop's painter maps it.
    QImage img(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32), dark(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    dark.fill(Qt::transparent);
    bool any = false;
    for (int y = 0; y < std::min(kCanvasHeight, r->height()); ++y)
      for (int x = 0; x < std::min(kCanvasWidth, r->width()); ++x) {
        const tv::Rgb c = r->at(x, y);
        const std::uint32_t rgb = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
        if (rgb == s.background) continue;
        const tv::Rgb d = tv::highContrast(c, tv::Tone::Ink);
        img.setPixel(x, y, 0xFF000000u | rgb);
        dark.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(d.r) << 16 | static_cast<std::uint32_t>(d.g) << 8 | d.b);
        any = true;
      }
    if (any) {
      s.surface = "images/" + site.volume + "-" + std::to_string(s.number) + "-surface.png";
      files.add(s.surface, pngOf(img));
      files.add("images/" + site.volume + "-" + std::to_string(s.number) + "-surface-contrast.png", pngOf(dark));
    }
  }
}

PageWriter::~PageWriter() { delete state_; }

void PageWriter::State::findFigures() {
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const tv::ReadingItem& item = model.items[i];
    if (item.role != tv::ReadingRole::Figure) continue;
    // In the pixels of its container, where its div stands.
    float left = 0, top = 0;
    for (int p = parents[static_cast<std::size_t>(item.slot())]; p >= 0; p = parents[static_cast<std::size_t>(p)])
      left += elements[static_cast<std::size_t>(p)].left, top += elements[static_cast<std::size_t>(p)].top;
    const int x0 = tv::pixelOf(item.bounds.left - left), y0 = tv::pixelOf(item.bounds.top - top);
    Figure f{{x0, y0, tv::pixelOf(item.bounds.left - left + item.bounds.width) - x0,
              tv::pixelOf(item.bounds.top - top + item.bounds.height) - y0},
             {}, item.name};
    for (const tv::ReadingItem& label : model.items)
      if (label.parent == static_cast<int>(i)) {
        f.labels.push_back(label.slot());
        figureOfLabel[label.slot()] = static_cast<int>(figures.size());
      }
    figures.push_back(std::move(f));
  }
}

void PageWriter::State::findThrough(const tv::Page& page) {
  const tv::PageDef& def = page.def();
  for (int i : model.focusOrder()) {
    const int slot = model.items[static_cast<std::size_t>(i)].slot();
    if (slot < 0 || elements[static_cast<std::size_t>(slot)].kind != tv::Kind::Label) continue;
    const tv::RectF b = page.absoluteBox(slot);
    const int over = page.hitTest(b.left + b.width / 2, b.top + b.height / 2);
    if (over < 0 || over == slot) continue;
    const tv::ElementData& o = elements[static_cast<std::size_t>(over)];
    if (o.kind == tv::Kind::Label && !def.handles(o.name, tv::Event::Click) && !def.handles(o.name, tv::Event::MouseMove))
      through.insert(over);
  }
}

const tv::ReadingItem* PageWriter::State::itemOf(int slot) const {
  const int i = model.itemOf(slot);
  return i < 0 ? nullptr : &model.items[static_cast<std::size_t>(i)];
}

// Panels a click shows, by the element clicked (a case study's link and its recommendation).
std::map<int, std::vector<int>> PageWriter::State::panelsOpenedBy(const PageActions& actions) const {
  std::map<int, std::vector<int>> opens;
  for (const auto& [link, effects] : actions.click)
    for (const Effect& f : effects)
      if (f.property == "visible" && f.value == "1" && elements[static_cast<std::size_t>(f.slot)].kind == tv::Kind::PictureBox)
        opens[link].push_back(f.slot);
  return opens;
}

// The container (panel, or -1 for the page) whose elements a block holds.
int PageWriter::State::blockContainer(int block) const {
  for (int b = block; b >= 0; b = model.blocks[static_cast<std::size_t>(b)].parent) {
    const tv::ReadingBlock& k = model.blocks[static_cast<std::size_t>(b)];
    for (int i = k.first; i < k.end(); ++i)
      if (const int slot = model.items[static_cast<std::size_t>(i)].slot(); slot >= 0) return parents[static_cast<std::size_t>(slot)];
  }
  return -1;
}

// The reading model's order, its blocks round their elements; a panel closed when the page
// opens follows the link that opens it, as the model puts a shown panel; the elements of no
// item (decoration) come last, front to back. Inside a closed panel, top to bottom and right
// to left as its Arabic text reads.
std::vector<PageWriter::State::Step> PageWriter::State::readingOrder(int container, const PageActions& actions) const {
  struct Walk : tv::ReadingVisitor {
    const State& s;
    int container;
    std::map<int, std::vector<int>> opens;
    std::vector<Step> steps;
    std::set<int> placed;
    Walk(const State& state, int c, std::map<int, std::vector<int>> o) : s(state), container(c), opens(std::move(o)) {}
    void add(int slot) {
      if (s.parents[static_cast<std::size_t>(slot)] == container && placed.insert(slot).second) steps.push_back({slot, -1, false});
    }
    void openBlock(int b) override {
      if (s.blockContainer(b) == container) steps.push_back({-1, b, true});
    }
    void closeBlock(int b) override {
      if (s.blockContainer(b) == container) steps.push_back({-1, b, false});
    }
    void item(int i) override {
      for (int slot : s.model.items[static_cast<std::size_t>(i)].sources) {
        add(slot);
        for (int panel : opens[slot]) add(panel);
      }
    }
  } walk(*this, container, panelsOpenedBy(actions));
  if (container == -1 || itemOf(container)) model.walk(walk);
  std::vector<int> rest;
  for (int slot = 0; slot < static_cast<int>(elements.size()); ++slot)
    if (parents[static_cast<std::size_t>(slot)] == container && !walk.placed.count(slot)) rest.push_back(slot);
  if (container != -1 && !itemOf(container))
    std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) {
      const tv::ElementData &ea = elements[static_cast<std::size_t>(a)], &eb = elements[static_cast<std::size_t>(b)];
      return std::make_tuple(std::round(ea.top / 60), -(ea.left + ea.width)) < std::make_tuple(std::round(eb.top / 60), -(eb.left + eb.width));
    });
  for (int slot : rest) walk.add(slot);
  return walk.steps;
}

// The HTML element a block opens: a paragraph of several lines, a list and its items, a
// table, its rows and cells with their headers. Each is an empty box at its container's
// corner, so that the elements inside keep their places and the pointer finds them as before.
std::string PageWriter::State::openBlock(int block) const {
  const tv::ReadingBlock& b = model.blocks[static_cast<std::size_t>(block)];
  const std::string lang = b.language == "ar" ? " lang=\"ar\"" : "";
  switch (b.kind) {
    case tv::BlockKind::Paragraph: return b.count > 1 ? "<p class=\"group\"" + lang + ">" : "";
    case tv::BlockKind::List: return "<ul class=\"group\">";
    case tv::BlockKind::ListItem: return "<li class=\"group\">";
    case tv::BlockKind::Table:
      return "<div class=\"group\" role=\"table\" aria-rowcount=\"" + std::to_string(b.rows) + "\" aria-colcount=\"" +
             std::to_string(b.columns) + "\">";
    case tv::BlockKind::Row: return "<div class=\"group\" role=\"row\" aria-rowindex=\"" + std::to_string(b.row + 1) + "\">";
    case tv::BlockKind::Cell: {
      // An empty cell of a header row heads nothing a reader could hear.
      const bool empty = b.count == 0 || b.text.find_first_not_of(" ") == std::string::npos;
      std::string role = empty ? "cell" : b.header == tv::CellHeader::Column ? "columnheader" : b.header == tv::CellHeader::Row ? "rowheader" : "cell";
      std::string out = "<div class=\"group\" role=\"" + role + "\" aria-colindex=\"" + std::to_string(b.column + 1) + "\"";
      if (b.rowSpan > 1) out += " aria-rowspan=\"" + std::to_string(b.rowSpan) + "\"";
      if (b.columnSpan > 1) out += " aria-colspan=\"" + std::to_string(b.columnSpan) + "\"";
      return out + lang + ">";
    }
  }
  return "";
}

namespace {

// The labels of the navigation bar that every page's chrome carries.
bool isNavigationLabel(const std::string& name) {
  return name == "LblExit" || name == "LblContents" || name == "LblReturn" || name == "LblNext" || name == "LblPrint";
}

std::string identity(const tv::ElementData& e, int slot) {
  std::string s = " id=\"e" + std::to_string(slot) + "\" data-name=\"" + escaped(e.name) + "\"";
  if (e.index) s += " data-index=\"" + std::to_string(*e.index) + "\"";
  return s;
}

}  // namespace

std::string PageWriter::State::label(int slot, const PageActions& actions, bool phrasing) const {
  const tv::ElementData& e = elements[static_cast<std::size_t>(slot)];
  const Box box = pixelBox(e);
  const tv::ReadingItem* item = itemOf(slot);
  const bool primary = item && item->slot() == slot;
  std::string tag = "div", extra = " aria-hidden=\"true\"";
  const auto link = actions.link.find(slot);
  std::string classes = "lb " + familyClass(e.font);
  // Where a click leads in the site: a page of the book, or the title page for "Exit" (a page
  // cannot close the browser's window).
  std::string href;
  if (link != actions.link.end() && std::find(site->order.begin(), site->order.end(), link->second) != site->order.end())
    href = pageFile(link->second, site->order);
  else if (e.name == "LblExit")
    href = pageFile(site->order.front(), site->order);
  // Only what the reading model offers a reader is read or takes the keyboard; the rest
  // (a label read in its figure's name, a further letter of a word, a backdrop the model
  // leaves out) still takes the pointer as on the desktop.
  if (figureOfLabel.count(slot) || !item || !primary) {
    if (!href.empty()) extra += " data-href=\"" + href + "\"";
  } else if (item->focusable() && item->role == tv::ReadingRole::Link) {
    tag = "a";
    // A link that leads nowhere (its page has no such target) is still met by Tab, as on
    // the desktop, and does nothing.
    extra = href.empty() ? " tabindex=\"0\" role=\"link\"" : " href=\"" + href + "\"";
  } else if (item->focusable()) {
    // What a click does here is the page's own (a panel opened, a design step run).
    tag = "div";
    extra = " role=\"button\" tabindex=\"0\"";
  } else if (item->role == tv::ReadingRole::Heading) {
    // The page's first heading is its h1; the others keep their depth below it.
    const int level = slot == firstHeading ? 1 : std::clamp(1 + item->level - firstHeadingLevel, 2, 6);
    tag = "h" + std::to_string(level);
    extra.clear();
  } else {
    tag = "p";
    extra.clear();
  }
  if (item && primary) {
    // A link that shows panels says whether they are shown.
    std::string controls;
    for (const auto& [link, panels] : panelsOpenedBy(actions))
      if (link == slot)
        for (int panel : panels) controls += (controls.empty() ? "" : " ") + std::string("e") + std::to_string(panel);
    if (!controls.empty()) extra += " aria-expanded=\"false\" aria-controls=\"" + controls + "\"";
  }
  // A line of a paragraph, a list item or a cell is set as text of it.
  if (phrasing && tag != "a") {
    if (tag[0] == 'h' && tag.size() == 2) extra += " role=\"heading\" aria-level=\"" + tag.substr(1) + "\"";
    tag = "span";
  }
  if (through.count(slot)) classes += " through";
  if (primary && item->sources.size() > 1) extra += " aria-label=\"" + escaped(item->name) + "\"";
  if (e.name.rfind("Lbl", 0) == 0 && e.name != "LblStep" && e.name != "LblNo" && e.name != "LblAuto" &&
      e.name != "LblM")
    classes += " nav";
  const bool oneLine = e.autoSize && !e.wordWrap;
  if (oneLine) classes += " fit";
  // Set bold as well under the pointer or the keyboard, or by a click.
  bool boldToo = classes.find(" nav") != std::string::npos;
  for (const auto* effects : {&actions.hover, &actions.click})
    for (const auto& [receiver, list] : *effects)
      for (const Effect& f : list) boldToo = boldToo || (f.slot == slot && f.property == "bold");
  if (!e.visible) classes += " off";
  // A box fitted to its one line may grow as wide as the browser sets the line, but stays as
  // tall as the desktop's: the pointer takes it where the desktop does, and a row of such
  // labels keeps the space between them.
  std::string style = oneLine ? "left:" + std::to_string(box.left) + "px;top:" + std::to_string(box.top) +
                                    "px;min-width:" + std::to_string(box.width) + "px;height:" + std::to_string(box.height) + "px"
                              : boxStyle(box);
  style += ";font-size:" + std::to_string(fontPixels(e.font)) + "px";
  if (e.font.bold) style += ";font-weight:bold";
  style += ";color:" + colour(e.foreColor, captionTones[static_cast<std::size_t>(slot)]);
  if (e.opaque) style += ";background:" + colour(e.backColor, tv::Tone::Paper);
  if (e.alignment == tv::Alignment::Right) style += ";text-align:right";
  if (e.alignment == tv::Alignment::Centre) style += ";text-align:center";
  std::string lang;
  const bool arabic = item ? item->language == "ar" : tv::isArabicText(e.caption);
  if (arabic) lang = " lang=\"ar\"";
  if (e.rightToLeft) lang += " dir=\"rtl\"";
  std::string out = "<" + tag + identity(e, slot) + " class=\"" + classes + "\"" + lang + extra + " style=\"" + style + "\">";
  const QFontMetricsF metrics(tv::qt::qtFont(e.font));
  // The browser rounds the face's ascent and descent to whole pixels and sets the baseline
  // that far below the top of a line as tall as both; Qt draws on the whole pixel nearest to
  // its baseline.
  const double ascent = std::round(metrics.ascent()), height = ascent + std::round(metrics.descent());
  const std::string lineHeight = px(height);
  for (const tv::qt::CaptionLine& l : lines[static_cast<std::size_t>(slot)]) {
    // A box fitted to one line holds its trailing blanks too.
    const std::string shown = oneLine ? tv::qt::displayText(e.caption, e.font).toStdString() : l.text.toStdString();
    noteText(familyClass(e.font), e.font.bold, shown);
    if (boldToo) noteText(familyClass(e.font), true, shown);
    // An Arabic term inside an English line (or the other way round) is marked in its own
    // language, stretch by stretch, as the reading model reads it.
    std::string text;
    for (const tv::LanguageRun& run : tv::languageRuns(shown, arabic ? "ar" : "en")) {
      const std::string part = escaped(shown.substr(run.offset, run.length));
      text += run.language == (arabic ? "ar" : "en") ? part : "<span lang=\"" + run.language + "\">" + part + "</span>";
    }
    if (oneLine) {
      out += "<span style=\"margin-top:" + px(std::round(l.baseline) - ascent) + "px;line-height:" + lineHeight + "px\">" + text + "</span>";
    } else {
      out += "<span style=\"left:" + px(l.left) + "px;top:" + px(std::round(l.baseline) - ascent) + "px;width:" +
             px(l.right - l.left + 0.5) + "px;line-height:" + lineHeight + "px\">" + text + "</span>";
    }
  }
  return out + "</" + tag + ">";
}

std::string PageWriter::State::drawn(int slot, std::set<std::string>& patterns) const {
  const tv::ElementData& e = elements[static_cast<std::size_t>(slot)];
  std::string hidden = e.visible ? "" : " class=\"off\"";
  // An area text lies on takes the paper tone in high contrast; strokes and marks the ink.
  const tv::Tone area = carries[static_cast<std::size_t>(slot)] ? tv::Tone::Paper : tv::Tone::Ink;
  if (e.kind == tv::Kind::Line) {
    // Pens are centred on whole pixels as the painter draws them unantialiased.
    const double off = e.borderWidth % 2 ? 0.5 : 0;
    std::string dash = " stroke-linecap=\"round\"";
    if (e.borderStyle == tv::BorderStyle::Dotted)
      dash = " stroke-linecap=\"butt\" stroke-dasharray=\"" + std::to_string(e.borderWidth) + " " +
             std::to_string(2 * e.borderWidth) + "\"";
    if (e.borderStyle == tv::BorderStyle::None) return "";
    return "<line" + identity(e, slot) + hidden + " x1=\"" + px(tv::pixelOf(e.x1) + off) + "\" y1=\"" +
           px(tv::pixelOf(e.y1) + off) + "\" x2=\"" + px(tv::pixelOf(e.x2) + off) + "\" y2=\"" +
           px(tv::pixelOf(e.y2) + off) + "\" style=\"stroke:" + colour(e.borderColor, area) +
           "\" stroke-width=\"" + std::to_string(e.borderWidth) + "\"" + dash + "/>";
  }
  if (e.kind != tv::Kind::Shape) return "";
  Box b = pixelBox(e);
  if (e.shape == tv::ShapeKind::Circle) {
    const int d = std::min(b.width, b.height);
    b = {b.left + (b.width - d) / 2, b.top + (b.height - d) / 2, d, d};
  }
  auto figure = [&](double x, double y, double w, double h, const std::string& paint) {
    if (e.shape == tv::ShapeKind::Rectangle)
      return "<rect x=\"" + px(x) + "\" y=\"" + px(y) + "\" width=\"" + px(w) + "\" height=\"" + px(h) + "\" " + paint + "/>";
    return "<ellipse cx=\"" + px(x + w / 2) + "\" cy=\"" + px(y + h / 2) + "\" rx=\"" + px(w / 2) + "\" ry=\"" +
           px(h / 2) + "\" " + paint + "/>";
  };
  std::string out = "<g" + identity(e, slot) + hidden + " data-y=\"" + std::to_string(b.top) + "\">";
  if (e.opaque) out += figure(b.left, b.top, b.width, b.height, "style=\"fill:" + colour(e.backColor, tv::Tone::Paper) + "\"");
  if (e.fillStyle == tv::FillStyle::Solid) {
    out += figure(b.left, b.top, b.width, b.height, "style=\"fill:" + colour(e.fillColor, area) + "\"");
  } else if (e.fillStyle != tv::FillStyle::None) {
    const std::string id = "h" + std::to_string(static_cast<int>(e.fillStyle)) + hex(rgbOf(e.fillColor));
    patterns.insert(std::to_string(static_cast<int>(e.fillStyle)) + ":" + colour(e.fillColor, tv::Tone::Ink) + ":" + id);
    out += figure(b.left, b.top, b.width, b.height, "fill=\"url(#" + id + ")\"");
  }
  if (e.borderStyle != tv::BorderStyle::None) {
    double x = b.left + 0.5, y = b.top + 0.5, w = b.width - 1, h = b.height - 1;
    if (e.borderStyle == tv::BorderStyle::InsideSolid && e.borderWidth > 1) {
      const double in = e.borderWidth / 2.0 - 0.5;
      x += in, y += in, w -= 2 * in, h -= 2 * in;
    }
    std::string dash;
    if (e.borderStyle == tv::BorderStyle::Dotted)
      dash = " stroke-dasharray=\"" + std::to_string(e.borderWidth) + " " + std::to_string(2 * e.borderWidth) + "\"";
    out += figure(x, y, w, h, "fill=\"none\" style=\"stroke:" + colour(e.borderColor, tv::Tone::Ink) + "\" stroke-width=\"" +
                                  std::to_string(e.borderWidth) + "\"" + dash);
  }
  return out + "</g>";
}

std::string PageWriter::State::control(int slot) const {
  const tv::ElementData& e = elements[static_cast<std::size_t>(slot)];
  const Box box = pixelBox(e);
  std::string style = boxStyle(box) + ";font-size:" + std::to_string(fontPixels(e.font)) + "px";
  if (e.font.bold) style += ";font-weight:bold";
  noteText("fs", e.font.bold, e.kind == tv::Kind::CommandButton ? e.caption : e.text);
  if (e.kind == tv::Kind::CommandButton)
    return "<button type=\"button\"" + identity(e, slot) + " class=\"ct fs\" style=\"" + style + "\">" +
           escaped(e.caption) + "</button>";
  style += ";color:" + colour(e.foreColor, tv::Tone::Ink) + ";background:" + colour(e.backColor, tv::Tone::Paper);
  if (e.alignment == tv::Alignment::Centre) style += ";text-align:center";
  if (e.borderStyle == tv::BorderStyle::None) style += ";border:0";
  // The book's fields all take numbers: a phone offers its keypad of digits and the point.
  std::string out = "<input type=\"text\" inputmode=\"decimal\"" + identity(e, slot) + " class=\"ct fs\" aria-label=\"" +
                    escaped(itemOf(slot) ? itemOf(slot)->name : e.name) + "\" value=\"" + escaped(e.text) + "\" style=\"" + style + "\"";
  if (e.kind == tv::Kind::ComboBox) {
    const std::string list = "list-" + std::to_string(slot);
    out += " list=\"" + list + "\"><datalist id=\"" + list + "\">";
    for (const std::string& item : e.list) out += "<option value=\"" + escaped(item) + "\">";
    return out + "</datalist>";
  }
  return out + ">";
}

std::string PageWriter::State::element(int slot, const PageActions& actions, std::set<std::string>& patterns, bool phrasing) const {
  const tv::ElementData& e = elements[static_cast<std::size_t>(slot)];
  switch (e.kind) {
    case tv::Kind::Label: return label(slot, actions, phrasing);
    case tv::Kind::TextBox:
    case tv::Kind::ComboBox:
    case tv::Kind::CommandButton: return control(slot);
    case tv::Kind::Image: {
      const Box box = pixelBox(e);
      std::string style = boxStyle(box);
      if (e.borderStyle != tv::BorderStyle::None) style += ";outline:1px solid #000;outline-offset:-1px";
      return "<img" + identity(e, slot) + " class=\"im\" src=\"" + pictures[static_cast<std::size_t>(slot)] +
             "\" alt=\"\" style=\"" + style + "\">";
    }
    case tv::Kind::PictureBox: {
      const Box box = pixelBox(e);
      std::string style = boxStyle(box) + ";background:" + colour(e.backColor, tv::Tone::Paper);
      if (e.borderStyle != tv::BorderStyle::None) style += ";outline:1px solid #808080;outline-offset:-1px";
      // Named after the link that opens it, as the reading model names a shown panel.
      std::string name;
      for (const auto& [link, effects] : actions.click)
        for (const Effect& f : effects)
          if (f.slot == slot && f.property == "visible" && f.value == "1" && name.empty())
            name = " aria-label=\"" + escaped(elements[static_cast<std::size_t>(link)].caption) + "\"";
      return "<div" + identity(e, slot) + " class=\"panel" + std::string(e.visible ? "" : " off") + "\" role=\"group\"" +
             name + " style=\"" + style + "\">" + container(slot, actions, patterns) + "</div>";
    }
    default: return drawn(slot, patterns);
  }
}

// The elements of the page or of a panel: HTML elements in reading order, stacked by the page
// data's order (front first), with each run of lines and shapes that lies between two of them
// in the stack drawn in one SVG layer at its place.
std::string PageWriter::State::container(int parent, const PageActions& actions, std::set<std::string>& patterns) const {
  const int count = static_cast<int>(elements.size());
  std::map<int, int> depth;  // slot -> z-index, back-most lowest
  for (int s = count - 1, z = 1; s >= 0; --s)
    if (parents[static_cast<std::size_t>(s)] == parent) depth[s] = z++;
  std::string layers;
  int width = kCanvasWidth, height = kCanvasHeight;
  if (parent != -1) {
    const Box b = pixelBox(elements[static_cast<std::size_t>(parent)]);
    width = b.width, height = b.height;
  }
  // Back to front: lines and shapes gathered until an element of another kind interrupts them.
  std::string run;
  int runDepth = 0;
  auto close = [&] {
    if (run.empty()) return;
    layers += "<svg class=\"fig\" aria-hidden=\"true\" width=\"" + std::to_string(width) + "\" height=\"" +
              std::to_string(height) + "\" style=\"z-index:" + std::to_string(runDepth) + "\">" + run + "</svg>";
    run.clear();
  };
  for (int s = count - 1; s >= 0; --s) {
    if (parents[static_cast<std::size_t>(s)] != parent) continue;
    const tv::Kind k = elements[static_cast<std::size_t>(s)].kind;
    if (k == tv::Kind::Line || k == tv::Kind::Shape) {
      run += drawn(s, patterns);
      runDepth = depth[s];
    } else {
      close();
    }
  }
  close();
  std::string html;
  std::set<int> figuresPlaced;
  // The blocks open round the next element, innermost last, with their closing tags; what may
  // not stand inside a paragraph (a panel, a figure) waits until the paragraph closes.
  std::vector<std::string> closing;
  int paragraphs = 0;
  std::string after;
  bool inNav = false;
  for (const Step& step : readingOrder(parent, actions)) {
    if (step.slot < 0) {
      const tv::ReadingBlock& b = model.blocks[static_cast<std::size_t>(step.block)];
      const std::string tag = openBlock(step.block);
      const bool paragraph = b.kind == tv::BlockKind::Paragraph;
      if (tag.empty()) continue;
      if (step.open) {
        html += tag;
        closing.push_back(paragraph ? "</p>" : b.kind == tv::BlockKind::List ? "</ul>" : b.kind == tv::BlockKind::ListItem ? "</li>" : "</div>");
        paragraphs += paragraph;
      } else {
        html += closing.back();
        closing.pop_back();
        paragraphs -= paragraph;
        if (!paragraphs) html += after, after.clear();
      }
      continue;
    }
    const int s = step.slot;
    const tv::ElementData& e = elements[static_cast<std::size_t>(s)];
    if (e.kind == tv::Kind::Line || e.kind == tv::Kind::Shape) continue;
    // The navigation bar, which the reading model reads last, as the page's navigation.
    const bool navigation = parent == -1 && closing.empty() && isNavigationLabel(e.name) && itemOf(s);
    if (navigation != inNav) html += navigation ? "<nav class=\"group\">" : "</nav>";
    inNav = navigation;
    std::string& into = paragraphs ? after : html;
    if (const auto f = figureOfLabel.find(s); f != figureOfLabel.end() && figuresPlaced.insert(f->second).second) {
      const Figure& figure = figures[static_cast<std::size_t>(f->second)];
      into += "<div class=\"figure\" role=\"img\" aria-label=\"" + escaped(figure.name) + "\" style=\"" + boxStyle(figure.bounds) + "\"></div>";
    }
    std::string one = element(s, actions, patterns, paragraphs > 0);
    // The stacking order goes in as the element's z-index; native controls lie in front.
    const int z = depth[s] + (tv::isNativeControl(e.kind) || e.kind == tv::Kind::PictureBox ? 10000 : 0);
    const std::size_t styleAt = one.find("style=\"");
    if (styleAt != std::string::npos) one.insert(styleAt + 7, "z-index:" + std::to_string(z) + ";");
    (paragraphs && e.kind == tv::Kind::PictureBox ? after : html) += one;
  }
  if (inNav) html += "</nav>";
  return layers + html;
}

std::string PageWriter::html(const PageActions& actions) const {
  const State& s = *state_;
  std::set<std::string> patterns;
  const std::string body = s.container(-1, actions, patterns);

  std::string defs;
  for (const std::string& p : patterns) {
    const auto a = p.find(':'), b = p.rfind(':');
    const auto style = static_cast<tv::FillStyle>(std::stoi(p.substr(0, a)));
    defs += "<pattern id=\"" + p.substr(b + 1) +
            "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\"><path d=\"" + hatchPath(style) +
            "\" style=\"stroke:" + p.substr(a + 1, b - a - 1) + "\" stroke-width=\"1\" shape-rendering=\"crispEdges\"/></pattern>";
  }

  const std::string& title = s.title;
  std::string data = " data-page=\"" + std::to_string(s.number) + "\"";
  auto target = [&](const std::optional<int>& t, const char* attribute) {
    if (t && std::find(s.site->order.begin(), s.site->order.end(), *t) != s.site->order.end())
      data += std::string(" data-") + attribute + "=\"" + pageFile(*t, s.site->order) + "\"";
  };
  target(s.links.next, "next");
  target(s.links.ret, "return");
  if (tv::chrome::hasContents(s.links.variant)) target(tv::chrome::kContentsPage, "contents");
  target(s.links.background, "background");

  std::string effects = "{\"hover\":{";
  auto list = [](const std::map<int, std::vector<Effect>>& m) {
    std::string out;
    for (const auto& [slot, fx] : m) {
      out += (out.empty() ? "\"" : ",\"") + std::to_string(slot) + "\":[";
      for (std::size_t i = 0; i < fx.size(); ++i)
        out += (i ? ",[" : "[") + std::to_string(fx[i].slot) + ",\"" + fx[i].property + "\",\"" + fx[i].value + "\"]";
      out += "]";
    }
    return out;
  };
  effects += list(actions.hover) + "},\"click\":{" + list(actions.click) + "}}";

  // The window round the page is in the page's background, as the desktop fills a screen.
  const std::string background = "background:" + colour(s.backgroundColour, tv::Tone::Paper);
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\" class=\"page-view\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                     escaped(title) + "</title>\n<meta name=\"description\" content=\"" + escaped(s.description.empty() ? title : s.description) +
                     "\">\n<link rel=\"icon\" href=\"icon.svg\" type=\"image/svg+xml\">\n"
                     "<link rel=\"icon\" href=\"icon.png\" sizes=\"32x32\">\n<link rel=\"stylesheet\" href=\"fonts.css\">\n<link rel=\"stylesheet\" href=\"tolvenar.css\">\n"
                     "<link rel=\"stylesheet\" href=\"palette.css\">\n" + s.site->head + "</head>\n<body style=\"" + background +
                     "\">\n<main id=\"page\" class=\"page\"" + data + " style=\"" + background + "\">\n";
  // A page without a heading of its own is still titled for those who read by headings.
  if (s.firstHeading < 0) html += "<h1 class=\"unseen\">" + escaped(title) + "</h1>\n";
  if (!defs.empty()) html += "<svg class=\"defs\" aria-hidden=\"true\" width=\"0\" height=\"0\"><defs>" + defs + "</defs></svg>\n";
  if (!s.surface.empty()) {
    std::string contrast = s.surface;
    contrast.insert(contrast.size() - 4, "-contrast");
    html += "<picture><source media=\"(prefers-contrast: more)\" srcset=\"" + contrast + "\"><img class=\"surface\" src=\"" +
            s.surface + "\" alt=\"\"></picture>\n";
  }
  html += body + "\n</main>\n<script type=\"application/json\" id=\"tv-effects\">" + effects + "</script>\n";
  const bool calculator = s.site->calculators && s.site->volume == "lorvane" && (s.number == 4 || s.number == 8 || s.number == 10);
  if (calculator) html += "<script src=\"calculators.js\"></script>\n";
  html += "<script src=\"tolvenar.js\"></script>\n" + s.site->tail + "</body>\n</html>\n";
  return html;
}

}  // namespace tools::web
