// The book's key map on the fake toolkit: which key does what where the keyboard is, and that
// each command does what the click it stands for does.
#include <gtest/gtest.h>

#include "fixtures/volume_fixture.h"
#include "framework/contents_page.h"
#include "framework/keyboard.h"
#include "framework/reading_model.h"
#include "lorvane/page_table.h"
#include "lorvane/volume.h"
#include "vandrel/page_table.h"
#include "vandrel/volume.h"

using namespace tv;
using tvtest::VolumeDriver;

TEST(KeyMap, TurnsKeysIntoCommandsWhereTheKeyboardIs) {
  using K = Key;
  using C = KeyCommand;
  struct Case {
    KeyPress key;
    C onLabel, inTextField, onButton;
  };
  const Case cases[] = {
      {{K::Tab}, C::FocusNext, C::FocusNext, C::FocusNext},
      {{K::Tab, true}, C::FocusPrevious, C::FocusPrevious, C::FocusPrevious},
      {{K::Enter}, C::Activate, C::None, C::Activate},
      {{K::Space}, C::Activate, C::None, C::None},
      {{K::PageDown}, C::Next, C::Next, C::Next},
      {{K::PageUp}, C::Return, C::Return, C::Return},
      {{K::Right, false, true}, C::Next, C::Next, C::Next},
      {{K::Left, false, true}, C::Return, C::Return, C::Return},
      {{K::Right}, C::None, C::None, C::None},  // the cursor keys of a field stay its own
      {{K::Left}, C::None, C::None, C::None},
      {{K::Home}, C::Contents, C::None, C::Contents},
      {{K::Home, true}, C::None, C::None, C::None},  // Shift+Home selects in a field
      {{K::Escape}, C::ClosePanels, C::ClosePanels, C::ClosePanels},
      {{K::Q, false, false, true}, C::Exit, C::Exit, C::Exit},
      {{K::Q}, C::None, C::None, C::None},
      {{K::Other}, C::None, C::None, C::None},
      {{K::Tab, false, false, true}, C::None, C::None, C::None},
  };
  for (const Case& c : cases) {
    const int k = static_cast<int>(c.key.key);
    EXPECT_EQ(commandFor(c.key, FocusKind::Label), c.onLabel) << "key " << k;
    EXPECT_EQ(commandFor(c.key, FocusKind::TextField), c.inTextField) << "key " << k;
    EXPECT_EQ(commandFor(c.key, FocusKind::List), c.inTextField) << "key " << k;
    EXPECT_EQ(commandFor(c.key, FocusKind::Button), c.onButton) << "key " << k;
  }
}

// Page Down and Page Up follow the page table on every page, as "Next" and "Return" do.
TEST(KeyMap, PagesThroughBothBooksAsTheNavigationLabelsDo) {
  struct Book {
    const Volume& (*volume)();
    const std::vector<chrome::PageLinks>& (*table)();
  };
  for (const Book& b : {Book{lorvane::volume, lorvane::pageTable}, Book{vandrel::volume, vandrel::pageTable}}) {
    for (const chrome::PageLinks& links : b.table()) {
      for (auto [command, target] : {std::pair{KeyCommand::Next, links.next}, std::pair{KeyCommand::Return, links.ret}}) {
        VolumeDriver d(b.volume());
        d.book->jumpTo(links.page);
        d.book->keyCommand(links.page, command, -1);
        const bool hasLabel = command == KeyCommand::Next || chrome::hasReturn(links.variant);
        const int expected = hasLabel && target ? *target : links.page;
        EXPECT_EQ(d.pageNumber(), expected) << b.volume().name << " page " << links.page << " " << keyCommandName(command);
        EXPECT_EQ(d.book->alivePages().size(), 1u);
      }
    }
  }
}

TEST(KeyMap, HomeOpensTheContentsAndCtrlQEnds) {
  VolumeDriver d(lorvane::volume());
  d.book->jumpTo(7);
  d.book->keyCommand(7, KeyCommand::Contents, -1);
  EXPECT_EQ(d.pageNumber(), 2);
  d.book->keyCommand(2, KeyCommand::Contents, -1);  // the contents page has no "Contents"
  EXPECT_EQ(d.pageNumber(), 2);
  d.book->jumpTo(1);
  d.book->keyCommand(1, KeyCommand::Exit, -1);
  EXPECT_TRUE(d.book->ended());
}

// Enter on a contents entry opens its page; on a design step it runs the step.
TEST(KeyMap, ActivatesTheFocusedLabelAsAClickWould) {
  VolumeDriver d(vandrel::volume());
  d.book->jumpTo(2);
  d.book->keyCommand(2, KeyCommand::Activate, *d.page().find("Label1", 6));
  EXPECT_EQ(d.pageNumber(), vandrel::contentsEntryTarget(6).value());

  VolumeDriver g(lorvane::volume());
  g.book->jumpTo(10);
  g.book->keyCommand(10, KeyCommand::Activate, *g.page().find("LblStep", 1));
  EXPECT_EQ(g.page().el("P1").caption(), "40");
  EXPECT_EQ(g.page().el("Shape4").top(), g.page().el("LblStep", 1).top());
}

// Escape closes what the double click closes; without a shown panel it does nothing.
TEST(KeyMap, EscapeClosesTheShownPanels) {
  for (int page : {21, 22, 23, 24}) {
    VolumeDriver d(vandrel::volume());
    d.book->jumpTo(page);
    d.book->keyCommand(page, KeyCommand::ClosePanels, -1);
    EXPECT_EQ(d.pageNumber(), page);
    EXPECT_FALSE(hasShownPanel(d.page()));
    d.clickOn(page <= 22 ? "label33" : "Label6");
    ASSERT_TRUE(hasShownPanel(d.page())) << page;
    d.book->keyCommand(page, KeyCommand::ClosePanels, -1);
    EXPECT_EQ(d.pageNumber(), page);
    EXPECT_FALSE(hasShownPanel(d.page())) << page;
  }
}

// The keyboard on a label shows what the pointer over it shows; moving on undoes it.
TEST(KeyMap, FocusShowsTheHoverLook) {
  VolumeDriver d(lorvane::volume());
  d.book->jumpTo(3);
  const int next = *d.page().find("LblNext"), ret = *d.page().find("LblReturn");
  d.book->focusMoved(3, next);
  EXPECT_TRUE(d.page().el("LblNext").fontBold());
  d.book->focusMoved(3, ret);
  EXPECT_FALSE(d.page().el("LblNext").fontBold());
  EXPECT_TRUE(d.page().el("LblReturn").fontBold());

  d.book->jumpTo(2);
  d.book->focusMoved(2, *d.page().find("Label1", 4));
  EXPECT_EQ(d.page().el("Label1", 4).data().foreColor, contents::kHighlightRed);
  EXPECT_TRUE(d.page().el("Line3", 4).visible());
}

// Tab follows the reading order and wraps around; Shift+Tab goes back.
TEST(KeyMap, TabFollowsTheReadingOrder) {
  VolumeDriver d(lorvane::volume());
  d.book->jumpTo(10);
  const Page& p = d.page();
  const ReadingModel m = buildReadingModel(p);
  std::vector<std::string> forward;
  int slot = -1;
  for (std::size_t i = 0; i < m.focusOrder().size(); ++i) {
    slot = nextFocus(m, slot, true);
    const ElementData& e = p.element(slot);
    forward.push_back(e.index ? e.name + "(" + std::to_string(*e.index) + ")" : e.name);
  }
  // The data of the example first (as the rows stand), then the steps with the fields of their
  // rows, then the navigation bar.
  const std::vector<std::string> start = {"P", "fcu", "fs", "k1", "bwall", "k2", "qc", "qb", "fan", "LblStep(1)"};
  ASSERT_GE(forward.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(forward.begin(), forward.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
  EXPECT_EQ(forward.back(), "LblNext");
  EXPECT_EQ(nextFocus(m, slot, true), *p.find("P"));  // wraps to the first
  EXPECT_EQ(nextFocus(m, *p.find("P"), false), *p.find("LblNext"));
  EXPECT_EQ(nextFocus(m, *p.find("fcu"), false), *p.find("P"));
}
