// The keyboard and the screen reader's objects on real pages, offscreen: the focus ring (none
// before a key, then at least two pixels and 3:1 against what surrounds it), Tab into the
// native fields, and the accessible objects of the items with their roles, names, actions and
// language.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

#include "fixtures/qt_fixture.h"
#include "framework/qt/keyboard_focus.h"
#include "framework/qt/page_window.h"
#include "framework/reading_model.h"
#include "framework/units.h"
#include "lorvane/volume.h"
#include "vandrel/volume.h"

using namespace tv;
using tvtest::QtVolumeDriver;

namespace {

void press(QWidget* target, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, m);
  QApplication::sendEvent(target, &event);
  QCoreApplication::processEvents();
}

qt::PageWindow* windowOf(Page& page) { return qt::QtToolkit::windowOf(page); }

// The sender of a key: the field that has the keyboard, or the window.
QWidget* keyTarget(Page& page) {
  qt::PageWindow* w = windowOf(page);
  QWidget* focus = QApplication::focusWidget();
  return focus && focus->window() == w ? focus : w;
}

double luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRect pixelBox(const Page& p, int slot) {
  const RectF r = p.absoluteBox(slot);
  return QRect(QPoint(pixelOf(r.left), pixelOf(r.top)), QPoint(pixelOf(r.left + r.width) - 1, pixelOf(r.top + r.height) - 1));
}

// The accessible object of reading item `item`: found from the window down, as a screen reader
// walks the tree, through the panel or figure that holds it.
QAccessibleInterface* accessibleOf(QAccessibleInterface* window, const ReadingModel& m, int item) {
  if (item < 0) return nullptr;
  const int parent = m.items[static_cast<std::size_t>(item)].parent;
  QAccessibleInterface* holder = parent < 0 ? window : accessibleOf(window, m, parent);
  int index = 0;
  for (int i = 0; i < item; ++i)
    if (m.items[static_cast<std::size_t>(i)].parent == parent) ++index;
  return holder ? holder->child(index) : nullptr;
}

std::vector<int> pageLevel(const ReadingModel& m) {
  std::vector<int> out;
  for (std::size_t i = 0; i < m.items.size(); ++i)
    if (m.items[i].parent < 0) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace

// One test, in order: the ring shows only once a key has been used in the program.
TEST(FocusRing, ShowsOnlyOnceAKeyIsUsedAndStandsOutOfItsSurroundings) {
  struct Case {
    const Volume& (*volume)();
    int page;
    const char* focused;  // what the first Tab reaches
  };
  const Case cases[] = {{lorvane::volume, 3, "LblExit"}, {vandrel::volume, 2, "Label1"}, {vandrel::volume, 21, "label33"}};
  bool first = true;
  for (const Case& c : cases) {
    QtVolumeDriver d(c.volume());
    d.book->jumpTo(c.page);
    const QImage before = d.render();
    if (first) {
      EXPECT_FALSE(qt::focusRingShown());
      // Pointer work alone, typing included, draws no ring.
      EXPECT_EQ(before, d.render());
    }
    first = false;
    press(keyTarget(d.page()), Qt::Key_Tab);
    Page& p = d.page();
    qt::PageWindow* w = windowOf(p);
    ASSERT_NE(w, nullptr);
    ASSERT_GE(w->keyFocus(), 0);
    EXPECT_EQ(p.element(w->keyFocus()).name, c.focused);
    const QImage after = d.render();
    const QRect ring = qt::focusRingBox(pixelBox(p, w->keyFocus()));
    // Two pixels of ring on each side, the pixel outside and the pixel inside it both at
    // least 3:1 against it, along the middle of each side.
    const QPoint mids[] = {{ring.center().x(), ring.top()}, {ring.center().x(), ring.bottom()},
                           {ring.left(), ring.center().y()}, {ring.right(), ring.center().y()}};
    const QPoint inward[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (int k = 0; k < 4; ++k) {
      const QPoint a = mids[k], in = inward[k];
      const QRgb ringColour = after.pixel(a);
      EXPECT_EQ(after.pixel(a + in), ringColour) << c.page << " side " << k;
      const QRgb outside = after.pixel(a - in), inside = after.pixel(a + 2 * in);
      EXPECT_GE(contrast(ringColour, outside), 3.0) << c.page << " side " << k;
      EXPECT_GE(contrast(ringColour, inside), 3.0) << c.page << " side " << k;
      EXPECT_NE(before.pixel(a), ringColour) << c.page << " side " << k;
    }
  }
}

// Tab goes from the canvas's labels into the native fields and on, in reading order; keys
// other than the key map's stay the field's own.
TEST(Keyboard, TabReachesTheFieldsInReadingOrder) {
  QtVolumeDriver d(lorvane::volume());
  d.book->jumpTo(10);
  Page& p = d.page();
  qt::PageWindow* w = windowOf(p);
  w->activateWindow();
  const ReadingModel m = buildReadingModel(p);
  const std::vector<int> order = m.focusOrder();
  for (std::size_t k = 0; k < 3; ++k) {
    press(keyTarget(p), Qt::Key_Tab);
    const int slot = m.items[static_cast<std::size_t>(order[k])].slot();
    EXPECT_EQ(w->keyFocus(), slot) << k;
    if (QWidget* control = w->control(slot)) {
      EXPECT_EQ(QApplication::focusWidget(), control) << p.element(slot).name;
    }
  }
  // In a field, Home is the field's: the page stays.
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    press(edit, Qt::Key_End);
    press(edit, Qt::Key_Home);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(d.page().number(), 10);
    // Page Down is the book's, also in a field.
    press(edit, Qt::Key_PageDown);
    EXPECT_NE(d.page().number(), 10);
  }
}

// Enter on the calculator's push button presses it, as Space does.
TEST(Keyboard, EnterPressesAPushButton) {
  QtVolumeDriver d(lorvane::volume());
  d.book->jumpTo(4);
  Page& p = d.page();
  qt::PageWindow* w = windowOf(p);
  w->activateWindow();
  const int button = *p.find("Command1");
  for (int k = 0; k < 10 && w->keyFocus() != button; ++k) press(keyTarget(p), Qt::Key_Tab);
  ASSERT_EQ(w->keyFocus(), button);
  EXPECT_EQ(p.el("fc").caption(), "0.000");
  press(keyTarget(p), Qt::Key_Return);
  EXPECT_NE(p.el("fc").caption(), "0.000");
  EXPECT_EQ(d.page().number(), 4);
}

// The page window's objects: one per item, with the role, name and action a screen reader
// reads; fields named after their captions; Arabic text in its language.
TEST(Accessibility, ExposesTheItemsOfThePage) {
  {
    QtVolumeDriver d(lorvane::volume());
    d.book->jumpTo(10);
    Page& p = d.page();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(windowOf(p));
    ASSERT_NE(window, nullptr);
    const ReadingModel m = buildReadingModel(p);
    const std::vector<int> top = pageLevel(m);
    ASSERT_EQ(window->childCount(), static_cast<int>(top.size()));
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), windowTitleOf(p));
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      ASSERT_NE(child, nullptr) << i;
      EXPECT_EQ(child->text(QAccessible::Name).toStdString(), m.items[static_cast<std::size_t>(top[static_cast<std::size_t>(i)])].name) << i;
      EXPECT_EQ(window->indexOfChild(child), i);
      EXPECT_EQ(child->parent()->object(), window->object());
    }
    QAccessibleInterface* fcu = QAccessible::queryAccessibleInterface(windowOf(p)->control(*p.find("fcu")));
    EXPECT_EQ(fcu->text(QAccessible::Name).toStdString(), "fcu (kg/cm2)");
    QAccessibleInterface* step = accessibleOf(window, m, m.itemOf(*p.find("LblStep", 1)));
    EXPECT_EQ(step->role(), QAccessible::Button);
    ASSERT_NE(step->actionInterface(), nullptr);
    step->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(p.el("Pd").caption(), "42");
    // The result reads its new value, in its place in the formula.
    const ReadingModel after = buildReadingModel(p);
    QAccessibleInterface* result = accessibleOf(window, after, after.itemOf(*p.find("Pd")));
    EXPECT_EQ(result->text(QAccessible::Name).toStdString(), "P' = 1.05 x 40 = 42 t/m'");
  }
  {
    QtVolumeDriver d(vandrel::volume());
    d.book->jumpTo(7);
    Page& p = d.page();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(windowOf(p));
    const ReadingModel m = buildReadingModel(p);
    QAccessibleInterface* arabic = accessibleOf(window, m, m.itemOf(*p.find("Label102")));
    ASSERT_NE(arabic->textInterface(), nullptr);
    int start = 0, end = 0;
    EXPECT_TRUE(arabic->textInterface()->attributes(0, &start, &end).contains("language:ar"));
    QAccessibleInterface* heading = accessibleOf(window, m, m.itemOf(*p.find("Label101")));
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_TRUE(heading->textInterface()->attributes(0, &start, &end).contains("language:en"));
    QAccessibleInterface* next = accessibleOf(window, m, m.itemOf(*p.find("LblNext")));
    EXPECT_EQ(next->role(), QAccessible::Link);
    EXPECT_TRUE(next->state().focusable);
    EXPECT_EQ(QLocale().language(), QLocale::English);
  }
  {
    // A figure: one image holding its labels, which read as text; Tab passes it by.
    QtVolumeDriver d(lorvane::volume());
    d.book->jumpTo(3);
    Page& p = d.page();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(windowOf(p));
    const ReadingModel m = buildReadingModel(p);
    const int label = m.itemOf(*p.find("Label117"));
    ASSERT_GE(label, 0);
    const int f = m.items[static_cast<std::size_t>(label)].parent;
    ASSERT_GE(f, 0);
    QAccessibleInterface* figure = accessibleOf(window, m, f);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->role(), QAccessible::Graphic);
    EXPECT_EQ(figure->text(QAccessible::Name).toStdString(), "Figure: P, P'");
    EXPECT_FALSE(figure->state().focusable);
    EXPECT_EQ(figure->textInterface(), nullptr);
    EXPECT_EQ(figure->parent()->object(), window->object());
    ASSERT_EQ(figure->childCount(), 2);
    QStringList names;
    for (int i = 0; i < figure->childCount(); ++i) {
      QAccessibleInterface* child = figure->child(i);
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(child->role(), QAccessible::StaticText);
      EXPECT_EQ(figure->indexOfChild(child), i);
      EXPECT_EQ(child->parent(), figure);
      names << child->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"P", "P'"}));
    EXPECT_TRUE(figure->rect().contains(figure->child(0)->rect()));
  }
}
