#pragma once
// The case studies (section 5.5): a site's boring log on the left of the page, the
// recommendations on the right, parts of them in detail panels that their links open.
//
//   CaseStudy p(d);
//   p.caseTitle(1440, "Nile valley deposits");
//   p.paragraph(1740, "A hotel of ...");
//   p.boringLog(kLog);                             // one table of depths, strata and values
//   p.leadParagraph(6000, "نوع الأساس:", " ...");   // blue, its lead words underlined
//
// Inside a panel the same kit draws the recommended sections:
//   CaseStudy s(d, kLook, "Picture1");
//   s.footingSection({...});
#include <optional>
#include <string>
#include <vector>

#include "vandrel/pages/leaf.h"

namespace vandrel::pages {

// The soil column's colours, one per kind of stratum, alike on every boring log.
namespace strataInk {
inline constexpr tv::Colour fill = tv::RGB(240, 224, 192);       // made ground and crumbling crust at the top
inline constexpr tv::Colour fillHatch = tv::RGB(128, 64, 0);     // their upward diagonals
inline constexpr tv::Colour lightYellow = tv::RGB(255, 255, 192);  // sands
inline constexpr tv::Colour yellow = tv::RGB(255, 232, 96);      // deep and dense sands
inline constexpr tv::Colour orange = tv::RGB(255, 160, 64);      // very stiff clay
inline constexpr tv::Colour brown = tv::RGB(176, 112, 64);       // brown stiff clays
inline constexpr tv::Colour grey = tv::RGB(176, 176, 176);       // grey clays and silts
inline constexpr tv::Colour greyHatch = tv::RGB(96, 96, 96);     // the diagonals of grey silt
inline constexpr tv::Colour swelling = tv::RGB(128, 0, 0);       // streaks of swelling clay
inline constexpr tv::Colour peat = tv::RGB(255, 255, 255);       // under its black cross-hatching
}  // namespace strataInk

// One stratum of a boring log, `from` to `to` metres below ground.
struct Stratum {
  enum class Mark { None, Streaks, Band };
  float from = 0, to = 0;
  std::string description{};
  tv::Colour colour{};                           // the strip in the log column
  tv::FillStyle pattern = tv::FillStyle::None;    // hatching over it
  tv::Colour patternInk = ink::black;
  Mark mark = Mark::None;  // short streaks of patternInk, or a solid band of it across the middle
};

// A value of the log at its depth in metres.
struct Reading {
  float depth = 0;
  std::string value{};
};

// A boring log as the site report gives it.
struct BoringLog {
  float top = 0;        // the header row's top, twips
  float bottom = 0;     // depth where the log ends, metres
  float perMetre = 0;   // twips per metre down the log
  std::vector<Reading> scale{};   // the numbered depths (every 5 m) with their captions
  std::vector<Stratum> strata{};  // top to bottom
  std::vector<Reading> blows{};   // standard penetration blow counts
  bool laboratory = false;        // the columns w, qun and mv
  std::vector<Reading> water{}, strength{}, compressibility{};  // w %, qun kg/cm2, mv cm2/kg
  std::optional<float> waterTable{};  // metres
};

// The sections the recommendations show, in a panel's own coordinates.
struct SectionLabels {
  std::string qa;                  // "qa = 1.75 kg/cm2"
  std::string depth;               // "1.50 m"
  tv::Colour numbers = ink::purple;
};

// The right half's elements that the page's handlers name.
// "Recommendations :" in Arial 9.75 bold blue; with `link` it takes the hand cursor.
tv::ElementData recommendations(std::string name, float left, float top, bool link);
// A panel link: Arial 9, centred, auto-sized, blue, hand cursor.
tv::ElementData panelLink(std::string name, std::string caption, float left, float top);
// The blue 180-twip bullet before a link.
tv::ElementData linkBullet(std::string name, float top);
// A one-pixel line: the link's pink underline (hidden until the pointer is on the link), or
// the heading's permanent blue one.
tv::ElementData underline(std::string name, float x1, float x2, float y, tv::Colour c, bool shown);
// A detail panel: white, without border, in its fixed box.
tv::ElementData detailPanel(std::string name, float left, float top, float width, float height, bool shown);

class CaseStudy : public Leaf {
 public:
  using Leaf::Leaf;

  // Red bullet and the case title in blue, wrapped within the left half.
  std::string caseTitle(float top, std::string caption);
  // The log at the left margin: header row, depth scale, blow counts, soil column,
  // descriptions and, where the log has them, the laboratory columns. Returns the twips
  // below its bottom rule.
  float boringLog(const BoringLog& log);
  // A blue Arial 9 paragraph, right to left in the column from `left` to `right`, opening
  // with its lead words (the subject and its colon), underlined by a short blue line unless
  // `underline` is false. Returns the paragraph's name.
  std::string leadParagraph(float top, const std::string& lead, const std::string& rest, float left = kArabicLeft,
                            float right = kTextRight, bool underline = true);

  // The water-table mark: three short blue lines, the longest at the water level, centred on x.
  void waterMark(float x, float y);
  // Arrows of the allowable stress: two small red arrows pointing down onto a short pink
  // line at y (the underside of a foundation), from x.
  void stressArrows(float x, float y);

  // A break mark across a column or wall from `left` to `right` at y, where the drawing
  // leaves it: the member's lines start at the mark.
  void columnBreak(float left, float right, float y);

  // A shallow footing under the ground floor, 1.50 m deep: column, ground-floor slab on both
  // sides, reinforced footing on its plain-concrete base, the stress arrows and the depth.
  void footingSection(const SectionLabels& l);
  // The same under a basement: basement wall and floor, ground-floor slab at the top; with a
  // sand cushion under the base and its thickness when `cushion` is given.
  void basementSection(const SectionLabels& l, std::optional<std::string> cushion = std::nullopt);

  // A panel figure (Arial 8.25) centred on a point; on opaque white it interrupts the line
  // it stands on.
  // A blank opaque label: a coloured square, or white covering what lies under it.
  std::string blank(float left, float top, float width, float height, tv::Colour c);
  // A white blank centred on a run of another label's caption, wherever its layout puts it.
  std::string blankOver(const std::string& label, std::size_t offset, std::size_t length, float width,
                        float height);
  std::string figure(Pt centre, const std::string& caption, tv::Colour c, bool onWhite = true,
                     tv::Pointer pointer = tv::Pointer::Arrow);
};

}  // namespace vandrel::pages
