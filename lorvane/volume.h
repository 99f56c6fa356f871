#pragma once
#include "framework/page_def.h"

namespace lorvane {

// The footing-design volume: fifteen pages, built from the page table.
const tv::Volume& volume();

}  // namespace lorvane
