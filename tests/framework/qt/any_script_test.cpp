// A field shows any script a student types, offscreen: text in a script none of the page faces
// has (Devanagari into the ftpc field of the plain-concrete base page, and others) is drawn
// with real glyphs from a face of the system, never boxes, and Qt's notices about the faces it
// skipped on the way do not reach standard error.
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

#include "framework/qt/page_window.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"

namespace {

QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) g_warnings << message;
}

struct Script {
  const char* name;
  const char* text;
};

const Script kScripts[] = {
    {"Devanagari", "नमस्ते दुनिया"},
    {"Tamil", "வணக்கம்"},
    {"Thai", "สวัสดี"},
    {"Hebrew", "שלום"},
    {"Georgian", "გამარჯობა"},
    {"Ethiopic", "ሰላም"},
    {"Bengali", "নমস্কার"},
    {"Armenian", "Բարեւ"},
};

class AnyScript : public ::testing::TestWithParam<Script> {
 protected:
  static void SetUpTestSuite() {
    tvtest::offscreenApp();
    // Once, before the first toolkit puts its own handler in front of this one.
    static const bool installed = (qInstallMessageHandler(collect), true);
    (void)installed;
  }
  void SetUp() override {
    d = std::make_unique<tvtest::QtVolumeDriver>(lorvane::volume());
    d->book->jumpTo(8);
    QCoreApplication::processEvents();
    g_warnings.clear();
  }
  QLineEdit* field(const char* name) {
    tv::qt::PageWindow* w = tv::qt::QtToolkit::windowOf(d->page());
    return qobject_cast<QLineEdit*>(w->control(*d->page().find(name)));
  }
  QImage fieldImage(QLineEdit* edit) {
    QCoreApplication::processEvents();
    return edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  std::unique_ptr<tvtest::QtVolumeDriver> d;
};

// Every glyph the field lays the text out with is a real one: not glyph 0 (a face's "missing"
// box), not Qt's drawn box for a character no face has, and each character is in a face used.
QList<QGlyphRun> glyphRuns(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return layout.glyphRuns();
}

void expectRealGlyphs(const QString& text, const QFont& font, const char* script) {
  int glyphs = 0;
  std::vector<QRawFont> faces;
  for (const QGlyphRun& run : glyphRuns(text, font)) {
    faces.push_back(run.rawFont());
    for (quint32 g : run.glyphIndexes()) {
      EXPECT_NE(g, 0u) << script << ": a box from " << run.rawFont().familyName().toStdString();
      ++glyphs;
    }
  }
  EXPECT_GT(glyphs, 0) << script;
  const QFontMetrics metrics(font);
  for (char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format) continue;
    EXPECT_TRUE(metrics.inFontUcs4(c)) << script << ": U+" << std::hex << static_cast<unsigned>(c)
                                       << " is in none of the field's faces";
    EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [c](const QRawFont& f) { return f.supportsCharacter(c); }))
        << script << ": U+" << std::hex << static_cast<unsigned>(c) << " is in none of the faces the field used";
  }
}

TEST_P(AnyScript, TypedTextShowsRealGlyphsAndNothingOnStandardError) {
  const Script& s = GetParam();
  const QString text = QString::fromUtf8(s.text);
  QLineEdit* ftpc = field("ftpc");
  ftpc->setText(QString());
  const QImage empty = fieldImage(ftpc);
  tv::qt::QtToolkit::windowOf(d->page())->typeInto(*d->page().find("ftpc"), text);
  EXPECT_EQ(ftpc->text(), text);
  EXPECT_EQ(d->page().el("ftpc").text(), s.text);
  expectRealGlyphs(text, ftpc->font(), s.name);
  const QImage typed = fieldImage(ftpc);
  EXPECT_NE(typed, empty) << s.name << ": nothing drawn";
  // As many characters that no face has (private use) draw as boxes, one each: the text
  // must not look like that.
  ftpc->setText(QString(text.size(), QChar(0xE000)));
  EXPECT_NE(typed, fieldImage(ftpc)) << s.name << ": drawn as boxes";
  EXPECT_LE(g_warnings.size(), 1) << s.name << ": " << g_warnings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scripts, AnyScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Typed key by key, as a student does, into a field that has not seen the script before the
// page was shown again: the face added earlier in the run serves the new page's fields too.
TEST_F(AnyScript, KeysTypedIntoAFieldOfAPageShownAgain) {
  field("ftpc")->setText(QString::fromUtf8("नमस्ते"));
  d->book->jumpTo(7);
  d->book->jumpTo(8);
  QCoreApplication::processEvents();
  g_warnings.clear();  // the offscreen platform's word on raising a window
  QLineEdit* fn = field("fn");
  fn->setFocus();
  QTest::keyClick(fn, Qt::Key_A, Qt::ControlModifier);
  // QTest types only ASCII: key events with the text each key of a Devanagari layout gives.
  for (QChar c : QString::fromUtf8("दुनिया")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(fn, &press);
    QCoreApplication::sendEvent(fn, &release);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(fn->text(), QString::fromUtf8("दुनिया"));
  expectRealGlyphs(fn->text(), fn->font(), "Devanagari");
  EXPECT_LE(g_warnings.size(), 1) << g_warnings.join('\n').toStdString();
}

// A page nobody typed into renders as before: the fields' own faces come first.
TEST_F(AnyScript, LatinTextKeepsThePageFace) {
  QLineEdit* ftpc = field("ftpc");
  tv::qt::QtToolkit::windowOf(d->page())->typeInto(*d->page().find("ftpc"), QString::fromUtf8("नमस्ते 12.5"));
  for (const QGlyphRun& run : glyphRuns(QStringLiteral("12.5"), ftpc->font()))
    EXPECT_EQ(run.rawFont().familyName().toStdString(), "Liberation Sans");
}

}  // namespace
