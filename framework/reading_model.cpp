#include "framework/reading_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "framework/chrome.h"
#include "framework/json_text.h"
#include "framework/book.h"
#include "framework/high_contrast.h"
#include "framework/page.h"
#include "framework/symbol_font.h"
#include "framework/title_page.h"

namespace tv {

namespace {

// The running header stands on the top frame rule, the navigation bar on the bottom one.
constexpr float kHeaderBottom = 450;
constexpr float kFooterTop = 8575;
// The two halves of a content page: text on the left, figures on the right.
constexpr float kColumnSplit = 6000;
constexpr float kColumnSlack = 300;
// A page reads row by row when at least this many of its left items, and this share of them,
// stand on a line with an item of the right half.
constexpr std::size_t kTableRows = 5;
constexpr double kTableShare = 0.7;
// Pieces of one line of text stand closer than this.
constexpr float kTextLineGap = 300;

// Decodes one UTF-8 code point at i, advancing i; malformed bytes count as one unknown unit.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
  ++i;
  for (; extra > 0 && i < s.size(); --extra, ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

bool isArabicLetter(char32_t c) {
  return (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3) || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

bool isLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F); }

// Western and Arabic-Indic digits.
bool isDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669); }

// Letters or digits of any script: what makes a caption worth reading.
bool hasWordCharacter(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = nextCodePoint(s, i);
    if (isDigit(c) || isLatinLetter(c) || isArabicLetter(c) || (c >= 0x0370 && c <= 0x03FF))
      return true;
  }
  return false;
}

bool hasLetter(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = nextCodePoint(s, i);
    if (isLatinLetter(c) || isArabicLetter(c) || (c >= 0x0370 && c <= 0x03FF)) return true;
  }
  return false;
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Runs of blanks (the gaps a formula line leaves for its results) read as one.
std::string spoken(const std::string& caption) {
  std::string out;
  bool blank = false;
  for (char c : trimmed(caption)) {
    const bool b = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (b && blank) continue;
    out += b ? ' ' : c;
    blank = b;
  }
  return out;
}

std::string shownCaption(const ElementData& e) {
  return e.font.charset == 2 || e.font.family == "Symbol" ? mapSymbolToGreek(e.caption) : e.caption;
}

// A figure's mark: a letter or digit in parentheses, "(a)".
bool isFigureMark(const std::string& name) {
  return name.size() >= 3 && name.size() <= 4 && name.front() == '(' && name.back() == ')';
}

bool isNavigationLabel(const std::string& name) {
  return name == "LblExit" || name == "LblContents" || name == "LblReturn" || name == "LblNext" ||
         name == "LblPrint";
}

float overlapArea(const RectF& a, const RectF& b) {
  const float w = std::fmin(a.left + a.width, b.left + b.width) - std::fmax(a.left, b.left);
  const float h = std::fmin(a.top + a.height, b.top + b.height) - std::fmax(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

bool sameContainer(const Page& page, int a, int b) { return page.parentOf(a) == page.parentOf(b); }

// A copy of a caption drawn behind a label in front that shows the same caption where it
// overlaps most of it: the shadows of the titles.
bool isShadow(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  const RectF box = page.absoluteBox(slot);
  for (int s = 0; s < slot; ++s) {
    const ElementData& f = page.element(s);
    if (f.kind != Kind::Label || f.caption != e.caption || !page.shown(s) || !sameContainer(page, s, slot)) continue;
    const RectF other = page.absoluteBox(s);
    const float smaller = std::fmin(box.width * box.height, other.width * other.height);
    if (smaller > 0 && overlapArea(box, other) > smaller / 2) return true;
  }
  return false;
}

// A caption whose first line lies under a thick rule in front of it never shows.
bool isCovered(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  const RectF box = page.absoluteBox(slot);
  const float lineHeight = std::fmin(box.height, 255.0f);
  for (int s = 0; s < slot; ++s) {
    const ElementData& f = page.element(s);
    if (f.kind != Kind::Line || !page.shown(s) || f.y1 != f.y2 || !sameContainer(page, s, slot)) continue;
    const float half = static_cast<float>(f.borderWidth) * kTwipsPerPixel / 2;
    if (box.top >= f.y1 - half && box.top + lineHeight <= f.y1 + half && std::fmin(f.x1, f.x2) <= box.left &&
        std::fmax(f.x1, f.x2) >= box.left + std::fmin(box.width, 600.0f))
      return true;
  }
  (void)e;
  return false;
}

bool clickableLabel(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  // The contents page's title is set one letter to a label of the entries' array, whose
  // click leads nowhere for a letter, though vandrel shows the hand over it.
  if (page.number() == chrome::kContentsPage && trimmed(e.caption).size() == 1) return false;
  return page.def().handles(e.name, Event::Click) && page.pointerShapeOf(slot) == PointerShape::Hand;
}

ReadingRole labelRole(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  if (clickableLabel(page, slot)) {
    // The navigation bar and the contents entries lead to other pages; the other clickable
    // labels (design steps, panel links) act on the page itself.
    if (isNavigationLabel(e.name) || page.number() == 2) return ReadingRole::Link;
    return ReadingRole::Button;
  }
  if (e.font.bold && e.font.size >= 11.5f) return ReadingRole::Heading;
  return ReadingRole::Text;
}

struct Candidate {
  ReadingItem item;
  int panelSlot = -1;  // for a panel item: the panel's own slot
};

float centreY(const RectF& r) { return r.top + r.height / 2; }
float centreX(const RectF& r) { return r.left + r.width / 2; }

bool onOneLine(const RectF& a, const RectF& b) {
  const float ca = centreY(a), cb = centreY(b);
  return (ca >= b.top && ca < b.top + b.height) || (cb >= a.top && cb < a.top + a.height);
}

using Items = std::vector<ReadingItem>;

// Top to bottom in lines; a line reads left to right, or right to left when all of it is Arabic.
Items inLines(Items items) {
  std::stable_sort(items.begin(), items.end(), [](const ReadingItem& a, const ReadingItem& b) {
    return a.bounds.top < b.bounds.top;
  });
  Items out;
  std::size_t i = 0;
  while (i < items.size()) {
    const RectF first = items[i].bounds;
    std::size_t j = i + 1;
    while (j < items.size() && onOneLine(first, items[j].bounds)) ++j;
    // Arabic read right to left where the pieces of the line stand close together, as the
    // parts of one line of text do; labels of separate figures still read left to right.
    bool arabic = std::all_of(items.begin() + static_cast<std::ptrdiff_t>(i),
                              items.begin() + static_cast<std::ptrdiff_t>(j),
                              [](const ReadingItem& it) { return it.language == "ar"; });
    if (arabic && j - i > 1) {
      std::vector<RectF> boxes;
      for (std::size_t k = i; k < j; ++k) boxes.push_back(items[k].bounds);
      std::sort(boxes.begin(), boxes.end(), [](const RectF& a, const RectF& b) { return a.left < b.left; });
      for (std::size_t k = 1; k < boxes.size(); ++k)
        if (boxes[k].left - (boxes[k - 1].left + boxes[k - 1].width) > kTextLineGap) arabic = false;
    }
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j),
                     [arabic](const ReadingItem& a, const ReadingItem& b) {
                       return arabic ? a.bounds.left + a.bounds.width > b.bounds.left + b.bounds.width
                                     : a.bounds.left < b.bounds.left;
                     });
    for (std::size_t k = i; k < j; ++k) out.push_back(std::move(items[k]));
    i = j;
  }
  return out;
}

enum class Side { Left, Right, Both };

Side sideOf(const RectF& r) {
  if (r.left < kColumnSplit - kColumnSlack && r.left + r.width > kColumnSplit + kColumnSlack) return Side::Both;
  return centreX(r) < kColumnSplit ? Side::Left : Side::Right;
}

// One stretch of the body between items that span both halves.
Items inColumns(Items items) {
  Items left, right;
  for (auto& it : items) (sideOf(it.bounds) == Side::Left ? left : right).push_back(std::move(it));
  // A row pairs items of about one line each: a paragraph beside a column of short lines
  // is no row of a table.
  const auto inRow = [](const RectF& a, const RectF& b) {
    return centreY(a) >= b.top && centreY(a) < b.top + b.height && centreY(b) >= a.top && centreY(b) < a.top + a.height;
  };
  std::size_t matched = 0;
  for (const auto& l : left)
    if (std::any_of(right.begin(), right.end(), [&](const ReadingItem& r) { return inRow(l.bounds, r.bounds); }))
      ++matched;
  const bool table = left.size() >= kTableRows && matched >= kTableShare * static_cast<double>(left.size());
  if (table || left.empty() || right.empty()) {
    for (auto& r : right) left.push_back(std::move(r));
    return inLines(std::move(left));
  }
  Items out = inLines(std::move(left));
  for (auto& r : inLines(std::move(right))) out.push_back(std::move(r));
  return out;
}

Items inBodyOrder(Items items) {
  std::stable_sort(items.begin(), items.end(), [](const ReadingItem& a, const ReadingItem& b) {
    return a.bounds.top < b.bounds.top;
  });
  Items out, stretch;
  std::vector<bool> taken(items.size(), false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (taken[i]) continue;
    if (sideOf(items[i].bounds) != Side::Both) {
      stretch.push_back(std::move(items[i]));
      continue;
    }
    // An item across both halves ends the stretch above it; what stands on its line reads
    // with it.
    const RectF across = items[i].bounds;
    Items row, above;
    for (auto& it : stretch) (onOneLine(across, it.bounds) ? row : above).push_back(std::move(it));
    stretch.clear();
    for (auto& it : inColumns(std::move(above))) out.push_back(std::move(it));
    row.push_back(std::move(items[i]));
    for (std::size_t k = i + 1; k < items.size(); ++k) {
      if (!taken[k] && onOneLine(across, items[k].bounds)) {
        taken[k] = true;
        row.push_back(std::move(items[k]));
      }
    }
    for (auto& it : inLines(std::move(row))) out.push_back(std::move(it));
  }
  for (auto& it : inColumns(std::move(stretch))) out.push_back(std::move(it));
  return out;
}

Items inPageOrder(Items items) {
  Items header, body, footer;
  for (auto& it : items) {
    if (it.bounds.top + it.bounds.height <= kHeaderBottom) header.push_back(std::move(it));
    else if (it.bounds.top >= kFooterTop) footer.push_back(std::move(it));
    else body.push_back(std::move(it));
  }
  Items out = inLines(std::move(header));
  for (auto& it : inBodyOrder(std::move(body))) out.push_back(std::move(it));
  for (auto& it : inLines(std::move(footer))) out.push_back(std::move(it));
  return out;
}

bool singleLetter(const ReadingItem& it) {
  if (it.text.empty() || it.editable || it.role == ReadingRole::Panel || it.role == ReadingRole::PushButton) return false;
  std::size_t i = 0;
  const char32_t c = nextCodePoint(it.text, i);
  // A digit alone is a number: a table's row of one-digit values reads value by value.
  return i == it.text.size() && !isDigit(c);
}

// Letters set one label each (a word drawn letter by letter on a wavy line) read as the words
// they spell: the members of one element array on one line, left to right; a gap clearly
// above the usual one between its letters is a blank between words.
Items joinLetters(Items items, const Page& page) {
  std::vector<bool> taken(items.size(), false);
  Items out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    if (!singleLetter(items[i])) {
      out.push_back(std::move(items[i]));
      continue;
    }
    const std::string& array = page.element(items[i].slot()).name;
    std::vector<std::size_t> run{i};
    // A word set along a curve (the calculators' lettering climbs an arc) keeps no line from
    // its first letter to its last: a letter also belongs to it if it stands on one line with
    // one of its letters, close beside it.
    const auto besideOne = [&](std::size_t k) {
      const RectF& b = items[k].bounds;
      return std::any_of(run.begin(), run.end(), [&](std::size_t j) {
        const RectF& a = items[j].bounds;
        const float gap = std::max(b.left - (a.left + a.width), a.left - (b.left + b.width));
        return onOneLine(a, b) && gap < std::min(a.height, b.height);
      });
    };
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t k = i + 1; k < items.size(); ++k) {
        if (taken[k] || !singleLetter(items[k]) || items[k].container != items[i].container ||
            page.element(items[k].slot()).name != array || items[k].clickable != items[i].clickable ||
            !(onOneLine(items[i].bounds, items[k].bounds) || besideOne(k)))
          continue;
        taken[k] = true;
        run.push_back(k);
        grew = true;
      }
    }
    std::sort(run.begin(), run.end(), [&](std::size_t a, std::size_t b) { return items[a].bounds.left < items[b].bounds.left; });
    std::vector<float> gaps;
    for (std::size_t k = 1; k < run.size(); ++k)
      gaps.push_back(items[run[k]].bounds.left - (items[run[k - 1]].bounds.left + items[run[k - 1]].bounds.width));
    std::vector<float> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    const float usual = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    ReadingItem word = std::move(items[run[0]]);
    for (std::size_t k = 1; k < run.size(); ++k) {
      const ReadingItem& letter = items[run[k]];
      if (gaps[k - 1] > usual * 1.5f + letter.bounds.height / 10) word.text += ' ';
      word.text += letter.text;
      word.bounds = word.bounds.united(letter.bounds);
      word.sources.push_back(letter.slot());
    }
    word.name = word.text;
    out.push_back(std::move(word));
  }
  return out;
}

// A value just after a caption ending in a colon or an equals sign stands closer to it than this.
constexpr float kValueGap = 150;

// The page's placeholder for a result no step has written yet: zeros alone ("00").
bool isPlaceholder(const std::string& caption) {
  const std::string t = trimmed(caption);
  return t.size() >= 2 && t.find_first_not_of('0') == std::string::npos;
}

// The blank runs of a caption a formula leaves for its values: byte offset and length.
std::vector<std::pair<std::size_t, std::size_t>> blankRuns(const std::string& caption) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (std::size_t i = 0; i < caption.size();) {
    if (caption[i] != ' ') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < caption.size() && caption[j] == ' ') ++j;
    if (j - i >= 3 && j < caption.size()) out.emplace_back(i, j - i);
    i = j;
  }
  return out;
}

// Where a blank run's middle stands across the page, from the toolkit's layout, or else by
// its share of the caption's characters.
float runMiddle(const Page& page, int slot, std::size_t offset, std::size_t length) {
  const RectF box = page.absoluteBox(slot);
  if (const auto run = page.runOf(slot, offset, length)) return box.left + (run->left + run->right) / 2;
  const std::string& caption = page.element(slot).caption;
  return box.left + box.width * static_cast<float>(offset + length / 2) / static_cast<float>(std::max<std::size_t>(caption.size(), 1));
}

// A formula reads as the student sees it: each value set over a blank of its caption (a
// result a step writes, the sign in front of a table cell's "= 0") is read in that blank,
// and the value's label with it; a result still showing its placeholder reads as the blank.
Items withValuesInPlace(Items items, const Page& page) {
  std::vector<bool> absorbed(items.size(), false);
  // Which items could be a value: a plain caption without blanks of its own.
  std::vector<bool> value(items.size(), false);
  for (std::size_t v = 0; v < items.size(); ++v) {
    const ReadingItem& it = items[v];
    value[v] = it.sources.size() == 1 && !it.clickable && !it.editable && it.role == ReadingRole::Text &&
               page.element(it.slot()).kind == Kind::Label && blankRuns(shownCaption(page.element(it.slot()))).empty();
  }
  for (std::size_t f = 0; f < items.size(); ++f) {
    ReadingItem& formula = items[f];
    if (formula.role != ReadingRole::Text || formula.sources.size() != 1 || absorbed[f]) continue;
    const int slot = formula.slot();
    const ElementData& fe = page.element(slot);
    auto runs = blankRuns(shownCaption(fe));
    // A caption ending in a colon or an equals sign ("Choose :", "fc =") leaves its blank
    // after it.
    const std::string end = trimmed(fe.caption);
    const bool lead = !end.empty() && (end.back() == ':' || end.back() == '=');
    if (lead) runs.emplace_back(shownCaption(fe).size(), 0);
    if (runs.empty() || fe.kind != Kind::Label) continue;
    // The values standing inside its box on its line, each to the blank nearest its middle.
    std::vector<std::vector<std::size_t>> inRun(runs.size());
    // Where each blank stands, laid out once for the formula, when a value stands in it.
    std::vector<float> middles;
    bool any = false;
    for (std::size_t v = 0; v < items.size(); ++v) {
      if (v == f || absorbed[v] || !value[v] || items[v].container != formula.container) continue;
      const ReadingItem& candidate = items[v];
      const float cx = centreX(candidate.bounds);
      const float right = formula.bounds.left + formula.bounds.width;
      const bool after = lead && cx > centreX(formula.bounds) && candidate.bounds.left - right < kValueGap &&
                         !hasLetter(candidate.text);
      if (((cx <= formula.bounds.left || cx >= right) && !after) || !onOneLine(formula.bounds, candidate.bounds) ||
          (!after && candidate.bounds.width * candidate.bounds.height >= formula.bounds.width * formula.bounds.height))
        continue;
      if (middles.empty())
        for (const auto& [offset, length] : runs) middles.push_back(length ? runMiddle(page, slot, offset, length) : 0);
      std::size_t best = 0;
      float bestDistance = 1e9f;
      for (std::size_t r = 0; r < runs.size(); ++r) {
        const float d = runs[r].second == 0 ? (after ? 0 : 1e9f) : std::fabs(middles[r] - cx);
        if (d < bestDistance) bestDistance = d, best = r;
      }
      inRun[best].push_back(v);
      any = true;
    }
    if (!any) continue;
    const std::string caption = shownCaption(fe);
    std::string text;
    std::size_t at = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      text += caption.substr(at, runs[r].first - at) + " ";
      std::sort(inRun[r].begin(), inRun[r].end(),
                [&](std::size_t a, std::size_t b) { return items[a].bounds.left < items[b].bounds.left; });
      for (std::size_t v : inRun[r]) {
        absorbed[v] = true;
        formula.sources.push_back(items[v].slot());
        if (!isPlaceholder(page.element(items[v].slot()).caption)) text += items[v].text + " ";
      }
      at = runs[r].first + runs[r].second;
    }
    text += caption.substr(at);
    formula.text = formula.name = spoken(text);
  }
  Items out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (absorbed[i]) continue;
    // A result on its own still showing its placeholder has nothing to read yet.
    ReadingItem& it = items[i];
    if (it.role == ReadingRole::Text && it.sources.size() == 1 && isPlaceholder(page.element(it.slot()).caption))
      it.text.clear(), it.name.clear();
    out.push_back(std::move(it));
  }
  return out;
}

// A field's name: the caption just left of it on its line ("fcu ="), without its sign, and
// the unit just right of it ("kg/cm2"); the element's own name where no caption stands there.
std::string fieldName(const Page& page, int slot) {
  const RectF f = page.absoluteBox(slot);
  int before = -1, after = -1, around = -1;
  float beforeGap = 600, afterGap = 450;
  for (int s = 0; s < page.elementCount(); ++s) {
    const ElementData& e = page.element(s);
    // A number beside a field is a result, not its label.
    if (e.kind != Kind::Label || !page.shown(s) || !hasLetter(e.caption) || omittedBecause(page, s)) continue;
    const RectF r = page.absoluteBox(s);
    if (!onOneLine(f, r)) continue;
    const float gapBefore = f.left - (r.left + r.width), gapAfter = r.left - (f.left + f.width);
    // A caption ending before the field's middle stands before it, even where its box runs on
    // a little under the field.
    if (r.left < f.left && r.left + r.width < f.left + f.width / 2 && gapBefore < beforeGap)
      beforeGap = gapBefore, before = s;
    if (gapAfter >= -30 && gapAfter < afterGap) afterGap = gapAfter, after = s;
    // A formula line with a blank left for the field: its left-hand side names it.
    if (r.left < f.left && r.left + r.width > f.left + f.width) around = s;
  }
  std::string name;
  // Symbol-font captions as they show: the α list is named "α", not "a".
  if (before >= 0) name = spoken(shownCaption(page.element(before)));
  else if (around >= 0) name = spoken(page.element(around).caption.substr(0, page.element(around).caption.find('=')));
  while (!name.empty() && (name.back() == '=' || name.back() == ':' || name.back() == ' ')) name.pop_back();
  if (name.empty()) name = page.element(slot).name;
  if (after >= 0) name += " (" + spoken(shownCaption(page.element(after))) + ")";
  return name;
}

ReadingItem itemFor(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  ReadingItem it;
  it.bounds = page.absoluteBox(slot);
  it.sources = {slot};
  it.container = e.container;
  switch (e.kind) {
    case Kind::TextBox:
    case Kind::ComboBox:
      it.role = e.kind == Kind::TextBox ? ReadingRole::TextField : ReadingRole::List;
      it.text = e.text;
      it.name = fieldName(page, slot);
      it.editable = true;
      break;
    case Kind::CommandButton:
      it.role = ReadingRole::PushButton;
      it.text = it.name = spoken(e.caption);
      it.clickable = true;
      break;
    case Kind::PictureBox:
      it.role = ReadingRole::Panel;
      break;
    default:
      it.role = labelRole(page, slot);
      it.text = it.name = spoken(shownCaption(e));
      it.clickable = clickableLabel(page, slot);
      break;
  }
  it.language = isArabicText(it.text) || (e.rightToLeft && !hasWordCharacter(it.text)) ? "ar" : "en";
  if (e.rightToLeft) it.rightToLeft = true;
  if (it.language == "ar") it.rightToLeft = true;
  return it;
}

bool readable(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  switch (e.kind) {
    case Kind::Label:
      return omittedBecause(page, slot) == nullptr;
    case Kind::TextBox:
    case Kind::ComboBox:
    case Kind::CommandButton:
    case Kind::PictureBox:
      return page.shown(slot);
    default:
      return false;
  }
}

// The items of one container (the page, or a panel), in reading order; shown panels inside it
// stand after the link that opens them, with their own items after them.
Items itemsOf(const Page& page, int container) {
  Items own;
  std::vector<int> panels;
  for (int s = 0; s < page.elementCount(); ++s) {
    if (page.parentOf(s) != container || !readable(page, s)) continue;
    if (page.element(s).kind == Kind::PictureBox) panels.push_back(s);
    else own.push_back(itemFor(page, s));
  }
  // Panels opened by one link follow it from the top down.
  std::stable_sort(panels.begin(), panels.end(),
                   [&](int a, int b) { return page.absoluteBox(a).top < page.absoluteBox(b).top; });
  own = withValuesInPlace(joinLetters(std::move(own), page), page);
  own = container < 0 ? inPageOrder(std::move(own)) : inLines(std::move(own));

  for (int panel : panels) {
    ReadingItem group = itemFor(page, panel);
    // Its link: the clickable label of the page nearest to it, above or below.
    int at = -1;
    float best = 1e9f;
    for (std::size_t k = 0; k < own.size(); ++k) {
      const ReadingItem& it = own[k];
      if (!it.clickable || it.role == ReadingRole::Link || it.slot() < 0 ||
          page.element(it.slot()).kind != Kind::Label)
        continue;
      const RectF& a = it.bounds;
      const RectF& b = group.bounds;
      const float distance = std::fmax(0.0f, std::fmax(b.top - (a.top + a.height), a.top - (b.top + b.height)));
      if (distance < best) best = distance, at = static_cast<int>(k);
    }
    if (at >= 0) group.name = own[static_cast<std::size_t>(at)].text;
    if (group.name.empty()) group.name = page.element(panel).name;
    Items inner = itemsOf(page, panel);
    // After the link and the panels placed after it already.
    std::size_t pos = at < 0 ? own.size() : static_cast<std::size_t>(at) + 1;
    while (pos < own.size() && (own[pos].role == ReadingRole::Panel || !own[pos].container.empty())) ++pos;
    Items block;
    block.push_back(std::move(group));
    for (auto& it : inner) block.push_back(std::move(it));
    own.insert(own.begin() + static_cast<std::ptrdiff_t>(pos), std::make_move_iterator(block.begin()),
               std::make_move_iterator(block.end()));
  }
  return own;
}

// The figures, found in pixels as the strokes are drawn: a figure's strokes touch one
// another (within a few pixels); a rule under a heading or a lone frame is no figure.
constexpr int kFigureTouch = 4;
constexpr int kFigureMinStrokes = 3;
constexpr int kFigureMinSize = 40;
// A label within this margin of the strokes stands among them (labels set round a drawing).
constexpr int kFigureLabelMargin = 20;
// More labels than this make a grid of cells: a table read cell by cell.
constexpr std::size_t kFigureMaxLabels = 14;
// A caption set under a drawing and centred on it names it though it stands further off
// than the labels round the strokes: its middle at most this far below them and this far
// off their middle.
constexpr int kCaptionGap = 48;
constexpr int kCaptionCentring = 8;
// Lines of one column of text share their left or right edge to within this, and stand less
// than this leading apart (a paragraph's spacing included): a caption set beside a drawing
// lines up with no text beyond it.
constexpr int kColumnEdgeSlack = 1;
constexpr int kColumnLeading = 20;
// A ruled table: rules running from edge to edge of the group cut it into at least this
// many cells (a single framed box is no table); its other strokes are marks no thicker than
// this, their pen aside (ticks on a scale), or fill a whole cell. A drawing's outlines,
// slopes and hatching are thicker.
constexpr std::size_t kTableMinCells = 2;
constexpr int kTableMarkThickness = 1;

struct PixelBox {
  int left = 0, top = 0, width = 0, height = 0;
};

bool near(const PixelBox& a, const PixelBox& b, int gap) {
  return a.left - gap <= b.left + b.width && b.left - gap <= a.left + a.width && a.top - gap <= b.top + b.height &&
         b.top - gap <= a.top + a.height;
}

// An element's box in its container's pixels.
PixelBox pixelBoxOf(const ElementData& e) {
  const int x0 = pixelOf(e.left), y0 = pixelOf(e.top);
  return {x0, y0, pixelOf(e.left + e.width) - x0, pixelOf(e.top + e.height) - y0};
}

// Where a line runs from end to end.
PixelBox lineBoxOf(const ElementData& e) {
  const int x0 = pixelOf(std::fmin(e.x1, e.x2)), x1 = pixelOf(std::fmax(e.x1, e.x2));
  const int y0 = pixelOf(std::fmin(e.y1, e.y2)), y1 = pixelOf(std::fmax(e.y1, e.y2));
  return {x0, y0, x1 - x0, y1 - y0};
}

// What a line or shape draws, or nothing for the frame rules and the areas that carry text (a
// marker bar, a panel's backdrop), which belong to no figure.
std::optional<PixelBox> strokeExtent(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  if (!page.shown(slot) || (e.kind != Kind::Line && e.kind != Kind::Shape) || carriesText(page, slot)) return std::nullopt;
  if (e.kind == Kind::Shape) return pixelBoxOf(e);
  const PixelBox b = lineBoxOf(e);
  const int w = e.borderWidth;
  return PixelBox{b.left - w, b.top - w, b.width + 2 * w, b.height + 2 * w};
}

struct FoundFigure {
  std::vector<int> strokes;  // slots
  std::vector<int> labels;   // item indices, in reading order
};

int rightOf(const PixelBox& b) { return b.left + b.width; }
int bottomOf(const PixelBox& b) { return b.top + b.height; }

// How far a label's middle stands from a group's strokes where it is in the margin round
// them.
std::optional<int> distanceInMargin(const PixelBox& label, const PixelBox& strokes) {
  const int cx = label.left + label.width / 2, cy = label.top + label.height / 2;
  const int d = std::max({0, strokes.left - cx, cx - rightOf(strokes), strokes.top - cy, cy - bottomOf(strokes)});
  return d <= kFigureLabelMargin ? std::optional<int>(d) : std::nullopt;
}

// How far a label's middle stands below a group's strokes where it is set as their caption:
// under them and centred on them.
std::optional<int> distanceAsCaption(const PixelBox& label, const PixelBox& strokes) {
  const int cx = label.left + label.width / 2, cy = label.top + label.height / 2;
  const int d = cy - bottomOf(strokes);
  return d > 0 && d <= kCaptionGap && std::abs(cx - (strokes.left + strokes.width / 2)) <= kCaptionCentring
             ? std::optional<int>(d)
             : std::nullopt;
}

// Two boxes of text that stand one under the other in a column: an edge in common and less
// than a line's leading between them (or none, where a long paragraph runs on into the next).
bool stackedInColumn(const PixelBox& a, const PixelBox& b) {
  const bool edge = std::abs(a.left - b.left) <= kColumnEdgeSlack || std::abs(rightOf(a) - rightOf(b)) <= kColumnEdgeSlack;
  const int gap = std::max(b.top - bottomOf(a), a.top - bottomOf(b));
  return edge && gap < kColumnLeading;
}

// A caption near a drawing that is a line of a column of text running on beyond the
// drawing's margin: a line of the paragraph or formulas it belongs to, not a label.
bool lineOfTextColumn(const Page& page, const std::vector<ReadingItem>& items, std::size_t at, const PixelBox& strokes) {
  const auto boxOf = [&](std::size_t i) { return pixelBoxOf(page.element(items[i].slot())); };
  const int container = page.parentOf(items[at].slot());
  const auto isText = [&](std::size_t i) {
    const ReadingItem& it = items[i];
    return (it.role == ReadingRole::Text || it.role == ReadingRole::Heading) && it.slot() >= 0 &&
           page.element(it.slot()).kind == Kind::Label && page.parentOf(it.slot()) == container;
  };
  // The column's lines from this one up and down, as far as they run.
  std::vector<std::size_t> column{at};
  std::vector<bool> seen(items.size(), false);
  seen[at] = true;
  for (std::size_t k = 0; k < column.size(); ++k) {
    const PixelBox line = boxOf(column[k]);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (seen[i] || !isText(i) || !stackedInColumn(line, boxOf(i))) continue;
      if (!distanceInMargin(boxOf(i), strokes)) return true;
      seen[i] = true;
      column.push_back(i);
    }
  }
  return false;
}

// A caption stands alone under its drawing: no other text on its line across the drawing's
// width (the rest of a line of formulas, the captions of the drawing's other parts) and no
// line of text set on above or below it.
bool standsAlone(const Page& page, const std::vector<ReadingItem>& items, std::size_t at, const PixelBox& strokes) {
  const PixelBox own = pixelBoxOf(page.element(items[at].slot()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ReadingItem& it = items[i];
    if (i == at || it.slot() < 0 || page.element(it.slot()).kind != Kind::Label ||
        page.parentOf(it.slot()) != page.parentOf(items[at].slot()))
      continue;
    const PixelBox other = pixelBoxOf(page.element(it.slot()));
    if (stackedInColumn(own, other)) return false;
    const bool oneLine = onOneLine(items[at].bounds, it.bounds);
    if (oneLine && other.left < rightOf(strokes) && rightOf(other) > strokes.left) return false;
  }
  return true;
}

// A ruled table rather than a drawing: a frame whose rules from edge to edge cut it into
// cells, each label in one cell, text in every row and every column, and no stroke but
// the rules, thin marks and the fills of whole cells.
bool isRuledTable(const Page& page, const std::vector<int>& strokes, const PixelBox& box,
                  const std::vector<PixelBox>& labels) {
  std::vector<int> rows, columns;  // where the rules run, in pixels
  const auto add = [](std::vector<int>& at, int v) {
    for (int a : at)
      if (std::abs(a - v) <= kFigureTouch) return;
    at.push_back(v);
  };
  const auto spans = [&](int from, int to, int low, int high) {
    return from <= low + kFigureTouch && to >= high - kFigureTouch;
  };
  // Each stroke's rules across the whole box, or whether it is a mark or a fill (decided once
  // the cells are known).
  std::vector<PixelBox> others;
  for (int s : strokes) {
    const ElementData& e = page.element(s);
    bool rule = false;
    // Where it runs, its pen's width aside.
    const PixelBox b = e.kind == Kind::Line ? lineBoxOf(e) : pixelBoxOf(e);
    if (e.kind == Kind::Line && b.height == 0 && spans(b.left, rightOf(b), box.left, rightOf(box)))
      add(rows, b.top), rule = true;
    else if (e.kind == Kind::Line && b.width == 0 && spans(b.top, bottomOf(b), box.top, bottomOf(box)))
      add(columns, b.left), rule = true;
    else if (e.kind == Kind::Shape && e.shape == ShapeKind::Rectangle && spans(b.left, rightOf(b), box.left, rightOf(box)) &&
             spans(b.top, bottomOf(b), box.top, bottomOf(box))) {
      add(rows, b.top), add(rows, bottomOf(b)), add(columns, b.left), add(columns, rightOf(b));
      rule = true;
    }
    if (!rule) others.push_back(b);
  }
  std::sort(rows.begin(), rows.end());
  std::sort(columns.begin(), columns.end());
  if (rows.size() < 2 || columns.size() < 2) return false;
  // The outer rules are the frame: at the box's edges.
  if (rows.front() > box.top + kFigureTouch || rows.back() < bottomOf(box) - kFigureTouch ||
      columns.front() > box.left + kFigureTouch || columns.back() < rightOf(box) - kFigureTouch)
    return false;
  if ((rows.size() - 1) * (columns.size() - 1) < kTableMinCells) return false;
  // The band of rules a span of pixels lies in, or -1 where it crosses a rule.
  const auto band = [](const std::vector<int>& at, int from, int to) {
    for (std::size_t k = 1; k < at.size(); ++k)
      if (from >= at[k - 1] - kFigureTouch && to <= at[k] + kFigureTouch) return static_cast<int>(k - 1);
    return -1;
  };
  std::vector<bool> rowHasText(rows.size() - 1, false), columnHasText(columns.size() - 1, false);
  for (const PixelBox& l : labels) {
    // By its centre: a caption's box may run on under a rule where the toolkit wraps it.
    const int cx = l.left + l.width / 2, cy = l.top + l.height / 2;
    const int r = band(rows, cy, cy), c = band(columns, cx, cx);
    if (r < 0 || c < 0) return false;
    rowHasText[static_cast<std::size_t>(r)] = true;
    columnHasText[static_cast<std::size_t>(c)] = true;
  }
  if (std::find(rowHasText.begin(), rowHasText.end(), false) != rowHasText.end() ||
      std::find(columnHasText.begin(), columnHasText.end(), false) != columnHasText.end())
    return false;
  for (const PixelBox& o : others) {
    if (std::min(o.width, o.height) <= kTableMarkThickness) continue;
    const int r = band(rows, o.top, bottomOf(o)), c = band(columns, o.left, rightOf(o));
    const bool fill = r >= 0 && c >= 0 && o.top <= rows[static_cast<std::size_t>(r)] + kFigureTouch &&
                      bottomOf(o) >= rows[static_cast<std::size_t>(r) + 1] - kFigureTouch &&
                      o.left <= columns[static_cast<std::size_t>(c)] + kFigureTouch &&
                      rightOf(o) >= columns[static_cast<std::size_t>(c) + 1] - kFigureTouch;
    if (!fill) return false;
  }
  return true;
}

// Strokes that touch one another (within a few pixels), in one container: a drawing, a ruled
// table or a frame.
struct StrokeGroups {
  std::vector<std::vector<int>> strokes;  // slots; an emptied group was joined into a later one
  std::vector<PixelBox> boxes;
};

StrokeGroups strokeGroups(const Page& page) {
  StrokeGroups out;
  auto& groups = out.strokes;
  auto& boxes = out.boxes;
  for (int s = 0; s < page.elementCount(); ++s) {
    const auto box = strokeExtent(page, s);
    if (!box) continue;
    // Joins every group of its container it touches into one.
    PixelBox merged = *box;
    std::vector<int> joined{s};
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].empty() || page.parentOf(groups[g].front()) != page.parentOf(s) || !near(boxes[g], *box, kFigureTouch))
        continue;
      const PixelBox& b = boxes[g];
      const int l = std::min(merged.left, b.left), t = std::min(merged.top, b.top);
      merged = {l, t, std::max(merged.left + merged.width, b.left + b.width) - l,
                std::max(merged.top + merged.height, b.top + b.height) - t};
      joined.insert(joined.end(), groups[g].begin(), groups[g].end());
      groups[g].clear();
    }
    groups.push_back(std::move(joined));
    boxes.push_back(merged);
  }
  return out;
}

// A ruled table found among the strokes: its frame cut by rules into cells, each caption in
// the frame in one cell.
struct FoundCell {
  int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
  PixelBox box;
  std::vector<int> slots;  // its captions, top to bottom
  CellHeader header = CellHeader::None;
};

struct FoundTable {
  std::size_t group = 0;  // its stroke group
  int container = -1;
  PixelBox box;
  int rows = 0, columns = 0;
  std::vector<FoundCell> cells;  // row by row, each row left to right
};

// Rules lying on a grid line within this many pixels of it belong to it (a double rule is one).
constexpr int kRuleSnap = kFigureTouch;
// A rule ends on the rule it meets, to within a pixel; a rule under a value stops short.
constexpr int kRuleEnd = 1;
// A rule parting two cells runs from end to end of their side, to within this.
constexpr int kRuleCover = 2;
// Cells of a table holding text: at least this many.
constexpr std::size_t kTableMinTextCells = 4;

struct Segment {
  int at = 0, from = 0, to = 0;  // a horizontal rule's y and its x from..to, or a vertical one's x and y
};

bool nearOne(const std::vector<int>& at, int v, int within = kRuleSnap) {
  return std::any_of(at.begin(), at.end(), [&](int a) { return std::abs(a - v) <= within; });
}

// Whether a rule lies on grid line `at` and runs across from..to, to within a couple of
// pixels at either end (the short rule under a value, three pixels short, does not).
bool ruleAcross(const std::vector<Segment>& rules, int at, int from, int to) {
  return std::any_of(rules.begin(), rules.end(), [&](const Segment& r) {
    return std::abs(r.at - at) <= kRuleSnap && r.from <= from + kRuleCover && r.to >= to - kRuleCover;
  });
}

// The grid lines of a frame: its own edges, and every rule whose two ends stand on grid
// lines across it (ticks of a depth scale and the short rules under a value stop short of
// them).
std::optional<std::pair<std::vector<int>, std::vector<int>>> gridOf(const std::vector<Segment>& across,
                                                                     const std::vector<Segment>& down) {
  if (across.empty() || down.empty()) return std::nullopt;
  int left = down.front().at, right = left, top = across.front().at, bottom = top;
  for (const Segment& d : down) left = std::min(left, d.at), right = std::max(right, d.at);
  for (const Segment& a : across) top = std::min(top, a.at), bottom = std::max(bottom, a.at);
  // A closed frame: rules along all four edges, from end to end.
  const auto edge = [](const std::vector<Segment>& rules, int at, int from, int to) {
    return std::any_of(rules.begin(), rules.end(), [&](const Segment& r) {
      return std::abs(r.at - at) <= kRuleSnap && r.from <= from + kRuleSnap && r.to >= to - kRuleSnap;
    });
  };
  if (right - left < kFigureMinSize || bottom - top < kFigureMinSize || !edge(across, top, left, right) ||
      !edge(across, bottom, left, right) || !edge(down, left, top, bottom) || !edge(down, right, top, bottom))
    return std::nullopt;
  std::vector<int> xs{left, right}, ys{top, bottom};
  for (bool grew = true; grew;) {
    grew = false;
    for (const Segment& d : down)
      if (!nearOne(xs, d.at) && nearOne(ys, d.from, kRuleEnd) && nearOne(ys, d.to, kRuleEnd)) xs.push_back(d.at), grew = true;
    for (const Segment& a : across)
      if (!nearOne(ys, a.at) && nearOne(xs, a.from, kRuleEnd) && nearOne(xs, a.to, kRuleEnd)) ys.push_back(a.at), grew = true;
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  return std::make_pair(xs, ys);
}

// A row ruled once round several lines of values (the coefficients of the working-stress
// table, a value to a line in each column) is as many rows as it has lines, where no cell
// spans into it from another row.
void splitRowsIntoLines(const Page& page, FoundTable& t) {
  std::vector<FoundCell> out;
  std::vector<int> firstRowOf(static_cast<std::size_t>(t.rows) + 1, 0);
  int next = 0;
  for (int r = 0; r < t.rows; ++r) {
    firstRowOf[static_cast<std::size_t>(r)] = next;
    std::vector<FoundCell*> own;
    bool spanned = false;
    for (FoundCell& c : t.cells) {
      if (c.row <= r && c.row + c.rowSpan > r && c.rowSpan > 1) spanned = true;
      if (c.row == r) own.push_back(&c);
    }
    // The lines of the row's captions, top to bottom.
    std::vector<RectF> lines;
    if (!spanned) {
      std::vector<RectF> boxes;
      for (const FoundCell* c : own)
        for (int s : c->slots) boxes.push_back(page.absoluteBox(s));
      std::sort(boxes.begin(), boxes.end(), [](const RectF& a, const RectF& b) { return a.top < b.top; });
      for (const RectF& b : boxes) {
        if (!lines.empty() && onOneLine(lines.back(), b)) lines.back() = lines.back().united(b);
        else lines.push_back(b);
      }
    }
    // Each line a row of values across the cells, not the scattered readings of a log.
    const bool split = lines.size() > 1 && std::all_of(lines.begin(), lines.end(), [&](const RectF& line) {
      return std::count_if(own.begin(), own.end(), [&](const FoundCell* c) {
               return std::any_of(c->slots.begin(), c->slots.end(), [&](int s) { return onOneLine(line, page.absoluteBox(s)); });
             }) > 1;
    });
    if (!split) {
      for (FoundCell* c : own) {
        out.push_back(*c);
        out.back().row = next;
      }
      ++next;
      continue;
    }
    for (std::size_t l = 0; l < lines.size(); ++l) {
      for (const FoundCell* c : own) {
        FoundCell part = *c;
        part.row = next;
        part.slots.clear();
        for (int s : c->slots)
          if (onOneLine(lines[l], page.absoluteBox(s))) part.slots.push_back(s);
        // The line's share of the ruled cell: from the middle between it and the line above
        // to the middle between it and the line below.
        const int top = l == 0 ? c->box.top : pixelOf((lines[l - 1].top + lines[l - 1].height + lines[l].top) / 2);
        const int bottom = l + 1 == lines.size() ? bottomOf(c->box)
                                                  : pixelOf((lines[l].top + lines[l].height + lines[l + 1].top) / 2);
        part.box.top = top;
        part.box.height = bottom - top;
        out.push_back(std::move(part));
      }
      ++next;
    }
  }
  firstRowOf[static_cast<std::size_t>(t.rows)] = next;
  for (FoundCell& c : out)
    if (c.rowSpan > 1) {
      // Rows a spanning cell covers were never split: count them again.
      int end = c.row;
      for (int r = 0; r < t.rows; ++r)
        if (firstRowOf[static_cast<std::size_t>(r)] == c.row) end = firstRowOf[static_cast<std::size_t>(r + c.rowSpan)];
      c.rowSpan = end - c.row;
    }
  std::stable_sort(out.begin(), out.end(), [](const FoundCell& a, const FoundCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  t.cells = std::move(out);
  t.rows = next;
}

// The header: the first row, and the rows down to the one under the last cell spanning
// several columns (a heading over the columns it groups). The first column heads its rows
// where it names them in words and the rest of the body holds numbers.
void markHeaders(const Page& page, FoundTable& t) {
  int headerRows = 1;
  for (const FoundCell& c : t.cells)
    if (c.columnSpan > 1 && c.row + c.rowSpan < t.rows) headerRows = std::max(headerRows, c.row + c.rowSpan + 1);
  headerRows = std::min(headerRows, t.rows - 1);
  const auto text = [&](const FoundCell& c) {
    std::string s;
    for (int slot : c.slots) s += shownCaption(page.element(slot)) + " ";
    return s;
  };
  bool namesRows = headerRows < t.rows, numbers = false;
  for (const FoundCell& c : t.cells) {
    if (c.row < headerRows || c.slots.empty()) continue;
    const std::string s = text(c);
    if (c.column == 0) namesRows = namesRows && hasLetter(s);
    else numbers = numbers || (!hasLetter(s) && hasWordCharacter(s));
  }
  for (FoundCell& c : t.cells) {
    if (c.row < headerRows) c.header = CellHeader::Column;
    else if (c.column == 0 && namesRows && numbers) c.header = CellHeader::Row;
  }
}

std::optional<FoundTable> tableOf(const Page& page, const std::vector<int>& strokes, const PixelBox& groupBox,
                                  const std::vector<ReadingItem>& items) {
  if (strokes.size() < kFigureMinStrokes) return std::nullopt;
  const int container = page.parentOf(strokes.front());
  std::vector<Segment> across, down;
  std::vector<PixelBox> marks;  // strokes other than rules
  for (int s : strokes) {
    const ElementData& e = page.element(s);
    if (e.kind == Kind::Line) {
      const PixelBox b = lineBoxOf(e);
      if (b.height == 0) across.push_back({b.top, b.left, rightOf(b)});
      else if (b.width == 0) down.push_back({b.left, b.top, bottomOf(b)});
      else marks.push_back(b);
    } else if (e.shape == ShapeKind::Rectangle && e.borderStyle != BorderStyle::None) {
      // A frame; an area without a border (a stratum's strip, a band across it) fills a cell.
      const PixelBox b = pixelBoxOf(e);
      across.push_back({b.top, b.left, rightOf(b)}), across.push_back({bottomOf(b), b.left, rightOf(b)});
      down.push_back({b.left, b.top, bottomOf(b)}), down.push_back({rightOf(b), b.top, bottomOf(b)});
    } else {
      marks.push_back(pixelBoxOf(e));
    }
  }
  const auto grid = gridOf(across, down);
  if (!grid) return std::nullopt;
  const std::vector<int>& xs = grid->first;
  const std::vector<int>& ys = grid->second;
  const int columns = static_cast<int>(xs.size()) - 1, rows = static_cast<int>(ys.size()) - 1;
  if (columns < 2 || rows < 1) return std::nullopt;
  const PixelBox frame{xs.front(), ys.front(), xs.back() - xs.front(), ys.back() - ys.front()};
  // A frame round fields and buttons is a form, whose captions name its fields.
  for (int s = 0; s < page.elementCount(); ++s)
    if (isNativeControl(page.element(s).kind) && page.parentOf(s) == container && page.shown(s) &&
        near(pixelBoxOf(page.element(s)), frame, 0))
      return std::nullopt;

  // Grid cells joined where no rule parts them.
  std::vector<int> root(static_cast<std::size_t>(rows * columns));
  for (std::size_t k = 0; k < root.size(); ++k) root[k] = static_cast<int>(k);
  const auto find = [&](int k) {
    while (root[static_cast<std::size_t>(k)] != k) k = root[static_cast<std::size_t>(k)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(k)])];
    return k;
  };
  const auto join = [&](int a, int b) { root[static_cast<std::size_t>(find(a))] = find(b); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (c + 1 < columns && !ruleAcross(down, xs[static_cast<std::size_t>(c) + 1], ys[static_cast<std::size_t>(r)], ys[static_cast<std::size_t>(r) + 1]))
        join(r * columns + c, r * columns + c + 1);
      if (r + 1 < rows && !ruleAcross(across, ys[static_cast<std::size_t>(r) + 1], xs[static_cast<std::size_t>(c)], xs[static_cast<std::size_t>(c) + 1]))
        join(r * columns + c, (r + 1) * columns + c);
    }
  std::vector<int> cellOfRoot(root.size(), -1);
  std::vector<FoundCell> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int k = find(r * columns + c);
      int& at = cellOfRoot[static_cast<std::size_t>(k)];
      if (at < 0) {
        at = static_cast<int>(cells.size());
        cells.push_back({r, c, 1, 1, {}, {}, CellHeader::None});
      }
      FoundCell& cell = cells[static_cast<std::size_t>(at)];
      cell.rowSpan = std::max(cell.rowSpan, r - cell.row + 1);
      cell.columnSpan = std::max(cell.columnSpan, c - cell.column + 1);
    }
  for (FoundCell& cell : cells) {
    const std::size_t r = static_cast<std::size_t>(cell.row), c = static_cast<std::size_t>(cell.column);
    cell.box = {xs[c], ys[r], xs[c + static_cast<std::size_t>(cell.columnSpan)] - xs[c],
                ys[r + static_cast<std::size_t>(cell.rowSpan)] - ys[r]};
  }
  // Every other stroke stays inside one cell: ticks, the short rules under values, the
  // hatching and fills of a log's soil column. A drawing's outlines cross its rules.
  for (const PixelBox& m : marks)
    if (std::none_of(cells.begin(), cells.end(), [&](const FoundCell& cell) { return near(cell.box, m, 0) &&
          m.left >= cell.box.left - kRuleSnap && rightOf(m) <= rightOf(cell.box) + kRuleSnap &&
          m.top >= cell.box.top - kRuleSnap && bottomOf(m) <= bottomOf(cell.box) + kRuleSnap; }))
      return std::nullopt;
  // The captions inside the frame, each in the cell its middle lies in.
  std::size_t withText = 0;
  for (const ReadingItem& it : items) {
    const int slot = it.slot();
    if (slot < 0 || page.parentOf(slot) != container || it.role == ReadingRole::Figure || it.role == ReadingRole::Panel)
      continue;
    const PixelBox l = pixelBoxOf(page.element(slot));
    const int cx = l.left + l.width / 2, cy = l.top + l.height / 2;
    if (cx <= frame.left || cx >= rightOf(frame) || cy <= frame.top || cy >= bottomOf(frame)) continue;
    if (it.editable) return std::nullopt;
    const auto cell = std::find_if(cells.begin(), cells.end(), [&](const FoundCell& c) {
      return cx >= c.box.left && cx < rightOf(c.box) && cy >= c.box.top && cy < bottomOf(c.box);
    });
    if (cell == cells.end()) return std::nullopt;
    withText += cell->slots.empty();
    cell->slots.push_back(slot);
  }
  if (withText < kTableMinTextCells) return std::nullopt;
  (void)groupBox;
  FoundTable t;
  t.container = container;
  t.box = frame;
  t.rows = rows;
  t.columns = columns;
  t.cells = std::move(cells);
  splitRowsIntoLines(page, t);
  markHeaders(page, t);
  return t;
}

// The ruled tables and the tables of cells of the page (defined below, with the structure).
std::vector<FoundTable> findTables(const Page& page, const std::vector<ReadingItem>& items, const StrokeGroups& found);

// The figures of the page; its tables, found on the way, go to `tables`.
std::vector<FoundFigure> findFigures(const Page& page, const std::vector<ReadingItem>& items,
                                     std::vector<FoundTable>& tables) {
  const StrokeGroups found = strokeGroups(page);
  const auto& groups = found.strokes;
  const auto& boxes = found.boxes;
  tables = findTables(page, items, found);
  // The drawings: groups large enough, other than frames round fields and buttons (a form,
  // whose captions name its fields).
  std::vector<std::size_t> drawings;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const PixelBox& b = boxes[g];
    if (groups[g].size() < kFigureMinStrokes || b.width < kFigureMinSize || b.height < kFigureMinSize) continue;
    const int container = page.parentOf(groups[g].front());
    bool form = false;
    for (int s = 0; s < page.elementCount() && !form; ++s)
      form = isNativeControl(page.element(s).kind) && page.parentOf(s) == container &&
             near(pixelBoxOf(page.element(s)), b, 0);
    // A ruled table's cells are text, read row by row.
    if (!form && !std::any_of(tables.begin(), tables.end(), [g](const FoundTable& t) { return t.group == g; }))
      drawings.push_back(g);
  }
  // The drawings within whose reach each label stands, with how far it is from their strokes.
  std::vector<std::vector<std::pair<int, std::size_t>>> reach(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ReadingItem& item = items[i];
    const int slot = item.slot();
    // A word set one letter to a label is lettering of its own, not a label of a drawing.
    if (item.role != ReadingRole::Text || slot < 0 || page.element(slot).kind != Kind::Label || item.sources.size() > 1)
      continue;
    const PixelBox l = pixelBoxOf(page.element(slot));
    for (std::size_t g : drawings) {
      const PixelBox& b = boxes[g];
      if (page.parentOf(groups[g].front()) != page.parentOf(slot) || l.width * l.height >= b.width * b.height / 2)
        continue;
      std::optional<int> distance = distanceInMargin(l, b);
      if (distance && lineOfTextColumn(page, items, i, b)) continue;
      if (!distance && !(distance = distanceAsCaption(l, b))) continue;
      if (!distance || (*distance > kFigureLabelMargin && !standsAlone(page, items, i, b))) continue;
      reach[i].emplace_back(*distance, g);
    }
  }
  // Each label to the nearest drawing (the first of equals); a drawing with more labels than
  // a figure holds is a grid of cells, read cell by cell, and its labels go to the next nearest.
  std::vector<bool> dropped(groups.size(), false);
  std::vector<std::vector<int>> labelsOf;
  for (bool again = true; again;) {
    labelsOf.assign(groups.size(), {});
    for (std::size_t i = 0; i < items.size(); ++i) {
      // A figure's mark ("(a)") is set under its drawing: it goes with a drawing above it
      // before one below, however near.
      const PixelBox l = reach[i].empty() ? PixelBox{} : pixelBoxOf(page.element(items[i].slot()));
      const bool mark = isFigureMark(items[i].name);
      const auto under = [&](std::size_t g) { return l.top + l.height / 2 > bottomOf(boxes[g]); };
      const bool anyAbove = mark && std::any_of(reach[i].begin(), reach[i].end(), [&](const auto& r) {
                              return !dropped[r.second] && under(r.second);
                            });
      const std::pair<int, std::size_t>* best = nullptr;
      for (const auto& r : reach[i])
        if (!dropped[r.second] && (!anyAbove || under(r.second)) && (!best || r.first < best->first)) best = &r;
      if (best) labelsOf[best->second].push_back(static_cast<int>(i));
    }
    again = false;
    for (std::size_t g : drawings)
      if (!dropped[g] && labelsOf[g].size() > kFigureMaxLabels) dropped[g] = again = true;
  }
  std::vector<FoundFigure> out;
  for (std::size_t g : drawings) {
    if (dropped[g] || labelsOf[g].empty()) continue;
    std::vector<PixelBox> labelBoxes;
    for (int i : labelsOf[g]) labelBoxes.push_back(pixelBoxOf(page.element(items[static_cast<std::size_t>(i)].slot())));
    // A ruled table's cells are text: its labels stay where they are, read row by row.
    if (isRuledTable(page, groups[g], boxes[g], labelBoxes)) continue;
    FoundFigure f;
    f.labels = labelsOf[g];
    f.strokes = groups[g];
    std::sort(f.strokes.begin(), f.strokes.end());
    out.push_back(std::move(f));
  }
  return out;
}

// What a figure shows: the caption set under it ("(a)" and its words), or, for a figure
// without labels, the heading of the part it stands in (the last heading before it).
std::string figureCaption(const Page& page, const std::vector<ReadingItem>& items, const FoundFigure& f, const RectF& box,
                          std::size_t at) {
  const float bottom = box.top + box.height;
  int best = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ReadingItem& it = items[i];
    if (it.role != ReadingRole::Text || std::find(f.labels.begin(), f.labels.end(), static_cast<int>(i)) != f.labels.end() ||
        it.container != items[at].container || it.bounds.top < bottom - 150 || it.bounds.top > bottom + 600 ||
        it.bounds.left + it.bounds.width < box.left || it.bounds.left > box.left + box.width)
      continue;
    // A caption opens with its figure's mark: "(a)".
    if (!isFigureMark(it.name)) continue;
    if (best < 0 || it.bounds.top < items[static_cast<std::size_t>(best)].bounds.top - 30 ||
        (onOneLine(it.bounds, items[static_cast<std::size_t>(best)].bounds) && it.bounds.left < items[static_cast<std::size_t>(best)].bounds.left))
      best = static_cast<int>(i);
  }
  if (best >= 0) {
    // A mark "(a)" and the words after it on its line.
    std::string caption = items[static_cast<std::size_t>(best)].name;
    const ReadingItem& first = items[static_cast<std::size_t>(best)];
    for (const ReadingItem& it : items)
        if (&it != &first && it.role == ReadingRole::Text && onOneLine(first.bounds, it.bounds) &&
            it.bounds.left > first.bounds.left && it.bounds.left - (first.bounds.left + first.bounds.width) < 300) {
          caption += " " + it.name;
          break;
        }
    return caption;
  }
  (void)page;
  if (!f.labels.empty()) return "";
  for (std::size_t i = at; i-- > 0;)
    if (items[i].role == ReadingRole::Heading && items[i].container == items[at].container) return items[i].name;
  return "";
}

// Each figure as an item before its first label, holding its labels.
void groupFigures(const Page& page, std::vector<ReadingItem>& items, std::vector<FoundTable>& tables) {
  const std::vector<FoundFigure> figures = findFigures(page, items, tables);
  if (figures.empty()) return;
  std::vector<int> figureOf(items.size(), -1), firstOf(items.size(), -1);
  for (std::size_t f = 0; f < figures.size(); ++f) {
    for (int i : figures[f].labels) figureOf[static_cast<std::size_t>(i)] = static_cast<int>(f);
    firstOf[static_cast<std::size_t>(figures[f].labels.front())] = static_cast<int>(f);
  }
  std::vector<ReadingItem> out;
  std::vector<int> moved(items.size(), -1), figureAt(figures.size(), -1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (const int f = firstOf[i]; f >= 0) {
      const FoundFigure& found = figures[static_cast<std::size_t>(f)];
      ReadingItem fig;
      fig.role = ReadingRole::Figure;
      fig.sources = found.strokes;
      fig.container = items[i].container;
      fig.parent = items[i].parent;  // still an old index: mapped below
      fig.bounds = page.absoluteBox(found.strokes.front());
      std::string labels;
      std::vector<std::string> named;
      for (int s : found.strokes) fig.bounds = fig.bounds.united(page.absoluteBox(s));
      for (int l : found.labels) {
        const ReadingItem& label = items[static_cast<std::size_t>(l)];
        fig.bounds = fig.bounds.united(label.bounds);
        // A label set twice (both ends of a section line) is read once.
        if (std::find(named.begin(), named.end(), label.name) != named.end()) continue;
        named.push_back(label.name);
        labels += (labels.empty() ? "" : ", ") + label.name;
      }
      const std::string what = figureCaption(page, items, found, fig.bounds, i);
      fig.name = "Figure: " + (what.empty() ? labels : labels.empty() ? what : what + " \u2014 " + labels);
      figureAt[static_cast<std::size_t>(f)] = static_cast<int>(out.size());
      out.push_back(std::move(fig));
    }
    moved[i] = static_cast<int>(out.size());
    out.push_back(std::move(items[i]));
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    ReadingItem& it = out[static_cast<std::size_t>(moved[i])];
    if (it.parent >= 0) it.parent = moved[static_cast<std::size_t>(it.parent)];
    if (figureOf[i] >= 0) it.parent = figureAt[static_cast<std::size_t>(figureOf[i])];
  }
  for (int at : figureAt) {
    ReadingItem& fig = out[static_cast<std::size_t>(at)];
    if (fig.parent >= 0) fig.parent = moved[static_cast<std::size_t>(fig.parent)];
  }
  items = std::move(out);
}

}  // namespace

const char* readingRoleName(ReadingRole r) {
  switch (r) {
    case ReadingRole::Heading: return "heading";
    case ReadingRole::Text: return "text";
    case ReadingRole::Link: return "link";
    case ReadingRole::Button: return "button";
    case ReadingRole::TextField: return "text field";
    case ReadingRole::List: return "list";
    case ReadingRole::PushButton: return "push button";
    case ReadingRole::Panel: return "panel";
    case ReadingRole::Figure: return "figure";
  }
  return "text";
}

std::string pageHeading(const ReadingModel& model) {
  // Read on the captions themselves: a figure's labels stand at the figure's level.
  ReadingModel m;
  for (const ReadingItem& it : model.items) {
    if (it.role == ReadingRole::Figure) continue;
    m.items.push_back(it);
    if (it.parent >= 0 && model.items[static_cast<std::size_t>(it.parent)].role == ReadingRole::Figure)
      m.items.back().parent = model.items[static_cast<std::size_t>(it.parent)].parent;
  }
  // The first line of the body, as far as its words run on: a section number and its title
  // set apart ("5.4", "Selection of ..."), a list mark and its item, but not the next column.
  std::size_t i = 0;
  while (i < m.items.size() && (m.items[i].bounds.top + m.items[i].bounds.height <= kHeaderBottom)) ++i;
  if (i == m.items.size() || m.items[i].focusable() || m.items[i].bounds.top >= kFooterTop) return "";
  std::string heading = m.items[i].name;
  for (std::size_t k = i + 1; k < m.items.size(); ++k) {
    const ReadingItem& prev = m.items[k - 1];
    const ReadingItem& it = m.items[k];
    if (it.focusable() || it.parent >= 0 || it.language != prev.language || !onOneLine(prev.bounds, it.bounds) ||
        it.bounds.left - (prev.bounds.left + prev.bounds.width) > 2 * kTextLineGap ||
        it.bounds.left < prev.bounds.left)
      break;
    heading += " " + it.name;
  }
  return heading.size() > 160 ? "" : heading;
}

std::string windowTitleOf(const Page& page) {
  const std::string volume = chrome::bookTitle(page.book().volume());
  if (page.number() == chrome::kContentsPage) return "Contents \u2014 " + volume;
  if (page.number() < chrome::kContentsPage) {
    // The title page: its titles, and its author line after a dash.
    std::string title, author;
    for (const ReadingItem& it : plainReadingModelOf(page)->items) {
      if (it.role != ReadingRole::Heading || it.parent >= 0) continue;
      if (it.name == title::kAuthorLine) author = it.name;
      else title += (title.empty() ? "" : ": ") + it.name;
    }
    if (title.empty()) title = volume;
    return author.empty() ? title : title + " \u2014 " + author;
  }
  const std::string number = "Page " + std::to_string(page.number());
  const std::string heading = pageHeading(*plainReadingModelOf(page));
  return (heading.empty() ? number : heading + " \u2014 " + number) + " \u2014 " + volume;
}

std::vector<LanguageRun> languageRuns(const std::string& utf8, const std::string& base) {
  // Each code point's script: 'a' Arabic, 'l' Latin, 'n' neither (blanks, digits, signs).
  struct Unit {
    std::size_t offset, length;
    char script;
  };
  std::vector<Unit> units;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t c = nextCodePoint(utf8, i);
    // Arabic marks and signs (harakat, the Arabic comma and question mark, tatweel) are Arabic.
    const bool arabic = isArabicLetter(c) || (c >= 0x0600 && c <= 0x06FF && !(c >= 0x0660 && c <= 0x0669));
    units.push_back({at, i - at, arabic ? 'a' : isLatinLetter(c) ? 'l' : 'n'});
  }
  const char baseScript = base == "ar" ? 'a' : 'l';
  // A neutral stretch takes the language of the letters on both its sides where they agree.
  for (std::size_t k = 0; k < units.size();) {
    if (units[k].script != 'n') {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < units.size() && units[end].script == 'n') ++end;
    const char before = k > 0 ? units[k - 1].script : 0, after = end < units.size() ? units[end].script : 0;
    const char script = before && before == after ? before : baseScript;
    for (std::size_t j = k; j < end; ++j) units[j].script = script;
    k = end;
  }
  std::vector<LanguageRun> out;
  for (const Unit& u : units) {
    const std::string language = u.script == 'a' ? "ar" : "en";
    if (!out.empty() && out.back().language == language) out.back().length += u.length;
    else out.push_back({u.offset, u.length, language});
  }
  return out;
}

bool isArabicText(const std::string& utf8) {
  int arabic = 0, latin = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, i);
    if (isArabicLetter(c)) ++arabic;
    else if (isLatinLetter(c)) ++latin;
  }
  return arabic > 0 && arabic >= latin;
}

const char* omittedBecause(const Page& page, int slot) {
  const ElementData& e = page.element(slot);
  if (e.kind != Kind::Label) return nullptr;
  if (!page.shown(slot)) return "hidden";
  if (!hasWordCharacter(e.caption)) return "blank";
  const RectF box = page.absoluteBox(slot);
  if (box.left >= 12000 || box.top >= 9000 || box.left + box.width <= 0 || box.top + box.height <= 0) return "off the page";
  // A keyword overlay repeats a word of the paragraph beneath it.
  if (e.over && e.over->length == 0) return "overlay";
  if (isShadow(page, slot)) return "shadow";
  if (isCovered(page, slot)) return "covered";
  return nullptr;
}

namespace {

// Snaps edges within a rule's width of one another to one grid line.
std::vector<int> gridLines(std::vector<int> edges) {
  std::sort(edges.begin(), edges.end());
  std::vector<int> out;
  for (int e : edges)
    if (out.empty() || e - out.back() > kRuleSnap) out.push_back(e);
  return out;
}

int lineIndex(const std::vector<int>& lines, int v) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (std::abs(lines[k] - v) <= kRuleSnap) return static_cast<int>(k);
  return -1;
}

// A table set as opaque cells on a backdrop whose gaps between them read as rules (the
// working-stress coefficients): a blank opaque label with captioned cells of another colour
// tiling it.
std::optional<FoundTable> cellTableOf(const Page& page, int backdrop, const std::vector<ReadingItem>& items) {
  const ElementData& back = page.element(backdrop);
  if (back.kind != Kind::Label || !back.opaque || hasWordCharacter(back.caption) || !page.shown(backdrop))
    return std::nullopt;
  const int container = page.parentOf(backdrop);
  const PixelBox area = pixelBoxOf(back);
  std::vector<int> cellSlots;
  std::vector<int> xs, ys;
  for (int s = 0; s < page.elementCount(); ++s) {
    const ElementData& e = page.element(s);
    if (s == backdrop || e.kind != Kind::Label || !e.opaque || !page.shown(s) || page.parentOf(s) != container ||
        e.backColor == back.backColor)
      continue;
    const PixelBox b = pixelBoxOf(e);
    if (b.left < area.left || rightOf(b) > rightOf(area) || b.top < area.top || bottomOf(b) > bottomOf(area)) continue;
    cellSlots.push_back(s);
    xs.push_back(b.left), xs.push_back(rightOf(b)), ys.push_back(b.top), ys.push_back(bottomOf(b));
  }
  if (cellSlots.size() < 2 * kTableMinTextCells) return std::nullopt;
  xs = gridLines(std::move(xs));
  ys = gridLines(std::move(ys));
  FoundTable t;
  t.group = static_cast<std::size_t>(-1);
  t.container = container;
  t.box = area;
  t.columns = static_cast<int>(xs.size()) - 1;
  t.rows = static_cast<int>(ys.size()) - 1;
  if (t.columns < 2 || t.rows < 2) return std::nullopt;
  std::vector<bool> covered(static_cast<std::size_t>(t.rows * t.columns), false);
  for (int s : cellSlots) {
    const PixelBox b = pixelBoxOf(page.element(s));
    FoundCell c;
    c.column = lineIndex(xs, b.left), c.row = lineIndex(ys, b.top);
    const int right = lineIndex(xs, rightOf(b)), bottom = lineIndex(ys, bottomOf(b));
    if (c.column < 0 || c.row < 0 || right <= c.column || bottom <= c.row) return std::nullopt;
    c.columnSpan = right - c.column, c.rowSpan = bottom - c.row;
    for (int r = c.row; r < bottom; ++r)
      for (int k = c.column; k < right; ++k) {
        if (covered[static_cast<std::size_t>(r * t.columns + k)]) return std::nullopt;  // overlapping: no grid
        covered[static_cast<std::size_t>(r * t.columns + k)] = true;
      }
    c.box = b;
    t.cells.push_back(std::move(c));
  }
  // The captions in each cell (a sign set in front of its cell's caption among them), left to right.
  std::size_t withText = 0;
  for (FoundCell& c : t.cells) {
    std::vector<std::pair<int, int>> inside;  // left, slot
    for (const ReadingItem& it : items) {
      const int slot = it.slot();
      if (slot < 0 || page.parentOf(slot) != container || it.role == ReadingRole::Figure) continue;
      const PixelBox l = pixelBoxOf(page.element(slot));
      const int cx = l.left + l.width / 2, cy = l.top + l.height / 2;
      if (cx >= c.box.left && cx < rightOf(c.box) && cy >= c.box.top && cy < bottomOf(c.box)) inside.emplace_back(l.left, slot);
    }
    std::sort(inside.begin(), inside.end());
    for (const auto& [left, slot] : inside) c.slots.push_back(slot);
    withText += !c.slots.empty();
  }
  if (withText < kTableMinTextCells) return std::nullopt;
  std::sort(t.cells.begin(), t.cells.end(), [](const FoundCell& a, const FoundCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  markHeaders(page, t);
  return t;
}

std::vector<FoundTable> findTables(const Page& page, const std::vector<ReadingItem>& items, const StrokeGroups& found) {
  std::vector<FoundTable> out;
  for (std::size_t g = 0; g < found.strokes.size(); ++g)
    if (auto t = tableOf(page, found.strokes[g], found.boxes[g], items)) {
      t->group = g;
      out.push_back(std::move(*t));
    }
  for (int s = 0; s < page.elementCount(); ++s)
    if (auto t = cellTableOf(page, s, items)) out.push_back(std::move(*t));
  return out;
}

std::vector<FoundTable> findTables(const Page& page, const std::vector<ReadingItem>& items) {
  return findTables(page, items, strokeGroups(page));
}

// A table's captions read cell by cell, row by row, each cell's top to bottom, in the place
// of its first caption.
Items inTableOrder(const Page& page, Items items) {
  for (const FoundTable& t : findTables(page, items)) {
    std::vector<int> order;
    for (const FoundCell& c : t.cells) order.insert(order.end(), c.slots.begin(), c.slots.end());
    std::vector<std::size_t> at;
    for (int slot : order)
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].slot() == slot) at.push_back(i);
    if (at.size() != order.size()) continue;
    const std::size_t first = *std::min_element(at.begin(), at.end());
    Items out(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t i : at) out.push_back(items[i]);
    std::vector<bool> inTable(items.size(), false);
    for (std::size_t i : at) inTable[i] = true;
    for (std::size_t i = first; i < items.size(); ++i)
      if (!inTable[i]) out.push_back(std::move(items[i]));
    items = std::move(out);
  }
  return items;
}

// The rest of a list item's line stands closer to it than this; beyond is the next column.
constexpr float kListGap = 600;

// A bullet: a small filled square.
bool isBullet(const ElementData& e) {
  return e.kind == Kind::Shape && e.shape == ShapeKind::Rectangle && e.fillStyle == FillStyle::Solid &&
         std::fabs(e.width - e.height) <= 15 && e.width >= 60 && e.width <= 240;
}

// Its list item: the caption whose first line it stands level with, just before it (just
// after it, right of the text, in Arabic).
int bulletedItem(const Page& page, int bullet, const Items& items) {
  const RectF b = page.absoluteBox(bullet);
  const float cy = centreY(b);
  int best = -1;
  float bestGap = 450;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ReadingItem& it = items[i];
    if (it.slot() < 0 || page.element(it.slot()).kind != Kind::Label || page.parentOf(it.slot()) != page.parentOf(bullet) ||
        cy < it.bounds.top || cy > it.bounds.top + std::fmin(it.bounds.height, 360.0f))
      continue;
    const float gap = it.rightToLeft ? b.left - (it.bounds.left + it.bounds.width) : it.bounds.left - (b.left + b.width);
    if (gap >= -30 && gap < bestGap) bestGap = gap, best = static_cast<int>(i);
  }
  return best;
}

bool descendsFrom(const Items& items, int i, int from, int to) {
  for (int p = items[static_cast<std::size_t>(i)].parent; p >= 0; p = items[static_cast<std::size_t>(p)].parent)
    if (p >= from && p < to) return true;
  return false;
}

std::string joinedText(const Items& items, int first, int count) {
  std::string s;
  for (int i = first; i < first + count; ++i) {
    const ReadingItem& it = items[static_cast<std::size_t>(i)];
    if (it.text.empty() || it.role == ReadingRole::Panel || it.role == ReadingRole::Figure) continue;
    s += (s.empty() ? "" : " ") + it.text;
  }
  return s;
}

// One structure standing on its own (a table, a list, a paragraph), its blocks in order, the
// parents counted within it.
using Structure = std::vector<ReadingBlock>;

ReadingBlock blockOver(BlockKind kind, const Items& items, int first, int count, int parent) {
  ReadingBlock b;
  b.kind = kind;
  b.parent = parent;
  b.first = first;
  b.count = count;
  for (int i = first; i < first + count; ++i) {
    const ReadingItem& it = items[static_cast<std::size_t>(i)];
    if (it.parent >= first && it.parent < first + count) continue;  // inside a panel of it
    b.bounds = i == first ? it.bounds : b.bounds.united(it.bounds);
  }
  b.text = joinedText(items, first, count);
  b.language = isArabicText(b.text) ? "ar" : "en";
  return b;
}

Structure tableStructure(const Page& page, const FoundTable& t, const ReadingModel& m) {
  Structure out;
  std::vector<int> firstOf;
  for (const FoundCell& c : t.cells) {
    int first = -1;
    for (int slot : c.slots)
      if (const int i = m.itemOf(slot); i >= 0 && (first < 0 || i < first)) first = i;
    firstOf.push_back(first);
  }
  int start = -1, end = -1;
  for (std::size_t k = 0; k < t.cells.size(); ++k)
    if (firstOf[k] >= 0) {
      if (start < 0) start = firstOf[k];
      end = firstOf[k] + static_cast<int>(t.cells[k].slots.size());
    }
  if (start < 0) return out;
  ReadingBlock table = blockOver(BlockKind::Table, m.items, start, end - start, -1);
  table.rows = t.rows;
  table.columns = t.columns;
  out.push_back(table);
  int at = start;  // where the next cell stands
  std::size_t k = 0;
  for (int r = 0; r < t.rows; ++r) {
    const int rowBlock = static_cast<int>(out.size());
    out.push_back(blockOver(BlockKind::Row, m.items, at, 0, 0));
    out.back().row = r;
    for (; k < t.cells.size() && t.cells[k].row == r; ++k) {
      const FoundCell& c = t.cells[k];
      const int count = static_cast<int>(c.slots.size());
      ReadingBlock cell = blockOver(BlockKind::Cell, m.items, count ? firstOf[k] : at, count, rowBlock);
      if (count) at = firstOf[k] + count;
      cell.bounds = RectF{c.box.left * kTwipsPerPixel, c.box.top * kTwipsPerPixel, c.box.width * kTwipsPerPixel,
                          c.box.height * kTwipsPerPixel};
      if (t.container >= 0) {
        const RectF panel = page.absoluteBox(t.container);
        cell.bounds.left += panel.left, cell.bounds.top += panel.top;
      }
      cell.row = c.row, cell.column = c.column, cell.rowSpan = c.rowSpan, cell.columnSpan = c.columnSpan;
      cell.header = c.header;
      out.push_back(cell);
    }
    ReadingBlock& row = out[static_cast<std::size_t>(rowBlock)];
    const ReadingBlock whole = blockOver(BlockKind::Row, m.items, row.first, at - row.first, 0);
    row.count = whole.count, row.text = whole.text, row.language = whole.language;
    // Round its own cells; a row whose cells all span down from above keeps its place.
    for (std::size_t c = static_cast<std::size_t>(rowBlock) + 1; c < out.size(); ++c)
      row.bounds = c == static_cast<std::size_t>(rowBlock) + 1 ? out[c].bounds : row.bounds.united(out[c].bounds);
  }
  out.front().bounds = RectF{t.box.left * kTwipsPerPixel, t.box.top * kTwipsPerPixel, t.box.width * kTwipsPerPixel,
                             t.box.height * kTwipsPerPixel};
  if (t.container >= 0) {
    const RectF panel = page.absoluteBox(t.container);
    out.front().bounds.left += panel.left, out.front().bounds.top += panel.top;
  }
  return out;
}

// The bulleted items of the page, each bullet's caption with what stands on its first line
// after it (the rest of the line, a panel its link opens), and runs of them as lists.
std::vector<Structure> listStructures(const Page& page, const ReadingModel& m, const std::vector<bool>& taken) {
  const Items& items = m.items;
  std::vector<std::pair<int, int>> entries;  // item, bullet slot
  for (int s = 0; s < page.elementCount(); ++s) {
    if (!page.shown(s) || !isBullet(page.element(s))) continue;
    const int i = bulletedItem(page, s, items);
    if (i < 0 || taken[static_cast<std::size_t>(i)] ||
        std::any_of(entries.begin(), entries.end(), [i](const auto& e) { return e.first == i; }))
      continue;
    const ReadingItem& it = items[static_cast<std::size_t>(i)];
    if (it.parent >= 0 && items[static_cast<std::size_t>(it.parent)].role == ReadingRole::Figure) continue;
    entries.emplace_back(i, s);
  }
  std::sort(entries.begin(), entries.end());
  std::vector<std::pair<int, int>> ranges;  // first, end
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const int first = entries[e].first;
    const int limit = e + 1 < entries.size() ? entries[e + 1].first : static_cast<int>(items.size());
    const ReadingItem& head = items[static_cast<std::size_t>(first)];
    const RectF line{head.bounds.left, head.bounds.top, head.bounds.width, std::fmin(head.bounds.height, 300.0f)};
    int end = first + 1;
    RectF reach = head.bounds;  // the line so far: what follows on it stands close by
    while (end < limit) {
      const ReadingItem& it = items[static_cast<std::size_t>(end)];
      const float gap = head.rightToLeft ? reach.left - (it.bounds.left + it.bounds.width)
                                         : it.bounds.left - (reach.left + reach.width);
      const bool onLine = it.parent == head.parent && !taken[static_cast<std::size_t>(end)] && it.role != ReadingRole::Figure &&
                          it.role != ReadingRole::Panel && onOneLine(line, it.bounds) && gap < kListGap &&
                          (head.rightToLeft ? it.bounds.left < reach.left : it.bounds.left > reach.left);
      if (onLine) reach = reach.united(it.bounds);
      const bool panel = it.role == ReadingRole::Panel && it.parent == head.parent && head.clickable;
      if (!onLine && !panel && !descendsFrom(items, end, first, end)) break;
      ++end;
    }
    ranges.emplace_back(first, end);
  }
  std::vector<Structure> out;
  for (std::size_t e = 0; e < ranges.size(); ++e) {
    const bool continues = e > 0 && ranges[e - 1].second == ranges[e].first &&
                           page.parentOf(entries[e - 1].second) == page.parentOf(entries[e].second) &&
                           page.element(entries[e - 1].second).fillColor == page.element(entries[e].second).fillColor;
    if (!continues) out.push_back({blockOver(BlockKind::List, items, ranges[e].first, 0, -1)});
    Structure& list = out.back();
    list.push_back(blockOver(BlockKind::ListItem, items, ranges[e].first, ranges[e].second - ranges[e].first, 0));
    const ReadingBlock whole = blockOver(BlockKind::List, items, list.front().first, ranges[e].second - list.front().first, -1);
    list.front().count = whole.count, list.front().bounds = whole.bounds;
    list.front().text = whole.text, list.front().language = whole.language;
  }
  return out;
}

// Section numbers ("4.2.1 ", "5. ") give a heading its level; a heading without one stands a
// level below the numbered heading before it, the first heading of a page at the top.
void levelHeadings(Items& items) {
  int last = 0;  // the level of the last numbered heading, 0 before the first heading
  for (ReadingItem& it : items) {
    if (it.role != ReadingRole::Heading) continue;
    int depth = 0;
    std::size_t i = 0;
    while (i < it.text.size() && std::isdigit(static_cast<unsigned char>(it.text[i]))) {
      while (i < it.text.size() && std::isdigit(static_cast<unsigned char>(it.text[i]))) ++i;
      ++depth;
      if (i < it.text.size() && it.text[i] == '.') ++i;
    }
    const bool numbered = depth > 0 && (i == it.text.size() || it.text[i] == ' ');
    it.level = numbered ? std::min(depth, 6) : std::min(last + 1, 6);
    if (numbered || last == 0) last = it.level;
  }
}

// The blocks of a model whose items are final (figures grouped or not).
void addBlocks(const Page& page, ReadingModel& m, const std::vector<FoundTable>& tables) {
  std::vector<Structure> structures;
  std::vector<bool> taken(m.items.size(), false);
  const auto take = [&](const Structure& s) {
    for (const ReadingBlock& b : s)
      for (int i = b.first; i < b.end(); ++i) taken[static_cast<std::size_t>(i)] = true;
  };
  for (const FoundTable& t : tables) {
    Structure s = tableStructure(page, t, m);
    if (s.empty()) continue;
    take(s);
    structures.push_back(std::move(s));
  }
  // A list item takes the items of its own level; a panel its link opens keeps its own
  // paragraphs, inside the list item.
  std::vector<std::pair<std::size_t, std::size_t>> listItems;  // structure, block within it
  for (Structure& s : listStructures(page, m, taken)) {
    for (std::size_t b = 0; b < s.size(); ++b) {
      if (s[b].kind != BlockKind::ListItem) continue;
      listItems.emplace_back(structures.size(), b);
      const int level = m.items[static_cast<std::size_t>(s[b].first)].parent;
      for (int i = s[b].first; i < s[b].end(); ++i)
        if (m.items[static_cast<std::size_t>(i)].parent == level) taken[static_cast<std::size_t>(i)] = true;
    }
    structures.push_back(std::move(s));
  }
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    const ReadingItem& it = m.items[i];
    if (taken[i] || it.role != ReadingRole::Text ||
        (it.parent >= 0 && m.items[static_cast<std::size_t>(it.parent)].role == ReadingRole::Figure))
      continue;
    structures.push_back({blockOver(BlockKind::Paragraph, m.items, static_cast<int>(i), 1, -1)});
  }
  // Structures in reading order; one inside a list item's panel follows the list.
  std::vector<std::size_t> order(structures.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  const auto within = [&](std::size_t k) -> const std::pair<std::size_t, std::size_t>* {
    const ReadingBlock& top = structures[k].front();
    for (const auto& li : listItems) {
      const ReadingBlock& item = structures[li.first][li.second];
      if (li.first != k && top.first >= item.first && top.end() <= item.end() && top.first > item.first) return &li;
    }
    return nullptr;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const bool ia = within(a) != nullptr, ib = within(b) != nullptr;
    if (ia != ib) return ib;
    return structures[a].front().first < structures[b].front().first;
  });
  std::vector<int> baseOf(structures.size(), 0);
  for (std::size_t k : order) {
    const Structure& s = structures[k];
    const int base = static_cast<int>(m.blocks.size());
    baseOf[k] = base;
    const auto* li = within(k);
    for (ReadingBlock b : s) {
      if (b.parent >= 0) b.parent += base;
      else if (li) b.parent = baseOf[li->first] + static_cast<int>(li->second);
      const int at = static_cast<int>(m.blocks.size());
      // Each item's innermost block: the last one in order that holds it.
      for (int i = b.first; i < b.end(); ++i) m.items[static_cast<std::size_t>(i)].block = at;
      m.blocks.push_back(std::move(b));
    }
  }
}

ReadingModel withoutFigures(const Page& page) {
  ReadingModel m;
  m.page = page.number();
  m.items = inTableOrder(page, itemsOf(page, -1));
  // Parents: each item's nearest panel item before it with the panel the page data names.
  std::vector<std::pair<std::string, int>> open;
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    ReadingItem& it = m.items[i];
    if (!it.container.empty()) {
      for (auto k = open.rbegin(); k != open.rend(); ++k)
        if (k->first == it.container) {
          it.parent = k->second;
          break;
        }
    }
    if (it.role == ReadingRole::Panel) open.emplace_back(page.element(it.slot()).name, static_cast<int>(i));
  }
  levelHeadings(m.items);
  for (ReadingItem& it : m.items) it.runs = languageRuns(it.text, it.language);
  return m;
}

}  // namespace

ReadingModel buildReadingModel(const Page& page) {
  ReadingModel m = withoutFigures(page);
  std::vector<FoundTable> tables;
  groupFigures(page, m.items, tables);
  addBlocks(page, m, tables);
  return m;
}

std::shared_ptr<const ReadingModel> plainReadingModelOf(const Page& page) {
  if (auto kept = page.keptReadingModel(false)) return kept;
  auto m = std::make_shared<const ReadingModel>(withoutFigures(page));
  page.keepReadingModel(false, m);
  return m;
}

std::shared_ptr<const ReadingModel> readingModelOf(const Page& page) {
  if (auto kept = page.keptReadingModel(true)) return kept;
  ReadingModel m = *plainReadingModelOf(page);
  std::vector<FoundTable> tables;
  groupFigures(page, m.items, tables);
  addBlocks(page, m, tables);
  auto shared = std::make_shared<const ReadingModel>(std::move(m));
  page.keepReadingModel(true, shared);
  return shared;
}

namespace {

std::string jsonNumber(float v) {
  const long whole = std::lround(v);
  return std::fabs(v - static_cast<float>(whole)) < 1e-3f ? std::to_string(whole) : std::to_string(v);
}

std::string jsonBox(const RectF& r) {
  return "[" + jsonNumber(r.left) + "," + jsonNumber(r.top) + "," + jsonNumber(r.width) + "," + jsonNumber(r.height) + "]";
}

}  // namespace

std::string readingModelJson(const ReadingModel& m, const Page& page) {
  std::string o = "{\"page\":" + std::to_string(m.page) + ",\"title\":" + jsonText(windowTitleOf(page)) + ",\"items\":[";
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    const ReadingItem& it = m.items[i];
    o += i ? "," : "";
    o += "{\"role\":" + jsonText(readingRoleName(it.role)) + ",\"name\":" + jsonText(it.name) +
         ",\"text\":" + jsonText(it.text) + ",\"language\":" + jsonText(it.language) +
         ",\"rtl\":" + (it.rightToLeft ? "true" : "false") + ",\"bounds\":" + jsonBox(it.bounds) + ",\"elements\":[";
    for (std::size_t k = 0; k < it.sources.size(); ++k) {
      const ElementData& e = page.element(it.sources[k]);
      o += (k ? "," : "") + jsonText(e.index ? e.name + "(" + std::to_string(*e.index) + ")" : e.name);
    }
    o += "],\"container\":" + (it.container.empty() ? std::string("null") : jsonText(it.container)) +
         ",\"parent\":" + std::to_string(it.parent) + ",\"actions\":[";
    if (it.clickable) o += "\"click\"";
    if (it.editable) o += "\"edit\"";
    o += std::string("],\"focusable\":") + (it.focusable() ? "true" : "false") + ",\"block\":" + std::to_string(it.block);
    if (it.role == ReadingRole::Heading) o += ",\"level\":" + std::to_string(it.level);
    o += ",\"runs\":[";
    for (std::size_t r = 0; r < it.runs.size(); ++r)
      o += std::string(r ? "," : "") + "{\"offset\":" + std::to_string(it.runs[r].offset) + ",\"length\":" +
           std::to_string(it.runs[r].length) + ",\"language\":" + jsonText(it.runs[r].language) + "}";
    o += "]";
    o += "}";
  }
  o += "],\"blocks\":[";
  for (std::size_t b = 0; b < m.blocks.size(); ++b) {
    const ReadingBlock& k = m.blocks[b];
    o += b ? "," : "";
    o += "{\"kind\":" + jsonText(blockKindName(k.kind)) + ",\"parent\":" + std::to_string(k.parent) +
         ",\"first\":" + std::to_string(k.first) + ",\"count\":" + std::to_string(k.count) + ",\"bounds\":" + jsonBox(k.bounds) +
         ",\"text\":" + jsonText(k.text) + ",\"language\":" + jsonText(k.language);
    if (k.kind == BlockKind::Table) o += ",\"rows\":" + std::to_string(k.rows) + ",\"columns\":" + std::to_string(k.columns);
    if (k.kind == BlockKind::Row) o += ",\"row\":" + std::to_string(k.row);
    if (k.kind == BlockKind::Cell) {
      o += ",\"row\":" + std::to_string(k.row) + ",\"column\":" + std::to_string(k.column) +
           ",\"rowSpan\":" + std::to_string(k.rowSpan) + ",\"columnSpan\":" + std::to_string(k.columnSpan) +
           ",\"header\":" + (k.header == CellHeader::Column ? "\"column\"" : k.header == CellHeader::Row ? "\"row\"" : "null");
    }
    o += "}";
  }
  return o + "]}";
}

const char* blockKindName(BlockKind k) {
  switch (k) {
    case BlockKind::Paragraph: return "paragraph";
    case BlockKind::List: return "list";
    case BlockKind::ListItem: return "list item";
    case BlockKind::Table: return "table";
    case BlockKind::Row: return "row";
    case BlockKind::Cell: return "cell";
  }
  return "paragraph";
}

namespace {

void walkBlocks(const ReadingModel& m, const std::vector<std::vector<int>>& children, const std::vector<int>& blocks,
                int from, int to, ReadingVisitor& v) {
  int at = from;
  for (int b : blocks) {
    const ReadingBlock& block = m.blocks[static_cast<std::size_t>(b)];
    for (; at < block.first; ++at) v.item(at);
    v.openBlock(b);
    walkBlocks(m, children, children[static_cast<std::size_t>(b)], block.first, block.end(), v);
    v.closeBlock(b);
    at = std::max(at, block.end());
  }
  for (; at < to; ++at) v.item(at);
}

}  // namespace

void ReadingModel::walk(ReadingVisitor& v) const {
  std::vector<std::vector<int>> children(blocks.size());
  std::vector<int> top;
  for (std::size_t b = 0; b < blocks.size(); ++b)
    (blocks[b].parent < 0 ? top : children[static_cast<std::size_t>(blocks[b].parent)]).push_back(static_cast<int>(b));
  walkBlocks(*this, children, top, 0, static_cast<int>(items.size()), v);
}

std::vector<int> ReadingModel::blocksOf(int item) const {
  std::vector<int> out;
  if (item < 0 || static_cast<std::size_t>(item) >= items.size()) return out;
  for (int b = items[static_cast<std::size_t>(item)].block; b >= 0; b = blocks[static_cast<std::size_t>(b)].parent)
    out.insert(out.begin(), b);
  return out;
}

std::vector<int> ReadingModel::focusOrder() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].focusable()) out.push_back(static_cast<int>(i));
  return out;
}

int ReadingModel::itemOf(int slot) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (std::find(items[i].sources.begin(), items[i].sources.end(), slot) != items[i].sources.end())
      return static_cast<int>(i);
  return -1;
}

}  // namespace tv
