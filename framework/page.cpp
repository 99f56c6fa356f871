/*
 * Holds one page's live state: a copy of its element data, the lookup by name and index, the panel
 * tree, an optional drawing surface and the record of what needs repainting. Building a page
 * resolves names and panels first, then sizes the labels, then places the elements that lie over a
 * label's caption, each step relying on the one before. Afterwards element setters go through one
 * write path that records the area before and after, while drawing calls mark the whole surface.
 * takeChanges hands over that record and starts a new one.
 */
#include "framework/page.h"

#include <stdexcept>

#include "framework/units.h"

namespace tv {

// ----- Element -----

const ElementData& Element::data() const { return page_->element(slot_); }
ElementData& Element::mut() const { return page_->mutableElement(slot_); }

template <class T>
void Element::write(T ElementData::*member, T value, bool refit) {
  // Read first: a write of the value already held leaves the page's revision alone.
  if (data().*member == value) return;
  // The old box has to be taken before the value changes, since noteChange joins it with the new
  // one; otherwise a moved or shrunken element would leave its old image unpainted.
  const RectF before = page_->absoluteBox(slot_);
  ElementData& e = mut();
  e.*member = std::move(value);
  if (refit) page_->fit(slot_);
  page_->noteChange(slot_, before);
}

void Element::setLeft(float v) { write(&ElementData::left, v, false); }
void Element::setTop(float v) { write(&ElementData::top, v, false); }
void Element::setForeColor(Colour c) { write(&ElementData::foreColor, c, false); }
void Element::setBackColor(Colour c) { write(&ElementData::backColor, c, false); }
// Caption and font changes refit because an auto-sized label's box is measured from both; the
// other setters leave the box's size alone.
void Element::setCaption(std::string caption) { write(&ElementData::caption, std::move(caption), true); }
void Element::setText(std::string text) { write(&ElementData::text, std::move(text), false); }
void Element::setX1(float v) { write(&ElementData::x1, v, false); }
void Element::setY1(float v) { write(&ElementData::y1, v, false); }
void Element::setX2(float v) { write(&ElementData::x2, v, false); }
void Element::setY2(float v) { write(&ElementData::y2, v, false); }
void Element::setVisible(bool v) { write(&ElementData::visible, v, false); }
void Element::setBorderColor(Colour c) { write(&ElementData::borderColor, c, false); }

void Element::setFontBold(bool bold) {
  if (data().font.bold == bold) return;
  Font f = data().font;
  f.bold = bold;
  write(&ElementData::font, std::move(f), true);
}

// ----- Page -----

Page::Page(Book& book, int number, const PageDef& def, TextMetrics& metrics, std::pair<int, int> surfacePixels)
    : book_(&book), number_(number), def_(&def), metrics_(&metrics), data_(def.data()) {
  const int n = elementCount();
  parents_.assign(static_cast<std::size_t>(n), -1);
  // One list of children per slot, plus a last one, at index n, for elements directly on the page.
  children_.assign(static_cast<std::size_t>(n) + 1, {});
  for (int s = 0; s < n; ++s) {
    const ElementData& e = element(s);
    byName_[{e.name, e.index ? std::optional<int>(*e.index) : std::nullopt}] = s;
  }
  // A second pass, because an element may name a panel that comes later in the list. Children are
  // added in slot order, so each list stays front to back, which hitIn relies on.
  for (int s = 0; s < n; ++s) {
    const ElementData& e = element(s);
    int parent = -1;
    if (!e.container.empty()) {
      auto p = find(e.container);
      if (!p) throw std::logic_error("element " + e.name + " names a missing panel " + e.container);
      parent = *p;
    }
    parents_[static_cast<std::size_t>(s)] = parent;
    children_[parent < 0 ? static_cast<std::size_t>(n) : static_cast<std::size_t>(parent)].push_back(s);
  }
  if (data_.autoRedraw) {
    surface_ = std::make_unique<Raster>(surfacePixels.first, surfacePixels.second, resolve(data_.background()));
  }
  // All labels are fitted before anything is placed over them, as fitting can change a label's
  // size and, with keepRight, its left edge, from which placeOver measures.
  for (int s = 0; s < n; ++s) fit(s);
  for (int s = 0; s < n; ++s) placeOver(s);
}

void Page::placeOver(int slot) {
  ElementData& e = mutableElement(slot);
  if (!e.over) return;
  auto base = find(e.over->label);
  if (!base) throw std::logic_error("element " + e.name + " lies over a missing label " + e.over->label);
  const ElementData& b = element(*base);
  // The run may end exactly at the caption's end: in a caption of 5 characters, offset 3 with
  // length 2 passes and length 3 throws.
  if (e.over->offset + e.over->length > b.caption.size())
    throw std::logic_error("element " + e.name + " lies beyond the caption of " + b.name);
  if (e.over->length > 0) {
    // Centred both ways on the run, on whole pixels.
    // A toolkit without a text layout of its own leaves it at the box's corner.
    const TextRun run = metrics_->runOf(b, e.over->offset, e.over->length).value_or(TextRun{});
    if (e.kind == Kind::Line) {
      // An underline: the run's width, two pixels under its baseline or, where descenders
      // reach lower (as Arabic letters do), a pixel clear of them, so it cuts through none.
      e.x1 = b.left + std::round(run.left / kTwipsPerPixel) * kTwipsPerPixel;
      e.x2 = b.left + std::round(run.right / kTwipsPerPixel) * kTwipsPerPixel;
      // With the baseline at pixel 12 and the ink reaching 15.2, the two candidates are 14 and 16
      // + 1 = 17, so the line goes to 17.
      const float underBase = std::round(run.baseline / kTwipsPerPixel) * kTwipsPerPixel + 2 * kTwipsPerPixel;
      const float underInk = std::ceil(run.inkBottom / kTwipsPerPixel) * kTwipsPerPixel + kTwipsPerPixel;
      e.y1 = e.y2 = b.top + std::max(underBase, underInk);
      return;
    }
    const float cx = (run.left + run.right) / 2, cy = (run.top + run.bottom) / 2;
    e.left = b.left + std::round((cx - e.width / 2) / kTwipsPerPixel) * kTwipsPerPixel;
    e.top = b.top + std::round((cy - e.height / 2) / kTwipsPerPixel) * kTwipsPerPixel;
    return;
  }
  // An empty run has no extent to centre on, so the text metrics choose the position, relative to
  // the label's corner.
  const PointF at = metrics_->placeOver(b, e.over->offset, e);
  e.left = b.left + at.x;
  e.top = b.top + at.y;
}

std::optional<int> Page::find(std::string_view name, std::optional<int> index) const {
  auto it = byName_.find(std::make_pair(std::string(name), index));
  if (it == byName_.end()) return std::nullopt;
  return it->second;
}

Element Page::el(std::string_view name) {
  auto s = find(name);
  if (!s) throw std::out_of_range("no element " + std::string(name) + " on page " + std::to_string(number_));
  return Element(*this, *s);
}

Element Page::el(std::string_view name, int index) {
  auto s = find(name, index);
  if (!s) {
    throw std::out_of_range("no element " + std::string(name) + "(" + std::to_string(index) + ") on page " +
                            std::to_string(number_));
  }
  return Element(*this, *s);
}

RectF Page::absoluteBox(int slot) const {
  const ElementData& e = element(slot);
  RectF r;
  if (e.kind == Kind::Line) {
    // The segment's bounding box, widened by the pen so a repaint covers all of it.
    const float pad = static_cast<float>(e.borderWidth) * kTwipsPerPixel;
    const float l = std::fmin(e.x1, e.x2), t = std::fmin(e.y1, e.y2);
    r = RectF{l - pad, t - pad, std::fabs(e.x2 - e.x1) + 2 * pad, std::fabs(e.y2 - e.y1) + 2 * pad};
  } else {
    r = RectF{e.left, e.top, e.width, e.height};
  }
  // Positions are relative to the containing panel, so the offsets of all enclosing panels are
  // added up to the page.
  for (int p = parentOf(slot); p >= 0; p = parentOf(p)) {
    r.left += element(p).left;
    r.top += element(p).top;
  }
  return r;
}

// A hidden panel hides everything inside it, whatever the elements' own flags say.
bool Page::shown(int slot) const {
  for (int s = slot; s >= 0; s = parentOf(s))
    if (!element(s).visible) return false;
  return true;
}

// Does nothing on a page without autoRedraw, which has no surface. Without a colour the page's
// foreground is used.
void Page::drawLine(float x1, float y1, float x2, float y2, std::optional<Colour> colour) {
  if (!surface_) return;
  surface_->line(x1, y1, x2, y2, resolve(colour.value_or(data_.foreground())), drawWidth_);
  changes_.dirty = changes_.dirty.united(RectF{0, 0, surface_->width() * kTwipsPerPixel, surface_->height() * kTwipsPerPixel});
  ++changes_.count;
}

void Page::pset(float x, float y, Colour colour) {
  if (!surface_) return;
  surface_->pset(x, y, resolve(colour), drawWidth_);
  changes_.dirty = changes_.dirty.united(RectF{0, 0, surface_->width() * kTwipsPerPixel, surface_->height() * kTwipsPerPixel});
  ++changes_.count;
}

// The first visible hit in front-to-back order wins. Inside a picture box the point is made
// relative to it: (500, 400) in a panel at (300, 100) is tested as (200, 300). If no child is hit,
// the panel itself is the answer.
int Page::hitIn(int container, float x, float y) const {
  const auto& list = children_[container < 0 ? static_cast<std::size_t>(elementCount()) : static_cast<std::size_t>(container)];
  for (int s : list) {
    const ElementData& e = element(s);
    if (!e.visible || !takesPointer(e.kind)) continue;
    if (!RectF{e.left, e.top, e.width, e.height}.contains(x, y)) continue;
    if (e.kind == Kind::PictureBox) {
      const int inner = hitIn(s, x - e.left, y - e.top);
      return inner >= 0 ? inner : s;
    }
    return s;
  }
  return -1;
}

int Page::hitTest(float x, float y) const { return hitIn(-1, x, y); }

PointerShape Page::pointerShapeOf(int slot) const {
  if (slot < 0) return PointerShape::Arrow;
  const ElementData& e = element(slot);
  switch (e.mousePointer) {
    case Pointer::SizeAll:
      return PointerShape::SizeAll;
    case Pointer::Custom:
      // The custom pointer needs an image; without one the standard arrow shows.
      return e.mouseIcon ? PointerShape::Hand : PointerShape::Arrow;
    case Pointer::Arrow:
      break;
  }
  return PointerShape::Arrow;
}

Changes Page::takeChanges() {
  Changes c = std::move(changes_);
  // A moved-from record has no dependable contents, so it is reset explicitly.
  changes_ = Changes{};
  return c;
}

// Must be called after the change, with the box from before it. A native control changed twice is
// listed twice.
void Page::noteChange(int slot, const RectF& before) {
  changes_.dirty = changes_.dirty.united(before).united(absoluteBox(slot));
  if (isNativeControl(element(slot).kind)) changes_.controls.push_back(slot);
  ++changes_.count;
}

void Page::fit(int slot) {
  ElementData& e = mutableElement(slot);
  if (e.kind != Kind::Label || !e.autoSize) return;
  if (e.wordWrap) {
    e.height = metrics_->measure(e.caption, e.font, e.width).height;
  } else {
    // The right edge is kept from before measuring: a label at 1000, 600 wide, ends at 1600, so if
    // its new width is 900, keepRight moves it to 700.
    const float right = e.left + e.width;
    const SizeF s = metrics_->measure(e.caption, e.font, std::nullopt);
    e.width = s.width;
    e.height = s.height;
    if (e.keepRight) e.left = right - e.width;
  }
}

}  // namespace tv
