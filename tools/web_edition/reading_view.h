#pragma once
// The reading view of a web edition page: the same reading model as the page view, presented
// as one column that reflows (headings, whole paragraphs, the items of a row side by side,
// figures as their drawings scaled to the column, the calculators as a form), for phones,
// narrow windows and large zoom. It keeps no state of its own: every field, result and panel
// mirrors its twin in the page view (the element of the same slot), so the calculators and
// the recorded effects of the page view drive both.
//
// Also the site-wide parts written from every page's words and markup: the search index and
// the whole book on one page for printing.
#include <memory>
#include <string>
#include <vector>

#include "tools/web_edition/web_page.h"

namespace tv {
class Page;
}

namespace tools::web {

// What the search finds a page by: its number, file, heading and every text a reader meets
// on it (its closed panels too), without the running header and the navigation bar.
struct PageWords {
  int number = 0;
  std::string file, title, text;
};

class ReadingView {
 public:
  // Takes in the page as the reader finds it; each closed panel is opened for a moment to
  // read what it holds, and closed again.
  ReadingView(tv::Page& page, const std::string& surfaceFile);
  ~ReadingView();
  ReadingView(const ReadingView&) = delete;
  ReadingView& operator=(const ReadingView&) = delete;

  // The view's markup, placed after the page view in the same document.
  std::string html(const Site& site, const PageActions& actions) const;
  PageWords words(const Site& site) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A page view's HTML file with the reading view after the page view, and the reading view's
// style sheet and script.
std::string withReadingView(std::string page, const std::string& view);

// search.js: the index of every page's words, as a script, so that a site opened from
// file:// loads it too.
std::string searchIndexScript(const std::vector<PageWords>& pages);

// book.html: every page's page view in book order, one after the other, for printing the whole
// book at once (one page per sheet); `pages` holds each page's HTML file as written.
std::string bookHtml(const std::string& title, const std::vector<std::string>& pages);

}  // namespace tools::web
