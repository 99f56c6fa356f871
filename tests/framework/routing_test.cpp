#include <gtest/gtest.h>

#include "fixtures/fake_toolkit.h"
#include "framework/book.h"

using namespace tv;

namespace {

// Front to back: a line over a label, a label without handlers, a hidden label over another,
// a shape, a panel with a child over a label with handlers.
struct RoutingFixture : ::testing::Test {
  std::vector<std::string> log;
  Volume volume;
  tvtest::FakeToolkit tk;
  std::unique_ptr<Book> book;

  void SetUp() override {
    PageDef d;
    d.data = [] {
      PageData pd;
      pd.add(line("Ln").from(500, 1500).to(2500, 1500).width_px(5));
      pd.add(label("Front", 7).at(1000, 1000).size(1000, 1000).hand());
      pd.add(label("Silent").at(3000, 1000).size(1000, 1000).pointer(Pointer::Custom));
      pd.add(label("Hidden").at(5000, 1000).size(1000, 1000).hidden());
      pd.add(label("Under").at(5000, 1000).size(1000, 1000).pointer(Pointer::SizeAll));
      pd.add(shape("Box").at(7000, 1000).size(1000, 1000).fill(RGB(0, 0, 0), FillStyle::Solid));
      pd.add(panel("Pic").at(1000, 4000).size(3000, 2000));
      pd.add(label("Child").at(100, 100).size(500, 500).in("Pic"));
      pd.add(label("BehindPanel").at(1000, 4000).size(3000, 2000));
      return pd;
    };
    auto record = [this](std::string what) {
      return [this, what](Page&, int index) { log.push_back(what + (index ? "#" + std::to_string(index) : "")); };
    };
    for (const char* n : {"Front", "Hidden", "Under", "Child", "BehindPanel"}) {
      d.on(n, Event::Click, record(std::string(n) + ":Click"));
      d.on(n, Event::MouseMove, record(std::string(n) + ":Move"));
    }
    d.onPage(Event::Click, record("page:Click"));
    d.onPage(Event::MouseMove, record("page:Move"));
    d.onPage(Event::DblClick, record("page:DblClick"));
    volume.pages.push_back(d);
    book = std::make_unique<Book>(volume, tk);
    book->start();
  }

  void click(float x, float y) {
    book->pointerPress(1, x, y);
    book->pointerRelease(1, x, y);
  }
};

struct MoveCase {
  const char* what;
  float x, y;
  const char* received;  // "" when the receiver swallows the event
  PointerShape pointer;
};

}  // namespace

TEST_F(RoutingFixture, MovesReachTheFrontmostElementThatTakesThePointer) {
  const MoveCase cases[] = {
      {"label under a line", 1500, 1500, "Front:Move#7", PointerShape::Hand},
      {"label without handlers swallows", 3500, 1500, "", PointerShape::Arrow},
      {"hidden label is passed over", 5500, 1500, "Under:Move", PointerShape::SizeAll},
      {"shape passes to the page", 7500, 1500, "page:Move", PointerShape::Arrow},
      {"panel child first", 1200, 4200, "Child:Move", PointerShape::Arrow},
      {"panel takes what its children do not", 3000, 5000, "", PointerShape::Arrow},
      {"bare page", 9000, 7000, "page:Move", PointerShape::Arrow},
  };
  for (const auto& c : cases) {
    log.clear();
    tk.views.pointers.clear();
    book->pointerMove(1, c.x, c.y);
    const std::vector<std::string> expected = *c.received ? std::vector<std::string>{c.received} : std::vector<std::string>{};
    EXPECT_EQ(log, expected) << c.what;
    ASSERT_EQ(tk.views.pointers.size(), 1u) << c.what;
    EXPECT_EQ(tk.views.pointers.back(), c.pointer) << c.what;
  }
}

TEST_F(RoutingFixture, ClickNeedsPressAndReleaseOnTheSameReceiver) {
  click(1500, 1500);
  EXPECT_EQ(log, (std::vector<std::string>{"Front:Click#7"}));
  log.clear();
  book->pointerPress(1, 1500, 1500);
  book->pointerRelease(1, 9000, 7000);  // released over the page
  book->pointerPress(1, 9000, 7000);
  book->pointerRelease(1, 1500, 1500);  // released over the label
  EXPECT_TRUE(log.empty());
  click(3500, 1500);  // a label without a Click handler: the page gets nothing
  click(5500, 1500);
  EXPECT_EQ(log, (std::vector<std::string>{"Under:Click"}));
}

TEST_F(RoutingFixture, DoubleClickGivesClickThenDblClick) {
  click(9000, 7000);
  book->pointerPress(1, 9000, 7000, true);
  book->pointerRelease(1, 9000, 7000);
  EXPECT_EQ(log, (std::vector<std::string>{"page:Click", "page:DblClick"}));
  log.clear();
  // On a label the DblClick is dropped, and there is no second Click.
  click(1500, 1500);
  book->pointerPress(1, 1500, 1500, true);
  book->pointerRelease(1, 1500, 1500);
  EXPECT_EQ(log, (std::vector<std::string>{"Front:Click#7"}));
}

TEST_F(RoutingFixture, DoubleClickInsideAPanelIsThePages) {
  // On the panel's child and on the panel itself: the first click reaches only them, the
  // second press raises the page's DblClick and no second Click.
  for (const auto& [x, y] : {std::pair{1200.0f, 4200.0f}, std::pair{3000.0f, 5000.0f}}) {
    log.clear();
    click(x, y);
    book->pointerPress(1, x, y, true);
    book->pointerRelease(1, x, y);
    const std::vector<std::string> expected =
        x < 2000 ? std::vector<std::string>{"Child:Click", "page:DblClick"} : std::vector<std::string>{"page:DblClick"};
    EXPECT_EQ(log, expected) << x << ", " << y;
  }
  // A hidden panel is passed over: the label behind it has the double click, and drops it.
  book->front()->el("Pic").setVisible(false);
  log.clear();
  click(3000, 5000);
  book->pointerPress(1, 3000, 5000, true);
  book->pointerRelease(1, 3000, 5000);
  EXPECT_EQ(log, (std::vector<std::string>{"BehindPanel:Click"}));
}
