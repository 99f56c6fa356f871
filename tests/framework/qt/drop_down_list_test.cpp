// The drop-down lists of the coefficient calculator, typed into with real key events on the
// offscreen platform: the list keeps what was typed, and its current item follows the text.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/qt/page_window.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"

namespace {

struct CoefficientLists : ::testing::Test {
  tvtest::QtVolumeDriver d{lorvane::volume()};

  void SetUp() override {
    d.book->jumpTo(4);
    QCoreApplication::processEvents();
  }
  QComboBox* list(const char* name) {
    tv::qt::PageWindow* w = tv::qt::QtToolkit::windowOf(d.page());
    return qobject_cast<QComboBox*>(w->control(*d.page().find(name)));
  }
  // Clears the list's text and types into it key by key.
  void typeKeys(const char* name, const QString& keys) {
    QLineEdit* edit = list(name)->lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, keys);
    QCoreApplication::processEvents();
  }
  std::string caption(const char* name) { return d.page().el(name).caption(); }
};

TEST_F(CoefficientLists, TypedTextIsKeptWithoutCompletionAndComputedAsTyped) {
  typeKeys("fcu", "22");
  EXPECT_EQ(list("fcu")->currentText().toStdString(), "22");
  EXPECT_EQ(list("fcu")->lineEdit()->selectedText().toStdString(), "");
  EXPECT_EQ(d.page().el("fcu").text(), "22");
  d.clickOn("Command1");
  // 22 is no grade: fc keeps its text and the stresses show 0.
  EXPECT_EQ(caption("fc"), "0.000");
  EXPECT_EQ(caption("qc"), "0");
  EXPECT_EQ(caption("qb"), "0");
}

TEST_F(CoefficientLists, CurrentItemIsTheOneEqualToTheShownText) {
  EXPECT_EQ(list("fcu")->currentText().toStdString(), "225");
  EXPECT_EQ(list("fcu")->currentIndex(), 2);
  QTest::keyClick(list("fcu"), Qt::Key_Down);
  EXPECT_EQ(list("fcu")->currentText().toStdString(), "250");
  EXPECT_EQ(d.page().el("fcu").text(), "250");

  typeKeys("fcu", "175");
  EXPECT_EQ(list("fcu")->currentIndex(), 0);
  QTest::keyClick(list("fcu"), Qt::Key_Down);
  EXPECT_EQ(list("fcu")->currentText().toStdString(), "200");

  // A text equal to no item selects none, and the text stays as typed.
  typeKeys("fs", "1500");
  EXPECT_EQ(list("fs")->currentIndex(), -1);
  EXPECT_EQ(list("fs")->currentText().toStdString(), "1500");
  EXPECT_EQ(d.page().el("fs").text(), "1500");
}

TEST_F(CoefficientLists, ListPicksAreComputed) {
  QTest::keyClick(list("fcu"), Qt::Key_Up);  // 200
  QTest::keyClick(list("fs"), Qt::Key_Down);  // 2000
  d.clickOn("Command1");
  EXPECT_EQ(caption("fc"), "70");
  EXPECT_EQ(caption("k1"), "0.307");
  EXPECT_EQ(caption("k2"), "1770");
}

}  // namespace
