#include "vandrel/pages/case_study.h"

#include <algorithm>
#include <cmath>

namespace vandrel::pages {

namespace {

using tv::Alignment;
using tv::BorderStyle;
using tv::ElementData;
using tv::FillStyle;
using tv::Kind;

constexpr float kLogLeft = kTextLeft;
constexpr float kHeaderHeight = 480;
constexpr float kPitch = 195;  // the default face's line, as the log's labels lay out

// Column widths of the two forms of the log, about 3,900 to 4,400 twips in all: wide enough
// that each header caption ("Depth", "SPT", "Log") keeps a pixel or two clear of its rules.
constexpr float kPlain[] = {540, 480, 600, 2280};
constexpr float kWithLab[] = {570, 450, 450, 1290, 390, 600, 600};
// A blow count stands on a rule that shows this far beyond it on either side, on every log.
constexpr float kBlowTick = 90;

constexpr tv::Colour kPanelLabel = tv::RGB(0, 0, 0);
constexpr tv::Colour kFooting = tv::RGB(64, 112, 64);
constexpr tv::Colour kBase = tv::RGB(128, 160, 128);
constexpr tv::Colour kOutline = tv::RGB(64, 96, 64);
constexpr tv::Colour kCushion = tv::RGB(255, 255, 128);
constexpr tv::Colour kCushionEdge = tv::RGB(192, 192, 0);

float snap(float twips) { return std::round(twips / 15) * 15; }

tv::Font panelFont() { return tv::font("Arial", 8.25f, false, 178); }

}  // namespace

tv::ElementData recommendations(std::string name, float left, float top, bool link) {
  ElementData e = tv::label(std::move(name)).at(left, top).withCaption("Recommendations :")
                      .withFont(tv::font("Arial", 9.75f, true, 178)).fore(ink::blue).transparent().autoSized();
  if (link) e.hand();
  return e;
}

tv::ElementData panelLink(std::string name, std::string caption, float left, float top) {
  return tv::label(std::move(name)).at(left, top).withCaption(std::move(caption)).withFont(noteFont()).fore(ink::blue)
      .transparent().align(Alignment::Centre).autoSized().hand();
}

tv::ElementData linkBullet(std::string name, float top) {
  return tv::shape(std::move(name)).at(8115, top).size(180, 180).fill(ink::blue, FillStyle::Solid).style(BorderStyle::None);
}

tv::ElementData underline(std::string name, float x1, float x2, float y, tv::Colour c, bool shown) {
  ElementData e = tv::line(std::move(name)).from(x1, y).to(x2, y).border(c);
  if (!shown) e.hidden();
  return e;
}

tv::ElementData detailPanel(std::string name, float left, float top, float width, float height, bool shown) {
  ElementData e = tv::panel(std::move(name)).at(left, top).size(width, height).back(tv::RGB(255, 255, 255))
                      .style(BorderStyle::None);
  if (!shown) e.hidden();
  return e;
}

std::string CaseStudy::caseTitle(float top, std::string caption) {
  const tv::Font f = bodyFont();
  put(Marks, named(Kind::Shape).at(kTextLeft, top + 30).size(180, 180).fill(ink::red, FillStyle::Solid)
                 .style(BorderStyle::None));
  ElementData e = labelElement(kItemText, top, std::move(caption), f, ink::blue, false);
  e.size(kTextRight - kItemText, 240).wrapped();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

float CaseStudy::boringLog(const BoringLog& log) {
  const float* widths = log.laboratory ? kWithLab : kPlain;
  const int columns = log.laboratory ? 7 : 4;
  std::vector<float> x{kLogLeft};
  for (int c = 0; c < columns; ++c) x.push_back(x.back() + widths[c]);
  const float right = x.back();
  const float body = log.top + kHeaderHeight;
  auto yOf = [&](float metres) { return snap(body + metres * log.perMetre); };
  const float bottom = yOf(log.bottom);
  const tv::Font f = defaultFont();

  auto text = [&](float left, float top, const std::string& caption, bool opaque) {
    ElementData e = labelElement(snap(left), snap(top), caption, f, ink::black, opaque);
    e.hand();
    put(Texts, std::move(e));
  };
  // A value centred in column c at depth d, on a short rule across the column when `ruled`.
  auto value = [&](int c, float depth, const std::string& caption, bool ruled) {
    const float mid = (x[c] + x[c + 1]) / 2, y = yOf(depth);
    if (ruled) line({x[c] + 45, y}, {x[c + 1] - 45, y}, ink::black, 1);
    text(mid - tv::fig::estimatedWidth(caption, f) / 2, y - kPitch / 2, caption, ruled);
  };

  // The header row: each caption wrapped and centred in its cell, a pixel clear of its rules.
  const char* headers[] = {"Depth m", "N SPT", "BH    Log    ", "Description of strata", "    w    %",
                           "qun. kg/cm2", "mv cm2/kg"};
  for (int c = 0; c < columns; ++c) {
    ElementData e = labelElement(x[c] + 15, log.top + 45, headers[c], f, ink::black, false);
    e.size(x[c + 1] - x[c] - 30, 2 * kPitch).wrapped().align(Alignment::Centre).hand();
    put(Texts, std::move(e));
  }

  // The rules of the table. A frame's border lies inside its box, a pixel short of where the
  // rules that meet it end: one pixel more each way, so they stop at its edges.
  frame(kLogLeft, log.top, right - kLogLeft + 15, bottom - log.top + 15, ink::black, 1);
  line({kLogLeft, body}, {right, body}, ink::black, 1);
  for (int c = 1; c < columns; ++c) line({x[c], log.top}, {x[c], bottom}, ink::black, 1);

  // The depth scale: a tick every metre, a rule and its number every 5 m.
  for (int m = 1; m < log.bottom; ++m) line({x[1] - 90, yOf(m)}, {x[1], yOf(m)}, ink::black, 1);
  for (const Reading& r : log.scale) value(0, r.depth, r.value, true);

  // The soil column, and the descriptions beside it, each stratum from its top.
  for (const Stratum& s : log.strata) {
    const float top = yOf(s.from), h = yOf(s.to) - top;
    ElementData strip = named(Kind::Shape).at(x[2], top).size(x[3] - x[2], h).back(s.colour)
                            .fill(s.patternInk, s.pattern).style(BorderStyle::None);
    strip.opaque = true;
    put(Areas, std::move(strip));
    if (s.mark == Stratum::Mark::Streaks) {
      // Short level streaks, row under row, each row set off from the one above.
      const float w = x[3] - x[2];
      int row = 0;
      for (float y = top + 60; y < top + h - 30; y += 75, ++row) {
        const float from = x[2] + (row % 3 == 0 ? 0.1f : row % 3 == 1 ? 0.45f : 0.25f) * w;
        line({snap(from), y}, {snap(from + 0.35f * w), y}, s.patternInk, 1);
      }
    }
    if (s.mark == Stratum::Mark::Band) face(x[2], snap(top + h * 0.2f), x[3] - x[2], snap(h * 0.6f), s.patternInk);
    if (s.from > 0) line({x[2], top}, {x[4], top}, ink::black, 1);
    ElementData d = labelElement(x[3] + 60, top + 30, s.description, f, ink::black, false);
    d.size(x[4] - x[3] - 90, kPitch).wrapped().hand();
    put(Texts, std::move(d));
  }

  for (const Reading& r : log.blows) {
    const float mid = (x[1] + x[2]) / 2, half = tv::fig::estimatedWidth(r.value, f) / 2 + kBlowTick;
    line({snap(mid - half), yOf(r.depth)}, {snap(mid + half), yOf(r.depth)}, ink::black, 1);
    text(mid - tv::fig::estimatedWidth(r.value, f) / 2, yOf(r.depth) - kPitch / 2, r.value, true);
  }
  if (log.laboratory) {
    for (const Reading& r : log.water) value(4, r.depth, r.value, false);
    for (const Reading& r : log.strength) value(5, r.depth, r.value, false);
    for (const Reading& r : log.compressibility) value(6, r.depth, r.value, false);
  }
  if (log.waterTable) waterMark((x[1] + x[2]) / 2, yOf(*log.waterTable));
  return bottom;
}

std::string CaseStudy::leadParagraph(float top, const std::string& lead, const std::string& rest, float left,
                                     float right, bool underline) {
  const std::string name = arabicNote(left, right, top, lead + rest);
  if (underline) {
    put(Lines, named(Kind::Line).border(ink::blue).width_px(1).underText(name, 0, lead.size()));
  }
  return name;
}

void CaseStudy::waterMark(float x, float y) {
  for (int i = 0; i < 3; ++i) {
    const float half = 90 - 30 * static_cast<float>(i), at = y + 45 * static_cast<float>(i);
    line({x - half, at}, {x + half, at}, ink::blue, 1);
  }
}

void CaseStudy::stressArrows(float x, float y) {
  line({x - 60, y}, {x + 210, y}, ink::pink, 1);
  for (float ax : {x, x + 150}) arrow({ax, y - 180}, {ax, y - 15}, ink::red, 1, 75);
}

// --- The sections in the panels -------------------------------------------------------------

namespace {

struct Box {
  float left, top, right, bottom;
};

}  // namespace

void CaseStudy::columnBreak(float left, float right, float y) { breakLine({left - 60, y}, {right + 60, y}, kOutline); }

void CaseStudy::footingSection(const SectionLabels& l) {
  constexpr float g = 255, under = 1155;
  // The ground-floor slab on both sides of the column, on the ground.
  for (const Box& b : {Box{450, g, 950, g + 60}, Box{1130, g, 2250, g + 60}})
    path({{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, ink::ground, 1, true);
  earth(g + 60, 390, 2310, {{950, 1130}});
  // The column, broken off above the ground floor where the panel ends.
  columnBreak(950, 1130, 60);
  path({{950, 60}, {950, 855}}, kOutline, 2);
  path({{1130, 60}, {1130, 855}}, kOutline, 2);
  face(650, 855, 780, 180, kFooting);
  path({{650, 855}, {1430, 855}, {1430, 1035}, {650, 1035}}, kOutline, 1, true);
  face(560, 1035, 960, 120, kBase);
  path({{560, 1035}, {1520, 1035}, {1520, under}, {560, under}}, kOutline, 1, true);
  stressArrows(1650, under);
  dimension({300, g}, {300, under});

  figure({1800, 105}, "Ground floor", kPanelLabel, false, tv::Pointer::Custom);
  figure({300, (g + under) / 2}, l.depth, l.numbers);
  put(Texts, labelElement(1560, 735, l.qa, panelFont(), l.numbers, false));
}

void CaseStudy::basementSection(const SectionLabels& l, std::optional<std::string> cushion) {
  // A deeper panel takes the cushion under the base, on a smaller scale.
  const float g = cushion ? 150 : 180, s = cushion ? 360 : 400;
  const float under = snap(g + 3.5f * s), pcTop = snap(under - 0.3f * s), rcTop = snap(pcTop - 0.45f * s);
  const float floorTop = rcTop - 60;
  auto block = [&](const Box& b, tv::Colour fill, tv::Colour edge) {
    face(b.left, b.top, b.right - b.left, b.bottom - b.top, fill);
    path({{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, edge, 1, true);
  };
  auto band = [&](const Box& b) {
    path({{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, ink::ground, 1, true);
  };

  earth(g, 450, 1000);
  // The wall and the column come down onto their footings; the slabs frame into them.
  // The basement wall, broken off above the ground where the panel ends.
  columnBreak(1000, 1120, 60);
  path({{1000, 60}, {1000, rcTop}}, kOutline, 2);
  path({{1120, 60}, {1120, rcTop}}, kOutline, 2);
  path({{1000, rcTop}, {1120, rcTop}}, kOutline, 2);
  for (float top : {g, floorTop}) {
    band({1120, top, 2000, top + 60});  // ground-floor slab, basement floor
    band({2150, top, 3000, top + 60});
  }
  columnBreak(2000, 2150, 60);
  path({{2000, 60}, {2000, rcTop}}, kOutline, 2);
  path({{2150, 60}, {2150, rcTop}}, kOutline, 2);
  block({1700, rcTop, 2450, pcTop}, kFooting, kOutline);  // column footing
  block({1610, pcTop, 2540, under}, kBase, kOutline);
  block({940, rcTop, 1240, pcTop}, kFooting, kOutline);   // wall footing
  block({880, pcTop, 1300, under}, kBase, kOutline);
  if (cushion) {
    // The replacement reaches as far beyond the outer edge of each footing's base, 0.5 m.
    const float foot = snap(under + s), beyond = snap(0.5f * s);
    block({880 - beyond, under, 2540 + beyond, foot}, kCushion, kCushionEdge);
    // Far enough out that the figure on the line keeps clear of the cushion's edge.
    dimension({3000, under}, {3000, foot});
    figure({3000, (under + foot) / 2}, *cushion, l.numbers);
    figure({1785, foot + 195}, "Sand cushion", kPanelLabel, false, tv::Pointer::Custom);
    leader({1785, foot + 90}, {1785, foot - 75});
  }
  stressArrows(2640, under);
  dimension({300, g}, {300, under});

  figure({1560, (g + floorTop) / 2}, "Basement", kPanelLabel, false, tv::Pointer::Custom);
  figure({300, (g + under) / 2}, l.depth, l.numbers);
  put(Texts, labelElement(2280, floorTop - 240, l.qa, panelFont(), l.numbers, false));
}

std::string CaseStudy::blank(float left, float top, float width, float height, tv::Colour c) {
  ElementData e = named(Kind::Label).at(left, top).size(width, height).back(c);
  e.opaqueBack();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

std::string CaseStudy::blankOver(const std::string& label, std::size_t offset, std::size_t length, float width,
                                 float height) {
  ElementData e = named(Kind::Label).size(width, height).back(tv::RGB(255, 255, 255)).centredOver(label, offset, length);
  e.opaqueBack();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

std::string CaseStudy::figure(Pt centre, const std::string& caption, tv::Colour c, bool onWhite, tv::Pointer pointer) {
  const tv::Font f = panelFont();
  // Fitted to its text, which may be taller than the line where Arabic falls back to another face.
  const float w = tv::fig::estimatedWidth(caption, f);
  ElementData e = labelElement(snap(centre.x - w / 2), snap(centre.y - 105), caption, f, c, onWhite);
  if (pointer == tv::Pointer::Custom) e.hand();
  std::string name = e.name;
  put(Texts, std::move(e));
  return name;
}

}  // namespace vandrel::pages
