#pragma once

namespace tv {
class Book;
}

namespace tv::qt {

// The first visit to a page used to be its slowest: every font it uses was looked up in the
// font configuration and opened, its text shaped and its glyphs drawn for the first time, its
// pictures decoded, while the student waited for the page to turn. Once a page has painted,
// the program has time to spare until the next click, so it prepares the pages a click there
// leads to most often (the next page, the previous one and the contents): it builds each from
// its page data, without its load step, paints it into an image nobody sees and creates its
// kinds of native control once. Each page is prepared once per run, one page per turn of the
// event loop. Nothing of the book changes: no page becomes alive, no handler runs, and the
// pseudo-random source is not drawn from.
void warmUpAround(Book& book, int page);

// Prepares one page at once (what warmUpAround does for each page it picks).
void warmUp(Book& book, int page);

}  // namespace tv::qt
