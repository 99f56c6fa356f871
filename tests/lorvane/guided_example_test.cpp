// The guided strip-footing example on page 10 of the footing volume, driven through the page
// as a student drives it: typing into the fields, clicking the step rows, moving the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lorvane/design/example_state.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "fixtures/volume_fixture.h"
#include "design/worked_example.h"

using namespace tv;
using lorvane::ExampleState;
using tvtest::anyPixel;
using tvtest::VolumeDriver;

namespace {

constexpr int kPage = 10;
constexpr Colour kRed = RGB(255, 0, 0);
constexpr Colour kBlack = RGB(0, 0, 0);

bool anyDark(const QImage& img, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(img.pixel(x, y)) < 80) return true;
  return false;
}

// A point of the element's box where the element itself takes the pointer (not a result
// label or field laid over it).
std::pair<float, float> pointOn(Page& p, int slot) {
  const RectF r = p.absoluteBox(slot);
  for (float y = r.top + 15; y < r.top + r.height; y += 30)
    for (float x = r.left + 15; x < r.left + r.width; x += 30)
      if (p.hitTest(x, y) == slot) return {x, y};
  ADD_FAILURE() << "no point of " << p.element(slot).name << " takes the pointer";
  return {r.left, r.top};
}

// Page 10 on the fake toolkit, with the student's actions on it.
struct ExampleDriver {
  VolumeDriver d{lorvane::volume()};

  ExampleDriver() { d.book->jumpTo(kPage); }

  Page& page() { return d.page(); }
  int slotOf(const std::string& name, std::optional<int> index = std::nullopt) { return *page().find(name, index); }

  void click(const std::string& name, std::optional<int> index = std::nullopt) {
    auto [x, y] = pointOn(page(), slotOf(name, index));
    d.clickAt(x, y);
  }
  void move(const std::string& name, std::optional<int> index = std::nullopt) {
    auto [x, y] = pointOn(page(), slotOf(name, index));
    d.moveTo(x, y);
  }
  void type(const std::string& field, const std::string& text) { d.book->controlEdited(kPage, slotOf(field), text); }
  void step(int i) { click("LblStep", i); }

  // What the student sees of the example: field texts and result-label captions.
  std::string shown(std::string_view name) {
    const ElementData& e = page().el(name).data();
    return e.kind == Kind::TextBox ? e.text : e.caption;
  }
  std::vector<std::string> everyText() {
    std::vector<std::string> out;
    for (std::string_view name : ExampleState::ElementNames()) out.push_back(shown(name));
    return out;
  }
  std::vector<std::string> defaults() {
    const ExampleState fresh;
    std::vector<std::string> out;
    for (std::string_view name : ExampleState::ElementNames()) out.push_back(fresh.Text(name));
    return out;
  }
  float barTop() { return page().el("Shape4").top(); }
};

struct GuidedExample : ::testing::Test, ExampleDriver {
  void SetUp() override { ASSERT_EQ(d.pageNumber(), kPage); }
};

TEST_F(GuidedExample, WorkedExampleClickedStepByStep) {
  EXPECT_EQ(everyText(), defaults());
  type("B", "2.1");
  type("dass", "0.3");
  type("tcm", "40");

  for (const auto& row : tvtest::kWorkedExample) {
    SCOPED_TRACE("step " + std::to_string(row.step));
    std::vector<std::string> expected = everyText();
    for (auto [name, text] : row.shown) {
      const auto names = ExampleState::ElementNames();
      expected[static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin())] = text;
    }
    step(row.step);
    EXPECT_EQ(everyText(), expected);  // the step's texts, and nothing else
    EXPECT_EQ(barTop(), page().el("LblStep", row.step).top());
  }
  EXPECT_TRUE(d.tk.boxes.empty());
}

TEST_F(GuidedExample, ClickMovesTheBarBehindTheClickedRow) {
  EXPECT_EQ(barTop(), 3660);
  // A formula line, the data block's heading and a caption, the list's heading: bar only.
  const std::pair<int, float> rows[] = {{25, 4425}, {42, 1395}, {62, 1875}, {0, 3225}};
  for (auto [index, top] : rows) {
    step(index);
    EXPECT_EQ(barTop(), top) << "LblStep(" << index << ")";
  }
  EXPECT_EQ(everyText(), defaults());
  step(7);
  EXPECT_EQ(barTop(), 5175);
  EXPECT_EQ(shown("dm"), "0");
}

TEST_F(GuidedExample, StepFourOnAFreshPageAsksForB) {
  step(4);
  EXPECT_EQ(barTop(), 4425);
  ASSERT_EQ(d.tk.boxes.size(), 1u);
  EXPECT_EQ(d.tk.boxes[0], (std::pair<std::string, std::string>{"Select B", "Do .."}));
  for (const char* name : {"P2", "B1", "fn"}) EXPECT_EQ(shown(name), "00") << name;
}

TEST_F(GuidedExample, StepsThreeAndTenOnlyMoveTheBar) {
  for (auto [index, top] : {std::pair{3, 4170.0f}, std::pair{10, 5940.0f}}) {
    step(index);
    EXPECT_EQ(barTop(), top);
  }
  EXPECT_EQ(everyText(), defaults());
  EXPECT_TRUE(d.tk.boxes.empty());
}

TEST_F(GuidedExample, BondStressLineDoesNothing) {
  type("B", "2.1");
  click("Label2");
  EXPECT_EQ(barTop(), 3660);
  EXPECT_EQ(shown("QFb"), "00");
  EXPECT_EQ(shown("qba"), "00");
  EXPECT_TRUE(d.tk.boxes.empty());
}

TEST(GuidedExampleInputs, UnusableInputsShowAPromptAndWriteNothing) {
  struct Case {
    const char* field;
    const char* text;
    int step;
    std::pair<std::string, std::string> box;
  };
  const Case cases[] = {
      {"P", "4O", 1, {"Check P", "Do .."}},
      {"fan", "0", 2, {"No result : division by zero", "Ooh .."}},
      {"dass", "30", 8, {"d is in m", "Ooh .."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ExampleDriver x;  // a fresh page for every case
    if (c.step == 2) x.step(1);
    if (c.step == 8) x.type("B", "2.1"), x.step(4), x.step(5);
    x.type(c.field, c.text);
    const std::vector<std::string> before = x.everyText();
    x.step(c.step);
    ASSERT_EQ(x.d.tk.boxes.size(), 1u);
    EXPECT_EQ(x.d.tk.boxes[0], c.box);
    EXPECT_EQ(x.everyText(), before);
  }
}

TEST_F(GuidedExample, ActualDepthFieldFeedsLaterSteps) {
  type("tcm", "40");
  step(11);
  EXPECT_EQ(shown("da"), "35");
  type("da", "30");  // the student overrides d (actual)
  step(12);
  EXPECT_EQ(shown("da1"), "30");
}

TEST_F(GuidedExample, HoverPaintsOneStepRedAndUnderlinesIt) {
  auto expectRest = [&](int j) {
    EXPECT_EQ(page().el("LblStep", j).data().foreColor, kBlack) << j;
    EXPECT_EQ(page().el("LblNo", j).data().foreColor, kBlack) << j;
    EXPECT_FALSE(page().el("LineStep", j).visible()) << j;
  };
  for (int j = 1; j <= 15; ++j) expectRest(j);  // the load step hid every step underline
  EXPECT_TRUE(page().el("LineStep", 0).visible());

  move("LblNext");
  move("LblStep", 7);
  EXPECT_EQ(page().el("LblStep", 7).data().foreColor, kRed);
  EXPECT_EQ(page().el("LblNo", 7).data().foreColor, kRed);
  const ElementData& underline = page().el("LineStep", 7).data();
  EXPECT_TRUE(underline.visible);
  EXPECT_EQ(underline.borderColor, kRed);
  EXPECT_EQ(std::tuple(underline.x1, underline.y1, underline.y2), std::tuple(1005.0f, 5355.0f, 5355.0f));
  EXPECT_GE(underline.x2, 4860.0f);
  for (int j = 1; j <= 15; ++j)
    if (j != 7) expectRest(j);
  EXPECT_TRUE(page().el("LineStep", 0).visible());
  EXPECT_TRUE(page().el("LblNext").fontBold());  // no page background crossed yet

  move("LblStep", 22);  // the depth formula line clears every step
  for (int j = 1; j <= 15; ++j) expectRest(j);
  EXPECT_TRUE(page().el("LineStep", 0).visible());

  move("LblStep", 12);
  d.moveTo(3000, 8000);  // page background: hover-bold reset, then the highlight is cleared
  EXPECT_FALSE(page().el("LblNext").fontBold());
  for (int j = 1; j <= 15; ++j) expectRest(j);
  EXPECT_TRUE(page().el("LineStep", 0).visible());
}

TEST_F(GuidedExample, BackgroundClickDoesNothing) {
  step(5);
  d.clickAt(3000, 8000);
  EXPECT_EQ(d.pageNumber(), kPage);
  EXPECT_EQ(barTop(), 4665);
}

TEST_F(GuidedExample, EveryVisitStartsFromTheDefaults) {
  type("B", "2.1");
  type("dass", "0.3");
  type("tcm", "40");
  for (int i = 1; i <= 15; ++i) step(i);
  move("LblStep", 9);
  ASSERT_EQ(shown("da"), "35");
  ASSERT_NE(everyText(), defaults());

  click("LblNext");
  ASSERT_EQ(d.pageNumber(), 1);
  d.book->jumpTo(kPage);
  EXPECT_EQ(everyText(), defaults());
  EXPECT_EQ(barTop(), 3660);
  EXPECT_FALSE(page().el("LineStep", 9).visible());
  EXPECT_EQ(page().el("LblStep", 9).data().foreColor, kBlack);
}

// The yellow bar as the window shows it: behind the row of step 1, then behind step 4.
TEST(GuidedExampleRendering, YellowBarBehindTheClickedStep) {
  tvtest::QtVolumeDriver q(lorvane::volume());
  q.book->jumpTo(kPage);
  const QRgb yellow = qRgb(255, 255, 0), white = qRgb(255, 255, 255);
  // Left of the step numbers, inside the bar (465 to 11,685 twips across, 195 high).
  const QRect row1(32, 245, 6, 10), row4(32, 296, 6, 10);
  QImage img = q.render();
  EXPECT_TRUE(anyPixel(img, row1, yellow));
  EXPECT_FALSE(anyPixel(img, row4, yellow));
  // The step's own caption shows dark on the bar.
  EXPECT_TRUE(anyDark(img, QRect(66, 244, 200, 13)));

  q.clickOn("LblStep", 4);
  img = q.render();
  EXPECT_TRUE(anyPixel(img, row4, yellow));
  EXPECT_TRUE(anyPixel(img, row1, white));
  EXPECT_FALSE(anyPixel(img, row1, yellow));
}

// The worked example as set on the real toolkit: each result stands on its formula line's
// baseline, clear of the signs beside it, the underlines reach the ends of their captions and
// the bond line ends on the marker bar.
TEST(GuidedExampleRendering, ResultsUnderlinesAndBondLineAsSet) {
  tvtest::QtVolumeDriver q(lorvane::volume());
  q.book->jumpTo(kPage);
  Page& p = q.page();
  for (auto [field, text] : tvtest::kWorkedChoices) q.book->controlEdited(kPage, *p.find(std::string(field)), std::string(text));
  for (const tvtest::WorkedStep& s : tvtest::kWorkedExample) q.clickOn("LblStep", s.step);
  const QImage img = q.render();
  const int bar = *p.find("Shape4");
  for (std::string_view name : ExampleState::ResultLabelNames()) {
    const RectF box = p.absoluteBox(*p.find(std::string(name)));
    // On a line of the page: the top of some formula line or step row.
    bool onLine = false;
    for (int slot = 0; slot < p.elementCount(); ++slot)
      if (p.element(slot).name == "LblStep" && p.element(slot).top == box.top) onLine = true;
    EXPECT_TRUE(onLine) << name << " top " << box.top;
    // Two pixels left of the result's box hold nothing of the formula's glyphs.
    const int x = static_cast<int>(box.left / 15), y = static_cast<int>(box.top / 15);
    EXPECT_FALSE(anyDark(img, QRect(x - 2, y + 3, 2, 7))) << name << " touches the sign before it";
  }
  for (int i = 1; i <= 15; ++i) {
    const RectF caption = p.absoluteBox(*p.find("LblStep", i));
    const ElementData& underline = p.el("LineStep", i).data();
    EXPECT_NEAR(underline.x2, caption.left + caption.width, 60) << "step " << i;
  }
  const RectF bond = p.absoluteBox(*p.find("Label2")), marker = p.absoluteBox(bar);
  EXPECT_LE(bond.left + bond.width, marker.left + marker.width);
}

}  // namespace

TEST(GuidedExamplePage, ShowsTheVolumesNumberedHeading) {
  tvtest::VolumeDriver d(lorvane::volume());
  d.book->jumpTo(10);
  Element heading = d.page().el("Label1");
  EXPECT_EQ(heading.caption(), "10. Design of R.C. strip footing (cont.)");
  EXPECT_EQ(heading.left(), 660);
  EXPECT_EQ(heading.top(), 1410);
  EXPECT_EQ(heading.data().font, font("MS Sans Serif", 12, true));
}
