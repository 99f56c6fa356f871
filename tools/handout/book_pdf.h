#pragma once
// What a PDF reader needs beyond the pages that Qt's PDF writer draws: the document language,
// bookmarks from the contents entries, the book's own page numbers and the title shown in the
// window. Read and written again with libqpdf; no Qt here.
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace handout {

// One bookmark: its title, the index of the PDF page it opens (from 0), and those under it.
struct Bookmark {
  std::string title;
  int page = 0;
  std::vector<Bookmark> children;
};

// The structure of one PDF page as a reader's tools take it: structure elements in reading
// order, each with the regions of the page whose content belongs to it. Regions are in the
// units of Qt's PDF writer on that page (its device pixels from the top left of the printable
// area), as the painter drew in them.
struct Region {
  double left = 0, top = 0, right = 0, bottom = 0;
  int node = -1;  // the structure element it belongs to; -1: the page's chrome, an artefact
  bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  double area() const { return (right - left) * (bottom - top); }
};

struct StructNode {
  std::string role;      // a standard structure type: H1..H6, P, L, LI, Table, TR, TH, TD, Figure, Div
  int parent = -1;       // the node holding it, or -1 for the document
  std::string language;  // BCP 47 where it differs from the document's ("ar"), or empty
  std::string alt;       // a figure's alternative text
  std::string text;      // what it says, for the replacement text of a heading or paragraph
  bool rightToLeft = false;
};

struct PageStructure {
  std::vector<StructNode> nodes;  // reading order, a node after the one holding it
  std::vector<Region> regions;
};

struct BookInfo {
  std::string language;            // BCP 47, as in "en"
  std::string author;
  std::vector<Bookmark> outline;
  std::vector<int> pageNumbers;    // the book's number of each PDF page, in order
  // What a glyph's text (UTF-16, as the fonts' ToUnicode maps hold it) becomes for a reader
  // that copies or searches it: Qt's PDF writer names a shaped Arabic glyph by the
  // presentation form the font maps to it, which no search for the letters finds.
  std::function<std::u16string(const std::u16string&)> glyphText;
  // The time the book is dated (creation and modification), for a build that must give the
  // same bytes each time; unset, the time Qt's writer stamped stays.
  std::optional<std::time_t> date;
  // The structure of each PDF page; empty for an untagged PDF. The title goes into the XMP
  // metadata with the language.
  std::vector<PageStructure> structure;
  std::string title;
};

struct PdfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The PDF `pdf` with `info` added; throws PdfError when `pdf` cannot be read. The fonts'
// subset tags are made from the fonts' own bytes, so that the same book gives the same file.
std::string finishBook(const std::string& pdf, const BookInfo& info);

}  // namespace handout
