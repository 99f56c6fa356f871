#pragma once
// The handout's --pages list: "N", "N-M" and comma-separated lists of them, read against the
// book it picks from. No Qt: the rules are tested without a display.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace handout {

// The pages picked, in book order, or one sentence saying what in the list is wrong.
struct PageListError {
  std::string message;
};
using PageListResult = std::variant<std::vector<int>, PageListError>;

// `book` is the book's pages in reading order, `lastPage` the volume's highest page number.
// A page outside the book is refused in one wording, which names the book's pages, whether the
// volume has it or not. A range is never expanded
// past `lastPage`, so a list costs memory for the book's pages only, whatever numbers it holds.
PageListResult parsePageList(std::string_view list, const std::vector<int>& book, int lastPage,
                             std::string_view volume);

}  // namespace handout
