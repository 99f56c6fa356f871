#pragma once
#include <vector>

#include "framework/chrome.h"

namespace lorvane {

// Where "Next", "Return" and a click on the background lead from each page of the footing volume.
const std::vector<tv::chrome::PageLinks>& pageTable();

// Contents page: the page each entry of Label1 opens; absent for the letters and the heading row.
std::optional<int> contentsEntryTarget(int index);

}  // namespace lorvane
