// The handout as a tagged PDF, read back with poppler (pdfinfo -struct-text) and qpdf: a
// structure tree built from the reading model, in its order, with headings, paragraphs,
// lists, tables and figures with their alternative text; the chrome left out as artefacts;
// Arabic marked as Arabic; the catalogue's marks and the XMP metadata.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

#include "fixtures/handout_fixture.h"

namespace {

using handout_test::handout;
using handout_test::Outcome;
using handout_test::qpdfJson;
using handout_test::run;

class HandoutStructure : public ::testing::Test {
 protected:
  QString write(const char* volume, int page) {
    const QString pdf = dir.filePath(QString("%1-%2.pdf").arg(volume).arg(page));
    const Outcome r = handout({volume, "--pages", QString::number(page), "-o", pdf});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return pdf;
  }
  QTemporaryDir dir;
};

// The structure tree's roles and texts, one line each, the texts joined into one line per element.
QString structureText(const QString& pdf) { return run("pdfinfo", {"-struct-text", pdf}).out; }

// The reading model of a page as the page tool prints it.
QJsonArray readingItems(const char* volume, int page) {
  const QString read = handout_test::runWithInput(PAGE_TOOL, {volume}, QString("show %1\nread\n").arg(page)).out;
  return QJsonDocument::fromJson(read.split('\n').front().toUtf8()).object()["items"].toArray();
}

// Every object of the file, as qpdf's JSON gives them: their dictionaries.
std::vector<QJsonObject> objects(const QString& pdf) {
  std::vector<QJsonObject> all;
  const QJsonObject o = qpdfJson(pdf, "qpdf")["qpdf"].toArray().at(1).toObject();
  for (auto it = o.begin(); it != o.end(); ++it) {
    const QJsonObject v = it.value().toObject();
    all.push_back(v.contains("value") ? v["value"].toObject() : v["stream"].toObject()["dict"].toObject());
  }
  return all;
}

// The headings and English text of the reading model stand in the structure tree in the
// reading model's order (a figure's labels in the figure); the running header and the
// navigation bar are not in it.
TEST_F(HandoutStructure, ReadsInTheReadingModelsOrder) {
  struct Case {
    const char* volume;
    int page;
  };
  for (const Case c : {Case{"vandrel", 8}, Case{"vandrel", 21}, Case{"lorvane", 3}, Case{"lorvane", 7}}) {
    const QString tree = structureText(write(c.volume, c.page));
    ASSERT_TRUE(tree.startsWith("Document\n")) << tree.toStdString();
    // The tree's texts joined, so that a caption of several lines is found whole.
    QString texts;
    for (const QString& line : tree.split('\n'))
      if (line.trimmed().startsWith('"')) texts += line.trimmed().mid(1).chopped(1) + " ";
    texts = texts.simplified();
    qsizetype at = 0;
    int found = 0;
    for (const QJsonValue& v : readingItems(c.volume, c.page)) {
      const QJsonObject item = v.toObject();
      const QString text = item["text"].toString().simplified();
      const QString element = item["elements"].toArray().at(0).toString();
      static const QStringList chrome{"Label112", "Label113", "Label114", "LblExit", "LblContents", "LblReturn", "LblNext"};
      if (chrome.contains(element)) {
        if (text.size() > 3) {
          EXPECT_FALSE(texts.contains(text)) << "chrome in the tree: " << text.toStdString();
        }
        continue;
      }
      // A figure's labels stand in its element, which groups them wherever the model reads them.
      if (item["language"].toString() != "en" || text.size() < 8 || item["role"].toString() == "figure" ||
          item["parent"].toInt() >= 0)
        continue;
      const QString start = text.left(24);
      const qsizetype where = texts.indexOf(start, at);
      EXPECT_GE(where, 0) << c.volume << " page " << c.page << ": \"" << start.toStdString()
                          << "\" not found after what came before it in\n" << texts.toStdString();
      if (where >= 0) {
        at = where + 1;
        ++found;
      }
    }
    EXPECT_GT(found, 1) << c.volume << " page " << c.page;
  }
}

TEST_F(HandoutStructure, HasHeadingsParagraphsListsTablesAndFigures) {
  const QString semelles = structureText(write("vandrel", 8));
  for (const char* role : {"\n  H3 (block)\n", "\n  P (block)\n", "\n  L (block)\n", "\n    LI (block)\n", "\n  Figure\n"})
    EXPECT_TRUE(semelles.contains(role)) << role << " not in\n" << semelles.toStdString();
  EXPECT_TRUE(semelles.contains("\"4.2.1 Semelles\"")) << semelles.toStdString();
  // The boring log and the allowable stresses are tables with header cells.
  const QString boring = structureText(write("vandrel", 21));
  EXPECT_TRUE(boring.contains(QRegularExpression("Table \\(block\\)\\n\\s+TR\\n\\s+TH\\n\\s+\"Depth\""))) << boring.toStdString();
  const QString stresses = structureText(write("lorvane", 7));
  EXPECT_TRUE(stresses.contains(QRegularExpression("Table \\(block\\)\\n\\s+TR\\n\\s+TH\\n\\s+\"fcu - kg/cm2\""))) << stresses.toStdString();
}

// A figure carries the reading model's name of it as its alternative text; an Arabic caption
// is marked as Arabic, and says its letters in the order they are read.
TEST_F(HandoutStructure, FiguresHaveTheirNamesAndArabicIsMarked) {
  const QString pdf = write("vandrel", 8);
  QStringList alts;
  bool arabicCaption = false;
  for (const QJsonObject& o : objects(pdf)) {
    if (o["/Type"].toString() != "/StructElem") continue;
    if (o["/S"].toString() == "/Figure") alts << o["/Alt"].toString();
    if (o["/Lang"].toString() == "u:ar" && o["/ActualText"].toString() == QString::fromUtf8("u:السملات - الميدات"))
      arabicCaption = true;
  }
  ASSERT_FALSE(alts.isEmpty());
  for (const QString& alt : alts) EXPECT_TRUE(alt.startsWith("u:Figure: ")) << alt.toStdString();
  QStringList figures;
  for (const QJsonValue& v : readingItems("vandrel", 8))
    if (v.toObject()["role"].toString() == "figure") figures << "u:" + v.toObject()["name"].toString();
  for (const QString& name : figures) EXPECT_TRUE(alts.contains(name)) << name.toStdString() << " not among " << alts.join(", ").toStdString();
  EXPECT_TRUE(arabicCaption) << "no element marked ar for the caption \"السملات - الميدات\"";
}

TEST_F(HandoutStructure, CatalogueMarksAndMetadata) {
  const QString pdf = write("vandrel", 8);
  EXPECT_TRUE(run("pdfinfo", {pdf}).out.contains(QRegularExpression("Tagged:\\s+yes")));
  const QString metadata = run("pdfinfo", {"-meta", pdf}).out;
  EXPECT_TRUE(metadata.contains("<rdf:li xml:lang=\"x-default\">Orvessa</rdf:li>")) << metadata.toStdString();
  EXPECT_TRUE(metadata.contains("<rdf:li>ar</rdf:li>") && metadata.contains("<rdf:li>en</rdf:li>")) << metadata.toStdString();
  bool marked = false, display = false;
  for (const QJsonObject& o : objects(pdf)) {
    if (o["/Type"].toString() != "/Catalog") continue;
    marked = o["/MarkInfo"].toObject()["/Marked"].toBool();
    display = o["/ViewerPreferences"].toObject()["/DisplayDocTitle"].toBool();
  }
  EXPECT_TRUE(marked);
  EXPECT_TRUE(display);
}

}  // namespace

namespace {

// An Arabic term inside an English line ("raking piles (خوازيق مائلة)") is marked Arabic at
// its own place, in an element that is English.
TEST_F(HandoutStructure, AnArabicTermInAnEnglishLineIsMarkedArabic) {
  const QString pdf = write("vandrel", 17);
  const QString qdf = dir.filePath("page.qdf");
  run("qpdf", {"--qdf", "--object-streams=disable", pdf, qdf});
  QFile file(qdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(file.readAll());
  std::set<int> arabic;  // MCIDs marked ar
  const QRegularExpression marked(R"(<</MCID (\d+) /Lang \(ar\)>> BDC)");
  for (auto m = marked.globalMatch(text); m.hasNext();) arabic.insert(m.next().captured(1).toInt());
  ASSERT_FALSE(arabic.empty());
  // The parent tree leads from the page's MCIDs to their elements.
  const QJsonObject all = qpdfJson(pdf, "qpdf")["qpdf"].toArray().at(1).toObject();
  auto value = [&all](const QString& ref) { return all["obj:" + ref].toObject()["value"]; };
  QString treeRef;
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it.value().toObject()["value"].toObject()["/Type"].toString() == "/StructTreeRoot") treeRef = it.key().mid(4);
  ASSERT_FALSE(treeRef.isEmpty());
  const QString parentTree = value(treeRef).toObject()["/ParentTree"].toString();
  const QJsonArray nums = value(parentTree).toObject()["/Nums"].toArray();
  ASSERT_EQ(nums.size(), 2);
  const QJsonArray parents = value(nums.at(1).toString()).toArray();
  bool inEnglish = false;
  for (int mcid : arabic) {
    const QJsonObject element = value(parents.at(mcid).toString()).toObject();
    if (!element.contains("/Lang") && element["/S"].toString() == "/LI") inEnglish = true;
  }
  EXPECT_TRUE(inEnglish) << "no Arabic run inside an English list item";
}

}  // namespace
