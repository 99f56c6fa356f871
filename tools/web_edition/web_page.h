#pragma once
// One book page as an HTML file of the web edition, written from the alive page as the
// program shows it after its load step.
#include <map>
#include <string>
#include <vector>

#include "framework/chrome.h"
#include "framework/colour.h"
#include "tools/web_edition/site_output.h"

namespace tv {
struct Font;
class Page;
class TextMetrics;
}  // namespace tv

namespace tools::web {

// One property an event changes on an element, as the page's script applies it:
// "fore" and "stroke" (a CSS colour), "bold" and "visible" ("1" or "0"), "top" and "left"
// (pixels).
struct Effect {
  int slot = 0;
  std::string property, value;
};

// What the pointer does on a page, found by driving the page itself: the changes a move onto
// an element makes (undone over the page background), the changes a click makes, and the
// page a click leads to.
struct PageActions {
  std::map<int, std::vector<Effect>> hover, click;
  std::map<int, int> link;
};

struct Site {
  std::string volume;
  std::vector<int> order;  // book order: the pages the site holds
  const std::vector<tv::chrome::PageLinks>& table;
  bool calculators = false;  // the WebAssembly build is part of the site
  // What every page carries besides its own: links at the end of its head, scripts at the
  // end of its body.
  std::string head, tail;
};

// Text with the characters that HTML and XML give a meaning escaped (&, <, >, ").
std::string htmlEscaped(const std::string& text);

// The file of a page: the title page is index.html, the others page-N.html.
std::string pageFile(int number, const std::vector<int>& order);

// The style sheet's class of the faces a font is set in ("fs", "fr" or "fm"), and its size in
// CSS pixels.
std::string fontClass(const tv::Font& f);
int fontPixelsOf(const tv::Font& f);

// A colour of text or of a stroke as the pages write it: the palette's custom property, with
// the colour itself as its default.
std::string themedColour(tv::Colour c);

// The high-contrast palette (prefers-contrast: more): every colour the site's pages were
// written with, mapped as the desktop's painter maps it, inks darkened and papers lightened.
std::string highContrastStyle();

class PageWriter {
 public:
  // Takes in everything of the page that the HTML shows, its pictures added to `files`; the
  // page may go afterwards.
  PageWriter(const Site& site, tv::Page& page, tv::TextMetrics& metrics, SiteFiles& files);
  ~PageWriter();
  // The HTML file, with the effects and links found on the page.
  std::string html(const PageActions& actions) const;

 private:
  struct State;
  State* state_;
};

}  // namespace tools::web
