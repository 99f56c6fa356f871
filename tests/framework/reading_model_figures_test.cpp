// The figures of the reading model on the fake toolkit: each drawing one figure item in the
// place of its first label, its labels its children, named by them; frames round fields are
// no figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/volume_fixture.h"
#include "framework/reading_model.h"
#include "lorvane/volume.h"
#include "vandrel/volume.h"

using namespace tv;
using tvtest::VolumeDriver;

namespace {

struct FigureCase {
  const Volume& (*volume)();
  int page;
  const char* name;                 // the figure's name, empty: the page has no figure
  std::vector<std::string> labels;  // its children's texts, in reading order
  const char* language;             // of its last label
};

[[maybe_unused]] void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.volume().name << " page " << c.page; }

const Volume& L() { return lorvane::volume(); }
const Volume& V() { return vandrel::volume(); }

const FigureCase kFigures[] = {
    {L, 3, "Figure: P, P'", {"P", "P'"}, "en"},
    {L, 9, "Figure: (c) Strip footing with a web", {"(c) Strip footing with a web"}, "en"},
    {L, 8, "Figure: x, M, t, fn", {"x", "M", "t", "fn"}, "en"},
    {V, 6, "Figure: Elevation", {"Elevation"}, "en"},
    {V, 11, "Figure: P1, R, P2, (a)", {"P1", "R", "P2", "(a)"}, "en"},
    {V, 17, "Figure: تربة ضعيفة, تربة جيدة التحمل", {"تربة ضعيفة", "تربة جيدة التحمل"}, "ar"},
    // The calculators' frames round their fields and the case studies' panels are no figures.
    {L, 4, "", {}, ""},
    {V, 22, "", {}, ""},
    // A word set letter by letter over an arrow is lettering, not the arrow's label, and the
    // arrow alone is no figure.
    {L, 10, "", {}, ""},
    // The boring log is a ruled table: its cells are text, read row by row.
    {V, 21, "", {}, ""},
    // The last paragraph of the column stands just above a drawing but is no label of it; the
    // caption's two lines under the drawing are. A label set twice is named once.
    {V, 10, "Figure: سملات ثانوية, Semelles connecting footings",
     {"سملات ثانوية", "Semelles connecting footings", "سملات ثانوية"}, "ar"},
    // A caption centred under its drawing names it though it stands further off than a label.
    {V, 18, "Figure: قيسون مفتوح", {"قيسون مفتوح"}, "ar"},
    // A caption standing between two drawings goes with the nearer one: the plan above it,
    // not the section below; the load under a footing with the footing, not the plan below.
    {V, 9, "Figure: M, (c), Semelles connecting footings", {"M", "M", "(c)", "Semelles connecting footings"}, "en"},
    // A figure's mark between two drawings goes with the one above it, as its row-mates
    // "(b)" and "(c)" do, not with the plan below, however near.
    {V, 5, "Figure: حائط مبانى, (a)", {"حائط مبانى", "(a)"}, "en"},
    // A label a leader of the drawing runs out to is the drawing's, though it stands further
    // off than the labels round it.
    {V, 17, "Figure: حديد طولي, كانات حلزونية", {"حديد طولي", "كانات حلزونية"}, "ar"},
    // A drawing with its caption under it ("(a)" and its words) is named by it first.
    {V, 8, "Figure: (a) Semelles connecting column pedestals \u2014 A", {"A", "A"}, "en"},
    {L, 6, "Figure: 1, d, fn", {"1", "d", "fn"}, "en"},
};

class Figures : public ::testing::TestWithParam<FigureCase> {};

bool inside(const RectF& inner, const RectF& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

}  // namespace

TEST_P(Figures, GroupTheLabelsOfADrawingUnderOneFigure) {
  const FigureCase& c = GetParam();
  VolumeDriver d(c.volume());
  d.book->jumpTo(c.page);
  const Page& p = d.page();
  const ReadingModel m = buildReadingModel(p);

  std::vector<int> figures;
  for (std::size_t i = 0; i < m.items.size(); ++i)
    if (m.items[i].role == ReadingRole::Figure) figures.push_back(static_cast<int>(i));
  if (!*c.name) {
    EXPECT_TRUE(figures.empty()) << m.items[static_cast<std::size_t>(figures.front())].name;
    return;
  }
  // Every figure of the page: not reached by Tab, before its first label, round all of them,
  // standing for its strokes only.
  for (int f : figures) {
    const ReadingItem& fig = m.items[static_cast<std::size_t>(f)];
    EXPECT_FALSE(fig.focusable()) << fig.name;
    EXPECT_STREQ(readingRoleName(fig.role), "figure");
    ASSERT_LT(static_cast<std::size_t>(f) + 1, m.items.size());
    EXPECT_EQ(m.items[static_cast<std::size_t>(f) + 1].parent, f) << fig.name << ": its first label follows it";
    for (const ReadingItem& it : m.items)
      if (it.parent == f) {
        EXPECT_EQ(it.role, ReadingRole::Text) << it.name;
        EXPECT_TRUE(inside(it.bounds, fig.bounds)) << it.name << " outside " << fig.name;
      }
    for (int s : fig.sources) EXPECT_TRUE(p.element(s).kind == Kind::Line || p.element(s).kind == Kind::Shape);
  }

  const auto at = std::find_if(figures.begin(), figures.end(),
                               [&](int f) { return m.items[static_cast<std::size_t>(f)].name == c.name; });
  std::string found;
  for (int f : figures) found += "\n  " + m.items[static_cast<std::size_t>(f)].name;
  ASSERT_NE(at, figures.end()) << "no " << c.name << "; the page's figures:" << found;
  std::vector<std::string> labels;
  std::string language;
  for (const ReadingItem& it : m.items)
    if (it.parent == *at) labels.push_back(it.text), language = it.language;
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(language, c.language);
}

INSTANTIATE_TEST_SUITE_P(BothVolumes, Figures, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                           // A page may have several cases: the case's place in the table keeps names apart.
                           return info.param.volume().name + "_page" + std::to_string(info.param.page) + "_" +
                                  std::to_string(info.index);
                         });
