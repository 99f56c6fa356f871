#pragma once
// The reading model of a live page: what a reader meets on it, in the order a sighted reader
// reads it, without any toolkit. The screen-reader bridge, the keyboard's tab order, the page
// tool's `read` and the other editions of the pages (web, handout) all read it, so none of
// them invents an order of its own.
//
//   ReadingModel m = buildReadingModel(page);
//   for (const ReadingItem& item : m.items) ... item.role, item.text, item.language ...
//
// What is in it: every caption a reader sees (headings, text, figure labels, results), the
// clickable labels (links and buttons) with what a click does, the native controls (fields
// named after the caption beside them, lists, push buttons), and each shown panel as a group
// in the place of the link that opens it, its own items after it. What is not: lines and
// shapes, pictures, blank or punctuation-only captions (the strokes of a drawn sign),
// shadow copies drawn behind a title, and keyword overlays (the paragraph beneath holds the
// word). Hidden elements and everything in a hidden panel are absent.
//
// A figure (strokes and marks that touch one another, with the plain captions standing among
// them and the caption centred under them) is one figure item in the place of its first label,
// named "Figure: " and its labels, its bounds round strokes and labels; the labels stay in
// their places as its children. A caption near two drawings goes with the nearer one. Frames
// round fields, ruled tables and grids of many captions are forms and tables, not figures; a
// line of a paragraph or of formulas standing by a drawing, and a word set letter by letter,
// are no labels of it.
//
// The order follows the layout: the running header, the body, the navigation bar. The body
// reads top to bottom, the left column before the right one; a page whose left and right
// halves stand in rows (a table of steps and their formulas) reads row by row. Lines of
// Arabic text read from right to left.
#include <memory>
#include <string>
#include <vector>

#include "framework/units.h"

namespace tv {

class Page;

enum class ReadingRole { Heading, Text, Link, Button, TextField, List, PushButton, Panel, Figure };

// "heading", "text", "link", "button", "text field", "list", "push button", "panel",
// "figure".
const char* readingRoleName(ReadingRole r);

// The structure a reader meets above the items: paragraphs, bulleted lists and ruled tables.
// Each presentation maps it directly: HTML p, ul/li, table/tr/th/td; AT-SPI paragraph,
// list, list item, table, table cell; a PDF's P, L/LI, Table/TR/TH/TD.
enum class BlockKind { Paragraph, List, ListItem, Table, Row, Cell };

// "paragraph", "list", "list item", "table", "row", "cell".
const char* blockKindName(BlockKind k);

// A header cell reads before the cells of its column (Column) or its row (Row).
enum class CellHeader { None, Column, Row };

struct ReadingBlock {
  BlockKind kind = BlockKind::Paragraph;
  int parent = -1;  // the block holding it (a list item's list, a cell's row), or -1
  // Its items: items[first] to items[first + count - 1], one run in reading order (a panel
  // shown from a list item's link lies inside it whole). An empty cell holds none: first is
  // where it stands.
  int first = 0, count = 0;
  RectF bounds;  // twips, page coordinates
  // A paragraph's whole text (its lines joined), a cell's or a list item's text: its items'
  // texts in reading order, joined by blanks.
  std::string text;
  std::string language = "en";
  // Tables: their size in rows and columns. Rows: their row. Cells: row and column (from 0),
  // the rows and columns they span, and whether they are a header.
  int rows = 0, columns = 0;
  int row = -1, column = -1, rowSpan = 1, columnSpan = 1;
  CellHeader header = CellHeader::None;

  int end() const { return first + count; }
};

// A stretch of text in one language: bytes offset to offset + length of the UTF-8 text.
struct LanguageRun {
  std::size_t offset = 0, length = 0;
  std::string language;  // "ar" or "en"

  bool operator==(const LanguageRun&) const = default;
};

// The runs of a text, one per stretch of Arabic or Latin letters, in order, covering it
// whole; blanks, digits and signs between two stretches of one language go with them, others
// with the base language (the parentheses round an Arabic term in an English line are
// English). Empty for an empty text.
std::vector<LanguageRun> languageRuns(const std::string& utf8, const std::string& base);

struct ReadingItem {
  ReadingRole role = ReadingRole::Text;
  // What the reader hears as the item's name: a caption (letters of one word joined), a
  // field's label with its unit, a panel's link caption.
  std::string name;
  // The text it shows: a caption, or the current text of a field or list; empty for a panel.
  std::string text;
  std::string language = "en";  // "ar" for Arabic text
  // The languages of its text, stretch by stretch: an Arabic term inside an English line
  // ("(خوازيق مائلة)") is a run of its own.
  std::vector<LanguageRun> runs;
  bool rightToLeft = false;
  RectF bounds;                  // twips, page coordinates
  // Slots of the elements it stands for, the one that takes the click or the keys first (a
  // figure's: its strokes).
  std::vector<int> sources;
  int parent = -1;  // index of the panel or figure item holding it, or -1 at page level
  // The element's container as the page data names it: the panel, or empty at page level.
  std::string container;
  // A click on the item does what a click on its element does; fields take typing.
  bool clickable = false;
  bool editable = false;
  // The innermost block it stands in (a paragraph, list item or cell), or -1.
  int block = -1;
  // A heading's level: its section number's depth ("4.2.1 Semelles" 3, "5. ..." 1), or one
  // below the heading before it where it has none; 0 for other roles.
  int level = 0;

  int slot() const { return sources.empty() ? -1 : sources.front(); }
  // Reached by Tab: clickable labels, fields, lists and push buttons.
  bool focusable() const { return clickable || editable || role == ReadingRole::PushButton; }
};

// What a walk over the model meets, in reading order: each block opened before its items
// and the blocks inside it, and closed after them (an empty cell opened and closed at once).
struct ReadingVisitor {
  virtual ~ReadingVisitor() = default;
  virtual void openBlock(int /*block*/) {}
  virtual void item(int /*item*/) {}
  virtual void closeBlock(int /*block*/) {}
};

struct ReadingModel {
  int page = 0;
  std::vector<ReadingItem> items;  // reading order; a panel item comes before its own items
  // Paragraphs, lists and tables, a block before the blocks inside it, siblings in reading
  // order. Every item in a block is in a run of the items; figures and their labels stand in
  // none.
  std::vector<ReadingBlock> blocks;

  // Blocks and items in reading order, nested as they stand (see ReadingVisitor).
  void walk(ReadingVisitor& v) const;
  // The blocks an item stands in, the outermost first.
  std::vector<int> blocksOf(int item) const;

  // Indices of the items Tab moves through, in reading order.
  std::vector<int> focusOrder() const;
  // The index of the item standing for an element slot, or -1.
  int itemOf(int slot) const;
};

ReadingModel buildReadingModel(const Page& page);
// The same model, built once for each state of the page: kept with the page until one of
// its elements is written to (a caption, a field's text, a panel shown or hidden), then
// built again when next asked for. The screen-reader bridge, the keyboard and the window
// title all read this one.
std::shared_ptr<const ReadingModel> readingModelOf(const Page& page);
// The model without its figure items, each figure's labels at the figure's level, and without
// blocks, kept the same way: what the window title and the keyboard read (a figure is no
// heading and takes no focus), without the search for figures, which only a screen reader
// needs. Its items are those of the full model in the same order.
std::shared_ptr<const ReadingModel> plainReadingModelOf(const Page& page);

// The model as one JSON object: page, title (the window title), and items with role, name, text, language, rtl, bounds
// (twips: left, top, width, height), elements ("Name" or "Name(index)"), container (the panel
// the page data puts it in, or null), parent (index of its panel item, -1 at page level),
// actions ("click", "edit") and focusable.
std::string readingModelJson(const ReadingModel& m, const Page& page);

// The page's heading as a reader hears it first: the words that begin its body on their line
// ("5.4 Selection of ...", "(b) Flat R.C. mat."), or nothing on a page without a body.
std::string pageHeading(const ReadingModel& m);

// The window title of the page: "<heading> — Page N — <volume title>" on a content page
// ("Page N — <volume title>" where it has no heading), "Contents — <volume title>" on the
// contents page, the book's titles and author line on the title page ("Pellamor: Design
// Considerations — The Tolvenar authors").
std::string windowTitleOf(const Page& page);

// Whether text is Arabic: more Arabic letters than Latin ones.
bool isArabicText(const std::string& utf8);

// Why an element with a caption is left out of the model, or nullptr when it is in it (or is
// no caption at all): "hidden", "blank", "off the page", "overlay", "shadow", "covered".
const char* omittedBecause(const Page& page, int slot);

}  // namespace tv
