// The handout's text as a reader copying or searching it gets it, read back with poppler's
// pdftotext (its layout order and, with -raw, the order the PDF holds): the letters the page
// data hold, never the presentation forms of shaped Arabic, and every word of every caption
// of the page, Arabic and English, found whole.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>

#include "fixtures/handout_fixture.h"

namespace {

using handout_test::handout;
using handout_test::Outcome;
using handout_test::run;

// What may stand beside a whole word: a blank, a dash, punctuation, a number.
const QString kBefore = QString::fromUtf8("[ \\-،:;.,(0-9]"), kAfter = QString::fromUtf8("[ \\-،:;.,)0-9]");
const QRegularExpression kPresentationForms(QStringLiteral("[\uFB50-\uFDFF\uFE70-\uFEFF]"));

// pdftotext's text with its direction marks dropped and every run of blanks and line ends one
// blank, so that a phrase broken over lines is found whole.
QString extracted(const QString& pdf, bool raw) {
  QStringList args{pdf, "-"};
  if (raw) args.prepend("-raw");
  QString s = run("pdftotext", args).out;
  s.remove(QRegularExpression(QStringLiteral("[\u200e\u200f\u202a-\u202e]")));
  return " " + s.simplified() + " ";
}

// The captions a reader sees on the page, as the page tool's dump gives them.
QStringList captions(const char* volume, int page) {
  const QString dumped = handout_test::runWithInput(PAGE_TOOL, {volume}, QString("show %1\ndump\n").arg(page)).out;
  const QJsonObject dump = QJsonDocument::fromJson(dumped.split('\n').front().toUtf8()).object();
  static const QStringList navigation{"LblExit", "LblContents", "LblReturn", "LblNext", "LblPrint"};
  QStringList out;
  for (const QJsonValue& v : dump["elements"].toArray()) {
    const QJsonObject e = v.toObject();
    const QString caption = e["caption"].toString().simplified();
    if (e["shown"].toBool() && !caption.isEmpty() && !navigation.contains(e["name"].toString())) out << caption;
  }
  return out;
}

struct TextCase {
  const char* volume;
  int page;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.volume << " page " << c.page; }

class HandoutText : public ::testing::TestWithParam<TextCase> {
 protected:
  QTemporaryDir dir;
};

TEST_P(HandoutText, EveryWordOfEveryCaptionIsFoundWhole) {
  const TextCase& c = GetParam();
  const QString pdf = dir.filePath("page.pdf");
  const Outcome r = handout({c.volume, "--pages", QString::number(c.page), "-o", pdf});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList shown = captions(c.volume, c.page);
  ASSERT_GT(shown.size(), 10);
  for (bool raw : {false, true}) {
    const QString text = extracted(pdf, raw);
    EXPECT_FALSE(text.contains(kPresentationForms)) << (raw ? "-raw: " : "") << text.toStdString();
    for (const QString& caption : shown)
      for (QString word : caption.split(' ')) {
        // Punctuation and the Arabic decimal numbers ("10ر0") stand where poppler's reading
        // of the line puts them; the words themselves must be whole.
        word.remove(QRegularExpression(QStringLiteral("[،؛:.,;()\"'/]")));
        if (!word.contains(QRegularExpression("\\p{L}")) || word.contains(QRegularExpression("[0-9]"))) continue;
        // Vowel marks sit on their letter, where pdftotext takes them for a word of their own.
        if (word.contains(QRegularExpression(QStringLiteral("[\u064B-\u0652]")))) continue;
        EXPECT_TRUE(text.contains(QRegularExpression(kBefore + QRegularExpression::escape(word) + kAfter)))
            << (raw ? "-raw: " : "") << "\"" << word.toStdString() << "\" of \"" << caption.toStdString() << "\" not found whole in\n"
            << text.toStdString();
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, HandoutText, ::testing::Values(TextCase{"vandrel", 8}, TextCase{"vandrel", 21}, TextCase{"vandrel", 3}),
                         [](const auto& info) { return std::string(info.param.volume) + "_page_" + std::to_string(info.param.page); });

// A teacher's word search finds an Arabic word written with a ligature (lam and alef drawn as
// one glyph), and a short Arabic caption whole, in either order poppler reads.
TEST(HandoutText, AnArabicWordSearchFindsIt) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("page.pdf");
  const Outcome r = handout({"vandrel", "--pages", "8", "-o", pdf});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  for (bool raw : {false, true}) {
    const QString text = extracted(pdf, raw);
    EXPECT_TRUE(text.contains(QString::fromUtf8(" السملات "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("رقبة عمود"))) << text.toStdString();
  }
  EXPECT_TRUE(extracted(pdf, true).contains(QString::fromUtf8("السملات - الميدات")));
  EXPECT_TRUE(extracted(pdf, true).contains(QString::fromUtf8("سملات أسفلها عند منسوب سطح القواعد")));
  // A comma inside an Arabic line stays after the word it follows, in the order the PDF holds.
  EXPECT_TRUE(extracted(pdf, true).contains(QRegularExpression(QString::fromUtf8("على القواعد ?، ?فلا تكون"))))
      << extracted(pdf, true).toStdString();
}

}  // namespace
