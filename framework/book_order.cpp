/*
 * Follows the "Next" links from page 1, stopping at a page already met, an absent link or a page
 * without a row. Links 1 to 2, 2 to 3 and 3 to 2 give 1, 2, 3.
 */
#include "framework/book_order.h"

#include <algorithm>
#include <set>

namespace tv {

std::vector<int> bookOrder(const std::vector<chrome::PageLinks>& table) {
  auto row = [&](int page) -> const chrome::PageLinks* {
    auto it = std::find_if(table.begin(), table.end(), [page](const chrome::PageLinks& l) { return l.page == page; });
    return it == table.end() ? nullptr : &*it;
  };
  std::vector<int> order;
  std::set<int> met;
  for (std::optional<int> page = 1; page && !met.count(*page);) {
    const chrome::PageLinks* links = row(*page);
    if (!links) break;
    order.push_back(*page);
    met.insert(*page);
    page = links->next;
  }
  return order;
}

}  // namespace tv
