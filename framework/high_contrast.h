#pragma once
#include "framework/colour.h"

namespace tv {

class Page;

// The high-contrast look: one map from every colour the pages draw in to the colour shown,
// in one of two tones. Inks (text, strokes, bullets and marks, the drawing surface) are
// darkened to a luminance of at most 0.07, papers (the page, label and panel backgrounds,
// the areas text lies on, such as the frame rules under the running header and the navigation
// bar) lightened to at least 0.6, each keeping its hue: red stays red, blue blue. Any ink on
// any paper then reaches 5.4:1. No toolkit in it: the desktop's painter, the page tool's dump
// and the web edition apply the same map.
enum class Tone { Ink, Paper };
Rgb highContrast(Rgb c, Tone tone);

// Whether text lies on the element's area (a filled shape, or a line wide enough to hold a
// line of text: 10 pixels or more), so that the area takes the paper tone and its text the ink.
bool carriesText(const Page& page, int slot);

// The tone of a label's caption: paper for a shadow copy (a label behind one of the same
// caption that overlaps it), which the title in front is read against; ink for all others.
Tone captionTone(const Page& page, int slot);

// Whether strokes of a figure (lines and outlines, not the areas that carry text) cross the
// label's box: its caption is then parted from them by a rim of paper.
bool crossesStrokes(const Page& page, int slot);

// Relative luminance and the contrast ratio of two colours (1 to 21), as WCAG 2 defines them.
double relativeLuminance(Rgb c);
double contrastRatio(Rgb a, Rgb b);

}  // namespace tv
