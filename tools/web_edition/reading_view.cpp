#include "tools/web_edition/reading_view.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "framework/chrome.h"
#include "framework/json_text.h"
#include "framework/page.h"
#include "framework/reading_model.h"
#include "framework/qt/fonts.h"
#include "framework/qt/text_layout.h"
#include "framework/units.h"

namespace tools::web {

namespace {

// The running header stands above the top rule, the navigation bar below the bottom one.
constexpr float kHeaderBottom = 405, kNavigationTop = 8500;
constexpr const char* kWholeBook = "The whole book on one page, to print";

bool isNavigation(const tv::ElementData& e) {
  static const std::set<std::string> names{"LblExit", "LblContents", "LblReturn", "LblNext", "LblPrint"};
  return names.count(e.name) != 0;
}

std::string attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + htmlEscaped(value) + "\"";
}

std::string languageOf(const tv::ReadingItem& item) {
  std::string out;
  if (item.language == "ar") out += " lang=\"ar\"";
  if (item.rightToLeft || item.language == "ar") out += " dir=\"rtl\"";
  return out;
}

std::string decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

}  // namespace

// One list of items in reading order with their parents as indices into the same list: the
// page's own, or what one panel holds (the panel item first).
using Items = std::vector<tv::ReadingItem>;

struct ReadingView::State {
  int number = 0;
  std::vector<tv::ElementData> elements;
  std::vector<int> parents;
  std::vector<std::vector<tv::qt::CaptionLine>> lines;
  Items items;                          // the page's items, the chrome's among them
  std::vector<tv::ReadingBlock> blocks;  // the page's paragraphs, lists and tables
  std::vector<int> outermost;            // per page item: its outermost block, or -1
  std::map<int, Items> panels;          // panel slot -> its items when it is open
  std::string surface;
  std::string heading;
  float linksLeft = 12000;  // where the page's leftmost link stands

  const tv::ElementData& element(int slot) const { return elements[static_cast<std::size_t>(slot)]; }
  bool header(const tv::ReadingItem& i) const { return i.parent < 0 && i.bounds.top + i.bounds.height <= kHeaderBottom; }
  bool navigation(const tv::ReadingItem& i) const {
    return i.parent < 0 && i.slot() >= 0 && i.bounds.top >= kNavigationTop && isNavigation(element(i.slot()));
  }
  bool oneLine(const tv::ReadingItem& i) const {
    return i.slot() < 0 || lines[static_cast<std::size_t>(i.slot())].size() <= 1;
  }

  std::string twin(const tv::ReadingItem& item) const;
  // A caption with the values set over its blanks (the model's sources after the first): the
  // values in those blanks, each mirroring its own element.
  bool withValues(const tv::ReadingItem& item) const;
  std::string inBlanks(const tv::ReadingItem& item) const;
  std::string drawing(const Items& list, const tv::RectF& bounds, const std::vector<int>& strokes, const std::vector<int>& labels,
                      const std::string& name, bool surfaceToo) const;
  std::string figure(const Items& list, int index) const;
  struct Formula {
    tv::RectF bounds;
    std::vector<int> strokes, members;  // slots of its lines; its captions, in reading order
  };
  std::vector<Formula> formulas(const Items& list, const std::vector<int>& members) const;
  std::string one(const Items& list, int index, const Site& site, const PageActions& actions, bool alone,
                  std::vector<int>& opened, bool& firstHeading) const;
  std::string block(const Items& list, int parent, const Site& site, const PageActions& actions, bool& firstHeading) const;
  // A table, a list or a paragraph of several lines of the page: -1 when the page item stands
  // in none of them (a paragraph of one line reads in the rows).
  int structureOf(const Items& list, int index) const;
  std::string structure(int b, const Site& site, const PageActions& actions, bool& firstHeading) const;
  // A closed panel, after the row or block of the link that opens it.
  std::string panel(int slot, const Site& site, const PageActions& actions) const;
};

ReadingView::ReadingView(tv::Page& page, const std::string& surfaceFile) : state_(new State) {
  State& s = *state_;
  s.number = page.number();
  s.surface = surfaceFile;
  for (int slot = 0; slot < page.elementCount(); ++slot) {
    const tv::ElementData& e = page.element(slot);
    s.elements.push_back(e);
    s.parents.push_back(page.parentOf(slot));
    s.lines.push_back(e.kind == tv::Kind::Label ? tv::qt::captionLines(e, tv::pixelOf(e.left + e.width) - tv::pixelOf(e.left))
                                                : std::vector<tv::qt::CaptionLine>{});
  }
  const tv::ReadingModel model = tv::buildReadingModel(page);
  s.items = model.items;
  s.blocks = model.blocks;
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const std::vector<int> held = model.blocksOf(static_cast<int>(i));
    s.outermost.push_back(held.empty() ? -1 : held.front());
  }
  s.heading = tv::pageHeading(model);
  for (const tv::ReadingItem& item : model.items)
    if (item.role == tv::ReadingRole::Link && !s.navigation(item)) s.linksLeft = std::min(s.linksLeft, item.bounds.left);
  // A closed panel is read open, alone: what it holds, the panel's own item first.
  for (int slot = 0; slot < page.elementCount(); ++slot) {
    if (page.element(slot).kind != tv::Kind::PictureBox || page.shown(slot)) continue;
    tv::Element panel(page, slot);
    panel.setVisible(true);
    const tv::ReadingModel open = tv::buildReadingModel(page);
    panel.setVisible(false);
    std::map<int, int> local;  // index in the open model -> index in the panel's list
    Items held;
    for (std::size_t i = 0; i < open.items.size(); ++i) {
      const tv::ReadingItem& item = open.items[i];
      const bool mine = item.slot() == slot || local.count(item.parent);
      if (!mine) continue;
      tv::ReadingItem copy = item;
      copy.parent = item.slot() == slot ? -1 : local[item.parent];
      copy.block = -1;  // a panel reads as rows
      local[static_cast<int>(i)] = static_cast<int>(held.size());
      held.push_back(std::move(copy));
    }
    if (!held.empty()) s.panels[slot] = std::move(held);
  }
  page.takeChanges();
}

ReadingView::~ReadingView() = default;

// What ties an item to its twin in the page view, for the script that mirrors them.
std::string ReadingView::State::twin(const tv::ReadingItem& item) const {
  const int slot = item.slot();
  if (slot < 0) return "";
  const tv::ElementData& e = element(slot);
  std::string out = " data-twin=\"" + std::to_string(slot) + "\"" + attribute("data-name", e.name);
  if (e.index) out += " data-index=\"" + std::to_string(*e.index) + "\"";
  return out;
}

// A drawing of part of the page as it stands: the page view's own strokes, used again, and
// the labels of `labels` (indices into `list`) set as text in the lines the desktop breaks them
// into, in a box the column scales (at most half as large again, and scrolling on its own
// rather than shrinking far below its size); `name` is what a reader hears.
std::string ReadingView::State::drawing(const Items& list, const tv::RectF& bounds, const std::vector<int>& strokes,
                                        const std::vector<int>& labels, const std::string& name, bool surfaceToo) const {
  float dx = 0, dy = 0;  // a drawing in a panel is drawn in the panel's coordinates
  const int first = strokes.empty() ? (labels.empty() ? -1 : list[static_cast<std::size_t>(labels.front())].slot()) : strokes.front();
  for (int p = first >= 0 ? parents[static_cast<std::size_t>(first)] : -1; p >= 0; p = parents[static_cast<std::size_t>(p)])
    dx += element(p).left, dy += element(p).top;
  const double margin = 8;  // room for a label the browser sets a little wider
  const double x0 = (bounds.left - dx) / 15 - margin, y0 = (bounds.top - dy) / 15 - margin;
  const double w = bounds.width / 15 + 2 * margin, h = bounds.height / 15 + 2 * margin;
  std::string svg = "<svg viewBox=\"" + decimal(x0) + " " + decimal(y0) + " " + decimal(w) + " " + decimal(h) + "\" width=\"" +
                    decimal(w) + "\" height=\"" + decimal(h) + "\" style=\"max-width:" + decimal(1.5 * w) + "px;min-width:" +
                    decimal(std::min(w, 0.8 * w + 40)) + "px\" aria-hidden=\"true\">";
  if (surfaceToo && !surface.empty() && first >= 0 && parents[static_cast<std::size_t>(first)] < 0)
    svg += "<image href=\"" + surface + "\" x=\"0\" y=\"0\" width=\"800\" height=\"600\"/>";
  for (int stroke : strokes) svg += "<use href=\"#e" + std::to_string(stroke) + "\"/>";
  for (int i : labels) {
    const tv::ReadingItem& label = list[static_cast<std::size_t>(i)];
    for (int slot : label.sources) {
      const tv::ElementData& e = element(slot);
      if (e.kind != tv::Kind::Label) continue;
      const double left = tv::pixelOf(e.left), top = tv::pixelOf(e.top);
      for (const tv::qt::CaptionLine& l : lines[static_cast<std::size_t>(slot)]) {
        svg += "<text x=\"" + decimal(left + (l.left + l.right) / 2) + "\" y=\"" + decimal(top + std::round(l.baseline)) +
               "\" text-anchor=\"middle\" class=\"" + fontClass(e.font) + "\" font-size=\"" +
               std::to_string(fontPixelsOf(e.font)) + "\"" + (e.font.bold ? " font-weight=\"bold\"" : "") +
               (label.language == "ar" ? " lang=\"ar\" direction=\"rtl\"" : "") + " style=\"fill:" + themedColour(e.foreColor) + "\"" +
               twin(label) + ">" + htmlEscaped(l.text.toStdString()) + "</text>";
      }
    }
  }
  svg += "</svg>";
  return "<figure class=\"rv-figure\" role=\"img\"" + attribute("aria-label", name) + "><div class=\"rv-scroll\">" + svg +
         "</div></figure>";
}

std::string ReadingView::State::figure(const Items& list, int index) const {
  const tv::ReadingItem& item = list[static_cast<std::size_t>(index)];
  std::vector<int> labels;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].parent == index) labels.push_back(static_cast<int>(i));
  return drawing(list, item.bounds, item.sources, labels, item.name, true);
}

namespace {

bool near(const tv::RectF& a, const tv::RectF& b, float across, float down) {
  return a.left - across < b.left + b.width && b.left < a.left + a.width + across && a.top - down < b.top + b.height &&
         b.top < a.top + a.height + down;
}

}  // namespace

// Formulas set as captions about fraction bars (a short caption over a bar over another, the
// rest of the formula beside them: "As = M / k2 . d"): drawn as they stand, since a row would
// put the numerator beside its denominator. Only at page level, where the formulas are.
std::vector<ReadingView::State::Formula> ReadingView::State::formulas(const Items& list, const std::vector<int>& members) const {
  std::vector<Formula> found;
  if (&list != &items) return found;
  std::set<int> figureStrokes;
  for (const tv::ReadingItem& item : list)
    if (item.role == tv::ReadingRole::Figure) figureStrokes.insert(item.sources.begin(), item.sources.end());
  // The captions a formula may take: one-line text (with the values set over its blanks).
  std::vector<int> parts;
  for (int m : members) {
    const tv::ReadingItem& i = list[static_cast<std::size_t>(m)];
    if (i.role == tv::ReadingRole::Text && oneLine(i) && structureOf(list, m) < 0) parts.push_back(m);
  }
  const auto box = [&](int slot) {
    const tv::ElementData& e = element(slot);
    return tv::RectF{std::min(e.x1, e.x2), std::min(e.y1, e.y2), std::abs(e.x2 - e.x1) + 1, std::abs(e.y2 - e.y1) + 1};
  };
  std::vector<int> strokes;
  for (int slot = 0; slot < static_cast<int>(elements.size()); ++slot) {
    const tv::ElementData& e = element(slot);
    if (e.kind == tv::Kind::Line && e.visible && parents[static_cast<std::size_t>(slot)] < 0 && !figureStrokes.count(slot) &&
        e.borderStyle != tv::BorderStyle::None && std::min(e.y1, e.y2) > kHeaderBottom && std::max(e.y1, e.y2) < kNavigationTop)
      strokes.push_back(slot);
  }
  std::set<int> used, usedStrokes;
  for (int bar : strokes) {
    const tv::ElementData& e = element(bar);
    const float length = std::abs(e.x2 - e.x1);
    if (usedStrokes.count(bar) || std::abs(e.y2 - e.y1) > 1 || length < 60 || length > 3000) continue;
    const float y = e.y1, x0 = std::min(e.x1, e.x2), x1 = std::max(e.x1, e.x2);
    bool above = false, below = false;
    for (int m : parts) {
      const tv::ReadingItem& i = list[static_cast<std::size_t>(m)];
      const float centre = i.bounds.left + i.bounds.width / 2;
      if (i.text.size() > 12 || centre < x0 || centre > x1) continue;
      const float over = y - (i.bounds.top + i.bounds.height), under = i.bounds.top - y;
      above = above || (over >= -30 && over <= 200);
      below = below || (under >= -30 && under <= 200);
    }
    if (!above || !below) continue;
    // The formula: what stands about the bar, grown until nothing more touches it.
    Formula f{box(bar), {bar}, {}};
    usedStrokes.insert(bar);
    for (bool grown = true; grown;) {
      grown = false;
      for (int m : parts)
        if (!used.count(m) && near(f.bounds, list[static_cast<std::size_t>(m)].bounds, 200, 30)) {
          used.insert(m);
          f.members.push_back(m);
          f.bounds = f.bounds.united(list[static_cast<std::size_t>(m)].bounds);
          grown = true;
        }
      for (int s : strokes)
        if (!usedStrokes.count(s) && near(f.bounds, box(s), 60, 60)) {
          usedStrokes.insert(s);
          f.strokes.push_back(s);
          f.bounds = f.bounds.united(box(s));
          grown = true;
        }
    }
    std::sort(f.members.begin(), f.members.end());
    found.push_back(std::move(f));
  }
  return found;
}

// One item as the column shows it; a link that opens panels notes them in `opened`.
std::string ReadingView::State::one(const Items& list, int index, const Site& site, const PageActions& actions, bool alone,
                                    std::vector<int>& opened, bool& firstHeading) const {
  const tv::ReadingItem& item = list[static_cast<std::size_t>(index)];
  const int slot = item.slot();
  const std::string text = htmlEscaped(item.text);
  const std::string lang = languageOf(item);
  switch (item.role) {
    case tv::ReadingRole::Heading: {
      const char* tag = firstHeading ? "h1" : "h2";
      firstHeading = false;
      return std::string("<") + tag + lang + twin(item) + ">" + text + "</" + tag + ">";
    }
    case tv::ReadingRole::Figure: return figure(list, index);
    case tv::ReadingRole::Link:
    case tv::ReadingRole::Button: {
      const auto link = actions.link.find(slot);
      if (link != actions.link.end() && std::find(site.order.begin(), site.order.end(), link->second) != site.order.end())
      {
        // An entry on a line of its own keeps its indent (the contents' sections under their
        // chapter), in steps of 24 px.
        std::string indent;
        if (alone && item.bounds.left - linksLeft >= 150)
          indent = " style=\"margin-inline-start:" + std::to_string(std::min(72L, 24 * std::lround((item.bounds.left - linksLeft) / 15 / 24))) + "px\"";
        return "<a class=\"rv-link" + std::string(alone ? " rv-entry" : "") + "\" href=\"" + pageFile(link->second, site.order) +
               "\"" + lang + indent + twin(item) + ">" + text + "</a>";
      }
      std::vector<int> panels;
      if (const auto click = actions.click.find(slot); click != actions.click.end())
        for (const Effect& f : click->second)
          if (f.property == "visible" && f.value == "1" && this->panels.count(f.slot)) panels.push_back(f.slot);
      std::string controls;
      for (int p : panels) {
        controls += (controls.empty() ? "" : " ") + std::string("r") + std::to_string(p);
        opened.push_back(p);
      }
      return "<button type=\"button\" class=\"rv-button\"" + lang + twin(item) +
             (controls.empty() ? "" : " aria-expanded=\"false\" aria-controls=\"" + controls + "\"") + ">" + text + "</button>";
    }
    case tv::ReadingRole::TextField:
    case tv::ReadingRole::List: {
      const tv::ElementData& e = element(slot);
      std::string out = "<input type=\"text\" inputmode=\"decimal\" class=\"rv-field\" id=\"r" + std::to_string(slot) + "\"" +
                        attribute("aria-label", item.name) + attribute("value", item.text) + twin(item);
      if (item.role != tv::ReadingRole::List) return out + ">";
      const std::string id = "rl" + std::to_string(slot);
      out += " list=\"" + id + "\"><datalist id=\"" + id + "\">";
      for (const std::string& option : e.list) out += "<option" + attribute("value", option) + ">";
      return out + "</datalist>";
    }
    case tv::ReadingRole::PushButton:
      return "<button type=\"button\" class=\"rv-push\"" + twin(item) + ">" + text + "</button>";
    case tv::ReadingRole::Panel: return "";
    case tv::ReadingRole::Text: break;
  }
  const std::string shown = withValues(item) ? inBlanks(item) : text;
  if (alone) return "<p" + lang + twin(item) + ">" + shown + "</p>";
  return "<span class=\"rv-text\"" + lang + twin(item) + ">" + shown + "</span>";
}

// The items held by `parent` (-1: the page itself): the items of one line of the page side by
// side in a row that wraps, a paragraph or heading on its own, a panel right after the row
// of the link that opens it.
std::string ReadingView::State::block(const Items& list, int parent, const Site& site, const PageActions& actions,
                                      bool& firstHeading) const {
  std::vector<int> members;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].parent == parent && !header(list[i]) && !navigation(list[i]) && list[i].role != tv::ReadingRole::Panel)
      members.push_back(static_cast<int>(i));
  // Each formula drawn where its first caption is read.
  std::map<int, std::string> drawn;
  for (const Formula& f : formulas(list, members)) {
    std::string name = "Formula:";
    for (int m : f.members) name += " " + list[static_cast<std::size_t>(m)].text;
    drawn[f.members.front()] = drawing(list, f.bounds, f.strokes, f.members, name, false);
    std::erase_if(members, [&](int m) { return m != f.members.front() && std::find(f.members.begin(), f.members.end(), m) != f.members.end(); });
  }
  const auto inRow = [&](const tv::ReadingItem& i) {
    return i.role != tv::ReadingRole::Heading && i.role != tv::ReadingRole::Figure && oneLine(i) &&
           structureOf(list, static_cast<int>(&i - list.data())) < 0;
  };
  std::string out;
  for (std::size_t m = 0; m < members.size();) {
    if (const auto formula = drawn.find(members[m]); formula != drawn.end()) {
      out += formula->second;
      ++m;
      continue;
    }
    if (const int b = structureOf(list, members[m]); b >= 0) {
      out += structure(b, site, actions, firstHeading);
      while (m < members.size() && structureOf(list, members[m]) == b) ++m;
      continue;
    }
    // A row: following one-line items whose heights overlap the row's.
    std::size_t end = m + 1;
    const tv::ReadingItem& first = list[static_cast<std::size_t>(members[m])];
    if (inRow(first)) {
      float top = first.bounds.top, bottom = first.bounds.top + first.bounds.height;
      while (end < members.size()) {
        const tv::ReadingItem& next = list[static_cast<std::size_t>(members[end])];
        const float overlap = std::min(bottom, next.bounds.top + next.bounds.height) - std::max(top, next.bounds.top);
        if (!inRow(next) || overlap < 0.3f * std::min(bottom - top, next.bounds.height)) break;
        top = std::min(top, next.bounds.top), bottom = std::max(bottom, next.bounds.top + next.bounds.height);
        ++end;
      }
    }
    std::vector<int> opened;
    std::string row;
    for (std::size_t k = m; k < end; ++k) row += one(list, members[k], site, actions, end - m == 1, opened, firstHeading);
    out += end - m > 1 ? "<div class=\"rv-row\"" + languageOf(first) + ">" + row + "</div>" : row;
    for (int p : opened) out += panel(p, site, actions);
    m = end;
  }
  return out;
}

std::string ReadingView::State::panel(int slot, const Site& site, const PageActions& actions) const {
  const Items& held = panels.at(slot);
  const tv::ReadingItem& item = held.front();
  bool none = false;
  return "<section class=\"rv-panel\" id=\"r" + std::to_string(slot) + "\" role=\"group\" hidden" +
         attribute("aria-label", item.name.empty() ? element(slot).name : item.name) + twin(item) + ">" +
         block(held, 0, site, actions, none) + "</section>";
}

int ReadingView::State::structureOf(const Items& list, int index) const {
  if (&list != &items) return -1;
  const int b = outermost[static_cast<std::size_t>(index)];
  if (b < 0) return -1;
  const tv::ReadingBlock& block = blocks[static_cast<std::size_t>(b)];
  return block.kind != tv::BlockKind::Paragraph || block.count > 1 ? b : -1;
}

// A block of the page as HTML: a table with its header cells, a list, a paragraph of several
// lines; the items in it side by side as in a row.
std::string ReadingView::State::structure(int b, const Site& site, const PageActions& actions, bool& firstHeading) const {
  const tv::ReadingBlock& block = blocks[static_cast<std::size_t>(b)];
  std::string lang;
  if (block.language == "ar") lang = " lang=\"ar\" dir=\"rtl\"";
  const auto children = [&](std::string& out) {
    for (std::size_t c = 0; c < blocks.size(); ++c)
      if (blocks[c].parent == b) out += structure(static_cast<int>(c), site, actions, firstHeading);
  };
  std::string inner;
  std::vector<int> opened;
  if (block.kind == tv::BlockKind::Table || block.kind == tv::BlockKind::Row || block.kind == tv::BlockKind::List) {
    children(inner);
  } else {
    for (int k = block.first; k < block.end(); ++k) {
      if (items[static_cast<std::size_t>(k)].block == b) {
        inner += (inner.empty() ? "" : " ") + one(items, k, site, actions, false, opened, firstHeading);
      } else {
        // A block inside this one (a paragraph in a list item), whole.
        for (std::size_t c = 0; c < blocks.size(); ++c)
          if (blocks[c].parent == b && k >= blocks[c].first && k < blocks[c].end()) {
            inner += structure(static_cast<int>(c), site, actions, firstHeading);
            k = blocks[c].end() - 1;
            break;
          }
      }
    }
  }
  std::string out;
  switch (block.kind) {
    case tv::BlockKind::Table: out = "<div class=\"rv-scroll\"><table class=\"rv-table\"" + lang + ">" + inner + "</table></div>"; break;
    case tv::BlockKind::Row: out = "<tr>" + inner + "</tr>"; break;
    case tv::BlockKind::Cell: {
      // An empty corner of the header rows is no header of anything.
      const bool head = block.header != tv::CellHeader::None && block.count > 0;
      std::string span;
      if (block.rowSpan > 1) span += " rowspan=\"" + std::to_string(block.rowSpan) + "\"";
      if (block.columnSpan > 1) span += " colspan=\"" + std::to_string(block.columnSpan) + "\"";
      if (head) span += block.header == tv::CellHeader::Column ? " scope=\"col\"" : " scope=\"row\"";
      // A number is never broken.
      const bool numeric = !block.text.empty() && block.text.find_first_not_of("0123456789.,-+ ") == std::string::npos;
      if (numeric) span += " class=\"rv-num\"";
      out = std::string(head ? "<th" : "<td") + span + lang + ">" + inner + (head ? "</th>" : "</td>");
      break;
    }
    case tv::BlockKind::List: out = "<ul" + lang + ">" + inner + "</ul>"; break;
    case tv::BlockKind::ListItem: out = "<li" + lang + ">" + inner + "</li>"; break;
    case tv::BlockKind::Paragraph: out = "<p" + lang + ">" + inner + "</p>"; break;
  }
  for (int p : opened) out += panel(p, site, actions);
  return out;
}

bool ReadingView::State::withValues(const tv::ReadingItem& item) const {
  if (item.role != tv::ReadingRole::Text || item.sources.size() < 2 || element(item.slot()).kind != tv::Kind::Label) return false;
  // Not a word set letter by letter, whose letters the item's text joins.
  const auto& host = lines[static_cast<std::size_t>(item.slot())];
  return host.size() == 1 && host.front().text.trimmed().size() > 1;
}

// "P' = 1.05 x 40 = 42 t/m'": each value put in the run of blanks it stands over, as the page
// shows it (or after the caption: "Choose : 4").
std::string ReadingView::State::inBlanks(const tv::ReadingItem& item) const {
  const tv::ElementData& e = element(item.slot());
  const tv::qt::CaptionLine& line = lines[static_cast<std::size_t>(item.slot())].front();
  const QFontMetricsF metrics(tv::qt::qtFont(e.font));
  const QString text = line.text;
  std::vector<std::pair<int, int>> at;  // character index, value's slot
  for (std::size_t k = 1; k < item.sources.size(); ++k) {
    const int slot = item.sources[k];
    const tv::ElementData& v = element(slot);
    if (v.kind != tv::Kind::Label || lines[static_cast<std::size_t>(slot)].empty()) continue;
    const double x = tv::pixelOf(v.left) - tv::pixelOf(e.left) - line.left;
    int best = static_cast<int>(text.size()), bestDistance = 1 << 30;
    for (int i = 0; i <= text.size(); ++i) {
      if (i < text.size() && !text[i].isSpace() && (i == 0 || !text[i - 1].isSpace())) continue;
      const int d = static_cast<int>(std::abs(metrics.horizontalAdvance(text.left(i)) - x));
      if (d < bestDistance) best = i, bestDistance = d;
    }
    at.push_back({best, slot});
  }
  std::stable_sort(at.begin(), at.end());
  std::string out;
  int from = 0;
  for (const auto& [i, slot] : at) {
    const tv::ElementData& v = element(slot);
    std::string twin = " data-twin=\"" + std::to_string(slot) + "\"" + attribute("data-name", v.name);
    if (v.index) twin += " data-index=\"" + std::to_string(*v.index) + "\"";
    out += htmlEscaped(text.mid(from, i - from).toStdString()) + " <span class=\"rv-value\"" + twin + ">" +
           htmlEscaped(lines[static_cast<std::size_t>(slot)].front().text.toStdString()) + "</span> ";
    from = i;
  }
  return out + htmlEscaped(text.mid(from).toStdString());
}

std::string ReadingView::html(const Site& site, const PageActions& actions) const {
  const State& s = *state_;
  std::string head, navigation;
  for (const tv::ReadingItem& item : s.items) {
    if (s.header(item)) head += "<span" + languageOf(item) + s.twin(item) + ">" + htmlEscaped(item.text) + "</span>";
    if (!s.navigation(item)) continue;
    const tv::ElementData& e = s.element(item.slot());
    const auto link = actions.link.find(item.slot());
    std::string target;
    if (link != actions.link.end() && std::find(site.order.begin(), site.order.end(), link->second) != site.order.end())
      target = pageFile(link->second, site.order);
    // A page cannot close the browser's window: "Exit" leaves the book for its title page.
    if (e.name == "LblExit") target = pageFile(site.order.front(), site.order);
    navigation += target.empty() ? "<button type=\"button\" class=\"rv-button\"" + s.twin(item) + ">" + htmlEscaped(item.text) + "</button>"
                                 : "<a href=\"" + target + "\"" + s.twin(item) + ">" + htmlEscaped(item.text) + "</a>";
  }
  bool firstHeading = true;
  std::string body = s.block(s.items, -1, site, actions, firstHeading);
  // The contents page leads to the whole book, to print it at once.
  if (s.number == tv::chrome::kContentsPage) body += "<p><a class=\"rv-link rv-entry\" href=\"book.html\">" + std::string(kWholeBook) + "</a></p>";
  std::string out = "<div id=\"reading\" class=\"reading\">\n<header class=\"rv-head\"><p class=\"rv-running\">" + head +
                    "</p><button type=\"button\" class=\"view-switch\" data-view=\"page\">Page view</button>"
                    "<div class=\"rv-search\"><form role=\"search\" class=\"search\">"
                    "<label for=\"search-reading\">Search the book</label><input type=\"search\" id=\"search-reading\" "
                    "autocomplete=\"off\" enterkeyhint=\"search\"><p class=\"search-count\" aria-live=\"polite\"></p>"
                    "<ol class=\"search-hits\"></ol></form></div></header>\n<main class=\"rv-body\">";
  // A page without a heading of its own is still titled for those who read by headings.
  if (firstHeading) out += "<h1 class=\"unseen\">" + htmlEscaped(s.heading.empty() ? "Page " + std::to_string(s.number) : s.heading) + "</h1>";
  return out + body + "</main>\n<nav class=\"rv-nav\" aria-label=\"Pages\">" + navigation + "</nav>\n</div>\n";
}

PageWords ReadingView::words(const Site& site) const {
  const State& s = *state_;
  PageWords w{s.number, pageFile(s.number, site.order), s.heading, ""};
  const auto add = [&](const Items& list) {
    for (const tv::ReadingItem& item : list) {
      if (s.header(item) || s.navigation(item) || item.text.empty() || item.role == tv::ReadingRole::Figure) continue;
      if (!w.text.empty()) w.text += " · ";
      w.text += item.text;
    }
  };
  add(s.items);
  for (const auto& [slot, held] : s.panels) add(held);
  if (w.title.empty()) w.title = s.number == 1 ? "Title page" : "Page " + std::to_string(s.number);
  return w;
}


std::string withReadingView(std::string page, const std::string& view) {
  const auto insert = [&](const std::string& before, const std::string& what) {
    const std::size_t at = page.find(before);
    if (at != std::string::npos) page.insert(at, what);
  };
  insert("</head>", "<link rel=\"stylesheet\" href=\"reading.css\">\n");
  // The switch follows the page in the order of the keys, after the page's own items.
  insert("<script type=\"application/json\" id=\"tv-effects\">",
         "<button type=\"button\" class=\"view-switch view-switch-page\" data-view=\"reading\">Reading view</button>\n" + view);
  insert("<script src=\"tolvenar.js\">", "<script src=\"reading.js\"></script>\n");
  return page;
}

std::string searchIndexScript(const std::vector<PageWords>& pages) {
  std::string out = "// The words of every page, for the search of the contents page and the reading view.\n"
                    "window.TolvenarSearchIndex = [\n";
  for (const PageWords& p : pages)
    out += "{\"page\":" + std::to_string(p.number) + ",\"file\":" + tv::jsonText(p.file) + ",\"title\":" + tv::jsonText(p.title) +
           ",\"text\":" + tv::jsonText(p.text) + "},\n";
  return out + "];\n";
}

std::string bookHtml(const std::string& title, const std::vector<std::string>& pages) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                    htmlEscaped(title) + "</title>\n<link rel=\"stylesheet\" href=\"tolvenar.css\">\n"
                    "<link rel=\"stylesheet\" href=\"palette.css\">\n<link rel=\"stylesheet\" href=\"reading.css\">\n</head>\n"
                    "<body class=\"book\">\n<main>\n";
  for (std::size_t n = 0; n < pages.size(); ++n) {
    const std::string& page = pages[n];
    const std::size_t from = page.find("<main id=\"page\""), to = page.find("</main>");
    if (from == std::string::npos || to == std::string::npos) continue;
    std::string main = page.substr(from, to + 7 - from);
    // Each page's ids made its own: the element ids, the fields' lists and the page itself.
    const std::string prefix = "p" + std::to_string(n + 1) + "-";
    const auto replaceAll = [&](const std::string& from, const std::string& to) {
      for (std::size_t at = main.find(from); at != std::string::npos; at = main.find(from, at + to.size()))
        main.replace(at, from.size(), to);
    };
    replaceAll(" id=\"e", " id=\"" + prefix + "e");
    replaceAll("list=\"list-", "list=\"" + prefix + "list-");
    replaceAll(" id=\"list-", " id=\"" + prefix + "list-");
    replaceAll("<main id=\"page\"", "<section id=\"" + prefix + "page\"");
    main.replace(main.size() - 7, 7, "</section>");
    out += main + "\n";
  }
  return out + "</main>\n</body>\n</html>\n";
}

}  // namespace tools::web
