// The guided example's prompts in every locale: the message box is set in the pages' sans
// face and laid out left to right, whatever LANG says. CTest runs this under LANG=C, where
// Qt's default face from the program's own fonts is a serif CJK one, and under an Arabic
// locale, where Qt lays its own dialogs out right to left.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "framework/qt/qt_toolkit.h"
#include "fixtures/qt_fixture.h"

namespace {

TEST(MessageBoxLocale, PromptInThePagesFaceLeftToRight) {
  tvtest::offscreenApp();
  tv::qt::QtToolkit tk;
  // A desktop in an Arabic locale, whose translations turn Qt's own dialogs right to left.
  if (QLocale().textDirection() == Qt::RightToLeft) QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  std::printf("locale %s, application laid out %s\n", qPrintable(QLocale().name()),
              QGuiApplication::layoutDirection() == Qt::RightToLeft ? "right to left" : "left to right");
  QString family, buttonFamily;
  Qt::LayoutDirection direction = Qt::RightToLeft;
  int textLeft = -1, buttonLeft = -1, width = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    direction = box->layoutDirection();
    width = box->width();
    for (QLabel* label : box->findChildren<QLabel*>())
      if (label->text() == box->text()) {
        family = QFontInfo(label->font()).family();
        textLeft = label->geometry().left();
      }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    buttonFamily = QFontInfo(ok->font()).family();
    buttonLeft = ok->mapTo(box, QPoint(0, 0)).x();
    ok->click();
  });
  tk.messageBox("Enter the wall load P first", "Do ..");
  EXPECT_EQ(family.toStdString(), "Liberation Sans");
  EXPECT_EQ(buttonFamily.toStdString(), "Liberation Sans");
  EXPECT_EQ(direction, Qt::LeftToRight);
  // Left to right: the prompt starts at the left, the button stands at the right.
  ASSERT_GE(textLeft, 0);
  EXPECT_LT(textLeft, width / 3);
  EXPECT_GT(buttonLeft, width / 3);
}

}  // namespace
