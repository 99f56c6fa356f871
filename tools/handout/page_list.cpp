#include "tools/handout/page_list.h"

#include <algorithm>
#include <optional>

namespace handout {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A page number: digits only (no sign, no blank), at least one. Its value saturates once it
// passes `limit`, so no text overflows an integer; such a number is "beyond".
struct Number {
  bool ok = false;
  long long value = 0;
};

Number readNumber(std::string_view s, int limit) {
  if (s.empty()) return {};
  Number n{true, 0};
  for (char c : s) {
    if (!isDigit(c)) return {};
    // With limit 20, "999" goes 9, 99 and then stays 99: already too large, yet still small enough
    // to hold. Later characters are still checked for being digits.
    if (n.value <= limit) n.value = n.value * 10 + (c - '0');
  }
  return n;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The book's pages as a reader would write them: runs of consecutive numbers as ranges.
std::string pagesOf(std::vector<int> book) {
  std::sort(book.begin(), book.end());
  std::string s;
  for (std::size_t i = 0; i < book.size();) {
    std::size_t j = i;
    while (j + 1 < book.size() && book[j + 1] == book[j] + 1) ++j;
    s += (s.empty() ? "" : ", ") + std::to_string(book[i]) + (j > i ? "-" + std::to_string(book[j]) : "");
    i = j + 1;
  }
  return s;
}

// The one refusal of a page that is not in the book, whether it is no page of the volume
// either (0, a number past its last page) or one that no reader reaches.
PageListError notInBook(std::string_view page, const std::vector<int>& book, std::string_view volume) {
  return {"--pages: there is no page " + std::string(page) + " in the " + std::string(volume) + " book (pages " +
          pagesOf(book) + ")"};
}

}  // namespace

PageListResult parsePageList(std::string_view list, const std::vector<int>& book, int lastPage,
                             std::string_view volume) {
  std::vector<bool> picked(static_cast<std::size_t>(std::max(lastPage, 0)) + 1, false);
  const std::string grammar = " (page numbers and ranges, as in 1,3-5,10)";
  if (list.empty()) return PageListError{"--pages is empty" + grammar};

  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (item.empty()) {
      const std::string where = start == 0 ? "at the start" : comma == std::string_view::npos ? "at the end" : "after " + quoted(list.substr(0, start));
      return PageListError{"--pages " + quoted(list) + " has an empty item " + where + grammar};
    }
    const std::size_t dash = item.find('-');
    const std::string_view firstText = item.substr(0, dash);
    const std::string_view lastText = dash == std::string_view::npos ? firstText : item.substr(dash + 1);
    const Number first = readNumber(firstText, lastPage), last = readNumber(lastText, lastPage);
    if (!first.ok || !last.ok) return PageListError{"--pages: " + quoted(item) + " is not a page number or a range" + grammar};
    for (const auto& [n, text] : {std::pair{first, firstText}, std::pair{last, lastText}})
      if (n.value < 1 || n.value > lastPage) return notInBook(text, book, volume);
    if (last.value < first.value) return PageListError{"--pages: the range " + quoted(item) + " runs backwards"};
    for (long long p = first.value; p <= last.value; ++p) picked[static_cast<std::size_t>(p)] = true;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }

  std::vector<int> pages;
  for (int p : book)
    if (p >= 1 && p <= lastPage && picked[static_cast<std::size_t>(p)]) {
      pages.push_back(p);
      picked[static_cast<std::size_t>(p)] = false;
    }
  const auto stray = std::find(picked.begin(), picked.end(), true);
  if (stray != picked.end()) return notInBook(std::to_string(stray - picked.begin()), book, volume);
  return pages;
}

}  // namespace handout
