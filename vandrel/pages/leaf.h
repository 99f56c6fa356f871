#pragma once
// The text conventions and figure idioms of the foundation-types volume, on top of the
// figure kit: a page file calls these so that it reads like the description of its page.
//
//   tv::PageDef form7(const PageLinks& links, const Style& style) {
//     return tv::chrome::page(links, style, [](tv::PageData& d) {
//       Leaf p(d);
//       p.heading(1440, "4.2 Isolated footing", "قاعدة منفصلة", tv::Pointer::SizeAll);
//       const std::string intro = p.paragraph(1920, "Columns of reinforced concrete ...");
//       p.keyword(intro, "isolated footings");                // red, over its words
//       p.item(3360, "Isolated R.C. footings on P.C. bases carrying heavy loads");
//       p.arabic(4200, "تُقام الأعمدة ...");                     // blue bullet at its right
//       p.arabicLabel({8200, 3000}, "عمود مسلح", Side::Right, Pt{8400, 3100});
//     });
//   }
//
// Captions come in two kinds. Fixed captions (headings, list items, quoted figure labels)
// stand exactly as written, spelling included. The volume's own wording (paragraphs, notes,
// labels told by their meaning) is marked as prose and read by the spell check: the
// paragraph helpers mark it themselves; label helpers take `Wording::Ours` where it applies.
//
// Layering is the figure kit's: every text lies in front of every line, mark and area.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/element.h"
#include "framework/figure_kit.h"

namespace vandrel::pages {

using tv::fig::Pt;

namespace ink {
inline constexpr tv::Colour black = tv::RGB(0, 0, 0);
inline constexpr tv::Colour red = tv::RGB(255, 0, 0);        // list bullets, keywords, section marks
inline constexpr tv::Colour blue = tv::RGB(0, 0, 255);       // Arabic bullets, notes and labels
inline constexpr tv::Colour pink = tv::RGB(255, 128, 128);   // leader and dimension lines
inline constexpr tv::Colour grey = tv::RGB(64, 64, 64);      // dimension figures on white
inline constexpr tv::Colour purple = tv::RGB(128, 0, 128);   // panel labels and dimensions
inline constexpr tv::Colour plainConcrete = tv::RGB(80, 128, 80);
inline constexpr tv::Colour reinforced = tv::RGB(64, 96, 64);
inline constexpr tv::Colour steel = tv::RGB(160, 0, 0);
inline constexpr tv::Colour masonry = tv::RGB(255, 0, 0);    // hatching of brick walls
inline constexpr tv::Colour masonryEdge = tv::RGB(128, 0, 0);
inline constexpr tv::Colour ground = tv::RGB(192, 64, 0);
inline constexpr tv::Colour soil = tv::RGB(160, 112, 64);    // ticks under the ground line
inline constexpr tv::Colour weakSoil = tv::RGB(200, 160, 110);  // hatching of soft strata and fill
inline constexpr tv::Colour firmSoil = tv::RGB(140, 90, 40);    // cross-hatching of good bearing strata
}  // namespace ink

// The fonts of the volume.
tv::Font headingFont();      // MS Sans Serif 12 bold, Arabic character set
tv::Font bodyFont();         // MS Sans Serif 9.75, Arabic character set
tv::Font noteFont();         // Arial 9, Arabic character set: notes and figure labels
tv::Font captionFont();      // Arial 9.75, Arabic character set: captions under pile and caisson figures
tv::Font defaultFont();      // MS Sans Serif 8.25, Western: section marks, some figure labels

// The volume's figures: plain concrete outlined in green, reinforcement dark red, labels
// transparent over white.
inline constexpr tv::fig::Look kLook{ink::plainConcrete, ink::steel, false, 2, 2};

// Arabic text writes a decimal number fraction first with the letter ر between, so that laid
// out right to left it reads integer part first: "0.60" is stored "60ر0".
std::string arabicDecimal(std::string_view decimal);
// A number and its unit that no line breaks apart: a no-break space between them and a word
// joiner after each slash of the unit, so that "7 طن/م2" stays on one line.
std::string quantity(std::string_view number, std::string_view unit);
// Our own prose with its quantities kept on one line: "نحو" and the number after it, a number
// and its unit, and both ends of a range ("5 إلى 7ر5", "6 to 9 t/m2") joined by no-break
// spaces. The paragraph helpers apply it to our wording; quoted captions stay as written.
std::string keepQuantitiesTogether(std::string caption);

enum class Wording { Fixed, Ours };
// Which edge of an auto-sized label stays where it is placed: a label whose leader leaves to
// the right keeps its right edge, one whose leader leaves to the left keeps its left edge.
enum class Side { Left, Right };

// The left half of a content page holds the text: English from 660, Arabic paragraphs in a
// column ending at 5,445 with their bullets at 5,595.
// Every page's first paragraph stands 375 twips under its numbered heading at 1,410.
inline constexpr float kHeadingTop = 1410, kFirstParagraphTop = 1785;
inline constexpr float kTextLeft = 660;
inline constexpr float kTextRight = 5445;
inline constexpr float kArabicLeft = 1710;
inline constexpr float kArabicBullet = 5595;
inline constexpr float kItemText = 960;

class Leaf : public tv::fig::Sketch {
 public:
  explicit Leaf(tv::PageData& page, tv::fig::Look look = kLook) : Sketch(page, look) {}
  Leaf(tv::PageData& page, tv::fig::Look look, std::string panel) : Sketch(page, look, std::move(panel)) {}

  // --- Headings ---------------------------------------------------------------------------
  // A numbered heading at 660 and, when given, its Arabic title on the same line, right to
  // left, ending at `arabicRight`. Returns the heading's name.
  std::string heading(float top, std::string caption, std::string arabicTitle = {},
                      tv::Pointer pointer = tv::Pointer::Arrow, float left = kTextLeft, float arabicRight = kTextRight);
  // A heading's title too long for one line, in the heading's face, wrapped within `width`
  // from `left`.
  std::string headingText(float top, std::string caption, float left, float width);
  // The Arabic title alone, auto-sized, its right edge at `right`, in any size.
  std::string arabicTitle(float right, float top, std::string caption, float size = 9.75f, bool bold = false);

  // --- English text -----------------------------------------------------------------------
  // Body text word-wrapped from `left` over `width`, the volume's own wording. Returns its
  // name, for keyword overlays.
  std::string paragraph(float top, std::string caption, float left = kTextLeft, float width = kTextRight - kTextLeft,
                        Wording w = Wording::Ours);
  // A fixed caption wrapped the same way.
  std::string fixedParagraph(float top, std::string caption, float left = kTextLeft,
                             float width = kTextRight - kTextLeft) {
    return paragraph(top, std::move(caption), left, width, Wording::Fixed);
  }
  // A red bullet square (180 twips unless given) at `bulletLeft`, level with the first line,
  // and its text at `textLeft`: list items and unnumbered sub-headings (fixed captions).
  std::string item(float top, std::string caption, tv::Pointer pointer = tv::Pointer::Arrow, float textLeft = kItemText,
                   float bulletLeft = kTextLeft, float bulletSize = 180, float wrapWidth = 0);
  // One line of text in any font and colour (figure letters, captions, the red "Tupes of
  // structures :"). Returns its name.
  std::string phrase(float left, float top, std::string caption, tv::Font f = bodyFont(), tv::Colour c = ink::black,
                    Wording w = Wording::Fixed, tv::Pointer pointer = tv::Pointer::Arrow);
  // A keyword overlay: `word` (its first occurrence, or the n-th) of the paragraph `under`
  // in red, laid exactly over it when the page is created. No action; the hand cursor or the
  // arrow.
  std::string keyword(const std::string& under, std::string_view word, tv::Pointer pointer = tv::Pointer::Custom,
                      int occurrence = 1);

  // --- Arabic text --------------------------------------------------------------------------
  // An Arabic paragraph, right to left and flush right, in the column from `left` to
  // `right`, with its blue 120-twip bullet at `bullet`, level with its first line (none when
  // `bullet` is 0). Font MS Sans Serif 9.75 unless given.
  std::string arabic(float top, std::string caption, float left = kArabicLeft, float right = kTextRight,
                     float bullet = kArabicBullet, tv::Font f = bodyFont(), tv::Colour c = ink::black,
                     Wording w = Wording::Ours);
  // A blue Arabic note (Arial 9), wrapped in a box from `left` to `right` and flush right.
  std::string arabicNote(float left, float right, float top, std::string caption, tv::Colour c = ink::blue,
                         Wording w = Wording::Ours, tv::Font f = noteFont());
  // An Arabic figure label (blue Arial 9, one line, auto-sized) standing at `at`: its top
  // left corner (Side::Left) or top right corner (Side::Right). With `to`, a pink leader runs
  // from the middle of that edge to the part of the figure it names.
  std::string arabicLabel(Pt at, std::string caption, Side side, std::optional<Pt> to = std::nullopt,
                          Wording w = Wording::Fixed, tv::Colour c = ink::blue, tv::Font f = noteFont());

  // --- Figure idioms ---------------------------------------------------------------------
  // A red section mark: the letter, or a title such as "Sec. A-A", centred on x.
  std::string sectionTitle(float centreX, float top, std::string caption);
  // A section line across a plan from a to b: red, dash-dotted, with at each end a red arrow
  // pointing the way the section is viewed (`view`, a unit direction) and the letter beyond
  // the arrow's tail.
  void sectionCut(Pt a, Pt b, Pt view, const std::string& letter, float arrow = 180);
  // A block of plain concrete: its outline and short strokes inside giving it texture.
  void plainBlock(float left, float top, float width, float height);
  // Any outline of plain concrete, closed (texture it with concreteStrokes where it helps).
  void plainOutline(const std::vector<Pt>& points);
  // A masonry wall in section: red hatching inside a dark red outline.
  void masonryWall(float left, float top, float width, float height);
  void masonryOutline(const std::vector<Pt>& points);
  // Reinforced concrete: a darker outline, no texture.
  void reinforcedBlock(float left, float top, float width, float height);
  void reinforcedOutline(const std::vector<Pt>& points, bool open = false);
  // The ground line with short soil ticks under it, left out over the gaps (from, to).
  void earth(float y, float x1, float x2, const std::vector<std::pair<float, float>>& gaps = {});
  // A break line across a part cut short (the top of a wall or column, the end of a strip in
  // plan): straight from a to b with one zigzag at its middle.
  void breakLine(Pt a, Pt b, tv::Colour c = ink::black);
  // A reinforced column (or neck) centred on cx from `top` down to where it meets its footing
  // at `bottom`, open there; its two outer bars run on down to `barsTo`, ending in short
  // feet turned outwards on the footing's mesh (no bars when `barsTo` is 0). With `cut` the
  // column runs on above `top`: its top is left open and crossed by a break line.
  void column(float cx, float top, float bottom, float width, float barsTo = 0, bool cut = false);
  // The bottom mesh of a footing whose underside is at `bottom` between `left` and `right`:
  // the main bar `cover` above the underside with its ends turned up to `upTo`, and the bars
  // crossing it as dots resting on it.
  void footingMesh(float left, float right, float bottom, float upTo, int dots = 7, float cover = 60);
  // A footing seen in plan, centred on c, all square and given by half widths: its
  // plain-concrete base (none when `baseHalf` is 0), the reinforced footing, and the column
  // standing on it.
  void footingPlan(Pt c, float half, float baseHalf, float columnHalf);
  // A semelle seen in plan: its two faces `width` apart, from a to b, level or upright; a
  // member above, so the outlines it crosses show dotted under it.
  void semellePlan(Pt a, Pt b, float width);
  // A closed stirrup inside a section's outline, `cover` in from its faces, its hooks bent
  // in at the top left corner. Given the diameter of the bar in that corner, the hooks wrap
  // it: both ends bent at 135 degrees run into the core either side of the bar, long enough
  // to read as hooks.
  void stirrup(float left, float top, float width, float height, float cover = 60, float cornerBar = 0);
  // A diameter sign written into a note: a small oval with a "/" laid over it, both centred
  // on the run of blanks that follows `before` (its n-th occurrence) in the caption of the
  // label `note`, where the note's own layout puts that run when the page is created. The
  // sign lies in front of the note, which may be opaque.
  void diameterSign(const std::string& note, std::string_view before, tv::Colour c, int occurrence = 1);
  // A line of colour c under the whole caption of the label `label`, placed from the
  // label's own layout when the page is created. Returns the line's name.
  std::string underline(const std::string& label, tv::Colour c);
  // The boundary of the plot at x, from top to bottom, with a red hatched strip on the
  // neighbour's side (`outside` -1: left of the line, +1: right of it). The strip leaves the
  // top `bare` twips of the line clear, where a leader from its label meets it.
  void propertyLine(float x, float top, float bottom, int outside = -1, float bare = 0);
  // A column cut in plan: a filled rectangle of reinforced concrete centred on `centre`.
  void columnInPlan(Pt centre, float width, float height);
  // A column load: a black arrow `length` long coming down onto `head`, its caption ("P1")
  // centred above the tail.
  void columnLoad(Pt head, float length, std::string caption, tv::Colour c = ink::black);
  // A column cut short above the part it stands on: its outline from `top` down to `bottom`
  // and a break line across its top.
  void columnStub(float cx, float top, float bottom, float width);
  // Columns cut in plan at every point of a grid, `size` square.
  void columnGrid(const std::vector<float>& xs, const std::vector<float>& ys, float size);
  // Beams (semelles, ribs, walls) in plan along every line of a grid, `width` wide, each run
  // from one grid point to the next, stopping `clear` short of the points: the parts standing
  // there (footings, columns) show whole.
  void gridBands(const std::vector<float>& xs, const std::vector<float>& ys, float width, float clear);
  // Textured strokes of concrete inside a box, `count` of them, the same on every run.
  void concreteStrokes(float left, float top, float width, float height, int count, tv::Colour c = ink::plainConcrete);

  // A black figure caption (Arial 9.75 unless given, right to left) centred on x, underlined
  // by a black line `underline` twips long: the captions under the pile and caisson figures.
  // Returns the caption's name.
  std::string figureCaption(float centreX, float top, std::string caption, float underline,
                            tv::Font f = captionFont());
  // A reinforced-concrete pile from its head to its toe, at any rake, `width` across; with
  // `shoe` the toe is pointed, as a driven pile's. A vertical pile is backed white, so that a
  // soil hatch drawn before it stops at its sides.
  void pile(Pt head, Pt toe, float width, bool shoe = false);
  // Lays a label on white, so that it reads over the hatching of a stratum beneath it.
  void onWhite(const std::string& label);
};

}  // namespace vandrel::pages
