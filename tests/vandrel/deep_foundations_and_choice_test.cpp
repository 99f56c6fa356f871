// The foundation-types pages on piles, piers and caissons and on the choice of foundation
// (pages 17 to 20), live and rendered offscreen: their fixed captions, the red keyword of
// page 17 over its words, the English sentence holding an Arabic term, the underlined figure
// captions, the two text columns of pages 19 and 20, and labels clear of each other.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/page.h"
#include "framework/qt/text_layout.h"
#include "fixtures/qt_fixture.h"
#include "page_checks.h"
#include "vandrel/volume.h"

using tvtest::QtVolumeDriver;
using vtest::Caption;
using vtest::labelsWith;
using vtest::pixelsOf;

namespace {

// Every caption the pages take word for word, blanks and spelling included.
const Caption kCaptions[] = {
    {17, "4.6 Pile foundations"},
    {17, "الاساسات الخازوقية"},
    {17, "Piles are one type of deep foundations. They are used where :"},
    {17, "deep foundations"},
    {17, "Upper soil layers are too weak to carry foundation loads."},
    {17, "Construction is carried out under water at river or sea bottom."},
    {17, "Loads from super structure are too high so that even good bearing soil can not support these loads."},
    {17, "Super structure carry high horizontal forces so that use of raking piles (خوازيق مائلة) is required to couter "
         "act these forces."},
    {17, "خوازيق ارتكاز"},
    {17, "تربة ضعيفة"},
    {17, "تربة جيدة التحمل"},
    {17, "خوازيق احتكاك"},
    {17, "خوازيق مائلة"},
    {17, "Raking piles "},
    {17, "تسليح خازوق"},
    {18, "4.7 Piers and caissons"},
    {18, "الدعامات والقيسونات"},
    {18, "تربة جيدة التحمل"},
    {18, "اساس الدعامة"},
    {18, "قيسون مفتوح"},
    {18, "قيسون صندوقى"},
    {18, "القاع"},
    {18, "قيسون الهواء المضغوط"},
    {18, "غرفة العمل تحت ضغط"},
    {19, "5. Choice of the type of foundation"},
    {19, "Choice of the type of foundation is controlled by the following factors :"},
    {19, "Type of structure"},
    {19, "Loads"},
    {19, "Soil nature"},
    {19, "Economy"},
    {19, "5.1 Depth of foundation"},
    {19, "5.2 Allowable foundation stress"},
    {19, "5.3 Soil replacement and soil improvement"},
    {20, "5.4"},
    {20, "Selection of foundation type, depth and allowable stress based on the nature of soil and building"},
    {20, "Loads "},
    {20, "Foundation type"},
    {20, "Foundation depth"},
    {20, "Allowable foundation stress"},
};

int onlyLabel(const tv::Page& p, const std::string& caption) {
  const auto found = labelsWith(p, caption);
  EXPECT_EQ(found.size(), 1u) << caption;
  return found.empty() ? -1 : found.front();
}

bool overlap(const tv::RectF& a, const tv::RectF& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// Whether a pixel in the rectangle is near this colour (glyph edges are blended).
// Thin text at the figures' sizes: how near its colour a pixel must come.
constexpr int kNear = 60;

bool dark(QRgb c) { return qGray(c) < 110 && std::abs(qRed(c) - qBlue(c)) < 40 && std::abs(qRed(c) - qGreen(c)) < 40; }
bool reddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }

// The labels of a page between the frame rules, apart from overlays laid on another's words.
std::vector<int> contentLabels(const tv::Page& p) {
  std::vector<int> out;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == tv::Kind::Label && p.shown(s) && !p.element(s).name.starts_with("Lbl") &&
        p.absoluteBox(s).top > 1000 && !p.element(s).over)
      out.push_back(s);
  return out;
}

}  // namespace

class FixedCaption : public ::testing::TestWithParam<Caption> {};

TEST_P(FixedCaption, IsShownOnItsPage) { vtest::expectFixedCaptionShown(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages17To20, FixedCaption, ::testing::ValuesIn(kCaptions),
                         [](const ::testing::TestParamInfo<Caption>& i) {
                           return "Page" + std::to_string(i.param.page) + "_" + std::to_string(i.index);
                         });

// --- Page 17 ------------------------------------------------------------------------------

// The red overlay lies on the paragraph's own words: with it the words' line shows red where
// they stand, without it the paragraph's black shows through in the same place.
TEST(PilePage, KeywordCoversItsWords) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(17);
  tv::Page& p = d.page();
  const int overlay = onlyLabel(p, "deep foundations");
  const int paragraph = onlyLabel(p, "Piles are one type of deep foundations. They are used where :");
  ASSERT_GE(overlay, 0);
  ASSERT_GE(paragraph, 0);
  const tv::ElementData& o = p.element(overlay);
  EXPECT_EQ(o.foreColor, tv::RGB(255, 0, 0));
  EXPECT_FALSE(o.opaque);
  EXPECT_EQ(o.mousePointer, tv::Pointer::Arrow);
  EXPECT_EQ(o.font, p.element(paragraph).font);

  const tv::ElementData& para = p.element(paragraph);
  tv::qt::QtTextMetrics metrics;
  const auto words = metrics.runOf(para, para.caption.find("deep foundations"), std::string("deep foundations").size());
  ASSERT_TRUE(words.has_value());
  const QRect line(tv::pixelOf(para.left + words->left), tv::pixelOf(para.top + words->top),
                   tv::pixelOf(para.left + words->right) - tv::pixelOf(para.left + words->left),
                   tv::pixelOf(para.top + words->bottom) - tv::pixelOf(para.top + words->top));
  // The overlay's box sits on the words' run, to the pixel.
  EXPECT_NEAR(tv::pixelOf(p.absoluteBox(overlay).left), line.left(), 1);

  auto count = [&](const QImage& img, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
      for (int x = line.left(); x <= line.right(); ++x) n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
  };
  const QImage with = d.render();
  EXPECT_GT(count(with, reddish), 40);
  EXPECT_EQ(count(with, dark), 0) << "no black of the paragraph shows beside the red";
  p.el(o.name).setVisible(false);
  const QImage without = d.render();
  EXPECT_EQ(count(without, reddish), 0);
  EXPECT_GT(count(without, dark), 40);
}

// The English sentence around the Arabic term reads left to right: "raking piles" left of
// the term, "is required" right of it, on one line, with the term's joined glyphs between.
TEST(PilePage, MixedCaptionKeepsItsEnglishWordOrder) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(17);
  const tv::Page& p = d.page();
  const int s = onlyLabel(p, kCaptions[7].caption);
  ASSERT_GE(s, 0);
  const tv::ElementData& e = p.element(s);
  EXPECT_FALSE(e.rightToLeft);
  EXPECT_EQ(e.alignment, tv::Alignment::Left);
  tv::qt::QtTextMetrics metrics;
  auto run = [&](const std::string& text) {
    const std::size_t at = e.caption.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    const auto r = metrics.runOf(e, at, text.size());
    EXPECT_TRUE(r.has_value()) << text << " is broken over two lines";
    return r.value_or(tv::TextRun{});
  };
  const tv::TextRun before = run("raking piles"), term = run("خوازيق مائلة"), after = run("is required");
  const tv::TextRun sentence = run("raking piles (خوازيق مائلة) is required");
  EXPECT_EQ(before.top, term.top);
  EXPECT_EQ(after.top, term.top);
  EXPECT_EQ(sentence.top, term.top);
  EXPECT_LT(before.right, term.left);
  EXPECT_GT(after.left, term.right);

  const QImage img = d.render();
  const int top = tv::pixelOf(e.top + term.top), bottom = tv::pixelOf(e.top + term.bottom) - 1;
  auto inkIn = [&](const tv::TextRun& r) {
    std::vector<int> cols;
    for (int x = tv::pixelOf(e.left + r.left); x < tv::pixelOf(e.left + r.right); ++x)
      for (int y = top; y <= bottom; ++y)
        if (qGray(img.pixel(x, y)) < 140) {
          cols.push_back(x);
          break;
        }
    return cols;
  };
  const auto termInk = inkIn(term);
  ASSERT_FALSE(termInk.empty());
  const int width = tv::pixelOf(e.left + term.right) - tv::pixelOf(e.left + term.left);
  EXPECT_GE(termInk.back() - termInk.front() + 2, width * 3 / 4) << "the term's letters are joined";
  EXPECT_FALSE(inkIn(before).empty());
  EXPECT_FALSE(inkIn(after).empty());
}

// The English label of the raking piles is set right to left in the small Arial face.
TEST(PilePage, RakingPilesLabelIsRightToLeft) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(17);
  const tv::Page& p = d.page();
  const int s = onlyLabel(p, "Raking piles ");
  ASSERT_GE(s, 0);
  EXPECT_TRUE(p.element(s).rightToLeft);
  EXPECT_EQ(p.element(s).font, tv::font("Arial", 8.25f, false, 178));
}

// --- Underlined figure captions of pages 17 and 18 -----------------------------------------

namespace {

struct UnderlinedCase {
  int page;
  const char* caption;
};

const UnderlinedCase kUnderlined[] = {
    {17, "خوازيق ارتكاز"}, {17, "خوازيق احتكاك"}, {17, "خوازيق مائلة"},         {17, "تسليح خازوق"},
    {18, "اساس الدعامة"},  {18, "قيسون مفتوح"},   {18, "قيسون صندوقى"}, {18, "قيسون الهواء المضغوط"},
};

}  // namespace

class UnderlinedCaption : public ::testing::TestWithParam<UnderlinedCase> {};

// Black Arial 9.75, right to left, on one line; the black line beneath it runs under all of
// its ink and crosses none of it.
TEST_P(UnderlinedCaption, StandsOverItsBlackRule) {
  const UnderlinedCase& c = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(c.page);
  const tv::Page& p = d.page();
  const int s = onlyLabel(p, c.caption);
  ASSERT_GE(s, 0);
  const tv::ElementData& e = p.element(s);
  EXPECT_EQ(e.foreColor, tv::RGB(0, 0, 0));
  EXPECT_EQ(e.font, tv::font("Arial", 9.75f, false, 178));
  EXPECT_TRUE(e.rightToLeft);
  const tv::RectF box = p.absoluteBox(s);
  // The rule: a black line just below the box, as wide as it.
  const tv::ElementData* rule = nullptr;
  for (int i = 0; i < p.elementCount(); ++i) {
    const tv::ElementData& l = p.element(i);
    if (l.kind == tv::Kind::Line && l.y1 == l.y2 && l.borderColor == tv::RGB(0, 0, 0) && l.y1 > box.top &&
        l.y1 < box.top + 600 && std::abs(l.x1 - box.left) < 16)
      rule = &l;
  }
  ASSERT_NE(rule, nullptr) << c.caption;

  const QImage img = d.render();
  const int ruleY = tv::pixelOf(rule->y1);
  int inkLeft = 800, inkRight = -1, inkBottom = -1;
  for (int y = tv::pixelOf(box.top) - 2; y < ruleY; ++y)
    for (int x = tv::pixelOf(box.left); x < tv::pixelOf(box.left + box.width); ++x)
      if (qGray(img.pixel(x, y)) < 140) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        inkBottom = std::max(inkBottom, y);
      }
  ASSERT_GE(inkRight, 0) << c.caption << " shows no ink";
  // A clear row of white between the letters and their rule, and no letter below it.
  EXPECT_LT(inkBottom, ruleY - 1) << "the rule touches " << c.caption;
  for (int y = ruleY + 2; y <= ruleY + 6; ++y)
    for (int x = tv::pixelOf(box.left); x < tv::pixelOf(box.left + box.width); ++x)
      ASSERT_GE(qGray(img.pixel(x, y)), 140) << c.caption << " reaches below its rule";
  EXPECT_GT(inkRight - inkLeft, 30) << c.caption << " fits on one line";
  EXPECT_LE(tv::pixelOf(std::min(rule->x1, rule->x2)), inkLeft);
  EXPECT_GE(tv::pixelOf(std::max(rule->x1, rule->x2)), inkRight);
  EXPECT_TRUE(tvtest::anyPixel(img, QRect((inkLeft + inkRight) / 2 - 2, ruleY - 1, 5, 3), qRgb(0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Pages17And18, UnderlinedCaption, ::testing::ValuesIn(kUnderlined),
                         [](const ::testing::TestParamInfo<UnderlinedCase>& i) {
                           return "Page" + std::to_string(i.param.page) + "_" + std::to_string(i.index);
                         });

// --- Every page: layout and colours --------------------------------------------------------

class Page17To20 : public ::testing::TestWithParam<int> {};

// No label covers another, and every one stands between the frame rules.
TEST_P(Page17To20, LabelsKeepClearOfEachOther) {
  const int number = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(number);
  const tv::Page& p = d.page();
  const auto labels = contentLabels(p);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const tv::RectF a = p.absoluteBox(labels[i]);
    EXPECT_TRUE(vtest::insideTheFrame(a)) << "page " << number << ": " << p.element(labels[i]).caption;
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(overlap(a, p.absoluteBox(labels[j])))
          << "page " << number << ": \"" << p.element(labels[i]).caption << "\" and \""
          << p.element(labels[j]).caption << "\"";
  }
}

// Every red bullet square shows red, level with the first line of the text at its right;
// every blue label shows blue and every pink leader pink.
TEST_P(Page17To20, ShowsItsBulletsAndLabelsInTheirColours) {
  const int number = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(number);
  const tv::Page& p = d.page();
  const QImage img = d.render();
  const auto labels = contentLabels(p);
  int bullets = 0;
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind == tv::Kind::Shape && e.fillStyle == tv::FillStyle::Solid && e.fillColor == tv::RGB(255, 0, 0)) {
      ++bullets;
      EXPECT_EQ(e.width, 180);
      EXPECT_TRUE(tvtest::anyPixel(img, pixelsOf(p.absoluteBox(s)).adjusted(2, 2, -2, -2), qRgb(255, 0, 0)));
      // Its text starts 300 twips or so to its right, on the bullet's line.
      const auto text = std::find_if(labels.begin(), labels.end(), [&](int l) {
        const tv::RectF b = p.absoluteBox(l);
        return b.left > e.left + e.width && b.left < e.left + 420 && b.top <= e.top && b.top + 240 >= e.top + e.height;
      });
      EXPECT_NE(text, labels.end()) << "page " << number << ": a bullet at " << e.left << ", " << e.top;
    }
    if (e.kind == tv::Kind::Label && e.foreColor == tv::RGB(0, 0, 255) && p.shown(s)) {
      EXPECT_TRUE(vtest::anyNear(img, pixelsOf(p.absoluteBox(s)), qRgb(0, 0, 255), kNear)) << "page " << number << " " << e.caption;
    }
    if (e.kind == tv::Kind::Line && e.borderColor == tv::RGB(255, 128, 128)) {
      const int x = tv::pixelOf((e.x1 + e.x2) / 2), y = tv::pixelOf((e.y1 + e.y2) / 2);
      EXPECT_TRUE(tvtest::anyPixel(img, QRect(x - 1, y - 1, 3, 3), qRgb(255, 128, 128))) << "page " << number;
    }
  }
  EXPECT_EQ(bullets, (std::vector<int>{4, 0, 4, 4})[static_cast<std::size_t>(number - 17)]) << "page " << number;
}

INSTANTIATE_TEST_SUITE_P(Pages, Page17To20, ::testing::Values(17, 18, 19, 20));

// --- The text pages: two columns ----------------------------------------------------------

class TwoColumns : public ::testing::TestWithParam<int> {};

// Every label of the left column ends left of where any label of the right column begins;
// the numbered headings stand where the volume puts them (660, and 6,600 on page 19).
TEST_P(TwoColumns, KeepClearOfEachOther) {
  const int number = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(number);
  const tv::Page& p = d.page();
  // Page 20's heading runs over both columns; the columns begin under it.
  const float columnsTop = number == 20 ? 2100 : 1260;
  float leftEnd = 0, rightStart = 12000;
  int left = 0, right = 0;
  for (int s : contentLabels(p)) {
    const tv::RectF b = p.absoluteBox(s);
    if (b.top < columnsTop) continue;
    if (b.left < 6000) {
      leftEnd = std::max(leftEnd, b.left + b.width);
      ++left;
    } else {
      rightStart = std::min(rightStart, b.left);
      ++right;
    }
  }
  EXPECT_GE(left, 4);
  EXPECT_GE(right, 3);
  EXPECT_LT(leftEnd, rightStart) << "page " << number;
  EXPECT_EQ(rightStart, 6600) << "page " << number;

  const tv::Font heading = tv::font("MS Sans Serif", 12, true, 178);
  for (const char* h : {"5. Choice of the type of foundation", "5.1 Depth of foundation",
                        "5.2 Allowable foundation stress", "5.3 Soil replacement and soil improvement", "5.4"}) {
    for (int s : labelsWith(p, h)) {
      EXPECT_EQ(p.element(s).font, heading) << h;
      const float expected = std::string(h).starts_with("5.3") ? 6600 : 660;
      EXPECT_EQ(p.element(s).left, expected) << h;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages19And20, TwoColumns, ::testing::Values(19, 20));
