// The Qt toolkit on the offscreen platform: real pages rendered and probed at places whose
// colour the layout fixes, and the text facts the pages rely on.
#include <fontconfig/fontconfig.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/qt/cursors.h"
#include "framework/qt/fonts.h"
#include "framework/qt/page_window.h"
#include "framework/qt/pictures.h"
#include "framework/qt/text_layout.h"
#include "assets/logo.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

using namespace tv;
using tvtest::anyPixel;
using tvtest::QtVolumeDriver;
using tvtest::singlePage;

namespace {

bool isRedText(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }

bool anyRedText(const QImage& img, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (isRedText(img.pixel(x, y))) return true;
  return false;
}

// Columns that hold any pixel darker than mid-grey, within a box.
std::pair<int, int> inkColumns(const QImage& img, const QRect& box) {
  int first = -1, last = -1;
  for (int x = box.left(); x <= box.right(); ++x)
    for (int y = box.top(); y <= box.bottom(); ++y)
      if (qGray(img.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

}  // namespace

TEST(Rendering, ContentAndPlaceholderPagesOfBothVolumes) {
  struct Case {
    const Volume& (*volume)();
    int page;
    QRgb rule, background;
  };
  const Case cases[] = {
      {&lorvane::volume, 3, qRgb(192, 192, 255), qRgb(255, 255, 255)},
      {&lorvane::volume, 12, qRgb(192, 192, 255), qRgb(212, 208, 200)},
      {&vandrel::volume, 4, qRgb(24, 139, 224), qRgb(255, 255, 255)},
      {&vandrel::volume, 27, qRgb(192, 192, 255), qRgb(212, 208, 200)},
  };
  for (const auto& c : cases) {
    QtVolumeDriver d(c.volume());
    d.book->jumpTo(c.page);
    const QImage img = d.render();
    const std::string what = c.volume().name + " page " + std::to_string(c.page);
    // Frame rules: 30 pixels thick at y 13 and 587, across the canvas.
    EXPECT_EQ(img.pixel(400, 22) & 0xFFFFFF, c.rule & 0xFFFFFF) << what;
    EXPECT_EQ(img.pixel(400, 596) & 0xFFFFFF, c.rule & 0xFFFFFF) << what;
    EXPECT_EQ(img.pixel(400, 300) & 0xFFFFFF, c.background & 0xFFFFFF) << what;
    // Running header in red on the top rule: series title, volume title, page number.
    EXPECT_TRUE(anyRedText(img, QRect(44, 5, 60, 17))) << what;
    EXPECT_TRUE(anyRedText(img, QRect(700, 5, 45, 17))) << what;
    EXPECT_TRUE(anyRedText(img, QRect(754, 5, 20, 17))) << what;
    // "Exit" and "Next" on the bottom rule.
    EXPECT_TRUE(anyRedText(img, QRect(44, 578, 25, 16))) << what;
    EXPECT_TRUE(anyRedText(img, QRect(727, 578, 30, 16))) << what;
  }
}

TEST(Rendering, HoverBoldShowsOnScreen) {
  QtVolumeDriver d(lorvane::volume());
  d.book->jumpTo(3);
  const auto regular = inkColumns(d.render(), QRect(724, 578, 50, 16));
  d.book->pointerMove(3, 10905 + 100, 8675 + 100);
  const auto bold = inkColumns(d.render(), QRect(724, 578, 50, 16));
  EXPECT_GT(bold.second - bold.first, regular.second - regular.first);
}

TEST(Rendering, SymbolCaptionsShowGreekLetters) {
  const Font symbol = font("Symbol", 12, false, 2);
  const Font times = font("Times New Roman", 12, false, 0);
  Volume v = singlePage({
      label("Sym").at(0, 450).size(900, 450).withCaption("a S f p").withFont(symbol).transparent(),
      label("Greek").at(0, 1350).size(900, 450).withCaption("\u03B1 \u03A3 \u03C6 \u03C0").withFont(font("Symbol", 12, false, 0)).transparent(),
      label("Latin").at(0, 2250).size(900, 450).withCaption("a S f p").withFont(times).transparent(),
  });
  QtVolumeDriver d(v);
  const QImage img = d.render();
  const QImage sym = img.copy(0, 30, 60, 30), greek = img.copy(0, 90, 60, 30), latin = img.copy(0, 150, 60, 30);
  EXPECT_EQ(sym, greek);
  EXPECT_NE(sym, latin);
}

TEST(Rendering, ArabicIsShapedWithTheArabicFace) {
  tvtest::offscreenApp();
  qt::registerFonts();
  const Font f = font("MS Sans Serif", 9.75f, false, 178);
  auto glyphsOf = [&](const QString& text) {
    QTextLayout layout(text, qt::qtFont(f));
    layout.beginLayout();
    layout.createLine().setLineWidth(1000);
    layout.endLayout();
    return layout.glyphRuns();
  };
  const auto runs = glyphsOf(QString::fromUtf8("\u062A\u0645\u0647\u064A\u062F"));  // "تمهيد"
  ASSERT_FALSE(runs.isEmpty());
  EXPECT_EQ(runs.front().rawFont().familyName(), "Noto Sans Arabic");
  // Joined letters take their contextual forms: the initial teh is not the isolated one.
  const auto isolated = glyphsOf(QString::fromUtf8("\u062A")).front().glyphIndexes();
  const auto word = runs.front().glyphIndexes();
  ASSERT_EQ(word.size(), 5);
  EXPECT_FALSE(word.contains(isolated.front()));
}

// The program's font configuration offers Qt the pages' faces only, and renders them as the
// system's own configuration would: same hinting, antialiasing and subpixel settings.
TEST(Rendering, FontConfigurationHoldsThePagesFacesRenderedByTheSystemsRules) {
  tvtest::offscreenApp();
  qt::registerFonts();
  EXPECT_THAT(QFontDatabase::families(),
              ::testing::IsSupersetOf({"Liberation Sans", "Liberation Serif", "Noto Sans Arabic", "Noto Naskh Arabic"}));
  // Nothing beyond the pages' nine font files (Qt adds its generic names to the families).
  const FcFontSet* faces = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(faces->nfont, 9);

  FcConfig* system = FcInitLoadConfigAndFonts();
  ASSERT_NE(system, nullptr);
  for (const char* face : {"Liberation Sans", "Liberation Serif:bold", "Noto Sans Arabic", "IPAMincho"}) {
    for (double pixels : {8.0, 13.0, 64.0}) {
      auto settingsUnder = [&](FcConfig* config) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face));
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        // The face by its file, links resolved (Debian offers the Mincho face under two names).
        FcChar8* file = nullptr;
        std::string settings = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
                                   ? std::filesystem::canonical(reinterpret_cast<const char*>(file)).string()
                                   : "no face";
        for (const char* key : {FC_HINTING, FC_HINT_STYLE, FC_ANTIALIAS, FC_AUTOHINT, FC_RGBA, FC_LCD_FILTER,
                                FC_EMBEDDED_BITMAP, FC_EMBOLDEN}) {
          FcObjectSet* only = FcObjectSetBuild(key, nullptr);
          FcPattern* value = FcPatternFilter(match, only);
          FcChar8* shown = FcNameUnparse(value);
          settings += std::string(" ") + key + ":" + reinterpret_cast<const char*>(shown);
          FcStrFree(shown);
          FcPatternDestroy(value);
          FcObjectSetDestroy(only);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return settings;
      };
      EXPECT_EQ(settingsUnder(FcConfigGetCurrent()), settingsUnder(system)) << face << " at " << pixels << " px";
    }
  }
  FcConfigDestroy(system);
}

// A picture decoded ahead on its thread is the picture decoded where it is painted; bytes that
// are no picture give a null image, ahead or not.
TEST(Rendering, PicturesDecodedAheadAreThePicturesDecodedInPlace) {
  tvtest::offscreenApp();
  for (const Picture& logo : {assets::logoJpeg(), assets::logoBitmap()}) {
    QImage direct;
    ASSERT_TRUE(direct.loadFromData(logo.bytes.data(), static_cast<int>(logo.bytes.size())));
    qt::decodeAhead(logo);
    qt::decodeAhead(logo);  // a second request neither decodes again nor waits
    const QImage& ahead = qt::decoded(logo);
    EXPECT_EQ(ahead.size(), QSize(539, 192));
    EXPECT_EQ(ahead, direct);
    EXPECT_EQ(&qt::decoded(logo), &ahead) << "decoded once, kept";
  }
  static const std::uint8_t kNoPicture[] = {'B', 'M', 0, 1, 2, 3};
  const Picture broken{std::span<const std::uint8_t>(kNoPicture)};
  qt::decodeAhead(broken);
  qt::finishDecoding();
  EXPECT_TRUE(qt::decoded(broken).isNull());
}

// The pictures are decoded once: the JPEG decoder's library, loaded for the decoding, does not
// stay in the program's memory for as long as it runs.
TEST(Rendering, JpegDecoderIsNotKeptOnceThePictureIsDecoded) {
  tvtest::offscreenApp();
  const auto jpegLibraryLoaded = [] {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
      if (line.find("libjpeg") != std::string::npos) return true;
    return false;
  };
  if (jpegLibraryLoaded()) GTEST_SKIP() << "Qt's reader has loaded the JPEG library in this process already";
  EXPECT_EQ(qt::decoded(assets::logoJpeg()).size(), QSize(539, 192));
  EXPECT_FALSE(jpegLibraryLoaded());
}

TEST(Rendering, RightToLeftRightAlignedLinesEndAtTheRightEdge) {
  const std::string arabic = "\u0627\u0644\u0623\u0633\u0627\u0633\u0627\u062A \u062A\u0646\u0642\u0644 \u0627\u0644\u0623\u062D\u0645\u0627\u0644 "
                             "\u0625\u0644\u0649 \u0627\u0644\u062A\u0631\u0628\u0629 \u0628\u0623\u0645\u0627\u0646";
  Volume v = singlePage({label("Ar").at(1500, 1500).size(1500, 1200).withCaption(arabic).rtl()
                             .align(Alignment::Right).withFont(font("MS Sans Serif", 9.75f, false, 178)).transparent()});
  QtVolumeDriver d(v);
  const QImage img = d.render();
  // Box: x 100..199, y 100..179; lines 20 pixels apart, the leading of the Arabic face. Every line ends within two pixels of
  // the right edge, the short last one too, which therefore starts well right of the left edge.
  int lines = 0;
  for (int line = 0; line < 5; ++line) {
    // The middle of each line: descenders and dots reach into the next band.
    const auto ink = inkColumns(img, QRect(100, 100 + 20 * line + 8, 100, 6));
    if (ink.first < 0) break;
    ++lines;
    EXPECT_GE(ink.second, 197) << "line " << line;
    EXPECT_LE(ink.second, 199) << "line " << line;
    if (line == 2) {
      EXPECT_GT(ink.first, 140) << "the short last line";
    }
  }
  EXPECT_EQ(lines, 3);
}

TEST(Rendering, FixedLabelWrapsAndIsCutOffAtItsBox) {
  Volume v = singlePage({label("Cut").at(1500, 1500).size(1200, 480)
                             .withCaption("one two three four five six seven eight nine ten eleven twelve")
                             .withFont(font("MS Sans Serif", 9.75f, false, 0)).transparent()});
  QtVolumeDriver d(v);
  const QImage img = d.render();
  EXPECT_GE(inkColumns(img, QRect(100, 116, 80, 16)).first, 0);  // a second line
  EXPECT_LT(inkColumns(img, QRect(100, 132, 80, 40)).first, 0);  // nothing below the box
  EXPECT_LT(inkColumns(img, QRect(180, 100, 60, 40)).first, 0);  // nothing beside it
}

TEST(Rendering, ShapesLinesAndHatches) {
  Volume v = singlePage({
      shape("Solid").at(150, 1500).size(600, 600).fill(RGB(255, 0, 0), FillStyle::Solid).style(BorderStyle::None),
      shape("Ring").at(1500, 1500).size(900, 600).shaped(ShapeKind::Circle).border(RGB(0, 0, 255)).width_px(2)
          .style(BorderStyle::InsideSolid),
      shape("Hatch").at(3000, 1500).size(600, 600).fill(RGB(128, 128, 255), FillStyle::UpwardDiagonal).style(BorderStyle::None),
      line("Thick").from(150, 3000).to(1500, 3000).width_px(5).border(RGB(0, 128, 0)),
      line("Dots").from(150, 3600).to(1500, 3600).style(BorderStyle::Dotted).border(RGB(255, 0, 0)),
  });
  QtVolumeDriver d(v);
  const QImage img = d.render();
  EXPECT_EQ(img.pixel(30, 120) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixel(10, 100) & 0xFFFFFF, 0xFF0000u);   // the fill reaches the box corner
  EXPECT_EQ(img.pixel(9, 99) & 0xFFFFFF, 0xFFFFFFu);      // and stops there
  // The circle is centred in its box (x 100..159) and its outline stays inside it.
  EXPECT_TRUE(anyPixel(img, QRect(110, 100, 40, 2), qRgb(0, 0, 255)));
  EXPECT_FALSE(anyPixel(img, QRect(100, 99, 60, 1), qRgb(0, 0, 255)));
  EXPECT_FALSE(anyPixel(img, QRect(100, 100, 9, 40), qRgb(0, 0, 255)));
  // A hatch leaves gaps: both colours inside the box.
  EXPECT_TRUE(anyPixel(img, QRect(200, 100, 40, 40), qRgb(128, 128, 255)));
  EXPECT_TRUE(anyPixel(img, QRect(200, 100, 40, 40), qRgb(255, 255, 255)));
  // Five pixels wide, not antialiased; dotted has gaps.
  for (int y = 198; y <= 202; ++y) EXPECT_EQ(img.pixel(50, y) & 0xFFFFFF, 0x008000u) << y;
  EXPECT_EQ(img.pixel(50, 204) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(anyPixel(img, QRect(10, 240, 80, 1), qRgb(255, 0, 0)));
  EXPECT_TRUE(anyPixel(img, QRect(10, 240, 80, 1), qRgb(255, 255, 255)));
}

TEST(Rendering, HandCursorPointsWithItsFingertip) {
  tvtest::offscreenApp();
  const QCursor& hand = qt::handCursor();
  EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
  ASSERT_FALSE(hand.bitmap().isNull());
  EXPECT_EQ(hand.bitmap().size(), QSize(32, 32));
  const QImage mask = hand.mask().toImage();
  EXPECT_NE(mask.pixelIndex(5, 0), mask.pixelIndex(0, 0));  // the fingertip is opaque, the corner is not
}

TEST(Rendering, UnchangedWritesCauseNoRepaint) {
  QtVolumeDriver d(lorvane::volume());
  d.book->jumpTo(3);
  d.render();
  d.book->pointerMove(3, 6000, 4500);
  EXPECT_FALSE(d.page().pendingChanges().any());
}

TEST(Rendering, ClosingThePageWindowEndsTheProgram) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(5);
  qt::PageWindow* w = qt::QtToolkit::windowOf(d.page());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  w->close();  // what the window system's close (Alt+F4) asks for
  EXPECT_TRUE(d.book->ended());
  EXPECT_TRUE(d.book->alivePages().empty());
}

TEST(Rendering, MessageBoxHasItsPromptTitleAndOneOkButton) {
  tvtest::offscreenApp();
  qt::QtToolkit tk;
  QString title, text, buttons;
  QMessageBox::Icon icon = QMessageBox::Warning;
  bool modal = false;
  // The box is modal: inspect it from the event loop it runs, then answer it.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    modal = box->isModal();
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    for (QAbstractButton* b : box->buttons()) buttons += b->text().remove('&') + ";";
    box->button(QMessageBox::Ok)->click();
  });
  tk.messageBox("Select B", "Do ..");
  EXPECT_TRUE(modal);
  EXPECT_EQ(title, "Do ..");
  EXPECT_EQ(text, "Select B");
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(buttons, "OK;");
}
