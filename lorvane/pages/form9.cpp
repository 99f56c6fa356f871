// Types of R.C. strip footing: four cross-sections and an oblique view of a flat strip
// footing on its lean-concrete base.
#include "framework/figure_kit.h"
#include "lorvane/pages/pages.h"

namespace lorvane::pages {

namespace {

using tv::fig::Pt;
using tv::fig::Sketch;
namespace ink = tv::fig::ink;

enum class Type { Flat, SlopingTop, Web, EnlargedWeb };

// The proportions every cross-section shares (twips).
constexpr float kWallWidth = 390, kWallHeight = 780;
constexpr float kFootWidth = 2010, kBaseWidth = 2370, kBaseDepth = 150;
constexpr float kCover = 75, kDot = 75;
// The upturned ends stop this far below the concrete's top face, well above the bar dots, so
// the dotted line joining them stands clear of the dots.
constexpr float kTopCover = 45;

// Reinforcement of a strip footing whose underside is at `bottom`: the main bar with its
// ends turned up to `upTo`, the distribution bars on it as dots, their tops joined.
void footingSteel(Sketch& s, float cx, float bottom, float upTo) {
  const float l = cx - kFootWidth / 2 + kCover, r = cx + kFootWidth / 2 - kCover, y = bottom - kCover;
  s.bar({{l, upTo}, {l, y}, {r, y}, {r, upTo}});
  s.barDots(l + 135, r - 135, y - kDot / 2 - 15, 9, kDot);
  s.line({l, upTo}, {r, upTo}, s.look().steel, 1, tv::BorderStyle::Dotted);
}

constexpr float kCaptionGap = 180;

// One cross-section, the wall's top at `top`, centred on cx, with its caption beneath.
void crossSection(Sketch& s, float cx, float top, Type type, std::string caption) {
  const float fl = cx - kFootWidth / 2, fr = cx + kFootWidth / 2;
  const float wl = cx - kWallWidth / 2, wr = cx + kWallWidth / 2;
  const float wallFoot = top + kWallHeight;  // where the wall meets the footing (or its web)
  float bottom = 0;                          // underside of the footing
  switch (type) {
    case Type::Flat:
      bottom = wallFoot + 300;
      s.box(fl, wallFoot, kFootWidth, bottom - wallFoot);
      s.outline({{wl, wallFoot}, {wl, top}, {wr, top}, {wr, wallFoot}}, true);
      footingSteel(s, cx, bottom, wallFoot + kTopCover);
      break;
    case Type::SlopingTop: {
      // The upper faces fall from a short level seat at the wall to a thinner edge.
      bottom = wallFoot + 450;
      const float edge = bottom - 255, seat = 75;
      s.outline({{wl - seat, wallFoot}, {fl, edge}, {fl, bottom}, {fr, bottom}, {fr, edge}, {wr + seat, wallFoot}});
      s.outline({{wl, wallFoot}, {wl, top}, {wr, top}, {wr, wallFoot}}, true);
      footingSteel(s, cx, bottom, edge + kTopCover);
      break;
    }
    case Type::Web:
    case Type::EnlargedWeb: {
      // A slab with a rib rising from it; the wall stands on the rib.
      const float rib = type == Type::Web ? kWallWidth : 780;
      const float rl = cx - rib / 2, rr = cx + rib / 2, slabTop = wallFoot + 330;
      bottom = slabTop + 300;
      s.outline({{rl, wallFoot}, {rl, slabTop}, {fl, slabTop}, {fl, bottom}, {fr, bottom}, {fr, slabTop}, {rr, slabTop},
                 {rr, wallFoot}});
      s.outline({{wl, wallFoot}, {wl, top}, {wr, top}, {wr, wallFoot}});
      footingSteel(s, cx, bottom, slabTop + kTopCover);
      break;
    }
  }
  s.box(cx - kBaseWidth / 2, bottom, kBaseWidth, kBaseDepth);
  // Every caption the same gap under its own section's base.
  s.labelCentred(cx, bottom + kBaseDepth + kCaptionGap, std::move(caption));
}

// Oblique view: front faces filled, the receding edges rising to the right by (dx, dy).
void obliqueView(Sketch& s) {
  constexpr float dx = 600, dy = -400;
  const tv::Colour c = s.look().concrete;
  // Lean concrete, footing and wall: front faces (left, right, top, bottom).
  constexpr float bL = 7650, bR = 9750, bT = 6000, bB = 6150;
  constexpr float fL = 7800, fR = 9600, fT = 5700;
  constexpr float wL = 8520, wR = 8880, wT = 4350;
  s.face(bL, bT, bR - bL, bB - bT, ink::leanConcrete);
  s.face(fL, fT, fR - fL, bT - fT, c);
  s.face(wL, wT, wR - wL, fT - wT, c);
  s.box(bL, bT, bR - bL, bB - bT);
  s.box(fL, fT, fR - fL, bT - fT);
  s.box(wL, wT, wR - wL, fT - wT);

  auto back = [&](Pt p) { return Pt{p.x + dx, p.y + dy}; };
  auto edge = [&](Pt a, Pt b) { s.outline({a, b}, true); };
  // Wall: top face, right face, and where the right face meets the footing's top.
  edge({wL, wT}, back({wL, wT}));
  edge({wR, wT}, back({wR, wT}));
  edge(back({wL, wT}), back({wR, wT}));
  edge(back({wR, wT}), back({wR, fT}));
  edge({wR, fT}, back({wR, fT}));
  // Footing: the top face's far edge shows on either side of the wall, which hides the rest.
  edge({fL, fT}, back({fL, fT}));
  edge({fR, fT}, back({fR, fT}));
  edge(back({fL, fT}), {wL, fT + dy});
  edge(back({wR, fT}), back({fR, fT}));
  edge(back({fR, fT}), back({fR, bT}));
  edge({fR, bT}, back({fR, bT}));
  // Lean concrete: its top shows as narrow margins beside the footing, its right face whole.
  // The left margin's receding edge ends where the footing's front edge hides it.
  edge({bL, bT}, {fL, bT + dy * (fL - bL) / dx});
  edge({bR, bT}, back({bR, bT}));
  edge({bR, bB}, back({bR, bB}));
  edge(back({bR, bT}), back({bR, bB}));
  edge(back({fR, bT}), back({bR, bT}));

  s.label(7650, 4620, "R.C. wall");
  s.leader({8325, 4725}, {8640, 4890});
  s.label(9600, 4920, "Flat strip R.C. footing");
  s.leader({9915, 5130}, {9705, 5535});
  s.label(8550, 6375, "Flat strip P.C. base or lean concrete");
  s.leader({10035, 6375}, {9975, 5955});
  const tv::Font caption = tv::fig::bodyFont();
  const std::string text = "Flat strip R.C. footing";
  s.text(9000 - tv::fig::estimatedWidth(text, caption) / 2, 6765, text, caption, ink::label);
}

}  // namespace

tv::PageDef form9(const PageLinks& links, const Style& style) {
  return tv::chrome::page(links, style, [](tv::PageData& d) {
    Sketch s(d, tv::fig::kStripLook);
    s.heading(660, 1410, "10. Design of R.C. strip footing");
    s.body(660, 1905, 5265,
           "There are different types of R.C. strip footings. For normal loading conditions a flat strip footing is "
           "used. Strip footing with a web (    ) is used for difficult soil conditions.");
    crossSection(s, 1950, 3375, Type::Flat, "(a) Flat strip footing");
    crossSection(s, 4545, 3375, Type::SlopingTop, "(b) Strip footing with sloping top");
    crossSection(s, 1950, 5610, Type::Web, "(c) Strip footing with a web");
    crossSection(s, 4545, 5610, Type::EnlargedWeb, "(d) Strip footing with enlarged web");
    obliqueView(s);
  });
}

}  // namespace lorvane::pages
