// The latency trace on the offscreen platform: a real volume, real Qt input events, and the
// trace file read back line by line as JSON.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "framework/book.h"
#include "framework/page.h"
#include "framework/qt/page_window.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/qt/trace.h"
#include "framework/units.h"
#include "lorvane/volume.h"

namespace {

// In window pixels, where the window fits the canvas.
QPoint centreOf(tv::Page& page, const char* name) {
  const tv::RectF r = page.absoluteBox(*page.find(name));
  return tv::qt::QtToolkit::windowOf(page)->windowPointOf(r.left + r.width / 2, r.top + r.height / 2).toPoint();
}

TEST(LatencyTrace, StartUpStepsThenTheFirstFrameThenOneJsonLinePerEvent) {
  const QString path = QDir::temp().filePath(QStringLiteral("tolvenar-trace-%1.json").arg(QCoreApplication::applicationPid()));
  QFile::remove(path);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TOLVENAR_TRACE", path.toLocal8Bit());
  static int argc = 1;
  static char name[] = "trace_test";
  static char* argv[] = {name, nullptr};
  {
    const auto app = tv::qt::makeApplication(argc, argv);
    tv::qt::QtToolkit toolkit;
    tv::Book book(lorvane::volume(), toolkit);
    toolkit.attach(book);
    book.start();
    QCoreApplication::processEvents();
    QWindow* title = tv::qt::QtToolkit::windowOf(*book.front())->windowHandle();
    QTest::mouseMove(title, tv::qt::QtToolkit::windowOf(*book.front())->windowPointOf(6000, 4500).toPoint());  // the background: nothing changes
    QTest::mouseMove(title, centreOf(*book.front(), "LblNext"));  // "Next" turns bold
    QTest::mouseClick(title, Qt::LeftButton, {}, centreOf(*book.front(), "LblNext"));
    QCoreApplication::processEvents();
    ASSERT_EQ(book.front()->number(), 2);
  }

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::vector<QJsonObject> lines;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    lines.push_back(doc.object());
  }
  file.close();
  QFile::remove(path);

  // The start's steps as far as this program takes them (no window shown by the program's own
  // code), then its first frame.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0]["event"].toString(), "start-up");
  EXPECT_EQ(lines[0]["step"].toString(), "main");
  EXPECT_EQ(lines[1]["step"].toString(), "application");
  EXPECT_GT(lines[0]["at_ms"].toDouble(), 0.0);
  EXPECT_GE(lines[1]["at_ms"].toDouble(), lines[0]["at_ms"].toDouble());
  EXPECT_EQ(lines[2]["event"].toString(), "first-frame");
  EXPECT_GE(lines[2]["frame_ms"].toDouble(), lines[1]["at_ms"].toDouble());
  std::vector<QJsonObject> events(lines.begin() + 3, lines.end());
  for (const QJsonObject& e : events) {
    for (const char* key : {"event", "page", "received_ms", "handler_ms", "frame_ms", "latency_ms"})
      EXPECT_TRUE(e.contains(key)) << key;
    EXPECT_EQ(e["page"].toInt(), 1);
    EXPECT_GE(e["handler_ms"].toDouble(), 0.0);
    if (!e["frame_ms"].isNull()) {
      EXPECT_NEAR(e["latency_ms"].toDouble(), e["frame_ms"].toDouble() - e["received_ms"].toDouble(), 0.002);
      EXPECT_GE(e["frame_ms"].toDouble(), e["received_ms"].toDouble() + e["handler_ms"].toDouble() - 0.002);
    }
  }
  // In the order they came: move, move, press, release (the click's own move may come first).
  EXPECT_EQ(events.front()["event"].toString(), "move");
  EXPECT_TRUE(events.front()["frame_ms"].isNull()) << "a move over the background changes nothing";
  EXPECT_FALSE(events[1]["frame_ms"].isNull()) << "Next turning bold is a frame";
  const QJsonObject& release = events.back();
  EXPECT_EQ(release["event"].toString(), "release");
  EXPECT_FALSE(release["frame_ms"].isNull()) << "the contents page's first frame";
}

}  // namespace
