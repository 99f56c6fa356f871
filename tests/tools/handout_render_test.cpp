// Every page of the handout is the page on screen: each PDF page, rasterised by poppler at the
// resolution that makes its canvas 800 x 600 pixels, against the page tool's render of the same
// page reached the same way (the book's pages in book order from a fresh start, so the drawings
// made at random are the same). Where the paper leaves the navigation bar out, its labels'
// boxes are left out of the comparison.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/handout_fixture.h"
#include "framework/book_order.h"
#include "lorvane/page_table.h"
#include "vandrel/page_table.h"

namespace {

using handout_test::handout;
using handout_test::Outcome;
using handout_test::run;

constexpr int kWidth = 800, kHeight = 600;
constexpr double kMarginPt = 15 * 72 / 25.4;

// Two renderers anti-alias the same edge differently, put a glyph's stem a fraction of a pixel
// apart and phase a dotted pattern their own way, but the ink of a small area stays where it
// is: the page is compared in cells of 4 x 4 pixels by their mean colour. Today's worst cell
// on a page drawn right differs by 60 to 90 in a channel, and no page has more than three
// cells above 96; a field, a list's frame or a hatch drawn 4 pixels off makes a dozen or more.
constexpr int kCell = 4;
constexpr int kCellClose = 96;     // the largest difference of a cell's mean channel still the same
constexpr int kCellsAllowed = 6;   // cells beyond it on a page still taken as anti-aliasing

struct Difference {
  int cells = 0;
  QRect box;
  QImage marked;  // the screen's render, faded, with the cells that differ in red
};

Difference compare(const QImage& a, const QImage& b, const std::vector<QRect>& leftOut) {
  Difference d;
  d.marked = b.copy();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const QRgb p = d.marked.pixel(x, y);
      d.marked.setPixel(x, y, qRgb(191 + qRed(p) / 4, 191 + qGreen(p) / 4, 191 + qBlue(p) / 4));
    }
  for (int cy = 0; cy + kCell <= kHeight; cy += kCell)
    for (int cx = 0; cx + kCell <= kWidth; cx += kCell) {
      const QRect cell(cx, cy, kCell, kCell);
      if (std::any_of(leftOut.begin(), leftOut.end(), [&](const QRect& r) { return r.intersects(cell); })) continue;
      int sum[2][3] = {};
      for (int y = cy; y < cy + kCell; ++y)
        for (int x = cx; x < cx + kCell; ++x)
          for (int i = 0; i < 2; ++i) {
            const QRgb p = (i == 0 ? a : b).pixel(x, y);
            sum[i][0] += qRed(p);
            sum[i][1] += qGreen(p);
            sum[i][2] += qBlue(p);
          }
      int worst = 0;
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(sum[0][k] - sum[1][k]) / (kCell * kCell));
      if (worst <= kCellClose) continue;
      ++d.cells;
      d.box |= cell;
      for (int y = cy; y < cy + kCell; ++y)
        for (int x = cx; x < cx + kCell; ++x) d.marked.setPixel(x, y, qRgb(255, 0, 0));
    }
  return d;
}

struct RenderCase {
  const char* volume;
  const char* paper;
  bool navigation;  // the paper keeps the navigation bar
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.volume << " on " << c.paper; }

std::vector<int> bookOf(const std::string& volume) {
  return tv::bookOrder(volume == "lorvane" ? lorvane::pageTable() : vandrel::pageTable());
}

// The boxes of the navigation labels in a page tool dump, in canvas pixels, a pixel around.
std::vector<QRect> navigationBoxes(const QJsonObject& dump) {
  static const QStringList names{"LblExit", "LblContents", "LblReturn", "LblNext", "LblPrint"};
  std::vector<QRect> boxes;
  for (const QJsonValue& v : dump["elements"].toArray()) {
    const QJsonObject e = v.toObject();
    if (!names.contains(e["name"].toString()) || !e["shown"].toBool()) continue;
    const QRectF twips(e["pageLeft"].toDouble(), e["pageTop"].toDouble(), e["width"].toDouble(), e["height"].toDouble());
    boxes.push_back(QRectF(twips.topLeft() / 15, twips.size() / 15).toAlignedRect().adjusted(-1, -1, 1, 1));
  }
  return boxes;
}

class HandoutRender : public ::testing::TestWithParam<RenderCase> {
 protected:
  QTemporaryDir dir;
};

TEST_P(HandoutRender, EveryPageIsThePageOnScreen) {
  const RenderCase& c = GetParam();
  const QString pdf = dir.filePath("book.pdf");
  const Outcome r = handout({c.volume, "--paper", c.paper, "-o", pdf});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();

  // Where the canvas lies on the PDF page: as large as the margins let it be, centred.
  const QString box = run("pdfinfo", {"-box", pdf}).out;
  const auto media = QRegularExpression(R"(MediaBox:\s+\S+\s+\S+\s+(\S+)\s+(\S+))").match(box);
  ASSERT_TRUE(media.hasMatch()) << box.toStdString();
  const double width = media.captured(1).toDouble(), height = media.captured(2).toDouble();
  const double margin = c.navigation ? 0 : kMarginPt;
  const double perPixel = std::min((width - 2 * margin) / kWidth, (height - 2 * margin) / kHeight);  // points
  const int left = static_cast<int>(std::lround((width - kWidth * perPixel) / 2 / perPixel));
  const int top = static_cast<int>(std::lround((height - kHeight * perPixel) / 2 / perPixel));
  const Outcome raster = run("pdftoppm", {"-r", QString::number(72 / perPixel, 'f', 6), "-x", QString::number(left), "-y",
                                          QString::number(top), "-W", QString::number(kWidth), "-H", QString::number(kHeight),
                                          "-png", pdf, dir.filePath("pdf")});
  ASSERT_EQ(raster.status, 0) << raster.err.toStdString();

  const std::vector<int> book = bookOf(c.volume);
  QString script;
  for (int n : book) script += QString("show %1\ndump\nrender %2\n").arg(n).arg(dir.filePath(QString("tool-%1.png").arg(n)));
  const Outcome tool = handout_test::runWithInput(PAGE_TOOL, {c.volume}, script);
  ASSERT_EQ(tool.status, 0) << tool.err.toStdString();
  const QStringList dumps = tool.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(dumps.size(), static_cast<qsizetype>(book.size()));

  // pdftoppm numbers its files with as many digits as the last page needs.
  const int digits = static_cast<int>(QString::number(book.size()).size());
  std::string table;
  for (std::size_t i = 0; i < book.size(); ++i) {
    const QImage fromPdf =
        QImage(dir.filePath(QString("pdf-%1.png").arg(i + 1, digits, 10, QChar('0')))).convertToFormat(QImage::Format_RGB32);
    const QImage onScreen = QImage(dir.filePath(QString("tool-%1.png").arg(book[i]))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fromPdf.size(), QSize(kWidth, kHeight)) << "page " << book[i];
    ASSERT_EQ(onScreen.size(), QSize(kWidth, kHeight)) << "page " << book[i];
    const std::vector<QRect> leftOut =
        c.navigation ? std::vector<QRect>{} : navigationBoxes(QJsonDocument::fromJson(dumps[i].toUtf8()).object());
    const Difference d = compare(fromPdf, onScreen, leftOut);
    // HANDOUT_REVIEW=dir keeps both renders and the differences marked, to look at.
    if (const QString review = qEnvironmentVariable("HANDOUT_REVIEW"); !review.isEmpty()) {
      const QString stem = QString("%1/%2-%3-%4").arg(review, c.volume, c.paper).arg(book[i], 2, 10, QChar('0'));
      QDir().mkpath(review);
      fromPdf.save(stem + "-pdf.png");
      onScreen.save(stem + "-screen.png");
      d.marked.save(stem + "-differences.png");
    }
    if (d.cells > kCellsAllowed) {
      const QRect b = d.box;
      table += "  page " + std::to_string(book[i]) + ": " + std::to_string(d.cells) + " cells in " + std::to_string(b.width()) +
               " x " + std::to_string(b.height()) + " at " + std::to_string(b.x()) + ", " + std::to_string(b.y()) + "\n";
    }
  }
  EXPECT_TRUE(table.empty()) << "pages that differ from the screen beyond anti-aliasing:\n" << table;
}

const RenderCase kRenders[] = {
    {"lorvane", "a4", false},
    {"lorvane", "screen", true},
    {"lorvane", "letter", false},
    {"vandrel", "a4", false},
    {"vandrel", "screen", true},
};

INSTANTIATE_TEST_SUITE_P(Papers, HandoutRender, ::testing::ValuesIn(kRenders), [](const auto& info) {
  return std::string(info.param.volume) + "_" + info.param.paper;
});

}  // namespace
