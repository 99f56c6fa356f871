#pragma once
// The guided strip-footing example (page 10): its elements, front to back, between the
// chrome's labels and frame rules.
#include "framework/colour.h"
#include "framework/page_data.h"

namespace lorvane::pages::form10_data {

inline constexpr int kSteps = 15;
inline constexpr tv::Colour kHoverRed = tv::RGB(255, 0, 0);
inline constexpr tv::Colour kRestBlack = tv::RGB(0, 0, 0);

void addContent(tv::PageData& d);

}  // namespace lorvane::pages::form10_data
