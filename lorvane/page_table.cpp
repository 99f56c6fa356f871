#include "lorvane/page_table.h"

namespace lorvane {

using tv::chrome::PageLinks;
using V = tv::chrome::Variant;

const std::vector<PageLinks>& pageTable() {
  static const std::vector<PageLinks> table = {
      // page, variant, next, return, background
      {1, V::Title, 2, std::nullopt, 2},
      {2, V::Contents, 3, 1, 3},
      {3, V::Content, 4, 2, 4},
      {4, V::Content, 5, 3, 5},
      {5, V::Content, 6, 4, 6},
      {6, V::Content, 7, 5, 7},
      {7, V::Content, 8, 6, 8},
      {8, V::Content, 9, 7, 9},
      {9, V::Content, 10, 8, 10},
      // The guided example leads back to the title page and has no background action.
      {10, V::Content, 1, 9, std::nullopt},
      // Placeholders: no background action; "Next" on the last one does nothing.
      {11, V::Placeholder, 12, 10, std::nullopt},
      {12, V::Placeholder, 13, 11, std::nullopt},
      {13, V::Placeholder, 14, 12, std::nullopt},
      {14, V::Placeholder, 15, 13, std::nullopt},
      {15, V::Placeholder, std::nullopt, 14, std::nullopt},
  };
  return table;
}

std::optional<int> contentsEntryTarget(int index) {
  static const int targets[] = {0, 3, 3, 3, 3, 4, 5, 7, 7, 8, 9, 10};
  if (index >= 1 && index <= 11) return targets[index];
  return std::nullopt;
}

}  // namespace lorvane
