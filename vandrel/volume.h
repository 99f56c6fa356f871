#pragma once
#include "framework/page_def.h"

namespace vandrel {

// The foundation-types volume: twenty-nine pages, built from the page table.
const tv::Volume& volume();

}  // namespace vandrel
