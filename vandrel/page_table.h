#pragma once
#include <vector>

#include "framework/chrome.h"

namespace vandrel {

// Where "Next", "Return" and a click on the background lead from each page of the foundation-types volume.
const std::vector<tv::chrome::PageLinks>& pageTable();

// Contents page: the page each entry of Label1 opens; absent for the CONTENTS letters.
std::optional<int> contentsEntryTarget(int index);

}  // namespace vandrel
