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
};

struct PdfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The PDF `pdf` with `info` added; throws PdfError when `pdf` cannot be read. The fonts'
// subset tags are made from the fonts' own bytes, so that the same book gives the same file.
std::string finishBook(const std::string& pdf, const BookInfo& info);

}  // namespace handout
