// The typesetting of the foundation-types volume, rendered offscreen: every Arabic paragraph
// and note keeps a row of pixels free of ink between its lines, the underlines of lead words
// keep clear of the line below, no paragraph ends in a word alone on its last line, and the
// paragraphs of a column stand further apart than their lines.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/page.h"
#include "framework/qt/text_layout.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"

using tvtest::QtVolumeDriver;

namespace {

// The Arabic captions: the first letter of a strong direction is Arabic.
bool arabic(const std::string& caption) {
  for (const QChar c : QString::fromStdString(caption)) {
    if (c.direction() == QChar::DirL) return false;
    if (c.direction() == QChar::DirAL || c.direction() == QChar::DirR) return true;
  }
  return false;
}

bool ink(QRgb c) { return qRed(c) < 250 || qGreen(c) < 250 || qBlue(c) < 250; }

bool rowFree(const QImage& img, int y, int left, int right) {
  for (int x = std::max(0, left); x <= std::min(img.width() - 1, right); ++x)
    if (ink(img.pixel(x, y))) return false;
  return true;
}

// The baseline of each word of a label's caption, in pixels on the page, as the label lays
// its caption out.
std::vector<int> wordBaselines(const tv::Page& page, int slot) {
  tv::qt::QtTextMetrics metrics;
  const tv::ElementData& e = page.element(slot);
  const tv::RectF box = page.absoluteBox(slot);
  std::vector<int> out;
  const std::string& text = e.caption;
  // Words part at blanks and at no-break spaces (which keep them on one line, not one word).
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t blank = std::min(text.find(' ', at), text.size());
    const std::size_t bound = std::min(text.find("\u00a0", at), text.size());
    const std::size_t end = std::min(blank, bound);
    const bool word = std::any_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](char ch) { return static_cast<unsigned char>(ch) >= 0x80 || std::isalnum(static_cast<unsigned char>(ch)); });
    if (const auto run = word ? metrics.runOf(e, at, end - at) : std::nullopt)
      out.push_back(static_cast<int>(std::lround((box.top + run->baseline) / tv::kTwipsPerPixel)));
    at = end + (end == bound && bound < text.size() ? 2 : 1);
  }
  return out;
}

// The baselines of its lines, top to bottom: one per distinct line its words stand on.
std::vector<int> lineBaselines(const std::vector<int>& words) {
  const std::set<int> lines(words.begin(), words.end());
  return {lines.begin(), lines.end()};
}

// Every page with its panels open, as a student reads it.
const char* const kLinks[][2] = {{"label33", "Label18"}, {"label33", "Label7"}, {"Label6", ""}, {"Label6", ""}};

// The page shown with its panels open, and its Arabic captions of more than one line.
struct ArabicPage : QtVolumeDriver {
  std::vector<int> paragraphs;
  std::vector<int> english;  // the English captions of more than one line
  explicit ArabicPage(int number) : QtVolumeDriver(vandrel::volume()) {
    book->jumpTo(number);
    if (number >= 21) {
      for (const char* link : kLinks[number - 21])
        if (*link) clickOn(link);
    }
    const tv::Page& p = page();
    for (int s = 0; s < p.elementCount(); ++s) {
      const tv::ElementData& e = p.element(s);
      if (e.kind == tv::Kind::Label && e.wordWrap && p.shown(s) && arabic(e.caption) &&
          lineBaselines(wordBaselines(p, s)).size() >= 2)
        paragraphs.push_back(s);
      // Paragraphs, items and captions; not the narrow cells of a boring log.
      else if (e.kind == tv::Kind::Label && e.wordWrap && p.shown(s) && !arabic(e.caption) &&
               p.absoluteBox(s).width >= 2500 && lineBaselines(wordBaselines(p, s)).size() >= 2)
        english.push_back(s);
    }
    // The pages with Arabic paragraphs or notes of several lines; the others' Arabic is labels.
    const std::set<int> withParagraphs{3, 5, 6, 8, 9, 10, 18, 21, 22, 23, 24};
    if (withParagraphs.count(number)) {
      EXPECT_FALSE(paragraphs.empty()) << "page " << number;
    }
  }
};

class ArabicParagraphs : public ::testing::TestWithParam<int> {};

}  // namespace

// Rendered alone (every other element of the page hidden but its panel and what is drawn into
// its text, such as its underlines), each Arabic caption of more than one line shows a row of
// pixels without ink between each two of its lines, and between each underline and the line
// below it.
TEST_P(ArabicParagraphs, KeepAFreeRowOfPixelsBetweenEveryTwoLines) {
  const int number = GetParam();
  ArabicPage d(number);
  tv::Page& page = d.page();
  for (int s : d.paragraphs) {
    const tv::ElementData& e = page.element(s);
    const std::vector<int> baselines = lineBaselines(wordBaselines(page, s));
    std::vector<bool> keep(static_cast<std::size_t>(page.elementCount()), false);
    keep[static_cast<std::size_t>(s)] = true;
    for (int p = page.parentOf(s); p >= 0; p = page.parentOf(p)) keep[static_cast<std::size_t>(p)] = true;
    std::vector<int> underlines;
    for (int o = 0; o < page.elementCount(); ++o)
      if (page.element(o).over && page.element(o).over->label == e.name) {
        keep[static_cast<std::size_t>(o)] = true;
        if (page.element(o).kind == tv::Kind::Line) underlines.push_back(o);
      }
    std::vector<bool> was(keep.size());
    for (int o = 0; o < page.elementCount(); ++o) {
      was[static_cast<std::size_t>(o)] = page.element(o).visible;
      if (!keep[static_cast<std::size_t>(o)]) page.mutableElement(o).visible = false;
    }
    const QImage img = d.render();
    for (int o = 0; o < page.elementCount(); ++o) page.mutableElement(o).visible = was[static_cast<std::size_t>(o)];

    const tv::RectF box = page.absoluteBox(s);
    const int left = tv::pixelOf(box.left) - 2, right = tv::pixelOf(box.left + box.width) + 2;
    for (std::size_t i = 0; i + 1 < baselines.size(); ++i) {
      bool free = false;
      for (int y = baselines[i] + 1; y < baselines[i + 1] && !free; ++y) free = rowFree(img, y, left, right);
      EXPECT_TRUE(free) << "page " << number << ", " << e.name << ": lines " << i + 1 << " and " << i + 2
                        << " touch: " << e.caption;
    }
    // An underline runs under the words of its line, through their tails; above the next line
    // it leaves a free row.
    for (int o : underlines) {
      const tv::ElementData& u = page.element(o);
      float dx = 0, dy = 0;
      for (int p = page.parentOf(o); p >= 0; p = page.parentOf(p)) dx += page.element(p).left, dy += page.element(p).top;
      const int y = tv::pixelOf(dy + u.y1);
      const auto next = std::upper_bound(baselines.begin(), baselines.end(), y);
      if (next == baselines.end()) continue;
      bool free = false;
      for (int r = y + 1; r < *next && !free; ++r)
        free = rowFree(img, r, tv::pixelOf(dx + std::min(u.x1, u.x2)), tv::pixelOf(dx + std::max(u.x1, u.x2)));
      EXPECT_TRUE(free) << "page " << number << ", the underline of " << e.name << " touches the line below: "
                        << e.caption;
    }
  }
}

// Each of these captions ends on a line of more than one word.
void expectNoWidows(ArabicPage& d, const std::vector<int>& captions, int number) {
  for (int s : captions) {
    const std::vector<int> words = wordBaselines(d.page(), s);
    const int last = *std::max_element(words.begin(), words.end());
    EXPECT_GE(std::count(words.begin(), words.end(), last), 2)
        << "page " << number << ", " << d.page().element(s).name << ": " << d.page().element(s).caption;
  }
}

// No paragraph or note ends in a widow: its last line holds more than one word.
TEST_P(ArabicParagraphs, EndOnALineOfMoreThanOneWord) {
  ArabicPage d(GetParam());
  expectNoWidows(d, d.paragraphs, GetParam());
}

// Nor does an English paragraph, list item or caption: a lone word or "are :" on its last line
// reads as a line left over.
TEST_P(ArabicParagraphs, EnglishTextEndsOnALineOfMoreThanOneWordToo) {
  ArabicPage d(GetParam());
  expectNoWidows(d, d.english, GetParam());
}

// Each word of a caption (parted at blanks and no-break spaces) and its baseline.
std::vector<std::pair<std::string, int>> wordsAndBaselines(const tv::Page& page, int slot) {
  tv::qt::QtTextMetrics metrics;
  const tv::ElementData& e = page.element(slot);
  const tv::RectF box = page.absoluteBox(slot);
  std::vector<std::pair<std::string, int>> out;
  const std::string& text = e.caption;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t blank = std::min(text.find(' ', at), text.size());
    const std::size_t bound = std::min(text.find("\u00a0", at), text.size());
    const std::size_t end = std::min(blank, bound);
    const auto run = end > at ? metrics.runOf(e, at, end - at) : std::nullopt;
    if (run)
        out.emplace_back(text.substr(at, end - at), static_cast<int>(std::lround((box.top + run->baseline) / tv::kTwipsPerPixel)));
    at = end + (end == bound && bound < text.size() ? 2 : 1);
  }
  return out;
}

// No line of our own prose parts a quantity: "نحو" from its number, a number from its unit,
// or the two ends of a range ("5 إلى 7ر5", "6 to 9").
TEST_P(ArabicParagraphs, OurProseKeepsEachQuantityOnOneLine) {
  ArabicPage d(GetParam());
  std::vector<int> all = d.paragraphs;
  all.insert(all.end(), d.english.begin(), d.english.end());
  const auto digitAt = [](const std::string& w, bool last) {
    std::string t = w;
    while (!t.empty() && std::string(")،,.").find(t.back()) != std::string::npos) t.pop_back();
    if (last && t.size() >= 2 && t.substr(t.size() - 2) == "\u060c") t.resize(t.size() - 2);
    return !t.empty() && std::isdigit(static_cast<unsigned char>(last ? t.back() : t.front()));
  };
  const std::set<std::string> units{"m", "cm", "t/m2", "kg/cm2", "متر", "سم", "طن/م2", "كجم/سم2", "طن"};
  for (int s : all) {
    if (!d.page().element(s).prose) continue;
    const auto words = wordsAndBaselines(d.page(), s);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
      const std::string& a = words[i].first;
      std::string b = words[i + 1].first;
      while (!b.empty() && std::string(")،,.").find(b.back()) != std::string::npos) b.pop_back();
      const bool about = (a == "نحو" || a == "(نحو") && digitAt(b, false);
      const bool unit = digitAt(a, true) && units.count(b);
      const bool range = digitAt(a, true) && (b == "إلى" || b == "to") && i + 2 < words.size() &&
                         digitAt(words[i + 2].first, false);
      if (about || unit || range) {
        EXPECT_EQ(words[i].second, words[i + 1].second)
            << "page " << GetParam() << ", " << d.page().element(s).name << ": \"" << a << " " << b << "\" split";
      }
      if (range) {
        EXPECT_EQ(words[i + 1].second, words[i + 2].second) << "page " << GetParam() << ": range split";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages3To24, ArabicParagraphs, ::testing::Range(3, 25));

// Arabic paragraphs one under another in the text column stand a paragraph's space
// apart: from the last line of one to the first line of the next is at least a third more than
// the line pitch within them, so that the eye takes them as two paragraphs and not as one with a
// stray bullet or lead word.
TEST(ArabicParagraphs, StandFurtherApartThanTheirLines) {
  for (int number : {5, 6, 8, 9, 10, 21, 22}) {
    QtVolumeDriver d(vandrel::volume());
    d.book->jumpTo(number);
    const tv::Page& p = d.page();
    // The paragraphs of the column ending at 5,445, top to bottom, and their line pitch.
    std::vector<std::vector<int>> column;
    int pitch = 0;
    for (int s = 0; s < p.elementCount(); ++s) {
      const tv::ElementData& e = p.element(s);
      const tv::RectF b = p.absoluteBox(s);
      if (e.kind != tv::Kind::Label || !e.wordWrap || !arabic(e.caption) || b.left + b.width != 5445) continue;
      column.push_back(lineBaselines(wordBaselines(p, s)));
      const std::vector<int>& lines = column.back();
      if (lines.size() >= 2) pitch = std::max(pitch, lines[1] - lines[0]);
    }
    ASSERT_GE(column.size(), 2U) << "page " << number;
    ASSERT_GT(pitch, 0) << "page " << number;
    std::sort(column.begin(), column.end());
    for (std::size_t i = 0; i + 1 < column.size(); ++i)
      EXPECT_GE(3 * (column[i + 1].front() - column[i].back()), 4 * pitch)
          << "page " << number << ": paragraphs " << i + 1 << " and " << i + 2 << " read as one";
  }
}

// Each header caption of the boring logs keeps a pixel of white between its letters and the
// rules of its cell: rendered with and without the caption, no pixel it inks touches a pixel of
// a rule beside, above or below it.
TEST(BoringLogHeaders, KeepClearOfTheirCellRules) {
  const std::set<std::string> headers{"Depth m", "N SPT", "BH    Log    ", "Description of strata", "    w    %",
                                      "qun. kg/cm2", "mv cm2/kg"};
  for (int number : {21, 22, 23, 24}) {
    QtVolumeDriver d(vandrel::volume());
    d.book->jumpTo(number);
    tv::Page& page = d.page();
    int seen = 0;
    for (int s = 0; s < page.elementCount(); ++s) {
      if (page.element(s).kind != tv::Kind::Label || !headers.count(page.element(s).caption)) continue;
      ++seen;
      const QImage with = d.render();
      page.mutableElement(s).visible = false;
      const QImage without = d.render();
      page.mutableElement(s).visible = true;
      const tv::RectF b = page.absoluteBox(s);
      const QRect area = QRect(tv::pixelOf(b.left), tv::pixelOf(b.top), tv::pixelOf(b.width), tv::pixelOf(b.height))
                             .adjusted(-4, -4, 4, 4);
      const auto rule = [&](int x, int y) { return qGray(without.pixel(x, y)) < 100; };
      int touching = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
          if (with.pixel(x, y) == without.pixel(x, y)) continue;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) touching += rule(x + dx, y + dy) ? 1 : 0;
        }
      EXPECT_EQ(touching, 0) << "page " << number << ": \"" << page.element(s).caption << "\" touches its rules";
    }
    EXPECT_EQ(seen, number == 21 ? 4 : 7) << "page " << number;
  }
}

// One rule for the gap under a numbered heading: on every page the first text under a heading
// of one line at 1,410 (in its column) starts 375 twips below it.
TEST(Headings, FirstParagraphStandsOneRuleBelow) {
  int seen = 0;
  for (int number = 3; number <= 24; ++number) {
    QtVolumeDriver d(vandrel::volume());
    d.book->jumpTo(number);
    const tv::Page& p = d.page();
    for (int h = 0; h < p.elementCount(); ++h) {
      const tv::ElementData& head = p.element(h);
      if (head.kind != tv::Kind::Label || head.top != 1410 || !head.font.bold || head.font.size != 12 ||
          !head.container.empty() || lineBaselines(wordBaselines(p, h)).size() != 1 || arabic(head.caption))
        continue;
      // A number whose title beside it takes two lines (5.4) sets its text a line lower.
      bool twoLineTitle = false;
      for (int t = 0; t < p.elementCount(); ++t)
        if (t != h && p.element(t).top == 1410 && p.element(t).font.bold && p.element(t).kind == tv::Kind::Label &&
            lineBaselines(wordBaselines(p, t)).size() > 1)
          twoLineTitle = true;
      if (twoLineTitle) continue;
      std::optional<float> first;
      for (int s = 0; s < p.elementCount(); ++s) {
        const tv::ElementData& e = p.element(s);
        if (e.kind != tv::Kind::Label || !e.container.empty() || e.top <= 1410 + 100 || e.top > 2600 ||
            std::abs(e.left - head.left) > 700 || !p.shown(s))
          continue;
        if (!first || e.top < *first) first = e.top;
      }
      if (!first) continue;
      ++seen;
      EXPECT_EQ(*first - 1410, 375) << "page " << number << ": under \"" << head.caption << "\"";
    }
  }
  EXPECT_GE(seen, 10);
}
