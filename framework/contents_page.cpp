/*
 * Lays out the contents list and makes it follow the pointer. An entry's label and underline share
 * one index, which also reaches the handlers as k and selects the target page. A hover repaints
 * the whole list, so no record of the previously lit entry is needed.
 */
#include "framework/contents_page.h"

#include "framework/book.h"
#include "framework/page.h"

namespace tv::contents {

namespace {

constexpr const char* kEntry = "Label1";
constexpr const char* kUnderline = "Line3";

void paint(Page& page, int i, bool lit) {
  const Colour colour = lit ? kHighlightRed : kEntryBlue;
  page.el(kEntry, i).setForeColor(colour);
  Element underline = page.el(kUnderline, i);
  underline.setVisible(lit);
  underline.setBorderColor(colour);
}

}  // namespace

Font letterFont() { return font("Times New Roman", 21.75f, true, 178); }

// The letters share the entries' name, so their indices must lie outside 1 to entryCount: bind()
// tells the two apart by index alone.
void addLetters(PageData& d, std::span<const Letter> letters, float top, bool hand) {
  for (const Letter& l : letters) {
    ElementData e = label(kEntry, l.index).at(l.left, top).withCaption(l.caption).fore(l.colour).transparent()
                        .withFont(letterFont()).align(Alignment::Centre).autoSized();
    if (hand) e.hand();
    d.add(std::move(e));
  }
}

void addEntries(PageData& d, std::span<const Entry> entries) {
  std::int16_t i = 1;
  for (const Entry& e : entries) {
    d.add(label(kEntry, i++).at(e.left, e.top).withCaption(e.caption).fore(kEntryBlue).transparent()
              .withFont(font("MS Sans Serif", 9.75f)).autoSized().hand());
  }
  // Counting starts again at 1, so the third entry yields both Label1(3) and Line3(3), the pair
  // paint() changes together.
  i = 1;
  for (const Entry& e : entries) {
    d.add(line(kUnderline, i++).from(e.lineFrom, e.lineY).to(e.lineTo, e.lineY).border(kEntryBlue).hidden());
  }
}

void highlight(Page& page, int entryCount, int k) {
  for (int i = 1; i <= entryCount; ++i) paint(page, i, i == k);
}

void reset(Page& page, int entryCount) {
  for (int i = 1; i <= entryCount; ++i) paint(page, i, false);
}

void bind(PageDef& def, int entryCount, EntryTarget target) {
  def.on(kEntry, Event::MouseMove, [entryCount](Page& p, int k) { highlight(p, entryCount, k); });
  def.onPage(Event::MouseMove, [entryCount](Page& p, int) { reset(p, entryCount); });
  def.on(kEntry, Event::Click, [entryCount, target](Page& p, int k) {
    if (k < 1 || k > entryCount) return;  // a letter, or a member outside the list
    // An entry may have no target, in which case the click does nothing.
    if (const std::optional<int> page = target(k)) p.book().go(p, *page);
  });
}

}  // namespace tv::contents
