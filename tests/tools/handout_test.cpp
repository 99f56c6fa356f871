// The handout tool end to end: its PDF has one page per book page in book order, and its
// text layer holds what the pages say (read back with pdftotext, Arabic included).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "framework/book_order.h"
#include "lorvane/page_table.h"
#include "fixtures/handout_fixture.h"
#include "vandrel/page_table.h"

namespace {

using handout_test::handout;
using handout_test::Outcome;
using handout_test::pageCount;
using handout_test::pageText;

struct Heading {
  int page;
  const char* text;
};

struct VolumeCase {
  const char* volume;
  int bookPages;    // the pages a reader reaches
  int placeholder;  // a page of the volume that no reader reaches
  const char* title;
  std::vector<Heading> headings;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.volume; }

class Handout : public ::testing::TestWithParam<VolumeCase> {
 protected:
  QTemporaryDir dir;
  QString pdf() const { return dir.filePath(QString(GetParam().volume) + ".pdf"); }
};

TEST_P(Handout, HasEveryBookPageInBookOrderWithItsText) {
  const VolumeCase& c = GetParam();
  const Outcome r = handout({c.volume, "-o", pdf()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_EQ(pageCount(pdf()), c.bookPages);
  // Page n of the book is page n of the PDF: each running header shows its number.
  for (int n = 2; n <= c.bookPages; ++n)
    EXPECT_TRUE(pageText(pdf(), n).contains(QRegularExpression(QString("(^|\\n)%1\\n").arg(n))))
        << c.volume << " page " << n << " lacks its page number";
  for (const Heading& h : c.headings)
    EXPECT_TRUE(pageText(pdf(), h.page).contains(QString::fromUtf8(h.text)))
        << c.volume << " page " << h.page << " lacks \"" << h.text << "\":\n"
        << pageText(pdf(), h.page).toStdString();
  // What nobody sees on screen is not in the text either: the title page's backdrop panel
  // keeps its caption under the top rule.
  EXPECT_FALSE(pageText(pdf(), 1).contains("Label7"));
}

// The shadow copies behind the title and the author line look as on screen but are not text:
// the title page reads each of its words once, in order.
TEST_P(Handout, TitlePageTextHoldsEachWordOnce) {
  const Outcome r = handout({GetParam().volume, "--pages", "1", "-o", pdf()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QString text = pageText(pdf(), 1);
  EXPECT_EQ(text.count(GetParam().title), 1) << text.toStdString();
  EXPECT_EQ(text.count("Tolvenar"), 2) << "the series title and the author line once each:\n" << text.toStdString();
  EXPECT_TRUE(text.contains("The Tolvenar authors")) << text.toStdString();
}

TEST_P(Handout, PicksPagesAndKeepsBookOrder) {
  const Outcome r = handout({GetParam().volume, "--pages", "5-6,3", "--output", pdf()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_EQ(pageCount(pdf()), 3);
  EXPECT_TRUE(pageText(pdf(), 1).contains(QRegularExpression("(^|\\n)3\\n")));
  EXPECT_TRUE(pageText(pdf(), 3).contains(QRegularExpression("(^|\\n)6\\n")));
}

TEST_P(Handout, RefusesPagesOutsideTheBookAndWritesNothing) {
  const QString placeholder = QString::number(GetParam().placeholder);
  for (const QString& pages : {placeholder, QString("0"), QString("3-"), QString("x"), QString("4-2"), QString("40")}) {
    const Outcome r = handout({GetParam().volume, "--pages", pages, "-o", pdf()});
    EXPECT_EQ(r.status, 2) << pages.toStdString();
    EXPECT_FALSE(QFile::exists(pdf())) << pages.toStdString();
  }
}

const VolumeCase kVolumes[] = {
    {"lorvane",
     10,
     12,
     "Pellamor",
     {{1, "Pellamor"},
      {1, "Design Considerations"},
      {2, "Allowable stresses in R.C."},
      {8, "9. Dimensioning of P.C. strip bases"},
      {10, "10. Design of R.C. strip footing (cont.)"}}},
    {"vandrel",
     24,
     26,
     "Orvessa",
     {{1, "Orvessa"},
      {2, "5.5 Case studies"},
      {3, "1. Definition"},
      {3, "تمهيد"},
      {3, "الأساس هو الجزء من المنشأ الذي ينقل أحماله"},
      {5, "4.1 Strip foundation"},
      {7, "4.2 Isolated footing"},
      {7, "قاعدة منفصلة"},
      {8, "4.2.1 Semelles"},
      {17, "4.6 Pile foundations"},
      {17, "الاساسات الخازوقية"}}},
};

INSTANTIATE_TEST_SUITE_P(Volumes, Handout, ::testing::ValuesIn(kVolumes),
                         [](const auto& info) { return std::string(info.param.volume); });

// The book order follows "Next" from the title page and stops where it comes round again.
TEST(BookOrder, FollowsNextUntilItComesRound) {
  const std::vector<int> lorvane = tv::bookOrder(lorvane::pageTable());
  EXPECT_EQ(lorvane, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const std::vector<int> vandrel = tv::bookOrder(vandrel::pageTable());
  ASSERT_EQ(vandrel.size(), 24u);
  EXPECT_EQ(vandrel.front(), 1);
  EXPECT_EQ(vandrel.back(), 24);
}

TEST(BookOrder, StopsWhereNextLeadsNowhereOrToAPageMet) {
  using tv::chrome::PageLinks;
  using V = tv::chrome::Variant;
  const std::vector<PageLinks> table = {{1, V::Title, 2, std::nullopt, 2},
                                        {2, V::Contents, 4, 1, 4},
                                        {3, V::Content, 4, 2, 4},
                                        {4, V::Content, 2, 3, 1}};
  EXPECT_EQ(tv::bookOrder(table), (std::vector<int>{1, 2, 4}));
  const std::vector<PageLinks> deadEnd = {{1, V::Title, 2, std::nullopt, 2}, {2, V::Contents, std::nullopt, 1, 1}};
  EXPECT_EQ(tv::bookOrder(deadEnd), (std::vector<int>{1, 2}));
}

}  // namespace
