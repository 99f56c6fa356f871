// The floor that start-up is measured against: a bare Qt Widgets program that shows one
// frameless window of the screen's size, painting white, like a page window without a page.
// It writes the same first-frame line to TOLVENAR_TRACE as the volumes do.
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWidget>

#include "framework/qt/trace.h"

namespace {

class White : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), Qt::white); }
};

}  // namespace

int main(int argc, char** argv) {
  const auto app = tv::qt::makeApplication(argc, argv);
  White w;
  w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  w.setAttribute(Qt::WA_OpaquePaintEvent);
  if (QScreen* screen = QGuiApplication::primaryScreen()) w.setGeometry(screen->geometry());
  w.show();
  tv::qt::noteStartUpStep("shown");
  return QApplication::exec();
}
