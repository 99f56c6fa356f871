#pragma once
// The figure kit: the repeated idioms of the content pages (headings, body text, bullets,
// figure labels, concrete outlines, ground lines, soil-pressure arrows, reinforcement,
// dimension lines, hatched areas, section lines, arrows, fractions and root signs), written
// once.
//
// Every idiom appends ordinary labels, lines and shapes to a PageData; nothing here draws
// or needs a toolkit. Positions are twips on the page canvas, line widths pixels.
//
//   void content(tv::PageData& d) {
//     tv::fig::Sketch s(d);                        // the look of the design pages
//     s.heading(660, 1410, "6. Design sections");
//     s.bulleted(915, 2610, "Sections for shear");
//     s.box(900, 4200, 2100, 300);                 // a footing outline
//     s.dimension({900, 4700}, {3000, 4700});      // pink, with round end marks
//     s.labelCentred(1950, 4760, "L");
//   }
//
// Layering. Page data lists elements front to back. A Sketch keeps its elements in four
// layers, whatever order the page calls the idioms in: texts in front (so an opaque label
// interrupts the lines under it), then marks (bullets, bar dots, end marks), then lines,
// then areas (hatches, filled faces) at the back. Within a layer a later call lies in front
// of an earlier one, as on paper. All of a Sketch's elements lie together, after whatever
// the page data held when the Sketch was made and before whatever the page adds while it is
// drawn. They are laid in their layers once, when the Sketch ends (at the end of its scope):
// while it draws, each element is added at the end of the page data, where the page's own
// code finds it by name, and no element is moved for every one drawn.
//
// Names. Elements are named by kind and a number unique within the page: "Label101",
// "Line101", "Shape101", ... A name the page already holds (the chrome's "Label112", say)
// is skipped, so several Sketches on one page, or a Sketch next to hand-named elements made
// before it, never collide.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/colour.h"
#include "framework/element.h"
#include "framework/font.h"
#include "framework/page_data.h"

namespace tv::fig {

struct Pt {
  float x = 0, y = 0;
};

// The colours of the drawing conventions.
namespace ink {
inline constexpr Colour black = RGB(0, 0, 0);
inline constexpr Colour white = RGB(255, 255, 255);
inline constexpr Colour bullet = RGB(255, 0, 0);
inline constexpr Colour label = RGB(0, 0, 255);        // figure labels
inline constexpr Colour purple = RGB(128, 0, 128);     // "fn" labels, framed rules
inline constexpr Colour red = RGB(255, 0, 0);          // section lines, slopes, their numbers
inline constexpr Colour concrete = RGB(142, 154, 116); // outlines of the design pages
inline constexpr Colour darkConcrete = RGB(114, 124, 90);
inline constexpr Colour leanConcrete = RGB(144, 150, 90);
inline constexpr Colour ground = RGB(192, 64, 0);
inline constexpr Colour pressure = RGB(64, 0, 64);     // soil-pressure arrows
inline constexpr Colour steel = RGB(0, 64, 0);         // reinforcement of the design pages
inline constexpr Colour redSteel = RGB(192, 0, 0);     // reinforcement drawn with bar dots
inline constexpr Colour dimension = RGB(255, 128, 128);// dimension and leader lines
inline constexpr Colour hatch = RGB(128, 128, 255);    // tributary areas
}  // namespace ink

// The fonts of the drawing conventions.
Font headingFont();         // MS Sans Serif 12 bold
Font bodyFont();            // MS Sans Serif 9.75
Font labelFont();           // MS Sans Serif 8.25
Font numberFont();          // MS Mincho 8.25: section numbers and slope marks
Font symbolFont(float size = 8.25f);  // Symbol, character set 2: "p . f" shows pi . phi

// Line pitch of a font in twips as the pages lay text out: 240 at 9.75 points, 195 at 8.25.
float linePitch(const Font& f);
// Width a single line of text takes, estimated from the widths of the sans-serif face
// (within a pixel or two for MS Sans Serif and Symbol captions). Used only to centre.
float estimatedWidth(const std::string& caption, const Font& f);

// How one page's figures look: the design pages (5, 6) and the strip-footing page (9) differ.
struct Look {
  Colour concrete = ink::concrete;
  Colour steel = ink::steel;
  bool opaqueLabels = true;  // figure labels on white, interrupting the lines beneath
  int concreteWidth = 2;     // pixels
  int steelWidth = 2;
};
inline constexpr Look kDesignLook{};  // white-backed labels, green reinforcement
inline constexpr Look kStripLook{ink::darkConcrete, ink::redSteel, false, 2, 2};

// Hands out element names unique within one page: "Line101", "Line102", ... per kind,
// skipping every name the page data already holds.
//
// The names the page holds are looked up in a set, taken again whenever the page has grown
// by elements the namer was not told of (page data only grows while a page is written:
// elements are added, never renamed or taken away).
class Namer {
 public:
  explicit Namer(const PageData& page, int first = 101);
  std::string next(Kind kind);
  // The page has just grown by this one element: its name is taken without looking again.
  void added(const std::string& name);

 private:
  const PageData& page_;
  int first_;
  int counters_[8] = {};
  std::unordered_set<std::string> taken_;
  std::size_t seen_ = 0;  // elements of the page that taken_ holds the names of
};

// The drawing conventions, applied to one page's data.
class Sketch {
 public:
  explicit Sketch(PageData& page, Look look = kDesignLook);
  // A sketch inside a panel: its elements belong to the panel and are placed relative to it.
  Sketch(PageData& page, Look look, std::string panel);
  Sketch(const Sketch&) = delete;
  Sketch& operator=(const Sketch&) = delete;
  // Lays the elements drawn in their layers.
  ~Sketch();

  const Look& look() const { return look_; }

  // --- Text (black, transparent) ------------------------------------------------------
  void heading(float left, float top, std::string caption);  // "1. Loads"
  // Body text word-wrapped within `width` (about 5000 to 5300 twips on the pages).
  void body(float left, float top, float width, std::string caption);
  // One auto-sized line in any font and colour.
  void text(float left, float top, std::string caption, Font f = bodyFont(), Colour c = ink::black);
  // The same, centred on x by its estimated width.
  void textCentred(float centreX, float top, const std::string& caption, Font f = bodyFont(),
                   Colour c = ink::black);
  // The red 120 x 120 bullet square left of a text at (textLeft, textTop) in font f,
  // vertically centred on its first line; its right edge 120 twips before the text.
  void bullet(float textLeft, float textTop, const Font& f = bodyFont());
  // A bullet and its text (body font unless given): list items and unnumbered sub-headings.
  void bulleted(float textLeft, float textTop, std::string caption, Font f = bodyFont());

  // --- Figure labels (blue 8.25; opaque white when the look says so) -------------------
  void label(float left, float top, std::string caption, Colour c = ink::label);
  // Centred on x: the label's box starts half its estimated width to the left.
  void labelCentred(float centreX, float top, std::string caption, Colour c = ink::label);
  // Centred on a point both ways: a dimension's figure standing on (interrupting) its line.
  void labelOn(Pt centre, std::string caption, Colour c = ink::label);
  void fn(float left, float top) { label(left, top, "fn", ink::purple); }
  // A caption in the Symbol font (Greek letters), in the figure labels' colour and backing;
  // `transparent` leaves out the white backing even where the look's labels have one.
  void symbol(float left, float top, std::string caption, float size = 8.25f, Colour c = ink::label,
              bool transparent = false);
  // A red MS Mincho number or slope mark ("1", "1:2") centred on a point.
  void number(Pt centre, std::string caption);

  // --- Formulas (text in front of their bars and strokes) ---------------------------------
  // A fraction: numerator over a bar over denominator, both centred on the bar, which runs
  // `width` twips from `left` at height barY; the numerator's line ends 15 twips above the
  // bar, the denominator starts 15 below it.
  void fraction(float left, float barY, float width, const std::string& numerator, const std::string& denominator,
                Colour c = ink::black, const Font& f = bodyFont());
  // A square-root sign over the box from (left, top) to (right, bottom): a short upstroke
  // (left out when `tick` is false), the down stroke to the bottom, the long stroke up to
  // the top and the bar over the radicand, which ends at `right`.
  void rootSign(float left, float top, float right, float bottom, Colour c = ink::black, bool tick = true);

  // --- Lines and outlines ----------------------------------------------------------------
  void line(Pt a, Pt b, Colour c, int widthPx = 1, BorderStyle s = BorderStyle::Solid);
  // Consecutive segments through the points (closed back to the first when `closed`).
  void path(const std::vector<Pt>& points, Colour c, int widthPx = 1, bool closed = false);
  // A concrete outline through the points, closed unless `open`.
  void outline(const std::vector<Pt>& points, bool open = false);
  // A rectangular concrete outline.
  void box(float left, float top, float width, float height);
  // A rectangular frame (a Shape with a solid outline): framed rules, tables.
  void frame(float left, float top, float width, float height, Colour c, int widthPx = 1);

  // The ground line at height y from x1 to x2, 2 pixels wide, left out over each gap
  // (from, to): where a column or wall passes through the ground.
  void ground(float y, float x1, float x2, const std::vector<std::pair<float, float>>& gaps = {});

  // An arrow from tail to head, the head a filled barb `headLength` long and 4/5 as wide.
  void arrow(Pt tail, Pt head, Colour c, int widthPx = 1, float headLength = 120);
  // Uniform soil pressure under a footing: `count` evenly spaced arrows pointing up at the
  // underside y, from x1 to x2, each `length` long, their tails joined by a base line.
  void pressure(float x1, float x2, float y, float length = 300, int count = 7);

  // Reinforcement: a bar along the points in the look's steel colour and width.
  void bar(const std::vector<Pt>& points);
  // `count` round bar dots of `diameter`, evenly spaced along y from x1 to x2 (ends included).
  void barDots(float x1, float x2, float y, int count, float diameter = 75);
  // One filled round dot centred on a point.
  void dot(Pt centre, float diameter, Colour c);
  // A round outline centred on a point, among the lines.
  void ring(Pt centre, float diameter, Colour c, int widthPx = 1);

  // A pink dimension line with a small filled round end mark (90 x 75) at each end.
  void dimension(Pt a, Pt b);
  // A pink leader line from a label to the thing it names, with an end mark at `to`.
  void leader(Pt from, Pt to);

  // A hatched area filling the rectangle exactly, without border: upward diagonal lines by
  // default, downward ones to tell a second area apart; the tributary-area blue unless
  // another colour is given (the red soil-pressure strips).
  void hatch(float left, float top, float width, float height, FillStyle dir = FillStyle::UpwardDiagonal,
             Colour c = ink::hatch);
  // Any convex area hatched by parallel one-pixel lines `spacing` twips apart, rising to the
  // right at 45 degrees (falling when `rising` is false), without border: shares of a wall,
  // sloping faces, areas no rectangle fits. Areas that meet hatch as one.
  void hatchArea(const std::vector<Pt>& convex, Colour c, float spacing = 90, bool rising = true);
  // A filled face without border (front faces of an oblique view).
  void face(float left, float top, float width, float height, Colour c);

  // A red dotted section line from a to b with its number beyond each end (at the ends
  // given by `atA` / `atB`), set `gap` twips off the line along its direction.
  void section(Pt a, Pt b, const std::string& number, bool atA = true, bool atB = true, float gap = 110);

  // --- Plans: what lies above hides what lies below ------------------------------------------
  // A member seen in plan above the parts it crosses (a semelle, a strap beam): its two faces
  // `width` apart from a to b. Every outline of the sketch (two pixels or wider, solid) that
  // passes under a member shows dotted and thin over that stretch, solid beyond it: the
  // hidden edges of a plan, as drafting draws them, whatever order the page draws in. Bars
  // are no outlines and stay as drawn.
  void memberAbove(Pt a, Pt b, float width, Colour c, int widthPx = 2);
  // A member above of any convex outline, whose faces the page draws itself; in a section,
  // a cut member standing in front of the edges behind it.
  void above(std::vector<Pt> convex);

 protected:
  enum Layer { Texts, Marks, Lines, Areas, LayerCount };
  void put(Layer layer, ElementData e);
  ElementData named(Kind kind);
  ElementData labelElement(float left, float top, std::string caption, Font f, Colour c, bool opaque);
  PageData& page() { return page_; }

 private:
  PageData& page_;
  Look look_;
  std::string panel_;
  Namer names_;
  std::size_t base_;
  std::unordered_map<std::string, Layer> drawn_;  // by name: every name is the namer's, so unique
  std::vector<std::vector<Pt>> members_;           // members above, in plan
  std::unordered_set<std::string> memberEdges_;    // their faces, which stay solid
  void hideUnderMembers();
};

}  // namespace tv::fig
