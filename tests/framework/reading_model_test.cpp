// The reading model on every page of both volumes, on the fake toolkit: what a screen reader
// gets, in its order, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "fixtures/volume_fixture.h"
#include "framework/reading_model.h"
#include "lorvane/volume.h"
#include "vandrel/volume.h"

using namespace tv;
using tvtest::VolumeDriver;

namespace {

struct PageCase {
  const Volume& (*volume)();
  int page;
  // The first item of the page's body (after the running header), and the first item Tab
  // reaches, by name.
  const char* firstBody;
  const char* firstFocus;
};

[[maybe_unused]] void PrintTo(const PageCase& c, std::ostream* os) { *os << c.volume().name << " page " << c.page; }

std::string caseName(const ::testing::TestParamInfo<PageCase>& info) {
  return info.param.volume().name + "_page" + std::to_string(info.param.page);
}

const Volume& L() { return lorvane::volume(); }
const Volume& V() { return vandrel::volume(); }

// Every page of both volumes: what a reader meets first, and where Tab starts.
const PageCase kPages[] = {
    {L, 1, "Pellamor", "Exit"},
    {L, 2, "CONTENTS", "1. Loads"},
    {L, 3, "1. Loads", "Exit"},
    {L, 4, "5. Working stress design", "fcu (kg/cm2)"},
    {L, 5, "6. Design sections", "Exit"},
    {L, 6, "Bond stresses", "Exit"},
    {L, 7, "7. Allowable stresses in R.C.", "Exit"},
    {L, 8, "9. Dimensioning of P.C. strip bases", "ft-pc"},
    {L, 9, "10. Design of R.C. strip footing", "Exit"},
    {L, 10, "10. Design of R.C. strip footing (cont.)", "P (t/m')"},
    {L, 11, "Exit", "Exit"},
    {L, 12, "Exit", "Exit"},
    {L, 13, "Exit", "Exit"},
    {L, 14, "Exit", "Exit"},
    {L, 15, "Exit", "Exit"},
    {V, 1, "Orvessa", "Exit"},
    {V, 2, "CONTENTS", "1. Definition"},
    {V, 3, "1. Definition", "Exit"},
    {V, 4, "4. Types of Foundations", "Exit"},
    {V, 5, "4.1 Strip foundation", "Exit"},
    {V, 6, "R.C. strip foundation for R.C. wall", "Exit"},
    {V, 7, "4.2 Isolated footing", "Exit"},
    {V, 8, "4.2.1 Semelles", "Exit"},
    {V, 9, "4.2.1 Semelles", "Exit"},
    {V, 10, "4.2.2 Design of semelles", "Exit"},
    {V, 11, "4.3 Combined footing", "Exit"},
    {V, 12, "4.4 Footing with strap beam", "Exit"},
    {V, 13, "4.5 Raft foundation", "Exit"},
    {V, 14, "(b)", "Exit"},
    {V, 15, "(c)", "Exit"},
    {V, 16, "(d)", "Exit"},
    {V, 17, "4.6 Pile foundations", "Exit"},
    {V, 18, "4.7 Piers and caissons", "Exit"},
    {V, 19, "5. Choice of the type of foundation", "Exit"},
    {V, 20, "5.4", "Exit"},
    {V, 21, "5.5 Case studies", "Without basement"},
    {V, 22, "Sand formation with intermediate swelling clay layer at desert area", "Without basement"},
    {V, 23, "Nile valley deposits", "Recommendations :"},
    {V, 24, "Nile Delta deposits", "Recommendations :"},
    {V, 25, "Exit", "Exit"},
    {V, 26, "Exit", "Exit"},
    {V, 27, "Exit", "Exit"},
    {V, 28, "Exit", "Exit"},
    {V, 29, "Exit", "Exit"},
};

class EveryPage : public ::testing::TestWithParam<PageCase> {};

// The page of a case as it opens, then with every panel of it shown.
void forEachPanelState(const PageCase& c, const std::function<void(Page&, bool)>& check) {
  VolumeDriver d(c.volume());
  d.book->jumpTo(c.page);
  for (bool panelsShown : {false, true}) {
    Page& p = d.page();
    if (panelsShown)
      for (int s = 0; s < p.elementCount(); ++s)
        if (p.element(s).kind == Kind::PictureBox) p.el(p.element(s).name).setVisible(true);
    check(p, panelsShown);
  }
}

std::string elementName(const Page& p, int slot) {
  const ElementData& e = p.element(slot);
  return e.index ? e.name + "(" + std::to_string(*e.index) + ")" : e.name;
}

}  // namespace

TEST_P(EveryPage, HoldsEveryVisibleCaptionOnceAndNoDecoration) {
  const PageCase& c = GetParam();
  VolumeDriver d(c.volume());
  d.book->jumpTo(c.page);
  const Page& p = d.page();
  const ReadingModel m = buildReadingModel(p);
  ASSERT_EQ(m.page, c.page);

  std::map<int, int> seen;  // slot -> items standing for it
  for (const ReadingItem& it : m.items) {
    if (it.role == ReadingRole::Figure) {
      // A figure stands for its strokes; its labels are items of their own.
      for (int s : it.sources) EXPECT_TRUE(p.element(s).kind == Kind::Line || p.element(s).kind == Kind::Shape);
      continue;
    }
    for (int s : it.sources) ++seen[s];
  }
  for (int s = 0; s < p.elementCount(); ++s) {
    const ElementData& e = p.element(s);
    if (e.kind != Kind::Label) continue;
    const char* why = omittedBecause(p, s);
    const int count = seen.count(s) ? seen[s] : 0;
    if (why) {
      EXPECT_EQ(count, 0) << elementName(p, s) << " is left out (" << why << ") but read";
    } else {
      EXPECT_EQ(count, 1) << elementName(p, s) << " \"" << e.caption << "\" is read " << count << " times";
    }
  }
  // Nothing but readable elements: no line, shape, picture or hidden element.
  for (const auto& [slot, count] : seen) {
    const ElementData& e = p.element(slot);
    EXPECT_TRUE(e.kind != Kind::Line && e.kind != Kind::Shape && e.kind != Kind::Image) << elementName(p, slot);
    EXPECT_TRUE(p.shown(slot)) << elementName(p, slot);
  }
  // The running header first, the navigation bar last, "Exit" leading it.
  ASSERT_FALSE(m.items.empty());
  EXPECT_EQ(m.items.front().sources.front(), *p.find("Label112"));
  const auto exit = std::find_if(m.items.begin(), m.items.end(), [](const ReadingItem& it) { return it.name == "Exit"; });
  ASSERT_NE(exit, m.items.end());
  for (auto it = exit; it != m.items.end(); ++it)
    EXPECT_EQ(p.element(it->slot()).name.rfind("Lbl", 0), 0u) << it->name << " after the navigation bar";

  // Every clickable label can be reached by Tab; every field has a name.
  for (const ReadingItem& it : m.items) {
    if (it.editable) {
      EXPECT_FALSE(it.name.empty());
    }
    if (it.clickable) {
      EXPECT_TRUE(it.focusable());
    }
  }

  if (*c.firstBody) {
    const auto body = std::find_if(m.items.begin(), m.items.end(), [&](const ReadingItem& it) {
      return it.bounds.top >= 450 && it.parent < 0;
    });
    ASSERT_NE(body, m.items.end());
    EXPECT_EQ(body->name, c.firstBody);
  }
  if (*c.firstFocus) {
    const std::vector<int> order = m.focusOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(m.items[static_cast<std::size_t>(order.front())].name, c.firstFocus);
  }
}

// The model without figures, which the window title and the keyboard read, is the full one
// with its figure items taken out and their labels at the figures' level: the same heading,
// the same items in the same order, the same Tab order. Also with every panel of the page
// shown, where figures stand inside panels.
TEST_P(EveryPage, ReadsWithoutFiguresAsTheFullModelDoes) {
  forEachPanelState(GetParam(), [](Page& p, bool panelsShown) {
    const ReadingModel full = buildReadingModel(p);
    const ReadingModel plain = *plainReadingModelOf(p);
    std::vector<int> at(full.items.size(), -1);  // full index -> plain index
    std::vector<ReadingItem> expected;
    for (std::size_t i = 0; i < full.items.size(); ++i) {
      if (full.items[i].role == ReadingRole::Figure) continue;
      at[i] = static_cast<int>(expected.size());
      expected.push_back(full.items[i]);
    }
    for (ReadingItem& it : expected) {
      int parent = it.parent;
      while (parent >= 0 && full.items[static_cast<std::size_t>(parent)].role == ReadingRole::Figure)
        parent = full.items[static_cast<std::size_t>(parent)].parent;
      it.parent = parent < 0 ? -1 : at[static_cast<std::size_t>(parent)];
    }
    const std::string when = panelsShown ? " with its panels shown" : "";
    ASSERT_EQ(plain.items.size(), expected.size()) << when;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(plain.items[i].sources, expected[i].sources) << "item " << i << when;
      EXPECT_EQ(plain.items[i].name, expected[i].name) << "item " << i << when;
      EXPECT_EQ(plain.items[i].parent, expected[i].parent) << "item " << i << when;
    }
    EXPECT_EQ(pageHeading(plain), pageHeading(full)) << when;
    auto slots = [](const ReadingModel& m) {
      std::vector<int> out;
      for (int i : m.focusOrder()) out.push_back(m.items[static_cast<std::size_t>(i)].slot());
      return out;
    };
    EXPECT_EQ(slots(plain), slots(full)) << when;
  });
}

INSTANTIATE_TEST_SUITE_P(BothVolumes, EveryPage, ::testing::ValuesIn(kPages), caseName);

// The title pages: the titles once, their shadow copies never; the backdrop's caption, under
// the frame rule, never.
TEST(ReadingModel, LeavesOutShadowsAndCoveredCaptions) {
  struct Case {
    const Volume& (*volume)();
    std::vector<std::pair<const char*, const char*>> omitted;  // element, why
  };
  const Case cases[] = {
      {L, {{"Label2", "shadow"}, {"Label6", "shadow"}, {"Label4", "shadow"}}},
      {V, {{"Label2", "shadow"}, {"Label6", "shadow"}, {"Label4", "shadow"}, {"Label5", "shadow"}, {"Label7", "covered"}}},
  };
  for (const Case& c : cases) {
    VolumeDriver d(c.volume());
    const Page& p = d.page();
    for (const auto& [name, why] : c.omitted) {
      const char* got = omittedBecause(p, *p.find(name));
      ASSERT_NE(got, nullptr) << c.volume().name << " " << name;
      EXPECT_STREQ(got, why) << c.volume().name << " " << name;
    }
  }
}

// A page in two columns reads its text column before its figures; Arabic items carry "ar".
TEST(ReadingModel, ReadsTheLeftColumnBeforeTheRightOne) {
  VolumeDriver d(V());
  d.book->jumpTo(7);
  const ReadingModel m = buildReadingModel(d.page());
  auto at = [&](const std::string& name) {
    const auto it = std::find_if(m.items.begin(), m.items.end(), [&](const ReadingItem& i) { return i.name == name; });
    EXPECT_NE(it, m.items.end()) << name;
    return it - m.items.begin();
  };
  const auto heading = at("4.2 Isolated footing"), title = at("قاعدة منفصلة");
  const auto item = at("Isolated R.C. footings on P.C. bases carrying heavy loads");
  const auto figureLabel = at("عمود مسلح"), figure = at("(a)");
  EXPECT_LT(heading, title);
  EXPECT_LT(title, item);
  EXPECT_LT(item, figureLabel);
  EXPECT_LT(item, figure);
  EXPECT_EQ(m.items[static_cast<std::size_t>(title)].language, "ar");
  EXPECT_TRUE(m.items[static_cast<std::size_t>(title)].rightToLeft);
  EXPECT_EQ(m.items[static_cast<std::size_t>(heading)].language, "en");
  EXPECT_EQ(m.items[static_cast<std::size_t>(heading)].role, ReadingRole::Heading);
}

// A shown panel is a group right after its link, its own items after it; a hidden one is absent.
TEST(ReadingModel, PutsAShownPanelInThePlaceOfItsLink) {
  VolumeDriver d(V());
  d.book->jumpTo(21);
  auto panels = [&] {
    std::vector<std::string> out;
    for (const ReadingItem& it : buildReadingModel(d.page()).items)
      if (it.role == ReadingRole::Panel) out.push_back(d.page().element(it.slot()).name);
    return out;
  };
  EXPECT_TRUE(panels().empty());
  d.clickOn("Label18");  // "With basement"
  EXPECT_EQ(panels(), std::vector<std::string>{"Picture2"});
  d.clickOn("label33");  // "Without basement"
  EXPECT_EQ(panels(), (std::vector<std::string>{"Picture1", "Picture2"}));

  const ReadingModel m = buildReadingModel(d.page());
  const int link = m.itemOf(*d.page().find("Label18"));
  ASSERT_GE(link, 0);
  const ReadingItem& group = m.items[static_cast<std::size_t>(link) + 1];
  EXPECT_EQ(group.role, ReadingRole::Panel);
  EXPECT_EQ(group.name, "With basement");
  const ReadingItem& first = m.items[static_cast<std::size_t>(link) + 2];
  EXPECT_EQ(first.parent, link + 1);
  EXPECT_EQ(first.container, "Picture2");
  EXPECT_EQ(m.items[static_cast<std::size_t>(link)].role, ReadingRole::Button);
}

// The model kept with a page is the one built afresh after every kind of write a page sees:
// panels shown and hidden by handlers, captions a calculator writes, a field typed into, a
// label turned bold under the pointer. A kept model gone stale would have the screen reader
// and Tab miss a panel or read old results.
TEST(ReadingModel, KeptModelFollowsEveryWriteToThePage) {
  struct Step {
    const char* what;
    std::function<void(VolumeDriver&)> act;
    bool changes;  // whether the model differs afterwards
  };
  auto field = [](const char* name, const char* text) {
    return [=](VolumeDriver& d) { d.book->controlEdited(d.pageNumber(), *d.page().find(name), text); };
  };
  const std::pair<const Volume& (*)(), std::vector<std::pair<int, std::vector<Step>>>> cases[] = {
      {V,
       {{21,
         {{"nothing", [](VolumeDriver&) {}, false},
          {"panel shown", [](VolumeDriver& d) { d.clickOn("Label18"); }, true},
          {"second panel shown", [](VolumeDriver& d) { d.clickOn("label33"); }, true},
          {"panels closed", [](VolumeDriver& d) {
             d.clickAt(9000, 5000);
             d.book->pointerPress(21, 9000, 5000, true);
             d.book->pointerRelease(21, 9000, 5000);
           }, true}}},
        {23,
         {{"panel shown", [](VolumeDriver& d) { d.clickOn("Label6"); }, true},
          {"panel hidden by a handler", [](VolumeDriver& d) { d.page().el("Picture1").setVisible(false); }, true}}}}},
      {L,
       {{4,
         {{"field typed into", field("fs", "1500"), true},
          {"results written", [](VolumeDriver& d) { d.clickOn("Command1"); }, true}}},
        {8,
         {{"fields typed into", [&](VolumeDriver& d) { field("ftpc", "12")(d), field("fn", "6")(d), field("x", "0.4")(d); }, true},
          {"result written", [](VolumeDriver& d) { d.clickOn("Cmdt"); }, true}}},
        {3, {{"caption changed", [](VolumeDriver& d) { d.page().el("LblNext").setCaption("Onwards"); }, true}}}}},
  };
  for (const auto& [volume, pages] : cases)
    for (const auto& [number, steps] : pages) {
      VolumeDriver d(volume());
      d.book->jumpTo(number);
      std::string before = readingModelJson(*readingModelOf(d.page()), d.page());
      for (const Step& step : steps) {
        step.act(d);
        const std::string kept = readingModelJson(*readingModelOf(d.page()), d.page());
        EXPECT_EQ(kept, readingModelJson(buildReadingModel(d.page()), d.page()))
            << volume().name << " page " << number << ": " << step.what;
        EXPECT_EQ(kept != before, step.changes) << volume().name << " page " << number << ": " << step.what;
        before = kept;
      }
    }
}

// Fields take their names from the caption before them and the unit after them; results
// are text that reads their value; the design steps are buttons in their order.
TEST(ReadingModel, NamesTheGuidedExamplesFieldsAndOrdersItsSteps) {
  VolumeDriver d(L());
  d.book->jumpTo(10);
  const ReadingModel m = buildReadingModel(d.page());
  const std::pair<const char*, const char*> fields[] = {
      {"fcu", "fcu (kg/cm2)"}, {"fs", "fs (kg/cm2)"}, {"k1", "k1"}, {"qb", "qb (kg/cm2)"},
      {"fan", "qan (t/m2)"},   {"da", "d (actual)"},
  };
  for (const auto& [element, name] : fields) {
    const int i = m.itemOf(*d.page().find(element));
    ASSERT_GE(i, 0) << element;
    EXPECT_EQ(m.items[static_cast<std::size_t>(i)].name, name);
    EXPECT_EQ(m.items[static_cast<std::size_t>(i)].role, ReadingRole::TextField);
  }
  int last = -1;
  for (int step = 1; step <= 15; ++step) {
    const int i = m.itemOf(*d.page().find("LblStep", step));
    ASSERT_GT(i, last) << "step " << step;
    EXPECT_EQ(m.items[static_cast<std::size_t>(i)].role, ReadingRole::Button);
    last = i;
  }
  // The invitation, drawn letter by letter, is one item (where the blanks fall depends on the
  // real text layout: the page tool's test reads it on Qt).
  const int invitation = m.itemOf(*d.page().find("v", 0));
  ASSERT_GE(invitation, 0);
  std::string letters = m.items[static_cast<std::size_t>(invitation)].text;
  std::erase(letters, ' ');
  EXPECT_EQ(letters, "Clickstepbystep");
  EXPECT_EQ(m.items[static_cast<std::size_t>(invitation)].sources.size(), 15u);
  // A formula holds the results set over its blanks; before a step has run they read as
  // the blanks they fill.
  const int result = m.itemOf(*d.page().find("qba"));
  ASSERT_GE(result, 0);
  EXPECT_EQ(m.items[static_cast<std::size_t>(result)].text, "qb = ( x 1000) / {0.87 x x (3.14 ( /10) x = kg/cm2");
  for (const ReadingItem& it : m.items) {
    if (!it.editable) {
      EXPECT_EQ((" " + it.text + " ").find(" 00 "), std::string::npos) << it.text;
    }
  }
}

// The working-stress table's "α = 0" (the sign set in front of its cell's caption) and the α
// list's name, the Symbol-font caption as it shows. (The formulas of the guided example with
// their values in place are read on Qt's text layout, in the Qt tests.)
TEST(ReadingModel, ReadsASignSetInItsCaptionsBlank) {
  VolumeDriver four(L());
  four.book->jumpTo(4);
  const ReadingModel m4 = buildReadingModel(four.page());
  const int cell = m4.itemOf(*four.page().find("Label23"));
  ASSERT_GE(cell, 0);
  EXPECT_EQ(m4.items[static_cast<std::size_t>(cell)].text, "α = 0");
  const int alpha = m4.itemOf(*four.page().find("alfa"));
  ASSERT_GE(alpha, 0);
  EXPECT_EQ(m4.items[static_cast<std::size_t>(alpha)].name, "α");
  // A result just after its "name =" reads with it.
  const int fc = m4.itemOf(*four.page().find("fc"));
  ASSERT_GE(fc, 0);
  EXPECT_EQ(m4.items[static_cast<std::size_t>(fc)].text, "fc = 0.000");
  // A result on its own still at its placeholder reads nothing until it is written.
  VolumeDriver eight(L());
  eight.book->jumpTo(8);
  const auto t = [&] { return buildReadingModel(eight.page()).items[static_cast<std::size_t>(buildReadingModel(eight.page()).itemOf(*eight.page().find("t")))].text; };
  EXPECT_EQ(t(), "");
  eight.page().el("t").setCaption("0.45");
  EXPECT_EQ(t(), "0.45");
}

// Letters set one label each read as a word; digits set one label each are the values of a
// table's row (the footing volume's allowable stresses: qc 7, 7, 8, 8, 9, 9, 9 kg/cm2), each
// read on its own, never as one number.
TEST(ReadingModel, ReadsATableRowOfOneDigitValuesValueByValue) {
  VolumeDriver d(L());
  d.book->jumpTo(7);
  const ReadingModel m = buildReadingModel(d.page());
  std::vector<std::string> row;
  for (int index = 17; index <= 23; ++index) {
    const int i = m.itemOf(*d.page().find("Label18", index));
    ASSERT_GE(i, 0) << index;
    row.push_back(m.items[static_cast<std::size_t>(i)].text);
  }
  EXPECT_EQ(row, (std::vector<std::string>{"7", "7", "8", "8", "9", "9", "9"}));
}

// The calculators' lettering climbs an arc one letter to a label: it reads as one item, not
// as pieces of it between the calculator's captions.
TEST(ReadingModel, ReadsLetteringAlongAnArcAsOneItem) {
  for (int number : {4, 8}) {
    VolumeDriver d(L());
    d.book->jumpTo(number);
    const ReadingModel m = buildReadingModel(d.page());
    const int word = m.itemOf(*d.page().find("LblAuto", 0));
    ASSERT_GE(word, 0) << "page " << number;
    for (int letter : {2, 3, 4, 5, 6, 7})
      EXPECT_EQ(m.itemOf(*d.page().find("LblAuto", letter)), word) << "page " << number << ", letter " << letter;
    std::string text = m.items[static_cast<std::size_t>(word)].text;
    std::erase(text, ' ');
    EXPECT_EQ(text, "efinder") << "page " << number;
  }
}

TEST(ReadingModel, TellsArabicTextFromEnglish) {
  const std::pair<const char*, bool> cases[] = {
      {"قاعدة منفصلة", true}, {"م 50ر23 متر", true}, {"4.2 Isolated footing", false},
      {"(1)", false},          {"qa = 1.75 kg/cm2", false}, {"", false},
  };
  for (const auto& [text, arabic] : cases) EXPECT_EQ(isArabicText(text), arabic) << text;
}

namespace {

// Records a walk over the model: every item once, in order, inside properly nested blocks.
struct WalkChecker : ReadingVisitor {
  const ReadingModel& m;
  std::vector<int> open, seen;
  explicit WalkChecker(const ReadingModel& model) : m(model) {}
  void openBlock(int b) override {
    const ReadingBlock& block = m.blocks[static_cast<std::size_t>(b)];
    EXPECT_EQ(block.parent, open.empty() ? -1 : open.back()) << "block " << b;
    open.push_back(b);
  }
  void item(int i) override {
    seen.push_back(i);
    const int inner = open.empty() ? -1 : open.back();
    const int own = m.items[static_cast<std::size_t>(i)].block;
    EXPECT_EQ(own, inner) << "item " << i;
  }
  void closeBlock(int b) override {
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.back(), b);
    open.pop_back();
  }
};

}  // namespace

// Paragraphs, lists and tables nest over the items in reading order on every page, panels
// shown or not: a walk meets every item once in order, a cell's parent is a row, a row's a
// table, a list item's a list; figures and their labels stand in no block of their own.
TEST_P(EveryPage, NestsItsBlocksOverTheItems) {
  forEachPanelState(GetParam(), [](Page& p, bool) {
    const ReadingModel m = *readingModelOf(p);
    WalkChecker w(m);
    m.walk(w);
    EXPECT_TRUE(w.open.empty());
    std::vector<int> all(m.items.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    EXPECT_EQ(w.seen, all);
    const std::map<BlockKind, BlockKind> parentOf = {
        {BlockKind::Cell, BlockKind::Row}, {BlockKind::Row, BlockKind::Table}, {BlockKind::ListItem, BlockKind::List}};
    for (std::size_t b = 0; b < m.blocks.size(); ++b) {
      const ReadingBlock& block = m.blocks[b];
      const auto need = parentOf.find(block.kind);
      if (need == parentOf.end()) {
        // At page level, or in a panel a list item's link opens.
        if (block.parent >= 0) {
          EXPECT_EQ(m.blocks[static_cast<std::size_t>(block.parent)].kind, BlockKind::ListItem);
        }
      } else {
        ASSERT_GE(block.parent, 0) << blockKindName(block.kind) << " " << b;
        EXPECT_EQ(m.blocks[static_cast<std::size_t>(block.parent)].kind, need->second);
      }
      if (block.kind == BlockKind::Paragraph) {
        EXPECT_EQ(block.count, 1);
        EXPECT_EQ(block.text, m.items[static_cast<std::size_t>(block.first)].text);
      }
    }
    for (const ReadingItem& it : m.items) {
      const bool figureLabel = it.parent >= 0 && m.items[static_cast<std::size_t>(it.parent)].role == ReadingRole::Figure;
      // A figure and its labels stand in no block of their own, at most in the list item
      // whose link opens the panel holding them.
      if ((it.role == ReadingRole::Figure || figureLabel) && it.block >= 0) {
        EXPECT_EQ(m.blocks[static_cast<std::size_t>(it.block)].kind, BlockKind::ListItem) << it.name;
      }
      if (it.role == ReadingRole::Heading) {
        EXPECT_GE(it.level, 1) << it.name;
      }
    }
  });
}

// The ruled tables of both volumes (the allowable stresses, the working-stress coefficients
// set as cells on a backdrop, the case studies' boring logs) as rows of cells, with their
// headers and the cells that span several rows or columns.
TEST(ReadingModel, ReadsRuledTablesAsRowsOfCells) {
  struct Cell {
    int row, column;
    const char* text;
    CellHeader header;
    int rowSpan = 1, columnSpan = 1;
  };
  struct Case {
    const Volume& (*volume)();
    int page;
    int rows, columns;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {L, 7, 4, 8,
       {{0, 0, "fcu - kg/cm2", CellHeader::Column}, {0, 7, "300", CellHeader::Column},
        {2, 0, "qc - kg/cm2", CellHeader::Row}, {2, 1, "7", CellHeader::None}, {3, 7, "10", CellHeader::None}}},
      {L, 4, 12, 9,
       {{0, 1, "fs = 1400 kg/cm2", CellHeader::Column, 1, 4}, {1, 3, "α = 0.4", CellHeader::Column, 1, 2},
        {2, 1, "k1", CellHeader::Column},
        {2, 0, "", CellHeader::Column}, {3, 0, "20", CellHeader::None}, {3, 1, "0.777", CellHeader::None},
        {11, 8, "1735", CellHeader::None}}},
      // A value's rule that falls on a stratum's boundary parts no cells; the band across a
      // stratum of peat makes no rows.
      {V, 24, 7, 7, {{1, 0, "5 10 15 20 25", CellHeader::None, 6, 1}, {4, 3, "Black clayey peat", CellHeader::None}}},
      {V, 22, 4, 7,
       {{0, 3, "Description of strata", CellHeader::Column}, {1, 1, "12 33 45", CellHeader::None, 3, 1},
        {1, 2, "", CellHeader::None}, {2, 3, "Gray to brown clay (swelling)", CellHeader::None},
        {3, 3, "Well graded sand", CellHeader::None}}},
  };
  for (const Case& c : cases) {
    VolumeDriver d(c.volume());
    d.book->jumpTo(c.page);
    const ReadingModel m = buildReadingModel(d.page());
    const std::string where = c.volume().name + " page " + std::to_string(c.page);
    const auto table = std::find_if(m.blocks.begin(), m.blocks.end(), [](const ReadingBlock& b) { return b.kind == BlockKind::Table; });
    ASSERT_NE(table, m.blocks.end()) << where;
    EXPECT_EQ(table->rows, c.rows) << where;
    EXPECT_EQ(table->columns, c.columns) << where;
    for (const Cell& want : c.cells) {
      const auto cell = std::find_if(m.blocks.begin(), m.blocks.end(), [&](const ReadingBlock& b) {
        return b.kind == BlockKind::Cell && b.row == want.row && b.column == want.column;
      });
      ASSERT_NE(cell, m.blocks.end()) << where << " cell " << want.row << "," << want.column;
      EXPECT_EQ(cell->text, want.text) << where << " cell " << want.row << "," << want.column;
      EXPECT_EQ(cell->header, want.header) << where << " cell " << want.row << "," << want.column;
      EXPECT_EQ(cell->rowSpan, want.rowSpan) << where << " cell " << want.row << "," << want.column;
      EXPECT_EQ(cell->columnSpan, want.columnSpan) << where << " cell " << want.row << "," << want.column;
    }
  }
  // Every case study's boring log is a table headed by its columns.
  for (int page : {21, 22, 23, 24}) {
    VolumeDriver d(V());
    d.book->jumpTo(page);
    const ReadingModel m = buildReadingModel(d.page());
    const auto cell = std::find_if(m.blocks.begin(), m.blocks.end(), [](const ReadingBlock& b) { return b.kind == BlockKind::Cell; });
    ASSERT_NE(cell, m.blocks.end()) << "page " << page;
    EXPECT_EQ(cell->text, "Depth m") << "page " << page;
    EXPECT_EQ(cell->header, CellHeader::Column) << "page " << page;
  }
}

// A bullet before a caption makes it a list item, with the rest of its line; bullets in a
// run make one list, in English (bullets on the left) and Arabic (on the right).
TEST(ReadingModel, ReadsBulletedCaptionsAsLists) {
  struct Case {
    const Volume& (*volume)();
    int page;
    std::vector<std::string> items;  // one list's items, in order
  };
  const Case cases[] = {
      {L, 3, {"Dead load", "Live load", "Wind load", "Seismic load"}},
      {L, 7, {"Steel 24/35 : fs = 1400 kg/cm2", "Steel 36/52 : fs = 2000 kg/cm2"}},
      {V, 4, {"Buildings", "Towers", "Bridge piers", "Marine structures", "Machines", "Open cuts"}},
      {V, 22, {"Without basement", "With basement"}},
      // The paragraph of the other column on the last item's line is no part of it.
      {V, 19, {"Type of structure", "Loads", "Soil nature", "Economy"}},
  };
  for (const Case& c : cases) {
    VolumeDriver d(c.volume());
    d.book->jumpTo(c.page);
    const ReadingModel m = buildReadingModel(d.page());
    std::vector<std::vector<std::string>> lists;
    for (const ReadingBlock& b : m.blocks) {
      if (b.kind == BlockKind::List) lists.emplace_back();
      if (b.kind == BlockKind::ListItem) lists.back().push_back(b.text);
    }
    EXPECT_NE(std::find(lists.begin(), lists.end(), c.items), lists.end()) << c.volume().name << " page " << c.page;
  }
  VolumeDriver d(V());
  d.book->jumpTo(5);
  const ReadingModel m = buildReadingModel(d.page());
  const auto arabic = std::find_if(m.blocks.begin(), m.blocks.end(), [](const ReadingBlock& b) {
    return b.kind == BlockKind::ListItem && b.language == "ar";
  });
  EXPECT_NE(arabic, m.blocks.end());
}

// Headings take their level from their section number; the first heading of a page without
// one is at the top (the contents page's title, a book's title), the next a level below.
TEST(ReadingModel, GivesHeadingsTheLevelOfTheirSectionNumber) {
  const std::tuple<const Volume& (*)(), int, const char*, int> cases[] = {
      {V, 8, "4.2.1 Semelles", 3}, {V, 7, "4.2 Isolated footing", 2}, {L, 3, "1. Loads", 1}, {L, 7, "7. Allowable stresses in R.C.", 1},
      {V, 2, "CONTENTS", 1}, {L, 1, "Pellamor", 1}, {L, 1, "Design Considerations", 2},
  };
  for (const auto& [volume, page, name, level] : cases) {
    VolumeDriver d(volume());
    d.book->jumpTo(page);
    const ReadingModel m = buildReadingModel(d.page());
    const auto it = std::find_if(m.items.begin(), m.items.end(), [&](const ReadingItem& i) { return i.name == name; });
    ASSERT_NE(it, m.items.end()) << name;
    EXPECT_EQ(it->role, ReadingRole::Heading) << name;
    EXPECT_EQ(it->level, level) << name;
  }
}

// The left column reads to its end before the right one begins, also where a tall paragraph
// of the right column stands beside a column of short lines (a list) on the left: such a
// page is no table of rows.
TEST(ReadingModel, ReadsTheLeftColumnToItsEndFirst) {
  const std::pair<const Volume& (*)(), int> pages[] = {{L, 3}, {V, 3}, {V, 20}};
  const std::vector<std::vector<const char*>> orders = {
      {"1. Loads", "Seismic load", "3. Allowable foundation stresses", "4. Design loads", "P' = 1.02 to 1.10 P"},
      {"1. Definition", "3. Foundation Engineering", "تمهيد"},
      {"Loads", "Foundation type", "Foundation depth", "Allowable foundation stress"},
  };
  for (std::size_t k = 0; k < std::size(pages); ++k) {
    VolumeDriver d(pages[k].first());
    d.book->jumpTo(pages[k].second);
    const ReadingModel m = buildReadingModel(d.page());
    long last = -1;
    for (const char* name : orders[k]) {
      const auto it = std::find_if(m.items.begin(), m.items.end(), [&](const ReadingItem& i) { return i.name == name; });
      ASSERT_NE(it, m.items.end()) << name;
      EXPECT_GT(it - m.items.begin(), last) << pages[k].first().name << " page " << pages[k].second << ": " << name;
      last = it - m.items.begin();
    }
  }
}

// Each window is told apart by its title: the title page by the book's titles and author
// line, the contents page as the contents, every other page by its heading and number.
TEST(ReadingModel, TitlesEachWindowWithItsPageAndBook) {
  const std::tuple<const Volume& (*)(), int, const char*> cases[] = {
      {L, 1, "Pellamor: Design Considerations \u2014 The Tolvenar authors"},
      {L, 2, "Contents \u2014 Pellamor"},
      {L, 3, "1. Loads \u2014 Page 3 \u2014 Pellamor"},
      {L, 11, "Page 11 \u2014 Pellamor"},
      {V, 1, "Orvessa \u2014 The Tolvenar authors"},
      {V, 2, "Contents \u2014 Orvessa"},
      {V, 8, "4.2.1 Semelles \u2014 Page 8 \u2014 Orvessa"},
  };
  for (const auto& [volume, page, title] : cases) {
    VolumeDriver d(volume());
    d.book->jumpTo(page);
    EXPECT_EQ(windowTitleOf(d.page()), title) << volume().name << " page " << page;
  }
}

// An Arabic term inside an English line is a run of Arabic at its own place; the signs round
// it stay with the line, the blank and digits inside it with the term.
TEST(ReadingModel, MarksEachArabicRunInItsLine) {
  struct Case {
    const char* text;
    const char* base;
    std::vector<std::pair<std::string, std::string>> runs;  // text, language
  };
  const Case cases[] = {
      {"Raking piles (خوازيق مائلة) carry", "en", {{"Raking piles (", "en"}, {"خوازيق مائلة", "ar"}, {") carry", "en"}}},
      {"وفي الشكل (d) تكون", "ar", {{"وفي الشكل (", "ar"}, {"d", "en"}, {") تكون", "ar"}}},
      {"م 50ر23 متر", "ar", {{"م 50ر23 متر", "ar"}}},
      {"qa = 1.75 kg/cm2", "en", {{"qa = 1.75 kg/cm2", "en"}}},
      {"(1)", "en", {{"(1)", "en"}}},
      {"", "en", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    std::size_t end = 0;
    for (const LanguageRun& r : languageRuns(c.text, c.base)) {
      EXPECT_EQ(r.offset, end) << c.text;
      end = r.offset + r.length;
      got.emplace_back(std::string(c.text).substr(r.offset, r.length), r.language);
    }
    EXPECT_EQ(end, std::string(c.text).size()) << c.text;
    EXPECT_EQ(got, c.runs) << c.text;
  }
  // Page 17's Arabic term carries its runs in the model.
  VolumeDriver d(V());
  d.book->jumpTo(17);
  const ReadingModel m = buildReadingModel(d.page());
  const std::string term = "خوازيق مائلة";
  bool found = false;
  for (const ReadingItem& it : m.items) {
    if (it.language != "en") continue;
    for (const LanguageRun& r : it.runs)
      if (it.text.substr(r.offset, r.length) == term) {
        EXPECT_EQ(r.language, "ar");
        found = true;
      }
  }
  EXPECT_TRUE(found);
}
