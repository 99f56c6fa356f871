// The handout's editions, read back with pdftotext and pdftoppm: the solutions show the
// guided example's worked case through all its steps, the other calculators' results and the
// case studies' recommendations; the worksheet leaves the calculators empty; the high-contrast
// look keeps the running header readable in grey; a booklet puts two pages on a sheet.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <set>
#include <utility>
#include <string>

#include "fixtures/handout_fixture.h"
#include "lorvane/design/worked_example.h"

namespace {

using handout_test::handout;
using handout_test::Outcome;
using handout_test::pageCount;
using handout_test::run;

// The page's text as the PDF holds it, with a blank on either side of every word.
QString textOf(const QString& pdf, int page = 1) {
  const QString t =
      run("pdftotext", {"-raw", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"}).out;
  return " " + t.simplified() + " ";
}

bool hasWord(const QString& text, const QString& word) {
  return text.contains(QRegularExpression("[ (=]" + QRegularExpression::escape(word) + "[ )=]"));
}

class HandoutEdition : public ::testing::Test {
 protected:
  QString write(const QString& volume, const QString& pages, const QStringList& edition) {
    const QString pdf = dir.filePath(QString("%1-%2.pdf").arg(volume).arg(++count));
    const Outcome r = handout(QStringList{volume, "--pages", pages, "-o", pdf} + edition);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return pdf;
  }
  QTemporaryDir dir;
  int count = 0;
};

// Every result of the worked case, step by step, stands on page 10 of the solutions; none of
// the results still shows the "00" of a fresh page.
TEST_F(HandoutEdition, SolutionsWorkTheGuidedExampleThroughEveryStep) {
  const QString book = textOf(write("lorvane", "10", {}));
  const QString solutions = textOf(write("lorvane", "10", {"--solutions"}));
  std::set<std::string> results;
  for (const tvtest::WorkedStep& step : tvtest::kWorkedExample)
    for (const auto& [name, value] : step.shown) {
      results.insert(std::string(value));
      EXPECT_TRUE(hasWord(solutions, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()))))
          << "step " << step.step << ": " << name << " = " << value << " not shown in\n"
          << solutions.toStdString();
    }
  EXPECT_GE(results.size(), 17u);
  EXPECT_FALSE(hasWord(solutions, "00")) << solutions.toStdString();
  EXPECT_TRUE(hasWord(book, "00")) << "the book edition shows the page as a student first meets it";
  EXPECT_FALSE(hasWord(book, "8.79"));
}

TEST_F(HandoutEdition, SolutionsShowTheOtherCalculatorsResults) {
  const QString pdf = write("lorvane", "4,8", {"--solutions"});
  // The coefficients for fcu 225 and fs 1400 (the lists' first values), and the thickness.
  EXPECT_FALSE(textOf(pdf, 1).contains("fc = 0.000")) << textOf(pdf, 1).toStdString();
  EXPECT_TRUE(hasWord(textOf(pdf, 2), "0.45")) << textOf(pdf, 2).toStdString();
}

TEST_F(HandoutEdition, SolutionsShowEveryRecommendationOfACaseStudy) {
  const QString book = textOf(write("vandrel", "21", {}));
  const QString solutions = textOf(write("vandrel", "21", {"--solutions"}));
  for (const char* panelText : {"Ground floor", "Basement", "qa = 1.75 kg/cm2", "qa = 2.00 kg/cm2"}) {
    EXPECT_TRUE(solutions.contains(panelText)) << panelText << " not in\n" << solutions.toStdString();
    EXPECT_FALSE(book.contains(panelText)) << panelText;
  }
}

TEST_F(HandoutEdition, WorksheetLeavesTheCalculatorsEmpty) {
  const QString book = textOf(write("lorvane", "10", {}));
  const QString worksheet = textOf(write("lorvane", "10", {"--worksheet"}));
  for (const char* value : {"200", "1400", "0.278", "00", "1200"}) {
    EXPECT_TRUE(hasWord(book, value)) << value;
    EXPECT_FALSE(hasWord(worksheet, value)) << value << " still in\n" << worksheet.toStdString();
  }
  // The page around the fields stays.
  EXPECT_TRUE(worksheet.contains("Calculate load at foundation level")) << worksheet.toStdString();
}

TEST(HandoutEditions, TwoEditionsAtOnceAndABookletOnScreenAreRefused) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("x.pdf");
  const Outcome both = handout({"lorvane", "--solutions", "--worksheet", "-o", pdf});
  EXPECT_EQ(both.status, 2);
  EXPECT_TRUE(both.err.contains("choose one")) << both.err.toStdString();
  const Outcome screen = handout({"lorvane", "--booklet", "--paper", "screen", "-o", pdf});
  EXPECT_EQ(screen.status, 2);
  EXPECT_FALSE(QFile::exists(pdf));
}

// Printed in grey, the running header of the high-contrast look stands out from its band:
// the lightest and darkest greys of the band differ far more than in the default colours.
TEST_F(HandoutEdition, HighContrastKeepsTheHeaderReadableInGrey) {
  auto headerSpread = [this](const QString& pdf) {
    const QString stem = dir.filePath(QString("grey%1").arg(++count));
    run("pdftoppm", {"-gray", "-r", "96", "-singlefile", "-png", "-f", "1", "-l", "1", pdf, stem});
    const QImage image(stem + ".png");
    // The band of the running header on screen paper: the canvas's top 27 pixels.
    int lo = 255, hi = 0;
    for (int y = 2; y < 25; ++y)
      for (int x = 40; x < 760; ++x) {
        const int g = qGray(image.pixel(x, y));
        lo = std::min(lo, g);
        hi = std::max(hi, g);
      }
    return hi - lo;
  };
  const int plain = headerSpread(write("vandrel", "5", {"--paper", "screen"}));
  const int contrast = headerSpread(write("vandrel", "5", {"--paper", "screen", "--high-contrast"}));
  EXPECT_GT(contrast, plain + 60) << "default " << plain << ", high contrast " << contrast;
}

// The ink saver draws the frame rules in a light tint: the bands under the running header and
// the navigation bar take little toner, and their text is still there to read.
TEST_F(HandoutEdition, InkSaverDrawsTheFrameRulesLight) {
  auto bands = [this](const QString& pdf) {
    const QString stem = dir.filePath(QString("ink%1").arg(++count));
    run("pdftoppm", {"-gray", "-r", "96", "-singlefile", "-png", pdf, stem});
    const QImage image(stem + ".png");
    return std::pair{qGray(image.pixel(400, 12)), qGray(image.pixel(400, 590))};  // header band, navigation bar
  };
  const auto plain = bands(write("vandrel", "5", {"--paper", "screen"}));
  const auto saver = bands(write("vandrel", "5", {"--paper", "screen", "--ink-saver"}));
  EXPECT_LT(plain.second, 150);
  EXPECT_GT(saver.first, 215);
  EXPECT_GT(saver.second, 215);
  const QString text = textOf(write("vandrel", "5", {"--paper", "screen", "--ink-saver"}));
  for (const char* label : {"Tolvenar", "Orvessa", "Next"}) EXPECT_TRUE(text.contains(label)) << label;
}

TEST_F(HandoutEdition, BookletPutsTwoPagesOnASheet) {
  const QString pdf = write("vandrel", "3-7", {"--booklet"});
  EXPECT_EQ(pageCount(pdf), 3);
  EXPECT_TRUE(run("pdfinfo", {pdf}).out.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")));
  const QString first = textOf(pdf, 1);
  EXPECT_TRUE(first.contains("1. Definition") && first.contains("4. Types of Foundations")) << first.toStdString();
}

}  // namespace
