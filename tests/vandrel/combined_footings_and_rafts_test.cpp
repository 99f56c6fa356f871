// The foundation-types pages on combined footings, strap beams and rafts (pages 11 to 16),
// live and rendered offscreen: their fixed captions, the English sentences that hold an
// Arabic term, the colours their figures fix, and labels that keep clear of each other.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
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
    {11, "4.3 Combined footing"},
    {11, "قاعدة مجمعة"},
    {11, "If isolated footings intefer (تتداخل), or the distance between them is too close, a combined footing will be "
         "used."},
    {11, "(a)"},
    {11, "(b)"},
    {11, "(c)"},
    {11, "(d)"},
    {11, "حد الملكية"},
    {12, "4.4 Footing with strap beam"},
    {12, "قاعدة بشداد"},
    {12, "(a)"},
    {12, "(b)"},
    {13, "4.5 Raft foundation"},
    {13, "اساس لبشة"},
    {13, "It is more resistant to differential settlement."},
    {13, "It bridgs weak areas in non-homogeneous soil."},
    {13, "Raft foundations can take different forms. Some of these are : "},
    {13, "(a)"},
    {13, "Footings connected by rigid semelles resting on a P.C. raft :"},
    {13, "The rigidity of this foundation depends on the height of the P.C. raft and the height and distribution of "
         "semelles."},
    {13, "Sec. A-A"},
    {13, "A"},
    {13, "ميدات عالية الجساءة"},
    {13, "لبشة من الخرسانة العادية"},
    {14, "(b)"},
    {14, "Flat R.C. mat."},
    {14, "Sec. A-A"},
    {14, "A"},
    {14, "بلاطة خرسانية مسطحة"},
    {15, "(c)"},
    {15, "R.C. ribbed mat."},
    {15, "Sec. A-A"},
    {15, "A"},
    {15, "كمرات جسيئة"},
    {15, "بلاطة خرسانية"},
    {15, "لبشة من الخرسانة العادية"},
    {16, "(d)"},
    {16, "R.C. box raft"},
    {16, "Sec. A-A"},
    {16, "Sec. B-B"},
    {16, "A"},
    {16, "B"},
    {16, "بلاطات خرسانية سفلية وعلوية"},
    {16, "كمرات جسيئة"},
    {16, "لبشة من الخرسانة العادية"},
};

class FixedCaption : public ::testing::TestWithParam<Caption> {};

}  // namespace

TEST_P(FixedCaption, IsShownOnItsPage) { vtest::expectFixedCaptionShown(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages11To16, FixedCaption, ::testing::ValuesIn(kCaptions),
                         [](const ::testing::TestParamInfo<Caption>& i) {
                           return "Page" + std::to_string(i.param.page) + "_" + std::to_string(i.index);
                         });

// --- English sentences holding an Arabic term ----------------------------------------------

namespace {

struct MixedCase {
  const char* name;
  int page;
  const char* term;    // the Arabic term, inside parentheses in the sentence
  const char* before;  // words just before it on the same line ("" when it opens its line)
  const char* after;   // words just after it
};

const MixedCase kMixed[] = {
    {"CombinedFootings", 11, "تتداخل", "intefer", "or the distance"},
    {"PropertyLine", 12, "حد الملكية", "property line", "cannot stand"},
    {"StrapBeam", 12, "شداد", "", "a stiff beam"},
};

class MixedCaption : public ::testing::TestWithParam<MixedCase> {};

// The one label of the page whose caption holds the text.
int labelHolding(const tv::Page& p, const std::string& text) {
  int found = -1;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == tv::Kind::Label && p.element(s).caption.find(text) != std::string::npos) {
      EXPECT_EQ(found, -1) << "two labels hold " << text;
      found = s;
    }
  return found;
}

// Dark-ink columns in a band of rows.
std::vector<int> inkColumns(const QImage& img, int left, int right, int top, int bottom) {
  std::vector<int> out;
  for (int x = std::max(left, 0); x <= std::min(right, img.width() - 1); ++x)
    for (int y = top; y <= bottom; ++y)
      if (qGray(img.pixel(x, y)) < 140) {
        out.push_back(x);
        break;
      }
  return out;
}

}  // namespace

// The sentence stays left to right: the words before the term stand left of it, those after
// it to its right, all on one line, and the term's own glyphs are painted in between.
TEST_P(MixedCaption, KeepsItsEnglishWordOrder) {
  const MixedCase& c = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(c.page);
  const tv::Page& p = d.page();
  const int s = labelHolding(p, std::string("(") + c.term + ")");
  ASSERT_GE(s, 0) << c.name;
  const tv::ElementData& e = p.element(s);
  EXPECT_FALSE(e.rightToLeft) << c.name;
  EXPECT_EQ(e.alignment, tv::Alignment::Left) << c.name;

  tv::qt::QtTextMetrics metrics;
  auto run = [&](const std::string& text) {
    const std::size_t at = e.caption.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    const auto r = metrics.runOf(e, at, text.size());
    EXPECT_TRUE(r.has_value()) << text << " is broken over two lines";
    return r.value_or(tv::TextRun{});
  };
  const tv::TextRun term = run(c.term);
  const tv::TextRun open = run(std::string("(") + c.term), close = run(std::string(c.term) + ")");
  // Parentheses, term and what follows on one line, in reading order left to right.
  EXPECT_EQ(open.top, term.top);
  EXPECT_EQ(close.top, term.top);
  EXPECT_LT(open.left, term.left) << "the opening parenthesis stands left of the term";
  EXPECT_GT(close.right, term.right) << "the closing parenthesis stands right of it";
  const tv::TextRun tail = run(c.after);
  EXPECT_EQ(tail.top, term.top) << c.after << " shares the term's line";
  EXPECT_GT(tail.left, term.right) << c.after << " stands right of the term";
  if (*c.before) {
    const tv::TextRun head = run(std::string(c.before) + " (" + c.term);
    EXPECT_EQ(head.top, term.top);
    const tv::TextRun words = run(c.before);
    EXPECT_LT(words.right, term.left) << c.before << " stands left of the term";
  }

  // The render: ink where the layout puts the words and the term, on the term's line.
  const QImage img = d.render();
  const int top = tv::pixelOf(e.top + term.top), bottom = tv::pixelOf(e.top + term.bottom) - 1;
  auto columns = [&](const tv::TextRun& r) {
    return inkColumns(img, tv::pixelOf(e.left + r.left), tv::pixelOf(e.left + r.right) - 1, top, bottom);
  };
  const std::vector<int> termInk = columns(term);
  ASSERT_FALSE(termInk.empty()) << c.name << ": no ink for the term";
  // Joined Arabic letters: the term's ink runs across most of its run's columns.
  const int runWidth = tv::pixelOf(e.left + term.right) - tv::pixelOf(e.left + term.left);
  EXPECT_GE(termInk.back() - termInk.front() + 2, runWidth * 3 / 4) << c.name;
  EXPECT_FALSE(columns(tail).empty()) << c.after;
  if (*c.before) {
    EXPECT_FALSE(columns(run(c.before)).empty()) << c.before;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages11And12, MixedCaption, ::testing::ValuesIn(kMixed),
                         [](const ::testing::TestParamInfo<MixedCase>& i) { return std::string(i.param.name); });

// --- Colours the figures fix, and labels clear of each other ------------------------------

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kPink = qRgb(255, 128, 128), kWhite = qRgb(255, 255, 255);

// Whether a pixel in the rectangle is this colour, give or take the blending at glyph edges.
// Thin text at the figures' sizes: how near its colour a pixel must come.
constexpr int kNear = 48;

bool isArabic(const std::string& s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const auto a = static_cast<unsigned char>(s[i]);
    if (a == 0xD8 || a == 0xD9) return true;
  }
  return false;
}

}  // namespace

class FigurePage : public ::testing::TestWithParam<int> {};

// The property line's strip shows red diagonals on white; every pink leader shows pink along
// its length; every blue Arabic label shows blue; every red section mark shows red.
TEST_P(FigurePage, ShowsTheColoursItsFiguresFix) {
  const int number = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(number);
  const tv::Page& p = d.page();
  const QImage img = d.render();
  int hatches = 0, leaders = 0, blueLabels = 0, marks = 0;
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind == tv::Kind::Shape && e.fillStyle == tv::FillStyle::UpwardDiagonal && e.fillColor == tv::RGB(255, 0, 0)) {
      const QRect box = pixelsOf(p.absoluteBox(s)).adjusted(1, 1, -1, -1);
      EXPECT_TRUE(tvtest::anyPixel(img, box, kRed)) << "page " << number << " " << e.name;
      EXPECT_TRUE(tvtest::anyPixel(img, box, kWhite)) << "page " << number << " " << e.name << " is hatched";
      ++hatches;
    }
    if (e.kind == tv::Kind::Line && e.borderColor == tv::RGB(255, 128, 128)) {
      const int x = tv::pixelOf((e.x1 + e.x2) / 2), y = tv::pixelOf((e.y1 + e.y2) / 2);
      EXPECT_TRUE(tvtest::anyPixel(img, QRect(x - 1, y - 1, 3, 3), kPink)) << "page " << number << " " << e.name;
      ++leaders;
    }
    if (e.kind == tv::Kind::Label && e.foreColor == tv::RGB(0, 0, 255) && isArabic(e.caption)) {
      EXPECT_TRUE(vtest::anyNear(img, pixelsOf(p.absoluteBox(s)), kBlue, kNear)) << "page " << number << " " << e.caption;
      ++blueLabels;
    }
    if (e.kind == tv::Kind::Label && e.foreColor == tv::RGB(255, 0, 0)) {
      EXPECT_TRUE(vtest::anyNear(img, pixelsOf(p.absoluteBox(s)), kRed, kNear)) << "page " << number << " " << e.caption;
      ++marks;
    }
  }
  EXPECT_GT(leaders + blueLabels, 0) << "page " << number;
  if (number == 11 || number == 12) {
    EXPECT_GT(hatches, 0) << "page " << number << ": the property line";
  }
  if (number >= 13) {
    EXPECT_GE(marks, 3) << "page " << number << ": a section title and its marks";
  }
}

// No label covers another, and all of them stand between the frame rules.
TEST_P(FigurePage, LabelsKeepClearOfEachOther) {
  const int number = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(number);
  const tv::Page& p = d.page();
  std::vector<int> labels;
  for (int s = 0; s < p.elementCount(); ++s)
    if (p.element(s).kind == tv::Kind::Label && p.shown(s) && !p.element(s).name.starts_with("Lbl") &&
        p.absoluteBox(s).top > 1000 && !p.element(s).over)
      labels.push_back(s);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const tv::RectF a = p.absoluteBox(labels[i]);
    EXPECT_TRUE(vtest::insideTheFrame(a)) << p.element(labels[i]).caption;
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const tv::RectF b = p.absoluteBox(labels[j]);
      const bool overlap = a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
                           b.top < a.top + a.height;
      EXPECT_FALSE(overlap) << "page " << number << ": \"" << p.element(labels[i]).caption << "\" and \""
                            << p.element(labels[j]).caption << "\"";
    }
  }
}

// Whether the segment from (x1, y1) to (x2, y2) passes through the rectangle.
bool crosses(const tv::ElementData& line, float l, float t, float r, float b) {
  const float dx = line.x2 - line.x1, dy = line.y2 - line.y1;
  const float p[] = {-dx, dx, -dy, dy}, q[] = {line.x1 - l, r - line.x1, line.y1 - t, b - line.y1};
  float u1 = 0, u2 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else if (p[i] < 0) {
      u1 = std::max(u1, q[i] / p[i]);
    } else {
      u2 = std::min(u2, q[i] / p[i]);
    }
  }
  return u1 <= u2;
}

// No line of a figure, leaders included, runs through the words of a label.
TEST_P(FigurePage, NoFigureLineCrossesALabel) {
  const int number = GetParam();
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(number);
  const tv::Page& p = d.page();
  for (int s = 0; s < p.elementCount(); ++s) {
    const tv::ElementData& e = p.element(s);
    if (e.kind != tv::Kind::Label || !p.shown(s) || e.name.starts_with("Lbl") || p.absoluteBox(s).top < 1000) continue;
    // The glyphs' core: a label's box carries a couple of pixels of blank margin.
    const tv::RectF box = p.absoluteBox(s);
    const float l = box.left + 30, t = box.top + 45, r = box.left + box.width - 30, b = box.top + box.height - 45;
    for (int k = 0; k < p.elementCount(); ++k) {
      const tv::ElementData& line = p.element(k);
      if (line.kind == tv::Kind::Line && p.shown(k)) {
        EXPECT_FALSE(crosses(line, l, t, r, b)) << "page " << number << ": " << line.name << " through \"" << e.caption
                                                << "\"";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages11To16, FigurePage, ::testing::Range(11, 17));

// --- Page behaviour -----------------------------------------------------------------------

// Section marks come in pairs, one at each end of their cut, with a title over the section.
TEST(RaftPages, CarryTheirSectionMarksInPairs) {
  const std::pair<int, std::vector<std::string>> pages[] = {
      {13, {"A"}}, {14, {"A"}}, {15, {"A"}}, {16, {"A", "B"}}};
  for (const auto& [number, letters] : pages) {
    QtVolumeDriver d(vandrel::volume());
    d.book->jumpTo(number);
    const tv::Page& p = d.page();
    for (const std::string& letter : letters) {
      const auto marks = labelsWith(p, letter);
      ASSERT_EQ(marks.size(), 2u) << "page " << number << " " << letter;
      for (int s : marks) EXPECT_EQ(p.element(s).foreColor, tv::RGB(255, 0, 0));
      const auto title = labelsWith(p, "Sec. " + letter + "-" + letter);
      ASSERT_EQ(title.size(), 1u) << "page " << number << " " << letter;
      EXPECT_EQ(p.element(title[0]).foreColor, tv::RGB(255, 0, 0));
      // The marks stand at the two ends of one straight cut, across or down the plan.
      const tv::ElementData &m1 = p.element(marks[0]), &m2 = p.element(marks[1]);
      EXPECT_TRUE(m1.top == m2.top || m1.left == m2.left) << "page " << number << " " << letter;
    }
  }
}

// The raft heading asks for the custom pointer without an image of its own: the arrow shows;
// the headings of pages 11 and 12 show the four-headed move pointer.
TEST(RaftPages, HeadingPointers) {
  const std::tuple<int, const char*, tv::PointerShape> headings[] = {
      {11, "4.3 Combined footing", tv::PointerShape::SizeAll},
      {12, "4.4 Footing with strap beam", tv::PointerShape::SizeAll},
      {13, "4.5 Raft foundation", tv::PointerShape::Arrow}};
  for (const auto& [number, caption, shape] : headings) {
    QtVolumeDriver d(vandrel::volume());
    d.book->jumpTo(number);
    const tv::Page& p = d.page();
    const auto found = labelsWith(p, caption);
    ASSERT_EQ(found.size(), 1u) << caption;
    EXPECT_EQ(p.pointerShapeOf(found[0]), shape) << caption;
    if (number == 13) {
      EXPECT_EQ(p.element(found[0]).mousePointer, tv::Pointer::Custom);
      EXPECT_FALSE(p.element(found[0]).mouseIcon);
    }
    // A click on the heading does nothing: the page stays.
    const tv::RectF box = p.absoluteBox(found[0]);
    d.clickAt(box.left + box.width / 2, box.top + box.height / 2);
    EXPECT_EQ(d.page().number(), number) << caption;
  }
}

// Page 12 keeps a drawing surface on which nothing is drawn: it shows the page's white.
TEST(StrapBeamPage, HasABlankDrawingSurface) {
  QtVolumeDriver d(vandrel::volume());
  d.book->jumpTo(12);
  const tv::Page& p = d.page();
  ASSERT_TRUE(p.hasSurface());
  const tv::Raster& r = *p.surface();
  for (int y = 0; y < r.height(); y += 7)
    for (int x = 0; x < r.width(); x += 7) ASSERT_EQ(r.at(x, y), (tv::Rgb{255, 255, 255})) << x << ", " << y;
}
