#pragma once
#include <vector>

#include "framework/chrome.h"

namespace tv {

// The pages a reader meets turning "Next" from the title page, in that order, each once: the
// title, the contents, then the content pages until "Next" leads back to a page already met
// or nowhere. Pages off that path (the placeholders) are not part of the book.
std::vector<int> bookOrder(const std::vector<chrome::PageLinks>& table);

}  // namespace tv
