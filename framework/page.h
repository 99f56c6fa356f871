#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/page_data.h"
#include "framework/page_def.h"
#include "framework/raster.h"
#include "framework/toolkit.h"

namespace tv {

class Book;
class Page;
struct ReadingModel;

// A handle to one live element. Setters that write the value already held do nothing:
// no repaint is asked for and no label is re-measured.
class Element {
 public:
  Element(Page& page, int slot) : page_(&page), slot_(slot) {}

  const ElementData& data() const;
  int slot() const { return slot_; }

  float left() const { return data().left; }
  float top() const { return data().top; }
  float width() const { return data().width; }
  float height() const { return data().height; }
  const std::string& caption() const { return data().caption; }
  const std::string& text() const { return data().text; }
  bool visible() const { return data().visible; }
  bool fontBold() const { return data().font.bold; }

  void setLeft(float v);
  void setTop(float v);
  void setForeColor(Colour c);
  void setBackColor(Colour c);
  void setFontBold(bool bold);
  void setCaption(std::string caption);
  void setText(std::string text);
  void setX1(float v);
  void setY1(float v);
  void setX2(float v);
  void setY2(float v);
  void setVisible(bool v);
  void setBorderColor(Colour c);

 private:
  ElementData& mut() const;
  template <class T>
  void write(T ElementData::*member, T value, bool refit);

  Page* page_;
  int slot_;
};

// An alive page: its elements with their current values, its drawing surface, its window.
class Page {
 public:
  Page(Book& book, int number, const PageDef& def, TextMetrics& metrics, std::pair<int, int> surfacePixels);
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  int number() const { return number_; }
  // Tells apart successive lives of the same page.
  std::uint64_t instance() const { return instance_; }
  void setInstance(std::uint64_t i) { instance_ = i; }
  Book& book() { return *book_; }
  const Book& book() const { return *book_; }
  const PageDef& def() const { return *def_; }
  const PageData& properties() const { return data_; }

  // Element access by name, or by name and index for element arrays. Reaching an element
  // that the page data does not hold is a programming error and throws std::out_of_range.
  Element el(std::string_view name);
  Element el(std::string_view name, int index);
  std::optional<int> find(std::string_view name, std::optional<int> index = std::nullopt) const;
  bool has(std::string_view name, std::optional<int> index = std::nullopt) const { return find(name, index).has_value(); }

  int elementCount() const { return static_cast<int>(data_.elements.size()); }
  const ElementData& element(int slot) const { return data_.elements[static_cast<std::size_t>(slot)]; }
  // Every write to an element goes through here, so the revision tells whether anything
  // derived from the elements (the reading model) still holds.
  ElementData& mutableElement(int slot) {
    ++revision_;
    return data_.elements[static_cast<std::size_t>(slot)];
  }
  std::uint64_t revision() const { return revision_; }
  // The slot of the panel holding an element, or -1 at page level.
  int parentOf(int slot) const { return parents_[static_cast<std::size_t>(slot)]; }
  // The element's box in page coordinates (panel offsets added).
  RectF absoluteBox(int slot) const;
  // Whether an element is shown: visible itself and inside visible panels.
  bool shown(int slot) const;

  // Drawing surface (pages whose data sets AutoRedraw).
  bool hasSurface() const { return surface_ != nullptr; }
  const Raster* surface() const { return surface_.get(); }
  void setDrawWidth(int px) { drawWidth_ = px; }
  int drawWidth() const { return drawWidth_; }
  void drawLine(float x1, float y1, float x2, float y2, std::optional<Colour> colour = std::nullopt);
  void pset(float x, float y, Colour colour);

  // Routing: the slot of the element that takes the pointer at (x, y) in twips, or -1 for the page.
  int hitTest(float x, float y) const;
  PointerShape pointerShapeOf(int slot) const;

  // Repaint bookkeeping.
  Changes takeChanges();
  const Changes& pendingChanges() const { return changes_; }
  void noteChange(int slot, const RectF& before);

  // Where a run of a label's caption stands in its box, as the toolkit lays it out (see
  // TextMetrics::runOf); nothing without a text layout.
  std::optional<TextRun> runOf(int slot, std::size_t offset, std::size_t length) const {
    return metrics_->runOf(element(slot), offset, length);
  }

  void fit(int slot);
  // A label that lies over another's caption takes its place from that caption's layout.
  void placeOver(int slot);

  // The reading model (with its figures or without, see readingModelOf) kept for the
  // revision it was built at, or null when the elements have changed since.
  std::shared_ptr<const ReadingModel> keptReadingModel(bool figures) const {
    return keptAt_[figures] == revision_ ? kept_[figures] : nullptr;
  }
  void keepReadingModel(bool figures, std::shared_ptr<const ReadingModel> m) const {
    kept_[figures] = std::move(m);
    keptAt_[figures] = revision_;
  }

  PageView* view() { return view_.get(); }
  void attachView(std::unique_ptr<PageView> v) { view_ = std::move(v); }

 private:
  int hitIn(int container, float x, float y) const;

  Book* book_;
  int number_;
  std::uint64_t instance_ = 0;
  const PageDef* def_;
  TextMetrics* metrics_;
  PageData data_;
  std::vector<int> parents_;
  std::vector<std::vector<int>> children_;  // per slot (panels), and children_.back() for the page
  std::map<std::pair<std::string, std::optional<int>>, int> byName_;  // no index: a plain element
  std::unique_ptr<Raster> surface_;
  int drawWidth_ = 1;
  Changes changes_;
  std::unique_ptr<PageView> view_;
  std::uint64_t revision_ = 0;
  mutable std::shared_ptr<const ReadingModel> kept_[2];
  mutable std::uint64_t keptAt_[2] = {};
};

}  // namespace tv
