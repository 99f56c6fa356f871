/*
 * Builds the labels and figure parts of a page: bilingual text, bullets, leaders, concrete and
 * masonry outlines, bars, soil ticks and piles. Text methods make an element, adjust it, keep its
 * name, hand it to put() under a layer and return the name. Methods that decorate existing text,
 * such as keyword and underline, look that name up again in page().elements, so the label must be
 * added before them. Larger figure methods are put together from smaller ones: a column, for
 * instance, is outlines, a break line and bar lines. Wording::Ours passes through the no-break
 * helpers in paragraph and arabic, while other wording keeps its blanks as given.
 */
#include "vandrel/pages/leaf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace vandrel::pages {

namespace {

using tv::Alignment;
using tv::BorderStyle;
using tv::ElementData;
using tv::FillStyle;
using tv::Kind;

// In twips, like the other lengths here; 15 twips make one pixel at 96 dots to the inch, which is
// why so many positions are rounded to multiples of 15.
constexpr float kArabicBulletSize = 120;

// Line pitch in twips of the volume's fonts, as the pages lay them out.
float pitchOf(const tv::Font& f) {
  // Points become whole pixels first, then the pitch is rounded to whole pixels again. The 9.75
  // point body face gives 13 pixels, 13 x 1.22 = 15.86, so 16 pixels or 240 twips; Arial at 9
  // points gives 12, 13.8, so 14 pixels or 210 twips.
  const float px = std::round(f.size * 96.0f / 72.0f);
  if (f.family == "MS Sans Serif") return std::round(px * 1.22f) * 15;
  return std::round(px * 1.15f) * 15;
}

// A word holds a letter or a digit (any non-ASCII byte counts: the Arabic letters).
bool holdsWord(std::string_view token) {
  // The cast matters because isalnum is undefined for a negative char, which UTF-8 bytes are where
  // char is signed.
  return std::any_of(token.begin(), token.end(), [](char ch) {
    return static_cast<unsigned char>(ch) >= 0x80 || std::isalnum(static_cast<unsigned char>(ch)) != 0;
  });
}

// Our own paragraphs never end in a word alone on their last line: the blank before the last
// word becomes a no-break space, and so does the one before it when the last "word" is a mark
// alone (" :", " ."), so that the last line always holds two words whatever the wrap width.
std::string keepLastWordsTogether(std::string caption) {
  // Works backwards from the last character that is not a blank. In "semelles are :" the mark is
  // bound to "are", then "are" to "semelles", and the loop stops because "are" holds letters.
  std::size_t end = caption.find_last_not_of(' ');
  while (end != std::string::npos) {
    const std::size_t blank = caption.rfind(' ', end);
    if (blank == std::string::npos || blank == 0) break;
    const bool word = holdsWord(std::string_view(caption).substr(blank + 1, end - blank));
    // The no-break space takes two bytes where the blank took one, but the search only moves left
    // from here, so the offsets still to be used do not shift.
    caption.replace(blank, 1, "\u00a0");
    if (word) break;
    end = caption.find_last_not_of(' ', blank - 1);
  }
  return caption;
}

// The units the volume's prose writes after a number, English and Arabic.
constexpr std::string_view kUnits[] = {"m", "cm", "mm", "t", "kg", "t/m2", "t/m'", "kg/cm2", "m2",
                                       "متر", "م", "سم", "مم", "طن", "طن/م2", "كجم/سم2", "م2", "سم2"};

// An empty word is tested before front(), which may not be called on one.
bool startsWithDigit(std::string_view w) { return !w.empty() && std::isdigit(static_cast<unsigned char>(w.front())); }
bool endsWithDigit(std::string_view w) {
  while (!w.empty() && (w.back() == ')' || w.back() == ',' || w.back() == '.')) w.remove_suffix(1);
  return !w.empty() && std::isdigit(static_cast<unsigned char>(w.back()));
}
// A unit, less the punctuation that may follow it ("m,", "سم2)،").
bool isUnit(std::string_view w) {
  // Repeats until a pass removes nothing, since marks can be stacked in any order. They are
  // compared as suffixes rather than single chars because the Arabic comma is two bytes long:
  // "سم2)،" loses the comma, then the bracket, and matches as "سم2".
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (std::string_view mark : {")", ",", ".", ":", ";", "\u060c"})
      if (w.size() >= mark.size() && w.substr(w.size() - mark.size()) == mark) {
        w.remove_suffix(mark.size());
        trimmed = true;
      }
  }
  return std::find(std::begin(kUnits), std::end(kUnits), w) != std::end(kUnits);
}

}  // namespace

// Finds the blanks inside quantities first and replaces them afterwards. In "10 to 15 cm" the
// range rule binds the blanks either side of "to" and the unit rule the one before "cm", so the
// whole quantity stays on one line.
std::string keepQuantitiesTogether(std::string caption) {
  // The words and the blank after each, as byte offsets.
  std::vector<std::pair<std::size_t, std::size_t>> words;  // begin, end
  // A run of blanks yields no empty words, as end equals at there. The min turns npos into the
  // caption's size for the last word.
  for (std::size_t at = 0; at < caption.size();) {
    const std::size_t end = std::min(caption.find(' ', at), caption.size());
    if (end > at) words.emplace_back(at, end);
    at = end + 1;
  }
  // Returns a view into caption, so caption must not be edited until the loop that uses these
  // views has finished.
  auto word = [&](std::size_t i) { return std::string_view(caption).substr(words[i].first, words[i].second - words[i].first); };
  std::vector<std::size_t> bind;  // offsets of blanks to make no-break
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::string_view a = word(i), b = word(i + 1);
    const bool about = (a == "نحو" || a == "(نحو") && startsWithDigit(b);
    const bool unit = endsWithDigit(a) && isUnit(b);
    const bool range = i + 2 < words.size() && endsWithDigit(a) && (b == "إلى" || b == "to") && startsWithDigit(word(i + 2));
    // A word's end offset is also the offset of the blank that follows it.
    if (about || unit || range) bind.push_back(words[i].second);
    if (range) bind.push_back(words[i + 1].second);
  }
  std::sort(bind.begin(), bind.end());
  bind.erase(std::unique(bind.begin(), bind.end()), bind.end());
  // Goes from the last offset to the first, because each replacement lengthens the string by a
  // byte and would shift the offsets after it. This relies on bind being in ascending order.
  for (auto it = bind.rbegin(); it != bind.rend(); ++it)
    if (*it < caption.size() && caption[*it] == ' ') caption.replace(*it, 1, "\u00a0");
  return caption;
}

namespace {

// Top of a square bullet of `size` level with a first line of font f starting at `top`.
float bulletTop(float top, const tv::Font& f, float size) {
  // Centres the bullet on the first line, to the nearest pixel. For the body face's pitch of 240 a
  // bullet of 105 leaves 67.5 above, or 4.5 pixels, which rounds to 5 and puts it 75 twips below
  // top.
  return top + std::round((pitchOf(f) - size) / 2 / 15) * 15;
}

}  // namespace

tv::Font headingFont() { return tv::font("MS Sans Serif", 12, true, 178); }
tv::Font bodyFont() { return tv::font("MS Sans Serif", 9.75f, false, 178); }
tv::Font noteFont() { return tv::font("Arial", 9, false, 178); }
tv::Font captionFont() { return tv::font("Arial", 9.75f, false, 178); }
tv::Font defaultFont() { return tv::Font{}; }

// Stores the fraction first, then the separator, then the whole part: "0.25" becomes "25ر0".
// Right-to-left layout sets the two digit groups from right to left, so the reader sees the whole
// part on the left. A number without a point comes back unchanged.
std::string arabicDecimal(std::string_view decimal) {
  const auto dot = decimal.find('.');
  if (dot == std::string_view::npos) return std::string(decimal);
  std::string out(decimal.substr(dot + 1));
  out += "ر";
  out += decimal.substr(0, dot);
  return out;
}

// A no-break space holds number and unit together, and a word joiner after each slash stops a line
// breaking inside units such as "kg/cm2". Going byte by byte is sound because a slash never occurs
// inside a multi-byte UTF-8 character.
std::string quantity(std::string_view number, std::string_view unit) {
  std::string out(number);
  out += "\u00a0";
  for (char c : unit) {
    out += c;
    if (c == '/') out += "\u2060";
  }
  return out;
}

// --- Headings ---------------------------------------------------------------------------

std::string Leaf::heading(float top, std::string caption, std::string title, tv::Pointer pointer, float left,
                          float arabicRight) {
  // Only this label's name is returned; the Arabic title's name is dropped, so later calls by name
  // reach the English heading alone.
  std::string name = phrase(left, top, std::move(caption), headingFont(), ink::black, Wording::Fixed, pointer);
  // The title's smaller face sits on the heading's baseline: the heading's face (16 pixels)
  // puts its baseline 14.5 pixels below its top, the title's (13 pixels) 11.8 below its own,
  // so the title stands two pixels lower and both baselines fall on the same row.
  if (!title.empty()) arabicTitle(arabicRight, top + 30, std::move(title));
  return name;
}

std::string Leaf::headingText(float top, std::string caption, float left, float width) {
  ElementData e = labelElement(left, top, std::move(caption), headingFont(), ink::black, false);
  e.size(width, pitchOf(e.font)).wrapped();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

// The x passed to labelElement is the title's right edge, not its left.
std::string Leaf::arabicTitle(float right, float top, std::string caption, float size, bool bold) {
  ElementData e = labelElement(right, top, std::move(caption), tv::font("MS Sans Serif", size, bold, 178), ink::black,
                               false);
  e.rtl().align(Alignment::Right).growsLeft();
  e.width = 0;  // fitted leftwards from `right`
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

// --- English text -------------------------------------------------------------------------

std::string Leaf::paragraph(float top, std::string caption, float left, float width, Wording w) {
  // Quantities are bound first so that a closing one counts as a single word. In "a depth of 10
  // cm" the text "10 cm" is already joined, so the last step ties "of" to it as well; in the other
  // order the last line could hold "10 cm" alone.
  if (w == Wording::Ours) caption = keepLastWordsTogether(keepQuantitiesTogether(std::move(caption)));
  ElementData e = labelElement(left, top, std::move(caption), bodyFont(), ink::black, false);
  e.size(width, pitchOf(e.font)).wrapped();
  if (w == Wording::Ours) e.ours();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

std::string Leaf::item(float top, std::string caption, tv::Pointer pointer, float textLeft, float bulletLeft,
                       float bulletSize, float wrapWidth) {
  const tv::Font f = bodyFont();
  put(Marks, named(Kind::Shape).at(bulletLeft, bulletTop(top, f, bulletSize)).size(bulletSize, bulletSize)
                 .fill(ink::red, FillStyle::Solid).style(BorderStyle::None));
  // Without a wrap width the text is a one-line phrase. Either way the name returned is the
  // text's, not the bullet's.
  if (wrapWidth <= 0) return phrase(textLeft, top, std::move(caption), f, ink::black, Wording::Fixed, pointer);
  ElementData e = labelElement(textLeft, top, std::move(caption), f, ink::black, false);
  e.size(wrapWidth, pitchOf(f)).wrapped().pointer(pointer);
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

std::string Leaf::phrase(float left, float top, std::string caption, tv::Font f, tv::Colour c, Wording w,
                         tv::Pointer pointer) {
  ElementData e = labelElement(left, top, std::move(caption), std::move(f), c, false);
  if (pointer == tv::Pointer::Custom) e.hand();
  else e.pointer(pointer);
  if (w == Wording::Ours) e.ours();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

// Lays a second, coloured copy of a word over the same word in a label already on the page. The
// search runs on the caption as stored, so a word group whose blank was made no-break is not found
// by its plain spelling, and the call throws.
std::string Leaf::keyword(const std::string& under, std::string_view word, tv::Pointer pointer, int occurrence) {
  const tv::ElementData* base = nullptr;
  for (const auto& e : page().elements)
    if (e.name == under) base = &e;
  if (!base) throw std::logic_error("no paragraph " + under + " for the keyword " + std::string(word));
  // Whole words only: "art" is not the end of "part".
  const std::string& text = base->caption;
  // Only ASCII letters and digits extend a word; any other byte beside the match counts as its
  // boundary.
  auto letter = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; };
  std::size_t at = std::string::npos, from = 0;
  // Occurrence must be at least 1. Only whole-word hits are counted, yet the search moves on after
  // each hit: for "art" in "part of art", offset 1 is rejected because of the "p", and offset 8 is
  // the first occurrence.
  for (int n = 0; n < occurrence;) {
    at = text.find(word, from);
    if (at == std::string::npos) throw std::logic_error("no \"" + std::string(word) + "\" in " + under);
    from = at + 1;
    const std::size_t end = at + word.size();
    if ((at == 0 || !letter(text[at - 1])) && (end >= text.size() || !letter(text[end]))) ++n;
  }
  // base points into the page's element list, so what is needed from it is read before put() is
  // called.
  ElementData e = labelElement(base->left, base->top, std::string(word), base->font, ink::red, false);
  e.overText(under, at);
  if (pointer == tv::Pointer::Custom) e.hand();
  else e.pointer(pointer);
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

// --- Arabic text --------------------------------------------------------------------------

std::string Leaf::arabic(float top, std::string caption, float left, float right, float bullet, tv::Font f,
                         tv::Colour c, Wording w) {
  // bullet is the mark's x position as well as the switch: zero or less draws none, which is how
  // arabicNote gets plain text.
  if (bullet > 0) {
    put(Marks, named(Kind::Shape).at(bullet, bulletTop(top, f, kArabicBulletSize))
                   .size(kArabicBulletSize, kArabicBulletSize).fill(ink::blue, FillStyle::Solid)
                   .style(BorderStyle::None));
  }
  if (w == Wording::Ours) caption = keepLastWordsTogether(keepQuantitiesTogether(std::move(caption)));
  ElementData e = labelElement(left, top, std::move(caption), std::move(f), c, false);
  // The pitch is taken from e.font because f has just been moved from.
  e.size(right - left, pitchOf(e.font)).wrapped().rtl().align(Alignment::Right);
  if (w == Wording::Ours) e.ours();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

std::string Leaf::arabicNote(float left, float right, float top, std::string caption, tv::Colour c, Wording w,
                             tv::Font f) {
  return arabic(top, std::move(caption), left, right, 0, std::move(f), c, w);
}

std::string Leaf::arabicLabel(Pt at, std::string caption, Side side, std::optional<Pt> to, Wording w, tv::Colour c,
                              tv::Font f) {
  // Worked out before f is moved into the label; the leader needs it later.
  const float mid = at.y + pitchOf(f) / 2;
  ElementData e = labelElement(at.x, at.y, std::move(caption), std::move(f), c, false);
  e.rtl().align(Alignment::Right);
  // With Side::Right, at.x is the label's right edge and the text extends leftwards from it;
  // otherwise at.x is its left edge.
  if (side == Side::Right) {
    e.growsLeft();
    e.width = 0;
  }
  if (w == Wording::Ours) e.ours();
  std::string name = e.name;
  put(Texts, std::move(e));
  if (to) {
    // The leader starts 45 twips clear of the anchored edge, on the outer side: right of a
    // right-anchored label, left of a left-anchored one.
    const float gap = side == Side::Right ? 45 : -45;
    line({at.x + gap, mid}, *to, ink::pink, 1);
  }
  return name;
}

// --- Figure idioms -----------------------------------------------------------------------

std::string Leaf::sectionTitle(float centreX, float top, std::string caption) {
  // The centring rests on an estimated text width, so it is only as exact as that estimate.
  const float w = tv::fig::estimatedWidth(caption, defaultFont());
  ElementData e = labelElement(std::round((centreX - w / 2) / 15) * 15, top, std::move(caption), defaultFont(),
                               ink::red, false);
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

// view is a direction of length 1, with y growing downwards, so {0, -1} looks up the page. Its
// length scales the arrows at both ends and the letters' distance from the cut.
void Leaf::sectionCut(Pt a, Pt b, Pt view, const std::string& letter, float arrow) {
  line(a, b, ink::red, 1, BorderStyle::Dotted);
  for (Pt end : {a, b}) {
    // The arrow stands on the end of the cut, pointing the way the section looks.
    const Pt tail{end.x - view.x * arrow, end.y - view.y * arrow};
    line(end, tail, ink::red, 1);
    // this-> is needed because the parameter arrow, a length, hides the method of the same name.
    this->arrow(end, {end.x + view.x * arrow, end.y + view.y * arrow}, ink::red, 1, 90);
    const Pt at{tail.x - view.x * 60, tail.y - view.y * 60};
    const tv::Font f = defaultFont();
    const float w = tv::fig::estimatedWidth(letter, f), h = pitchOf(f);
    float left = at.x - w / 2, top = at.y - h / 2;
    // Moves the letter wholly beyond the arrow's tail. With the cut at y 3840, an upward view and
    // an arrow of 200, the tail is at 4040 and the letter's top at 4100, rounded to 4095.
    if (view.y > 0.5f) top = at.y - h;        // letter above a downward arrow
    else if (view.y < -0.5f) top = at.y;      // below an upward one
    if (view.x > 0.5f) left = at.x - w;
    else if (view.x < -0.5f) left = at.x;
    ElementData e = labelElement(std::round(left / 15) * 15, std::round(top / 15) * 15, letter, f, ink::red, false);
    put(Texts, std::move(e));
  }
}

void Leaf::breakLine(Pt a, Pt b, tv::Colour c) {
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  // Two equal points have no direction, and the divisions below would be by zero.
  if (len <= 0) return;
  const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  const float half = std::min(60.0f, len / 6), rise = 75;
  const Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
  // Normal to the line: the zigzag's peaks stand either side of it.
  const float nx = -uy, ny = ux;
  path({a, {m.x - ux * half, m.y - uy * half}, {m.x - ux * half / 3 + nx * rise, m.y - uy * half / 3 + ny * rise},
        {m.x + ux * half / 3 - nx * rise, m.y + uy * half / 3 - ny * rise}, {m.x + ux * half, m.y + uy * half}, b},
       c, 1);
}

void Leaf::propertyLine(float x, float top, float bottom, int outside, float bare) {
  constexpr float strip = 120;  // wide enough for the hatch's diagonals to read
  // A negative outside puts the strip left of the line, anything else right of it. bare leaves the
  // top of the strip unhatched while the line still runs its full height.
  hatch(outside < 0 ? x - strip : x, top + bare, strip, bottom - top - bare, FillStyle::UpwardDiagonal, ink::red);
  line({x, top}, {x, bottom}, ink::red, 2);
}

void Leaf::columnInPlan(Pt centre, float width, float height) {
  face(centre.x - width / 2, centre.y - height / 2, width, height, ink::reinforced);
}

void Leaf::columnLoad(Pt head, float length, std::string caption, tv::Colour c) {
  // head is the arrow's tip, where the load acts; the shaft rises from it and the caption sits one
  // line pitch above the shaft's start.
  arrow({head.x, head.y - length}, head, c, 2, 105);
  const tv::Font f = defaultFont();
  textCentred(head.x, head.y - length - pitchOf(f), caption, f, c);
}

void Leaf::columnStub(float cx, float top, float bottom, float width) {
  column(cx, top, bottom, width);
  breakLine({cx - width / 2 - 45, top}, {cx + width / 2 + 45, top});
}

void Leaf::columnGrid(const std::vector<float>& xs, const std::vector<float>& ys, float size) {
  for (float y : ys)
    for (float x : xs) columnInPlan({x, y}, size, size);
}

void Leaf::gridBands(const std::vector<float>& xs, const std::vector<float>& ys, float width, float clear) {
  // clear is taken off at both ends of a bay, so grid lines at 0 and 3000 with a clear of 150 give
  // a band from 150 to 2850. The coordinates must be in ascending order, and fewer than two leave
  // that direction without bands.
  for (float y : ys)
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) semellePlan({xs[i] + clear, y}, {xs[i + 1] - clear, y}, width);
  for (float x : xs)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) semellePlan({x, ys[j] + clear}, {x, ys[j + 1] - clear}, width);
}

void Leaf::concreteStrokes(float left, float top, float width, float height, int count, tv::Colour c) {
  // A fixed low-discrepancy scatter: the same texture on every visit and every machine.
  const float inset = 45;
  // Blocks of 90 twips or less in either direction stay plain, as the insets leave no room for
  // strokes.
  if (width <= 2 * inset || height <= 2 * inset) return;
  for (int i = 0; i < count; ++i) {
    // Steps by the golden ratio's fraction, giving 0.5, 0.118, 0.736 and so on, so neighbouring
    // strokes land far apart across the width while v goes evenly down the height.
    const float u = std::fmod(0.5f + 0.618034f * static_cast<float>(i), 1.0f);
    const float v = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // The 60 is the longest stroke, so in a block at least 150 wide the right-hand ends also stay
    // within the inset.
    const float x = left + inset + u * (width - 2 * inset - 60);
    const float y = top + inset + v * (height - 2 * inset);
    const float dx = (i % 3 == 0) ? 60 : (i % 3 == 1 ? 45 : 30), dy = (i % 2 == 0) ? 15 : -15;
    line({x, y}, {x + dx, y + dy}, c, 1);
  }
}

void Leaf::column(float cx, float top, float bottom, float width, float barsTo, bool cut) {
  const float l = cx - width / 2, r = cx + width / 2;
  // A cut column gets two separate sides, leaving its top to the break line; an uncut one has a
  // closed top. Both stay open at the bottom, where the column runs into the footing.
  if (cut) {
    reinforcedOutline({{l, bottom}, {l, top}}, true);
    reinforcedOutline({{r, bottom}, {r, top}}, true);
    breakLine({l - 45, top}, {r + 45, top});
  } else {
    reinforcedOutline({{l, bottom}, {l, top}, {r, top}, {r, bottom}}, true);
  }
  if (barsTo <= 0) return;
  // The starter bars bend outwards at their feet, clear above the mesh they rest on.
  const float inset = std::min(45.0f, width / 5), foot = std::max(150.0f, width * 0.6f);
  line({l + inset, top + 45}, {l + inset, barsTo}, ink::steel, 1);
  line({l + inset, barsTo}, {l + inset - foot, barsTo}, ink::steel, 1);
  line({r - inset, top + 45}, {r - inset, barsTo}, ink::steel, 1);
  line({r - inset, barsTo}, {r - inset + foot, barsTo}, ink::steel, 1);
}

void Leaf::footingMesh(float left, float right, float bottom, float upTo, int dots, float cover) {
  const float l = left + cover, r = right - cover, y = bottom - cover;
  // One bent bar: up at both ends to upTo, and flat at cover above the underside. The dots above
  // it stand for the bars crossing the section.
  bar({{l, upTo}, {l, y}, {r, y}, {r, upTo}});
  const float d = 45;
  if (dots > 0) barDots(l + 90, r - 90, y - d / 2 - 15, dots, d);
}

void Leaf::footingPlan(Pt c, float half, float baseHalf, float columnHalf) {
  auto square = [&](float h) { return std::vector<Pt>{{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}}; };
  // A baseHalf of zero or less leaves out the plain-concrete base.
  if (baseHalf > 0) plainOutline(square(baseHalf));
  reinforcedOutline(square(half));
  reinforcedOutline(square(columnHalf));
}

void Leaf::semellePlan(Pt a, Pt b, float width) { memberAbove(a, b, width, ink::reinforced, 2); }

void Leaf::stirrup(float left, float top, float width, float height, float cover, float cornerBar) {
  const float l = left + cover, t = top + cover, r = left + width - cover, b = top + height - cover;
  path({{l, t}, {r, t}, {r, b}, {l, b}}, ink::steel, 1, true);
  if (cornerBar > 0) {
    // Each end leaves its leg just past the bar and runs in at 45 degrees.
    const float past = cornerBar * 1.5f, tail = std::min(150.0f, (r - l) / 3);
    line({l + past, t}, {l + past + tail, t + tail}, ink::steel, 1);
    line({l, t + past}, {l + tail, t + past + tail}, ink::steel, 1);
    return;
  }
  // Both hooks bend at 135 degrees into the core.
  const float hook = std::min(90.0f, (r - l) / 3);
  // 0.7 is close to the cosine of 45 degrees, so here hook is the drawn length: 90 gives 63 across
  // and 63 down.
  line({l + 30, t}, {l + 30 + hook * 0.7f, t + hook * 0.7f}, ink::steel, 1);
  line({l, t + 30}, {l + hook * 0.7f, t + 30 + hook * 0.7f}, ink::steel, 1);
}

void Leaf::diameterSign(const std::string& note, std::string_view before, tv::Colour c, int occurrence) {
  const tv::ElementData* base = nullptr;
  for (const auto& e : page().elements)
    if (e.name == note) base = &e;
  if (!base) throw std::logic_error("no note " + note + " for a diameter sign");
  const std::string& text = base->caption;
  std::size_t at = std::string::npos, from = 0;
  // Unlike keyword, this counts plain matches, inside words too, and continues after the whole
  // match. Occurrence must be at least 1.
  for (int n = 0; n < occurrence; ++n) {
    at = text.find(before, from);
    if (at == std::string::npos) throw std::logic_error("no \"" + std::string(before) + "\" in " + note);
    from = at + before.size();
  }
  const std::size_t gap = at + before.size();
  // The sign needs plain blanks after the given text as its place; a no-break space is not
  // accepted as a gap, and neither are blanks that end the note.
  const std::size_t end = text.find_first_not_of(' ', gap);
  if (end == gap || end == std::string::npos) throw std::logic_error("no gap after \"" + std::string(before) + "\" in " + note);
  // A copy, since base may no longer be valid once put() has added the oval.
  const tv::Font f = base->font;
  // An oval about the height of the note's figures, and the stroke across it.
  const float h = std::round(f.size * 96.0f / 72.0f * 0.75f) * 15, w = std::round(h * 0.75f / 15) * 15;
  put(Texts, named(Kind::Shape).size(w, h).shaped(tv::ShapeKind::Oval).border(c).width_px(1)
                 .centredOver(note, gap, end - gap));
  // The stroke a size larger than the note's face, so that it shows beyond the oval.
  tv::Font strokeFace = f;
  strokeFace.size = f.size < 9 ? 9.75f : f.size + 1.5f;
  ElementData slash = labelElement(0, 0, "/", strokeFace, c, false);
  slash.rtl().centredOver(note, gap, end - gap);
  put(Texts, std::move(slash));
}

std::string Leaf::underline(const std::string& label, tv::Colour c) {
  const tv::ElementData* base = nullptr;
  for (const auto& e : page().elements)
    if (e.name == label) base = &e;
  if (!base) throw std::logic_error("no label " + label + " to underline");
  // The span is given in bytes from 0 to the caption's size, so the line covers the whole label.
  ElementData e = named(Kind::Line).border(c).width_px(1).underText(label, 0, base->caption.size());
  std::string name = e.name;
  put(Lines, std::move(e));
  return name;
}

void Leaf::plainBlock(float left, float top, float width, float height) {
  box(left, top, width, height);
  // One stroke for each 60000 square twips, but at least three: a base of 1200 by 150 gets 3, a
  // footing of 1200 by 450 gets 9.
  concreteStrokes(left, top, width, height, std::max(3, static_cast<int>(width * height / 60000)));
}

void Leaf::plainOutline(const std::vector<Pt>& points) { outline(points); }

void Leaf::masonryWall(float left, float top, float width, float height) {
  hatch(left, top, width, height, FillStyle::UpwardDiagonal, ink::masonry);
  const float r = left + width, b = top + height;
  path({{left, top}, {r, top}, {r, b}, {left, b}}, ink::masonryEdge, 1, true);
}

void Leaf::masonryOutline(const std::vector<Pt>& points) { path(points, ink::masonryEdge, 1, true); }

void Leaf::reinforcedBlock(float left, float top, float width, float height) {
  const float r = left + width, b = top + height;
  reinforcedOutline({{left, top}, {r, top}, {r, b}, {left, b}});
}

void Leaf::reinforcedOutline(const std::vector<Pt>& points, bool open) {
  // An open outline leaves out the edge from the last point back to the first, for faces that run
  // on into another part.
  path(points, ink::reinforced, 2, !open);
}

void Leaf::earth(float y, float x1, float x2, const std::vector<std::pair<float, float>>& gaps) {
  ground(y, x1, x2, gaps);
  // Each tick spans 90 twips in steps of 150 and is dropped if it overlaps a gap. Over 0 to 600
  // with a gap from 200 to 400, those at 60 and 510 are drawn, those at 210 and 360 skipped.
  for (float x = x1 + 60; x + 90 <= x2; x += 150) {
    bool inGap = false;
    for (const auto& [a, b] : gaps) inGap = inGap || (x + 90 > a && x < b);
    if (!inGap) line({x + 90, y + 30}, {x, y + 120}, ink::soil, 1);
  }
}

std::string Leaf::figureCaption(float centreX, float top, std::string caption, float underline, tv::Font f) {
  // Centred in a box as wide as its underline, so that it stays centred whatever the face.
  const float left = std::round((centreX - underline / 2) / 15) * 15;
  ElementData e = labelElement(left, top, std::move(caption), f, ink::black, false);
  e.size(underline, pitchOf(e.font)).wrapped().rtl().align(Alignment::Centre);
  // Just below the Arabic face's descenders, which reach under the line's pitch.
  const float y = top + pitchOf(e.font) + 60;
  std::string name = e.name;
  put(Texts, std::move(e));
  // underline is a width here and hides the method of that name; the rule is a separate line whose
  // name is not returned.
  line({left, y}, {left + underline, y}, ink::black, 1);
  return name;
}

void Leaf::pile(Pt head, Pt toe, float width, bool shoe) {
  const float dx = toe.x - head.x, dy = toe.y - head.y;
  const float len = std::hypot(dx, dy);
  if (len <= 0) return;
  const float ux = dx / len, uy = dy / len, nx = -uy * width / 2, ny = ux * width / 2;
  // The shaft is shortened by the shoe's length, so the point falls exactly on toe. A pile 300
  // wide and 1000 long gets a shoe of 240; a very short one gives up half its length at most.
  const float toeLength = shoe ? std::min(width * 0.8f, len / 2) : 0;
  const Pt end{toe.x - ux * toeLength, toe.y - uy * toeLength};
  std::vector<Pt> points{{head.x + nx, head.y + ny}, {end.x + nx, end.y + ny}};
  if (shoe) points.push_back(toe);
  points.push_back({end.x - nx, end.y - ny});
  points.push_back({head.x - nx, head.y - ny});
  // face takes an upright rectangle, so only vertical piles get the white backing, and only along
  // the shaft. The min and abs let the head lie above or below the toe.
  if (std::abs(dx) < 1) face(head.x - width / 2, std::min(head.y, end.y), width, std::abs(end.y - head.y), tv::RGB(255, 255, 255));
  reinforcedOutline(points);
}

void Leaf::onWhite(const std::string& label) {
  // A name that matches nothing is passed over silently, unlike in keyword or underline, which
  // throw.
  for (auto& e : page().elements)
    if (e.name == label) e.opaqueBack().back(tv::RGB(255, 255, 255));
}

}  // namespace vandrel::pages
