// The figure kit: each idiom yields the geometry it promises, with unique names and in
// the layers that let labels interrupt lines and lines lie over hatches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "framework/figure_kit.h"

using namespace tv;
using fig::Pt;
using fig::Sketch;

namespace {

std::vector<const ElementData*> ofKind(const PageData& d, Kind k) {
  std::vector<const ElementData*> out;
  for (const auto& e : d.elements)
    if (e.kind == k) out.push_back(&e);
  return out;
}

float centreX(const ElementData& e) { return e.left + e.width / 2; }
float centreY(const ElementData& e) { return e.top + e.height / 2; }

}  // namespace

TEST(FigureKit, BulletSitsLeftOfItsTextCentredOnTheFirstLine) {
  for (const Font& f : {fig::bodyFont(), fig::labelFont(), fig::headingFont()}) {
    PageData d;
    Sketch s(d);
    s.bulleted(1005, 2340, "Dead load", f);
    const auto shapes = ofKind(d, Kind::Shape);
    const auto labels = ofKind(d, Kind::Label);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);
    const ElementData& b = *shapes[0];
    EXPECT_EQ(b.width, 120);
    EXPECT_EQ(b.height, 120);
    EXPECT_EQ(b.fillColor, RGB(255, 0, 0));
    EXPECT_EQ(b.fillStyle, FillStyle::Solid);
    EXPECT_EQ(b.borderStyle, BorderStyle::None);
    EXPECT_LT(b.left + b.width, labels[0]->left);
    EXPECT_NEAR(centreY(b), 2340 + fig::linePitch(f) / 2, 1) << f.size;
    EXPECT_EQ(labels[0]->font, f);
  }
  // The body text's 240-twip line puts the bullet's top 60 twips below the text's top.
  PageData d;
  Sketch(d).bullet(915, 2610);
  EXPECT_EQ(d.elements[0].top, 2670);
}

TEST(FigureKit, DimensionLineHasARoundEndMarkAtEachEnd) {
  PageData d;
  Sketch s(d);
  const Pt a{1000, 2000}, b{2600, 2000};
  s.dimension(a, b);
  const auto lines = ofKind(d, Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->borderColor, RGB(255, 128, 128));
  const auto marks = ofKind(d, Kind::Shape);
  ASSERT_EQ(marks.size(), 2u);
  std::set<float> xs;
  for (const ElementData* m : marks) {
    EXPECT_EQ(m->shape, ShapeKind::Oval);
    EXPECT_EQ(m->width, 90);
    EXPECT_EQ(m->height, 75);
    EXPECT_EQ(m->fillStyle, FillStyle::Solid);
    EXPECT_EQ(m->fillColor, RGB(255, 128, 128));
    EXPECT_EQ(centreY(*m), 2000);
    xs.insert(centreX(*m));
  }
  EXPECT_EQ(xs, (std::set<float>{a.x, b.x}));
}

TEST(FigureKit, GroundLineLeavesAGapExactlyWhereTheWallPasses) {
  struct Case {
    std::vector<std::pair<float, float>> gaps;
    std::vector<std::pair<float, float>> drawn;
  };
  const Case cases[] = {
      {{}, {{7500, 9615}}},
      {{{8400, 8715}}, {{7500, 8400}, {8715, 9615}}},
      {{{9000, 9200}, {8000, 8100}}, {{7500, 8000}, {8100, 9000}, {9200, 9615}}},  // any order
      {{{7400, 7600}}, {{7600, 9615}}},                                            // at the end
  };
  for (const auto& c : cases) {
    PageData d;
    Sketch(d).ground(5085, 7500, 9615, c.gaps);
    std::vector<std::pair<float, float>> drawn;
    for (const ElementData* l : ofKind(d, Kind::Line)) {
      EXPECT_EQ(l->y1, 5085);
      EXPECT_EQ(l->y2, 5085);
      EXPECT_EQ(l->borderWidth, 2);
      EXPECT_EQ(l->borderColor, RGB(192, 64, 0));
      drawn.push_back({std::min(l->x1, l->x2), std::max(l->x1, l->x2)});
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, c.drawn);
  }
}

TEST(FigureKit, HatchFillsItsRectangleExactlyWithoutBorder) {
  PageData d;
  {
    Sketch s(d);
    s.hatch(2085, 5430, 795, 1500);
    s.hatch(990, 6330, 1890, 600, FillStyle::DownwardDiagonal);
  }  // laid in its layers
  ASSERT_EQ(d.elements.size(), 2u);
  for (const auto& e : d.elements) {
    EXPECT_EQ(e.kind, Kind::Shape);
    EXPECT_EQ(e.borderStyle, BorderStyle::None);
    EXPECT_FALSE(e.opaque);  // the lines and outlines beneath stay visible
    EXPECT_EQ(e.fillColor, RGB(128, 128, 255));
  }
  // Later calls lie in front: the second area is listed first.
  EXPECT_EQ(d.elements[0].fillStyle, FillStyle::DownwardDiagonal);
  EXPECT_EQ(d.elements[1].fillStyle, FillStyle::UpwardDiagonal);
  const ElementData& a = d.elements[1];
  EXPECT_EQ((std::array<float, 4>{a.left, a.top, a.width, a.height}), (std::array<float, 4>{2085, 5430, 795, 1500}));
}

TEST(FigureKit, ArrowEndsInAFilledHeadAtItsTip) {
  PageData d;
  Sketch(d).arrow({8175, 4470}, {8175, 5085}, RGB(255, 0, 0), 2, 135);
  const auto lines = ofKind(d, Kind::Line);
  ASSERT_GE(lines.size(), 4u);
  int intoTip = 0;
  float minX = 1e9f, maxX = -1e9f;
  for (const ElementData* l : lines) {
    EXPECT_EQ(l->borderColor, RGB(255, 0, 0));
    // Nothing passes the tip.
    EXPECT_LE(std::max(l->y1, l->y2), 5085);
    if (l->x1 == 8175 && l->y1 == 5085) ++intoTip;
    minX = std::min({minX, l->x1, l->x2});
    maxX = std::max({maxX, l->x1, l->x2});
  }
  // The shaft ends where the head begins; the head's fan starts at the tip and is symmetric.
  EXPECT_EQ(intoTip, static_cast<int>(lines.size()) - 1);
  EXPECT_NEAR(8175 - minX, maxX - 8175, 0.01);
  EXPECT_NEAR(maxX - minX, 0.8 * 135, 1);
}

TEST(FigureKit, SectionLineIsRedDottedWithItsNumberBeyondEachEnd) {
  PageData d;
  Sketch(d).section({2085, 5280}, {2085, 7080}, "1");
  const auto lines = ofKind(d, Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->borderStyle, BorderStyle::Dotted);
  EXPECT_EQ(lines[0]->borderColor, RGB(255, 0, 0));
  const auto numbers = ofKind(d, Kind::Label);
  ASSERT_EQ(numbers.size(), 2u);
  for (const ElementData* n : numbers) {
    EXPECT_EQ(n->caption, "1");
    EXPECT_EQ(n->font.family, "MS Mincho");
    EXPECT_EQ(n->foreColor, RGB(255, 0, 0));
    EXPECT_EQ(centreX(*n), 2085);
    // Clear of the line: wholly above its top or below its bottom.
    EXPECT_TRUE(n->top + n->height <= 5280 || n->top >= 7080) << n->top;
  }
}

TEST(FigureKit, FigureLabelsFollowTheLook) {
  PageData design, strip;
  Sketch(design).label(100, 100, "Area = A1");
  Sketch(strip, fig::kStripLook).label(100, 100, "R.C. wall");
  EXPECT_TRUE(design.elements[0].opaque);
  EXPECT_EQ(design.elements[0].backColor, RGB(255, 255, 255));
  EXPECT_FALSE(strip.elements[0].opaque);
  for (const PageData* d : {&design, &strip}) {
    const ElementData& e = d->elements[0];
    EXPECT_EQ(e.foreColor, RGB(0, 0, 255));
    EXPECT_EQ(e.font, fig::labelFont());
    EXPECT_TRUE(e.autoSize);
  }
  PageData d;
  Sketch(d).symbol(100, 100, "p . f");
  EXPECT_EQ(d.elements[0].font.family, "Symbol");
  EXPECT_EQ(d.elements[0].font.charset, 2);
}

TEST(FigureKit, NamesAreUniqueAndSkipThoseThePageHolds) {
  PageData d;
  d.add(label("Label112")).add(line("Line1")).add(line("Line102"));
  {
    Sketch s(d);
    for (int i = 0; i < 15; ++i) s.label(0, 0, "x");
    s.dimension({0, 0}, {100, 0});
    s.box(0, 0, 100, 100);
  }
  Sketch(d).hatch(0, 0, 10, 10);  // a second sketch on the same page
  std::set<std::string> names;
  for (const auto& e : d.elements) EXPECT_TRUE(names.insert(e.name).second) << e.name;
  EXPECT_TRUE(names.count("Label101"));
  EXPECT_TRUE(names.count("Label116"));  // 112 was skipped
  EXPECT_TRUE(names.count("Line101"));
  EXPECT_TRUE(names.count("Line106"));  // 102 was skipped
}

// Page code adds elements of its own between the idioms, under the names the kit would hand
// out next, and a second sketch and a namer of the page's own work beside the first: every
// name stays unique.
TEST(FigureKit, NamesStayUniqueWhenThePageAddsElementsBetweenIdioms) {
  PageData d;
  fig::Namer own(d, 101);
  Sketch s(d);
  s.line({0, 0}, {1, 0}, RGB(0, 0, 0));          // Line101
  d.add(line("Line102"));                         // the next name, taken by the page
  s.line({0, 0}, {1, 0}, RGB(0, 0, 0));
  s.label(0, 0, "a");                             // Label101
  d.add(label("Label102")).add(label("Label103"));
  s.label(0, 0, "b");
  d.add(shape(own.next(Kind::Shape)));            // Shape101 from the page's own namer
  s.bullet(0, 0);
  {
    Sketch second(d);
    second.hatch(0, 0, 10, 10);
    s.dot({0, 0}, 10, RGB(0, 0, 0));              // the first sketch again, the second alive
    second.face(0, 0, 10, 10, RGB(0, 0, 0));
  }
  d.add(shape(own.next(Kind::Shape))).add(line(own.next(Kind::Line)));
  s.line({0, 0}, {1, 0}, RGB(0, 0, 0));
  // An idiom of a volume's own that adds an element of the page's while it builds one.
  struct Drafting : Sketch {
    using Sketch::Sketch;
    void lineBesideAPageLabel() {
      ElementData e = named(Kind::Line);
      page().add(tv::line("Line" + std::to_string(std::stoi(e.name.substr(4)) + 1)));
      put(Lines, std::move(e));
    }
  };
  Drafting third(d);
  third.lineBesideAPageLabel();
  third.line({0, 0}, {1, 0}, RGB(0, 0, 0));
  std::set<std::string> names;
  for (const auto& e : d.elements) EXPECT_TRUE(names.insert(e.name).second) << e.name;
  EXPECT_EQ(names.size(), d.elements.size());
}

TEST(FigureKit, TextsLieInFrontOfMarksLinesAndAreas) {
  PageData d;
  d.add(label("Before"));
  {
    Sketch s(d);
    s.hatch(0, 0, 100, 100);
    s.box(0, 0, 100, 100);
    s.dimension({0, 50}, {100, 50});
    s.labelOn({50, 50}, "c");
  }
  d.add(line("After"));
  std::vector<std::string> order;
  for (const auto& e : d.elements) {
    if (e.name == "Before" || e.name == "After") order.push_back(e.name);
    else if (e.kind == Kind::Label) order.push_back("text");
    else if (e.kind == Kind::Shape && e.fillStyle == FillStyle::Solid) order.push_back("mark");
    else if (e.kind == Kind::Line) order.push_back("line");
    else order.push_back("area");
  }
  order.erase(std::unique(order.begin(), order.end()), order.end());
  EXPECT_EQ(order, (std::vector<std::string>{"Before", "text", "mark", "line", "area", "After"}));
}

// While a sketch draws, the page adds elements of its own, ends a second sketch and edits a
// drawn element by name: the sketch's elements still lie together in their layers after what
// came before, the page's and the second sketch's after them in the order added, the edit kept.
TEST(FigureKit, LayersHoldWhenThePageAddsAndEditsElementsWhileASketchDraws) {
  PageData d;
  d.add(label("Before"));
  {
    Sketch s(d);
    s.hatch(0, 0, 100, 100);
    s.label(0, 0, "first");
    d.add(line("Own1"));
    {
      Sketch inner(d);
      inner.line({0, 0}, {1, 1}, RGB(0, 0, 0));
      inner.label(0, 0, "inner");
    }
    s.line({0, 0}, {1, 1}, RGB(0, 0, 0));
    s.label(0, 0, "second");
    for (auto& e : d.elements)
      if (e.caption == "first") e.fore(RGB(1, 2, 3));
    d.add(line("Own2"));
  }
  std::vector<std::string> order;
  for (const auto& e : d.elements)
    order.push_back(e.kind == Kind::Label && e.name != "Before" ? e.caption : e.kind == Kind::Shape ? "area" : e.name);
  // The second sketch drew the first line of the page.
  EXPECT_EQ(order, (std::vector<std::string>{"Before", "second", "first", "Line102", "area", "Own1", "inner",
                                             "Line101", "Own2"}));
  EXPECT_EQ(d.elements[2].foreColor, RGB(1, 2, 3));
}

TEST(FigureKit, LabelsCentredOnAPointStraddleIt) {
  PageData d;
  Sketch(d).labelOn({3000, 2000}, "Area = A1");
  const ElementData& e = d.elements[0];
  const float w = fig::estimatedWidth("Area = A1", fig::labelFont());
  EXPECT_NEAR(e.left + w / 2, 3000, 8);
  EXPECT_NEAR(e.top + fig::linePitch(fig::labelFont()) / 2, 2000, 8);
  // The estimate is the sans-serif face's: "Area = A1" runs about 49 pixels at 8.25 points.
  EXPECT_NEAR(w / 15, 49, 2);
}

TEST(FigureKit, FractionCentresBothPartsOnItsBar) {
  struct Case {
    float left, barY, width;
    const char* numerator;
    const char* denominator;
    Font font;
  };
  const Case cases[] = {
      {1755, 3255, 240, "M", "b", fig::bodyFont()},
      {3765, 6765, 1335, "Q", "0.87 {         } d", fig::bodyFont()},
      {8700, 4890, 480, "3 fn", "ft-pc", fig::labelFont()},
  };
  for (const Case& c : cases) {
    PageData d;
    Sketch(d).fraction(c.left, c.barY, c.width, c.numerator, c.denominator, RGB(64, 64, 64), c.font);
    const auto lines = ofKind(d, Kind::Line);
    const auto labels = ofKind(d, Kind::Label);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(labels.size(), 2u);
    const ElementData& bar = *lines[0];
    EXPECT_EQ((std::array<float, 4>{bar.x1, bar.y1, bar.x2, bar.y2}),
              (std::array<float, 4>{c.left, c.barY, c.left + c.width, c.barY}));
    const float barCentre = c.left + c.width / 2, pitch = fig::linePitch(c.font);
    const ElementData *num = nullptr, *den = nullptr;
    for (const ElementData* l : labels) (l->caption == c.numerator ? num : den) = l;
    ASSERT_TRUE(num && den) << c.numerator;
    EXPECT_EQ(den->caption, c.denominator);
    for (const ElementData* l : {num, den}) {
      // Centred to the 15-twip grid the pages snap to.
      EXPECT_NEAR(l->left + fig::estimatedWidth(l->caption, c.font) / 2, barCentre, 7.5) << l->caption;
      EXPECT_EQ(l->font, c.font);
      EXPECT_EQ(l->foreColor, RGB(64, 64, 64));
      EXPECT_FALSE(l->opaque);
    }
    EXPECT_EQ(bar.borderColor, RGB(64, 64, 64));
    // Clear of the bar on either side.
    EXPECT_EQ(num->top + pitch, c.barY - 15);
    EXPECT_EQ(den->top, c.barY + 15);
  }
}

TEST(FigureKit, RootSignRunsUnbrokenAndEndsAtTheBarsRightEnd) {
  for (bool tick : {true, false}) {
    PageData d;
    Sketch(d).rootSign(1485, 2955, 2025, 3465, RGB(0, 0, 0), tick);
    const auto lines = ofKind(d, Kind::Line);
    ASSERT_EQ(lines.size(), tick ? 4u : 3u);
    // Later lines lie in front, so the strokes are listed from the bar back to the first.
    std::vector<const ElementData*> strokes(lines.rbegin(), lines.rend());
    float lowest = 0;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      const ElementData& l = *strokes[i];
      if (i > 0) {
        EXPECT_EQ(l.x1, strokes[i - 1]->x2) << tick;
        EXPECT_EQ(l.y1, strokes[i - 1]->y2) << tick;
      }
      for (float x : {l.x1, l.x2}) EXPECT_TRUE(x >= 1485 && x <= 2025) << x;
      for (float y : {l.y1, l.y2}) EXPECT_TRUE(y >= 2955 && y <= 3465) << y;
      lowest = std::max({lowest, l.y1, l.y2});
    }
    EXPECT_EQ(lowest, 3465);  // the down stroke reaches the bottom
    const ElementData& bar = *strokes.back();
    EXPECT_EQ(bar.y1, 2955);
    EXPECT_EQ(bar.y2, 2955);
    EXPECT_EQ(bar.x2, 2025);
    EXPECT_LT(bar.x1, bar.x2);
    EXPECT_EQ(strokes.front()->x1 == 1485, tick);  // only the upstroke starts at the left edge
  }
}

TEST(FigureKit, HatchColourAndTransparentSymbolAreTheCallersChoice) {
  PageData d;
  {
    Sketch s(d);  // the design look: figure labels on white
    s.hatch(1900, 6300, 300, 150, FillStyle::Vertical, RGB(255, 0, 0));
    s.symbol(100, 100, "a", 9.75f, RGB(0, 0, 0));
    s.symbol(100, 400, "S", 12, RGB(0, 0, 0), true);
  }  // laid in its layers
  const auto shapes = ofKind(d, Kind::Shape);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->fillColor, RGB(255, 0, 0));
  EXPECT_EQ(shapes[0]->fillStyle, FillStyle::Vertical);
  EXPECT_EQ(shapes[0]->borderStyle, BorderStyle::None);
  const auto labels = ofKind(d, Kind::Label);
  ASSERT_EQ(labels.size(), 2u);
  for (const ElementData* l : labels) {
    EXPECT_EQ(l->font.family, "Symbol");
    EXPECT_EQ(l->opaque, l->caption == "a") << l->caption;
  }
  EXPECT_EQ(labels[0]->font.size, 12);
}
