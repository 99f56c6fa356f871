#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/element.h"
#include "framework/font.h"
#include "framework/units.h"

namespace tv {

class Page;

// What a handler changed on a page since the last repaint.
struct Changes {
  RectF dirty;                // twips, page coordinates
  std::vector<int> controls;  // slots of native controls whose text or geometry changed
  int count = 0;              // property writes that changed a value

  bool any() const { return count > 0; }
};

enum class PointerShape { Arrow, SizeAll, Hand };

// Where a run of characters of a caption stands in its label's box, in twips from the box's
// top left: from its leftmost to its rightmost glyph edge, and the height and baseline of its
// line.
struct TextRun {
  float left = 0, right = 0, top = 0, bottom = 0;
  float baseline = 0;  // of its line, from the box's top
  float inkBottom = 0;  // the foot of its glyphs' ink, descenders included, from the box's top
};

// Text measurement for auto-sized labels, in twips.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // One line when wrapWidth is absent; otherwise wrapped at word boundaries within it.
  virtual SizeF measure(const std::string& caption, const Font& font, std::optional<float> wrapWidth) = 0;
  // Where `overlay` (one line of text) must stand, relative to the top left of `label`'s box,
  // so that its text lies exactly on the characters of `label`'s caption that start at byte
  // `offset`, as `label` lays them out in its box (same wrapping, alignment and direction),
  // baselines matched. A toolkit without a text layout of its own answers the box's corner.
  virtual PointF placeOver(const ElementData& label, std::size_t offset, const ElementData& overlay) {
    (void)label, (void)offset, (void)overlay;
    return {};
  }
  // Where the characters of `label`'s caption from byte `offset` for `length` bytes stand,
  // as `label` lays them out in its box; nothing when the run is empty or broken over two
  // lines, or the toolkit has no text layout of its own (an element centred on it then
  // stays at the box's corner).
  virtual std::optional<TextRun> runOf(const ElementData& label, std::size_t offset, std::size_t length) {
    (void)label, (void)offset, (void)length;
    return std::nullopt;
  }
};

// The window of one alive page.
class PageView {
 public:
  virtual ~PageView() = default;
  // Shows the window maximised, in front of the program's other windows, and active.
  virtual void display() = 0;
  virtual void refresh(const Changes& changes) = 0;
  virtual void setPointer(PointerShape shape) = 0;
};

// The windowing toolkit as the page framework needs it.
class Toolkit {
 public:
  virtual ~Toolkit() = default;
  virtual TextMetrics& metrics() = 0;
  // The first page of the program, made by `build`. A toolkit may run `build` on a thread of
  // its own while it readies the first window; `build` then uses nothing of the toolkit but
  // metrics() and surfacePixels(), and nothing else touches the book until it has returned.
  virtual std::unique_ptr<Page> buildFirstPage(const std::function<std::unique_ptr<Page>()>& build);
  // A hidden window for the page, with its native controls, painting the page's current state.
  virtual std::unique_ptr<PageView> createView(Page& page) = 0;
  // Modal: returns when the user has dismissed the box.
  virtual void messageBox(const std::string& prompt, const std::string& title) = 0;
  // Ends the process's event loop; every window disappears.
  virtual void quit() = 0;
  // Size of the drawing surface in pixels: the page window, maximised.
  virtual std::pair<int, int> surfacePixels() = 0;
};

}  // namespace tv
