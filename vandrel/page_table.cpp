#include "vandrel/page_table.h"

namespace vandrel {

using tv::chrome::PageLinks;
using V = tv::chrome::Variant;

namespace {

std::vector<PageLinks> build() {
  std::vector<PageLinks> t;
  t.push_back({1, V::Title, 2, std::nullopt, 2});
  t.push_back({2, V::Contents, 3, 1, 3});
  for (int p = 3; p <= 23; ++p) t.push_back({p, V::Content, p + 1, p - 1, p + 1});
  // The last content page: "Next" opens the contents page, the background the title page.
  t.push_back({24, V::Content, 2, 23, 1});
  // Placeholders: no background action; "Next" on the last one does nothing.
  for (int p = 25; p <= 28; ++p) t.push_back({p, V::PlaceholderPrint, p + 1, p - 1, std::nullopt});
  t.push_back({29, V::PlaceholderPrint, std::nullopt, 28, std::nullopt});
  return t;
}

}  // namespace

const std::vector<PageLinks>& pageTable() {
  static const std::vector<PageLinks> table = build();
  return table;
}

std::optional<int> contentsEntryTarget(int index) {
  static const int targets[] = {0, 3, 3, 3, 4, 5, 7, 8, 10, 11, 12, 13, 17, 18, 19, 19, 19, 19, 20, 21};
  if (index >= 1 && index <= 19) return targets[index];
  return std::nullopt;
}

}  // namespace vandrel
