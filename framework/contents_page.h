#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/colour.h"
#include "framework/element.h"
#include "framework/page_data.h"
#include "framework/page_def.h"

namespace tv {

class Page;

// The contents page of both volumes: entries Label1(1..N), each with its underline Line3(i),
// under a row of letters spelling CONTENTS (further members of Label1 that open nothing).
namespace contents {

// Entry i of the table is Label1(i) and Line3(i), i counted from 1.
struct Entry {
  const char* caption;
  float left, top;                     // the label
  float lineFrom, lineTo, lineY;       // its underline
};

struct Letter {
  std::int16_t index;  // member of Label1
  const char* caption;
  float left;
  Colour colour;
};

inline constexpr Colour kEntryBlue = RGB(0, 0, 255);
inline constexpr Colour kHighlightRed = RGB(255, 0, 0);

// "Times New Roman" 21.75 bold, Arabic character set: the CONTENTS letters.
Font letterFont();

// Page data: the letters in one row at the given top, then the entries, then their underlines
// (blue, hidden). The letters show the hand where the volume says so, the arrow otherwise.
void addLetters(PageData& d, std::span<const Letter> letters, float top, bool hand);
void addEntries(PageData& d, std::span<const Entry> entries);

// Entry k red with its underline shown in red, every other entry blue with its underline hidden.
// A k that is not an entry leaves them all blue. Every entry is written, changed or not.
void highlight(Page& page, int entryCount, int k);
// Every entry blue, every underline hidden.
void reset(Page& page, int entryCount);

using EntryTarget = std::optional<int> (*)(int index);

// The contents page's own behaviour, bound after the chrome: the highlight follows the pointer
// over Label1, the page background resets it (after the chrome's hover off), and a click on an
// entry opens the page the volume's table gives; other members of Label1 open nothing.
void bind(PageDef& def, int entryCount, EntryTarget target);

}  // namespace contents
}  // namespace tv
