#pragma once
// The fonts of a web edition site: the faces the desktop program registers, each reduced to
// the characters the site's pages set in it, so that a page loads only the faces it uses and
// only the glyphs it shows.
//
//   noteText("fs", bold, text)     while the pages are written: what each face has to show
//   writeFonts(dir, &warning)       afterwards: fonts/*.woff2, their licences, fonts.css
#include <string>

namespace tools::web {

// The style sheet's class of a page font ("fs" sans, "fr" serif, "fm" Mincho) for a family
// of the page data.
std::string fontClass(const std::string& family);

// Notes that `text` is set in the faces of class `cls` at that weight: each character goes to
// the first face of the class's family list that has it, as the browser picks them.
void noteText(const std::string& cls, bool bold, const std::string& utf8);

// Writes the faces noted so far, each reduced to its characters (and the printable ASCII and
// Latin-1 letters a reader may type into a field or a calculator may write), renamed as their
// licences ask of a modified font, under dir/fonts/ with each package's licence and a
// README; and dir/fonts.css, one @font-face per face with the characters it holds as its
// unicode-range. Without Debian's fonttools the faces are copied whole and `warning` says so.
// False when a file cannot be written.
bool writeFonts(const std::string& dir, std::string& warning);

}  // namespace tools::web
