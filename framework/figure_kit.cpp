/*
 * Turns drawing calls, with positions in twips at 15 to the pixel, into named elements appended to
 * a page's data. Drawing calls end in put(), which tags the element with a layer and takes its
 * name from a Namer that avoids names already on the page. Nothing is ordered while drawing: the
 * destructor first breaks outlines that pass under registered members, then regroups what was
 * drawn into layers, front first. The page must therefore outlive the sketch, and its element list
 * has its final order only once the sketch is gone.
 */
#include "framework/figure_kit.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <cmath>

namespace tv::fig {

namespace {

// Advance widths of the sans-serif face (Arial metrics, which its substitute shares), in
// thousandths of an em, for the printable ASCII characters from the space on.
constexpr short kWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  //  !"#$%&'()*+,-./
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0-9 :;<=>?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @A-O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P-Z [\]^_
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `a-o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p-z {|}~

// Points to whole pixels at 96 per inch: 8.25 gives 11, 9.75 gives 13 and 12 gives 16.
float pixelSize(const Font& f) { return std::round(f.size * 96.0f / 72.0f); }

constexpr float kBulletSize = 120;
constexpr float kBulletGap = 120;  // between the bullet's right edge and its text
constexpr float kEndMarkWidth = 90, kEndMarkHeight = 75;

float length(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// linePitch() and estimatedWidth() choose their rule by these family names, so changing a family
// here also changes line heights and centring.
Font headingFont() { return font("MS Sans Serif", 12, true, 178); }
Font bodyFont() { return font("MS Sans Serif", 9.75f, false, 178); }
Font labelFont() { return font("MS Sans Serif", 8.25f, false, 178); }
Font numberFont() { return font("MS Mincho", 8.25f, false, 128); }
Font symbolFont(float size) { return font("Symbol", size, false, 2); }

// Result in twips. The 9.75 point body font is 13 px, 13 * 1.22 rounds to 16 px, so 240 twips; the
// 8.25 point label font gives 13 px, 195 twips.
float linePitch(const Font& f) {
  const float px = pixelSize(f);
  if (f.family == "MS Sans Serif") return std::round(px * 1.22f) * 15;
  return px * 15;  // the Mincho and Symbol substitutes run about one em
}

// Works on UTF-8 bytes: a lead byte counts as one average character and continuation bytes (0x80
// to 0xBF) add nothing, so a two-byte letter is counted once. "AB" in the label font is 1334 units
// * 11 px / 1000, rounded to 15 px, which is 225 twips.
float estimatedWidth(const std::string& caption, const Font& f) {
  float units = 0;
  for (unsigned char ch : caption) {
    if (ch >= 32 && ch < 127) units += kWidths[ch - 32];
    else if (ch >= 0xC0 || ch < 0x80) units += 556;  // first byte of any other character
  }
  if (f.bold) units *= 1.08f;
  // Replaces the sum above, bold factor included, and counts bytes, so it holds for single-byte
  // captions such as digits.
  if (f.family == "MS Mincho") units = 500.0f * static_cast<float>(caption.size());  // half-width
  return std::round(units * pixelSize(f) / 1000.0f) * 15;
}

// ---------------------------------------------------------------------------------------

Namer::Namer(const PageData& page, int first) : page_(page), first_(first) {}

// The counter of a kind only moves forward, so two calls never return the same name even if the
// first was not yet added. With first_ at 1 and numbers 1 and 2 of that kind taken on the page,
// the result ends in 3.
std::string Namer::next(Kind kind) {
  // A changed element count is the sign that somebody else added to the page, and the set of names
  // is then read afresh.
  if (taken_.empty() || seen_ != page_.elements.size()) {
    taken_.clear();
    for (const ElementData& e : page_.elements) taken_.insert(e.name);
    seen_ = page_.elements.size();
  }
  int& n = counters_[static_cast<int>(kind)];
  for (;;) {
    std::string name = kindName(kind) + std::to_string(first_ + n++);
    if (!taken_.count(name)) return name;
  }
}

// To be called after the element is in the page, when the count is exactly one more than last
// seen. It keeps the set current, so that a run of drawing calls does not reread the whole page
// for each name.
void Namer::added(const std::string& name) {
  // Anything else added since the last look is found by looking again.
  if (seen_ + 1 != page_.elements.size()) return;
  taken_.insert(name);
  ++seen_;
}

// ---------------------------------------------------------------------------------------

Sketch::Sketch(PageData& page, Look look) : page_(page), look_(look), names_(page), base_(page.elements.size()) {}

// put() writes the panel's name into the container of each element, so positions given to this
// sketch are those inside the panel.
Sketch::Sketch(PageData& page, Look look, std::string panel) : Sketch(page, look) { panel_ = std::move(panel); }

// Only elements from base_ on are moved; what the page held before the sketch began stays where it
// was. If lines a and b are drawn with the page's own element p added between them, the order a,
// p, b becomes b, a, p.
Sketch::~Sketch() {
  if (drawn_.empty()) return;
  // Has to run before the grouping: the pieces it adds are appended to the page and recorded in
  // drawn_, and so are sorted into layers with the rest.
  hideUnderMembers();
  // The elements since the start: this sketch's, in the order drawn, and the page's own (or
  // another sketch's), which keep their order after this sketch's layers.
  std::vector<ElementData>& all = page_.elements;
  std::vector<std::size_t> layers[LayerCount], others;
  for (std::size_t i = base_; i < all.size(); ++i) {
    auto found = drawn_.find(all[i].name);
    if (found == drawn_.end()) {
      others.push_back(i);
      continue;
    }
    layers[found->second].push_back(i);
    drawn_.erase(found);  // a copy of the name the page adds later is the page's
  }
  // The new order is gathered aside because the elements are moved out of the very range it is
  // written back to. Each index lands in one layer or in others, so the counts match.
  std::vector<ElementData> laid;
  laid.reserve(all.size() - base_);
  // Front of its layer: later calls cover earlier ones.
  for (const std::vector<std::size_t>& layer : layers)
    for (auto i = layer.rbegin(); i != layer.rend(); ++i) laid.push_back(std::move(all[*i]));
  for (std::size_t i : others) laid.push_back(std::move(all[i]));
  std::move(laid.begin(), laid.end(), all.begin() + static_cast<std::ptrdiff_t>(base_));
}

namespace {

// The part of the segment p0-p1 inside the convex polygon (corners in either turning order),
// as parameters along it; empty when it only touches or misses.
std::optional<std::pair<float, float>> insideOf(Pt p0, Pt p1, const std::vector<Pt>& poly) {
  // Twice the signed area; its sign tells the turning order, which makes the normals below point
  // inward for either order.
  float area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const float turn = area > 0 ? 1.0f : -1.0f;
  // The interval starts as the whole segment and each edge cuts it down. For a line from x = 0 to
  // 1000 across an upright member between 400 and 600, the left edge raises t0 to 0.405 and the
  // right edge lowers t1 to 0.595, the 5 twip margin included.
  float t0 = 0, t1 = 1;
  const float dx = p1.x - p0.x, dy = p1.y - p0.y;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Pt a = poly[i], b = poly[(i + 1) % poly.size()];
    // Inward normal of the edge a-b; a point is strictly inside when its distance is positive.
    const float nx = -(b.y - a.y) * turn, ny = (b.x - a.x) * turn, len = std::hypot(nx, ny);
    // A repeated corner gives an edge without direction, which limits nothing.
    if (len <= 0) continue;
    // Inside means more than a few twips in: a line along the edge is not under the member.
    const float margin = 5 * len;
    // Both values are scaled by the edge length: start is how far p0 lies inside the margin, along
    // is how much that changes from p0 to p1.
    const float start = nx * (p0.x - a.x) + ny * (p0.y - a.y) - margin, along = nx * dx + ny * dy;
    // Parallel to the edge: the segment is either wholly outside it, and so misses the polygon, or
    // not limited by it. This also keeps the division below away from zero.
    if (std::abs(along) < 1e-6f) {
      if (start <= 0) return std::nullopt;
      continue;
    }
    // The parameter where the line crosses the margin: heading inward it is an entry and raises
    // t0, heading outward an exit and lowers t1.
    const float t = -start / along;
    if (along > 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t1 - t0 <= 1e-4f) return std::nullopt;
  // A line that ends on the member's edge is hidden up to its end, not short of it by the
  // margin: no sliver of it stays solid.
  const float length = std::hypot(dx, dy), sliver = 6;
  if (t0 * length <= sliver) t0 = 0;
  if ((1 - t1) * length <= sliver) t1 = 1;
  return std::pair{t0, t1};
}

}  // namespace

// Only records the area. The hiding is done in the destructor, so lines drawn before and after
// this call are treated alike. The corners must go round a convex shape, as insideOf() tests one
// edge at a time.
void Sketch::above(std::vector<Pt> convex) { members_.push_back(std::move(convex)); }

// The axis runs from a to b, and width is measured across it, half to each side. Only the two long
// edges are drawn; the ends stay open.
void Sketch::memberAbove(Pt a, Pt b, float width, Colour c, int widthPx) {
  const float len = std::hypot(b.x - a.x, b.y - a.y);
  if (len <= 0) return;
  const float nx = -(b.y - a.y) / len * width / 2, ny = (b.x - a.x) / len * width / 2;
  for (float side : {1.0f, -1.0f}) {
    line({a.x + side * nx, a.y + side * ny}, {b.x + side * nx, b.y + side * ny}, c, widthPx);
    // line() has just appended the edge, so it is the last element. Recording its name keeps the
    // edge solid, even where it lies under another member.
    memberEdges_.insert(page_.elements.back().name);
  }
  above({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

void Sketch::hideUnderMembers() {
  if (members_.empty()) return;
  // Fixed before the loop, because line() appends pieces while it runs and those must not be split
  // again.
  const std::size_t end = page_.elements.size();
  for (std::size_t i = base_; i < end; ++i) {
    // A copy, not a reference: line() can make the vector reallocate, and the element's own end
    // points are overwritten below while the original colour and width are still needed.
    const ElementData e = page_.elements[i];
    // Only solid lines of at least 2 px count as outlines, so hatching, dimension lines and other
    // one-pixel lines run through unbroken. Shapes are not split either.
    if (e.kind != Kind::Line || e.borderStyle != BorderStyle::Solid || e.borderWidth < 2 ||
        memberEdges_.count(e.name) || !drawn_.count(e.name) || e.borderColor == look_.steel)
      continue;  // bars are no outlines: in a section they lie in the cut, in front of all
    const Pt p0{e.x1, e.y1}, p1{e.x2, e.y2};
    std::vector<std::pair<float, float>> hidden;
    for (const std::vector<Pt>& m : members_)
      if (auto in = insideOf(p0, p1, m)) hidden.push_back(*in);
    if (hidden.empty()) continue;
    // Sorted by start, so that one sweep can merge overlapping members.
    std::sort(hidden.begin(), hidden.end());
    auto at = [&](float t) { return Pt{p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y)}; };
    // Solid where it shows, dotted and thin where a member above hides it; the first piece
    // keeps the line's own element.
    std::vector<std::tuple<float, float, bool>> pieces;
    // t is how far the line is already covered by pieces. Hidden parts 0.2 to 0.5 and 0.4 to 0.7
    // give solid 0 to 0.2, dotted 0.2 to 0.5, dotted 0.5 to 0.7 and solid 0.7 to 1.
    float t = 0;
    for (auto [from, to] : hidden) {
      if (to <= t) continue;
      if (from > t) pieces.emplace_back(t, from, false);
      pieces.emplace_back(std::max(from, t), to, true);
      t = to;
    }
    if (t < 1) pieces.emplace_back(t, 1.0f, false);
    bool first = true;
    for (auto [from, to, under] : pieces) {
      const Pt a = at(from), b = at(to);
      if (first) {
        ElementData& own = page_.elements[i];
        own.x1 = a.x, own.y1 = a.y, own.x2 = b.x, own.y2 = b.y;
        if (under) own.style(BorderStyle::Dotted).width_px(1);
        first = false;
      } else {
        line(a, b, e.borderColor, under ? 1 : e.borderWidth, under ? BorderStyle::Dotted : BorderStyle::Solid);
      }
    }
  }
}

// The one way into the page for this sketch. The destructor knows its own elements only by the
// names recorded here; one pushed directly would be laid behind them with the page's own.
void Sketch::put(Layer layer, ElementData e) {
  if (!panel_.empty()) e.container = panel_;
  drawn_.emplace(e.name, layer);
  page_.elements.push_back(std::move(e));
  // Reads the name back from the page, since e has been moved from.
  names_.added(page_.elements.back().name);
}

ElementData Sketch::named(Kind kind) { return withDefaults(kind, names_.next(kind)); }

ElementData Sketch::labelElement(float left, float top, std::string caption, Font f, Colour c, bool opaque) {
  ElementData e = named(Kind::Label).at(left, top).withCaption(std::move(caption)).withFont(std::move(f)).fore(c).autoSized();
  if (opaque) e.opaqueBack().back(ink::white);
  else e.transparent();
  return e;
}

// --- Text ---------------------------------------------------------------------------------

void Sketch::heading(float left, float top, std::string caption) { text(left, top, std::move(caption), headingFont()); }

// The width is fixed for wrapping, and the height starts at one line.
void Sketch::body(float left, float top, float width, std::string caption) {
  ElementData e = labelElement(left, top, std::move(caption), bodyFont(), ink::black, false);
  e.size(width, linePitch(e.font)).wrapped();
  put(Texts, std::move(e));
}

void Sketch::text(float left, float top, std::string caption, Font f, Colour c) {
  put(Texts, labelElement(left, top, std::move(caption), std::move(f), c, false));
}

// The label sizes itself, so centring rests on the estimated width. The left edge is rounded to 15
// twips, a whole pixel: 225 twips of text centred on 1000 start at 885.
void Sketch::textCentred(float centreX, float top, const std::string& caption, Font f, Colour c) {
  const float w = estimatedWidth(caption, f);
  text(std::round((centreX - w / 2) / 15) * 15, top, caption, std::move(f), c);
}

// Takes the position of the text, not of the bullet: the square ends kBulletGap left of the text
// and is centred on its first line. In the body font, with a pitch of 240, it sits 60 twips below
// textTop.
void Sketch::bullet(float textLeft, float textTop, const Font& f) {
  const float top = textTop + std::round((linePitch(f) - kBulletSize) / 2);
  put(Marks, named(Kind::Shape).at(textLeft - kBulletGap - kBulletSize, top).size(kBulletSize, kBulletSize)
                 .fill(ink::bullet, FillStyle::Solid).style(BorderStyle::None));
}

void Sketch::bulleted(float textLeft, float textTop, std::string caption, Font f) {
  bullet(textLeft, textTop, f);
  text(textLeft, textTop, std::move(caption), std::move(f));
}

// --- Figure labels ------------------------------------------------------------------------

void Sketch::label(float left, float top, std::string caption, Colour c) {
  put(Texts, labelElement(left, top, std::move(caption), labelFont(), c, look_.opaqueLabels));
}

void Sketch::labelCentred(float centreX, float top, std::string caption, Colour c) {
  const float w = estimatedWidth(caption, labelFont());
  label(std::round((centreX - w / 2) / 15) * 15, top, std::move(caption), c);
}

void Sketch::labelOn(Pt centre, std::string caption, Colour c) {
  const float w = estimatedWidth(caption, labelFont()), h = linePitch(labelFont());
  label(std::round((centre.x - w / 2) / 15) * 15, std::round((centre.y - h / 2) / 15) * 15, std::move(caption), c);
}

// The transparent flag wins over the look's opaque labels, for a sign that must not blank out what
// lies behind it.
void Sketch::symbol(float left, float top, std::string caption, float size, Colour c, bool transparent) {
  put(Texts, labelElement(left, top, std::move(caption), symbolFont(size), c, look_.opaqueLabels && !transparent));
}

// A box of fixed size with centred text, so the number stays on its centre even if the real glyph
// width differs from the estimate. One digit gives 90 + 60 = 150 twips by 165.
void Sketch::number(Pt centre, std::string caption) {
  const Font f = numberFont();
  const float w = estimatedWidth(caption, f) + 60, h = linePitch(f);
  ElementData e = named(Kind::Label).at(centre.x - w / 2, centre.y - h / 2).size(w, h).withCaption(std::move(caption))
                      .withFont(f).fore(ink::red).transparent().align(Alignment::Centre);
  put(Texts, std::move(e));
}

// --- Formulas -------------------------------------------------------------------------------

void Sketch::fraction(float left, float barY, float width, const std::string& numerator,
                      const std::string& denominator, Colour c, const Font& f) {
  // The numerator is set a full line plus one pixel above the bar, the denominator one pixel below
  // it. In the label font the numerator's top is at barY - 210.
  const float pitch = linePitch(f);
  textCentred(left + width / 2, barY - pitch - 15, numerator, f, c);
  textCentred(left + width / 2, barY + 15, denominator, f, c);
  line({left, barY}, {left + width, barY}, c);
}

void Sketch::rootSign(float left, float top, float right, float bottom, Colour c, bool tick) {
  // With top 0 and bottom 300, mid is 180: the tick rises from 210 to 180, the stroke falls to
  // 300, climbs to 0 at left + 225 and runs on to right, which should lie beyond that point.
  const float mid = top + (bottom - top) * 0.6f;
  if (tick) line({left, mid + 30}, {left + 60, mid}, c);
  path({{left + 60, mid}, {left + 135, bottom}, {left + 225, top}, {right, top}}, c);
}

// --- Lines and outlines -------------------------------------------------------------------

void Sketch::line(Pt a, Pt b, Colour c, int widthPx, BorderStyle s) {
  put(Lines, named(Kind::Line).from(a.x, a.y).to(b.x, b.y).border(c).width_px(widthPx).style(s));
}

void Sketch::path(const std::vector<Pt>& points, Colour c, int widthPx, bool closed) {
  for (std::size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i], c, widthPx);
  // Two points are joined by one line already; closing them would draw it twice.
  if (closed && points.size() > 2) line(points.back(), points.front(), c, widthPx);
}

void Sketch::outline(const std::vector<Pt>& points, bool open) { path(points, look_.concrete, look_.concreteWidth, !open); }

// Made of four lines, so that a member above can hide part of an edge; frame() is a single shape
// and stays whole.
void Sketch::box(float left, float top, float width, float height) {
  const float r = left + width, b = top + height;
  outline({{left, top}, {r, top}, {r, b}, {left, b}});
}

void Sketch::frame(float left, float top, float width, float height, Colour c, int widthPx) {
  put(Lines, named(Kind::Shape).at(left, top).size(width, height).border(c).width_px(widthPx));
}

// Each gap is a pair of left and right ends, in any order and free to overlap. From 0 to 1000 with
// gaps 200 to 400 and 300 to 500, it draws 0 to 200 and 500 to 1000. At 2 px these lines are also
// dotted under members.
void Sketch::ground(float y, float x1, float x2, const std::vector<std::pair<float, float>>& gaps) {
  std::vector<std::pair<float, float>> g = gaps;
  std::sort(g.begin(), g.end());
  float from = x1;
  for (const auto& [a, b] : g) {
    if (a > from) line({from, y}, {std::min(a, x2), y}, ink::ground, 2);
    from = std::max(from, b);
  }
  if (from < x2) line({from, y}, {x2, y}, ink::ground, 2);
}

void Sketch::arrow(Pt tail, Pt head, Colour c, int widthPx, float headLength) {
  const float len = length(tail, head);
  if (len <= 0) return;
  const float ux = (head.x - tail.x) / len, uy = (head.y - tail.y) / len;
  // A short arrow becomes all head, rather than a head reaching back past its tail.
  const float hl = std::min(headLength, len);
  const Pt base{head.x - ux * hl, head.y - uy * hl};
  // The shaft stops at the base of the head, so a thick one does not blunt the tip.
  line(tail, base, c, widthPx);
  // The barb is filled by a fan of one-pixel lines from the tip across its base.
  const float half = hl * 0.4f;
  // Enough steps that neighbouring lines are at most one pixel apart at the base: a head of 105
  // twips is 84 wide there, which takes 6 steps and so 7 lines.
  const int steps = std::max(2, static_cast<int>(std::ceil(2 * half / 15)));
  for (int i = 0; i <= steps; ++i) {
    const float t = -half + 2 * half * static_cast<float>(i) / static_cast<float>(steps);
    line(head, {base.x - uy * t, base.y + ux * t}, c, 1);
  }
}

// The arrows point up the page, from the base line at y + len to their tips at y. They are spread
// evenly with one at each end: four between 0 and 900 stand at 0, 300, 600 and 900. A single one
// stands in the middle, which also avoids dividing by zero.
void Sketch::pressure(float x1, float x2, float y, float len, int count) {
  line({x1, y + len}, {x2, y + len}, ink::pressure, 1);
  for (int i = 0; i < count; ++i) {
    const float x = count == 1 ? (x1 + x2) / 2 : x1 + (x2 - x1) * static_cast<float>(i) / static_cast<float>(count - 1);
    arrow({x, y + len}, {x, y}, ink::pressure, 1, std::min(105.0f, len / 2));
  }
}

// The steel colour is what exempts these lines from hideUnderMembers(), so a bar drawn in another
// colour could be broken up.
void Sketch::bar(const std::vector<Pt>& points) { path(points, look_.steel, look_.steelWidth); }

void Sketch::dot(Pt centre, float diameter, Colour c) {
  put(Marks, named(Kind::Shape).at(centre.x - diameter / 2, centre.y - diameter / 2).size(diameter, diameter)
                 .shaped(ShapeKind::Circle).fill(c, FillStyle::Solid).border(c));
}

void Sketch::ring(Pt centre, float diameter, Colour c, int widthPx) {
  put(Lines, named(Kind::Shape).at(centre.x - diameter / 2, centre.y - diameter / 2).size(diameter, diameter)
                 .shaped(ShapeKind::Circle).border(c).width_px(widthPx));
}

void Sketch::barDots(float x1, float x2, float y, int count, float diameter) {
  for (int i = 0; i < count; ++i) {
    const float x = count == 1 ? (x1 + x2) / 2 : x1 + (x2 - x1) * static_cast<float>(i) / static_cast<float>(count - 1);
    dot({x, y}, diameter, look_.steel);
  }
}

void Sketch::dimension(Pt a, Pt b) {
  line(a, b, ink::dimension, 1);
  for (Pt p : {a, b})
    put(Marks, named(Kind::Shape).at(p.x - kEndMarkWidth / 2, p.y - kEndMarkHeight / 2).size(kEndMarkWidth, kEndMarkHeight)
                   .shaped(ShapeKind::Oval).fill(ink::dimension, FillStyle::Solid).border(ink::dimension));
}

// Only the end at to gets a mark, so the order of the points matters here, unlike in dimension().
void Sketch::leader(Pt from, Pt to) {
  line(from, to, ink::dimension, 1);
  put(Marks, named(Kind::Shape).at(to.x - kEndMarkWidth / 2, to.y - kEndMarkHeight / 2).size(kEndMarkWidth, kEndMarkHeight)
                 .shaped(ShapeKind::Oval).fill(ink::dimension, FillStyle::Solid).border(ink::dimension));
}

void Sketch::hatch(float left, float top, float width, float height, FillStyle dir, Colour c) {
  put(Areas, named(Kind::Shape).at(left, top).size(width, height).fill(c, dir).style(BorderStyle::None));
}

void Sketch::hatchArea(const std::vector<Pt>& convex, Colour c, float spacing, bool rising) {
  if (convex.size() < 3 || spacing <= 0) return;
  // Lines x + k*y = t (k = 1 rising, -1 falling on a y-down canvas), each clipped to the area.
  const float k = rising ? 1.0f : -1.0f;
  // lo and hi bound t over the corners, so just the lines that can meet the area are tried. Their
  // phase comes from spacing alone: with spacing 100 and lo 130, the first t is 150, and in any
  // area the lines fall on 50, 150, 250 and so on.
  float lo = convex[0].x + k * convex[0].y, hi = lo;
  for (const Pt& p : convex) {
    lo = std::min(lo, p.x + k * p.y);
    hi = std::max(hi, p.x + k * p.y);
  }
  // One phase for every area, so that the hatching of neighbouring areas runs on unbroken.
  for (float t = std::ceil((lo - spacing / 2) / spacing) * spacing + spacing / 2; t < hi; t += spacing) {
    std::vector<Pt> cuts;
    for (std::size_t i = 0; i < convex.size(); ++i) {
      const Pt a = convex[i], b = convex[(i + 1) % convex.size()];
      const float fa = a.x + k * a.y - t, fb = b.x + k * b.y - t;
      // Skips edges with both ends on one side of the line. A corner exactly on it counts as the
      // positive side, so it is not cut once for each edge that meets there when the line passes
      // through.
      if ((fa < 0) == (fb < 0) || fa == fb) continue;
      // The share of the way from a to b at which the line is met: fa = -30 and fb = 70 give 0.3.
      const float u = fa / (fa - fb);
      cuts.push_back({a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u});
    }
    if (cuts.size() < 2) continue;
    auto [first, last] = std::minmax_element(cuts.begin(), cuts.end(), [](Pt p, Pt q) { return p.x < q.x; });
    put(Areas, named(Kind::Line).from(first->x, first->y).to(last->x, last->y).border(c).width_px(1));
  }
}

// Shares its layer with the hatching, where later calls lie in front, so a face has to be drawn
// before the hatching meant to show on it.
void Sketch::face(float left, float top, float width, float height, Colour c) {
  put(Areas, named(Kind::Shape).at(left, top).size(width, height).fill(c, FillStyle::Solid).style(BorderStyle::None));
}

// The cutting line is dotted from the start, so members above it do not split it. If a and b
// coincide there is no direction to set the numbers off along, and none are drawn.
void Sketch::section(Pt a, Pt b, const std::string& number, bool atA, bool atB, float gap) {
  line(a, b, ink::red, 1, BorderStyle::Dotted);
  const float len = length(a, b);
  if (len <= 0) return;
  const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  // The number's box is about 90 twips from its centre to the edge it turns to the line.
  const float off = gap + 90;
  // Each number is moved outward along the line, away from the other end. For a line from x = 0 to
  // 1000 and a gap of 60, the centres are at -150 and 1150.
  if (atA) this->number({a.x - ux * off, a.y - uy * off}, number);
  if (atB) this->number({b.x + ux * off, b.y + uy * off}, number);
}

}  // namespace tv::fig
