#pragma once
// The handout's editions: what a teacher hands out beside the book as the window shows it.
// Each prepares the live page in front before it is drawn, through the same pointer and
// typing a student uses, so every number shown is the one the program computes.
#include <string>
#include <vector>

#include "framework/units.h"

namespace tv {
class Book;
class Page;
}  // namespace tv

namespace handout {

enum class Edition {
  Book,       // the pages as a reader first meets them
  Solutions,  // the calculators run on their examples, every recommendation shown
  Worksheet,  // the calculators' fields and results empty, to be filled in by hand
};

// The ink saver's look: the areas text lies on (the frame rules under the running header and
// the navigation bar, filled shapes with text) a light tint of their colour, the text on them
// darkened to the high-contrast look's ink, so that it still reads.
void saveInk(tv::Page& page);

// Prepares `page` (in front in `book` of volume `volume`) for the edition. Returns the boxes
// (canvas twips) to be drawn round what is left to fill in by hand: a result the page shows
// on its own paper has no frame of its own.
std::vector<tv::RectF> prepare(Edition edition, const std::string& volume, tv::Book& book, tv::Page& page);

}  // namespace handout
