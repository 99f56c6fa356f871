// The handout as a printed book: paper size, margins, the page without its navigation bar, the
// PDF's title and language, bookmarks from the contents entries, page labels, and the order in
// which its text reads. Read back with pdfinfo, qpdf, pdftoppm and pdftotext.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "fixtures/handout_fixture.h"

namespace {

using handout_test::handout;
using handout_test::Outcome;
using handout_test::pageText;
using handout_test::qpdfJson;
using handout_test::run;

struct PaperCase {
  const char* paper;        // --paper, or "" for the default
  const char* size;         // pdfinfo's page size
  double width, height;     // points
  double verticalMargin;    // points above and below the canvas
  bool navigation;          // the navigation bar on the page
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << (*c.paper ? c.paper : "default"); }

constexpr double kMm = 72 / 25.4;

const PaperCase kPapers[] = {
    {"", "842 x 595 pts (A4)", 842, 595, 15 * kMm, false},
    {"a4", "842 x 595 pts (A4)", 842, 595, 15 * kMm, false},
    {"letter", "792 x 612 pts (letter)", 792, 612, 15 * kMm, false},
    {"screen", "600 x 450 pts", 600, 450, 0, true},
};

// The rectangle of the page's ink (the canvas: its frame rules run edge to edge at its top and
// bottom) on PDF page `page` rendered at 72 dpi, one pixel a point.
QRect inkOf(const QString& pdf, int page, const QString& dir) {
  const QString stem = dir + "/ink";
  run("pdftoppm", {"-r", "72", "-f", QString::number(page), "-l", QString::number(page), "-singlefile", "-png", pdf, stem});
  const QImage image(stem + ".png");
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 235 || c.green() < 235 || c.blue() < 235) ink |= QRect(x, y, 1, 1);
    }
  return ink;
}

class HandoutPaper : public ::testing::TestWithParam<PaperCase> {
 protected:
  QTemporaryDir dir;
};

TEST_P(HandoutPaper, PageSizeMarginsAndNavigation) {
  const PaperCase& c = GetParam();
  const QString pdf = dir.filePath("book.pdf");
  QStringList args{"vandrel", "--pages", "3", "-o", pdf};
  if (*c.paper) args << "--paper" << c.paper;
  const Outcome r = handout(args);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(run("pdfinfo", {pdf}).out.contains(QRegularExpression(QString("Page size:\\s+%1\\n").arg(QRegularExpression::escape(c.size)))))
      << run("pdfinfo", {pdf}).out.toStdString();

  // The canvas as large as the margins let it be, its proportions kept, centred.
  const QRect ink = inkOf(pdf, 1, dir.path());
  ASSERT_FALSE(ink.isEmpty());
  // Within 2 points (0.7 mm): the pixels at the edges are partly covered.
  EXPECT_NEAR(ink.top(), c.verticalMargin, 2);
  EXPECT_NEAR(c.height - 1 - ink.bottom(), c.verticalMargin, 2);
  EXPECT_NEAR(ink.left(), c.width - 1 - ink.right(), 2) << "not centred";
  EXPECT_GE(ink.left(), c.verticalMargin - 2);
  EXPECT_NEAR(double(ink.width()) / ink.height(), 4.0 / 3.0, 0.01);

  // The running header and page number stay; the navigation bar is for the window only.
  const QString text = pageText(pdf, 1);
  EXPECT_TRUE(text.contains("Orvessa")) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("(^|\\n)3\\n"))) << text.toStdString();
  for (const char* label : {"Next", "Return", "Contents", "Exit"})
    EXPECT_EQ(text.contains(QRegularExpression(QString("\\b%1\\b").arg(label))), c.navigation) << label;
}

INSTANTIATE_TEST_SUITE_P(Papers, HandoutPaper, ::testing::ValuesIn(kPapers),
                         [](const auto& info) { return std::string(*info.param.paper ? info.param.paper : "default"); });

TEST(HandoutPaper, RefusesAnUnknownPaper) {
  QTemporaryDir dir;
  const Outcome r = handout({"lorvane", "--paper", "a3", "-o", dir.filePath("x.pdf")});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.err.contains("\"a3\"")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
}

// The outline as text: one line per bookmark, indented two blanks a level, "title @ page".
QString outlineText(const QJsonArray& items, int depth = 0) {
  QString s;
  for (const QJsonValue& v : items) {
    const QJsonObject o = v.toObject();
    s += QString(depth * 2, ' ') + o["title"].toString() + " @ " + QString::number(o["destpageposfrom1"].toInt()) + "\n";
    s += outlineText(o["kids"].toArray(), depth + 1);
  }
  return s;
}

// The document catalogue's entry `key` as qpdf's JSON gives it ("u:en" for a text string).
QJsonValue catalogueEntry(const QString& pdf, const QString& key) {
  const QJsonObject objects = qpdfJson(pdf, "qpdf")["qpdf"].toArray().at(1).toObject();
  const QString root = objects["trailer"].toObject()["value"].toObject()["/Root"].toString();
  return objects["obj:" + root].toObject()["value"].toObject()[key];
}

struct BookCase {
  const char* volume;
  const char* pages;  // --pages, or "" for the whole book
  const char* title;
  const char* outline;
  std::vector<int> labels;  // the page labels' starts: PDF page index, book number
};

void PrintTo(const BookCase& c, std::ostream* os) { *os << c.volume << " " << c.pages; }

const BookCase kBooks[] = {
    {"lorvane", "", "Pellamor",
     "1. Loads @ 3\n2. Contact stress @ 3\n3. Allowable foundation stresses @ 3\n4. Design loads @ 3\n"
     "5. Working stress design @ 4\n6. Design sections @ 5\n7. Allowable stresses in R.C. @ 7\n"
     "8. Allowable stresses in steel reinforcement @ 7\n9. Dimensioning of P.C. strip bases @ 8\n"
     "10. Design of R.C. strip footing @ 9\n  Example @ 10\n",
     {0, 1}},
    {"vandrel", "", "Orvessa",
     "1. Definition @ 3\n2. Purpose of foundation @ 3\n3. Foundation engineering @ 3\n4. Types of foundations @ 4\n"
     "  4.1 Strip foundation @ 5\n  4.2 Isolated footing @ 7\n    4.2.1 Semelles @ 8\n    4.2.2 Design of semelles @ 10\n"
     "  4.3 Combined footing @ 11\n  4.4 Footing with strap beam @ 12\n  4.5 Raft foundation @ 13\n"
     "  4.6 Pile foundation @ 17\n  4.7 Pier  and caisson @ 18\n5. Choice of the type of foundation @ 19\n"
     "  5.1 Depth of foundation @ 19\n  5.2 Allowable foundation stress @ 19\n  5.3 Soil replacement @ 19\n"
     "  5.4 Selection of foundation according to structure @ 20\n  5.5 Case studies @ 21\n",
     {0, 1}},
    // Entries whose pages are left out are not bookmarked; what stood under them moves up.
    {"vandrel", "3,8-9,12", "Orvessa",
     "1. Definition @ 1\n2. Purpose of foundation @ 1\n3. Foundation engineering @ 1\n4.2.1 Semelles @ 2\n"
     "4.4 Footing with strap beam @ 4\n",
     {0, 3, 1, 8, 3, 12}},
};

class HandoutBook : public ::testing::TestWithParam<BookCase> {};

TEST_P(HandoutBook, TitleLanguageOutlineAndPageLabels) {
  const BookCase& c = GetParam();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("book.pdf");
  QStringList args{c.volume, "-o", pdf};
  if (*c.pages) args << "--pages" << c.pages;
  const Outcome r = handout(args);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();

  const QString info = run("pdfinfo", {pdf}).out;
  EXPECT_TRUE(info.contains(QRegularExpression(QString("Title:\\s+%1\\n").arg(c.title)))) << info.toStdString();
  EXPECT_EQ(catalogueEntry(pdf, "/Lang").toString(), "u:en");
  EXPECT_EQ(catalogueEntry(pdf, "/PageMode").toString(), "/UseOutlines");
  EXPECT_TRUE(catalogueEntry(pdf, "/ViewerPreferences").toObject()["/DisplayDocTitle"].toBool());

  EXPECT_EQ(outlineText(qpdfJson(pdf, "outlines")["outlines"].toArray()).toStdString(), c.outline);

  std::vector<int> labels;
  for (const QJsonValue& v : qpdfJson(pdf, "pagelabels")["pagelabels"].toArray()) {
    labels.push_back(v.toObject()["index"].toInt());
    labels.push_back(v.toObject()["label"].toObject()["/St"].toInt());
  }
  EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(Books, HandoutBook, ::testing::ValuesIn(kBooks), [](const auto& info) {
  return std::string(info.param.volume) + (*info.param.pages ? "_picked" : "_whole");
});

// The words of a page as pdftotext reads them come in the order a reader reads them: each
// heading before its paragraphs, paragraph after paragraph, a list item after item. pdftotext
// orders a page by its own analysis of where the words lie, which reads a page of one column
// as a reader does; on a page of two columns it takes headings and paragraphs for separate
// flows and reads the two columns' headings across, so there the text as the PDF holds it
// (`-raw`, as copying and searching see it) is what is checked.
struct ReadingCase {
  const char* volume;
  int page;
  bool raw;
  std::vector<const char*> inOrder;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.volume << " page " << c.page; }

const ReadingCase kReadings[] = {
    {"vandrel", 3, false,
     {"1. Definition", "A foundation is the interface element", "passes them on to the ground.",
      "2. Purpose of Foundation", "The purpose of a foundation is to transfer", "3. Foundation Engineering",
      "Foundation engineering is the application", "Soil is a natural material", "engineering judgment built on experience."}},
    {"vandrel", 5, false,
     {"4.1 Strip foundation", "Strip foundation is one type of spread foundations.", "P.C. foundation for brick wall",
      "Structures whose walls carry their loads", "broader band of soil."}},
    {"vandrel", 4, false,
     {"4. Types of Foundations", "The type of foundation to choose depends", "the settlement it can tolerate.",
      "Buildings", "Towers", "Bridge piers", "Marine structures", "Machines", "Open cuts"}},
    {"lorvane", 4, false,
     {"5. Working stress design", "Foundation can be designed applying the working stress",
      "The following relations are applied :"}},
    {"lorvane", 4, true,
     {"5. Working stress design", "Foundation can be designed applying the working stress",
      "As' = area of compression steel", "As = area of steel in tension", "k1 and k2 are dimensionless factors",
      "Shear and bond stresses are calculated", "where : Σ = sum of perimeters of the steel bars"}},
    {"lorvane", 3, true,
     {"1. Loads", "Loads considered in design are :", "Dead load", "Live load", "Wind load", "Seismic load",
      "All loads are to be assumed", "2. Contact stress", "The contact stress depends", "3. Allowable foundation stresses",
      "The allowable foundation stresses are", "given also to settlement.", "4. Design loads",
      "Loads are always calculated", "taken 5 %."}},
};

class HandoutReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(HandoutReading, WordsInReadingOrder) {
  const ReadingCase& c = GetParam();
  QTemporaryDir dir;
  const QString pdf = dir.filePath("page.pdf");
  const Outcome r = handout({c.volume, "--pages", QString::number(c.page), "-o", pdf});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Lines joined, so that a phrase broken over two lines is found whole.
  const QString text = (c.raw ? run("pdftotext", {"-raw", pdf, "-"}).out : pageText(pdf, 1)).replace('\n', ' ').simplified();
  qsizetype at = 0;
  for (const char* phrase : c.inOrder) {
    const qsizetype found = text.indexOf(QString::fromUtf8(phrase), at);
    ASSERT_GE(found, 0) << "\"" << phrase << "\" not found after what came before it in:\n" << text.toStdString();
    at = found + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, HandoutReading, ::testing::ValuesIn(kReadings), [](const auto& info) {
  return std::string(info.param.volume) + "_page_" + std::to_string(info.param.page) + (info.param.raw ? "_raw" : "");
});

}  // namespace

namespace {

// The same book gives the same bytes: the dates from SOURCE_DATE_EPOCH, the fonts' subset
// tags from their own bytes.
TEST(HandoutReproducible, TwoRunsGiveTheSameBytes) {
  QTemporaryDir dir;
  qputenv("SOURCE_DATE_EPOCH", "1767225600");
  QByteArray bytes[2];
  for (int i = 0; i < 2; ++i) {
    const QString pdf = dir.filePath(QString("run%1.pdf").arg(i));
    const Outcome r = handout({"vandrel", "--pages", "1-3,8", "-o", pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bytes[i] = file.readAll();
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  EXPECT_TRUE(run("pdfinfo", {"-isodates", dir.filePath("run0.pdf")}).out.contains(QRegularExpression("CreationDate:\\s+2026-01-01T00:00:00Z")));
  qputenv("SOURCE_DATE_EPOCH", "yesterday");
  const Outcome bad = handout({"vandrel", "--pages", "3", "-o", dir.filePath("bad.pdf")});
  qunsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.err.contains("SOURCE_DATE_EPOCH")) << bad.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.pdf")));
}

}  // namespace
