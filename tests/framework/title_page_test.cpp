#include <gtest/gtest.h>

#include <set>

#include "framework/title_page.h"
#include "framework/units.h"
#include "lorvane/volume.h"
#include "fixtures/qt_fixture.h"
#include "vandrel/volume.h"
#include "fixtures/volume_fixture.h"

using namespace tv;
using tvtest::VolumeDriver;

namespace {

constexpr Rgb kWhite{255, 255, 255};

// The colours of the lattice figures as the random sequence gives them: 30 per drawing, the
// first pass top to bottom, then the second.
std::vector<Rgb> figureColours(int drawings) {
  RandomSource random;
  std::vector<Rgb> colours;
  for (int figure = 0; figure < 30 * drawings; ++figure) {
    int g = 0, b = 0;
    for (int r = 0; r < 334; ++r) {
      g = title::colourComponent(random.next());
      b = title::colourComponent(random.next());
    }
    colours.push_back(Rgb{255, static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
  }
  return colours;
}

// Pixel row 100 twips below the top of figure k's square: on its sides, clear of the diamonds.
int probeRow(int k) { return pixelOf(static_cast<float>(550 + k * 1600.0 / 3 + 100)); }

struct Column {
  const Volume& (*volume)();
  int firstLeft;     // pixel column of the first pass's square sides: left
  int secondRight;   // and of the second pass's: right
};

// lorvane: squares at x = 1060 and 1120 twips, so sides at pixels 71 | 75 and 97 | 101;
// vandrel: x = 630 and 690, sides at 42 | 46 and 69 | 73.
const Column kColumns[] = {{&lorvane::volume, 71, 101}, {&vandrel::volume, 42, 73}};

void expectLattice(const Raster& s, const Column& c, const std::vector<Rgb>& colours, std::size_t first) {
  for (int k = 0; k < 15; ++k) {
    const int y = probeRow(k);
    const Rgb pass1 = colours[first + static_cast<std::size_t>(k)], pass2 = colours[first + 15 + static_cast<std::size_t>(k)];
    EXPECT_EQ(s.at(c.firstLeft, y), pass1) << c.volume().name << " figure " << k;
    EXPECT_EQ(s.at(c.firstLeft + 4, y), pass2) << c.volume().name << " figure " << k;  // 60 twips right
    EXPECT_EQ(s.at(c.secondRight, y), pass2) << c.volume().name << " figure " << k;
  }
}

}  // namespace

TEST(TitleLattice, ColourComponentRoundsTheFloatProductHalvesToEven) {
  const std::pair<float, int> cases[] = {
      {0.0f, 0},         {0.99804f, 255},    {0.999999f, 255},     {0.998f, 254},
      {0.5f, 128},       // 127.5: to even
      {0x1.010102p-9f, 0}, {0x1.818182p-8f, 2}, {0x1.414142p-7f, 2},  // products exactly 0.5, 1.5, 2.5
  };
  for (auto [r, expected] : cases) EXPECT_EQ(title::colourComponent(r), expected) << r;
}

TEST(TitleLattice, FirstTitlePageIsTheSameInEveryRun) {
  const std::vector<Rgb> colours = figureColours(1);
  for (const Column& c : kColumns) {
    VolumeDriver first(c.volume()), second(c.volume());
    ASSERT_TRUE(first.page().hasSurface());
    EXPECT_EQ(first.page().surface()->pixels(), second.page().surface()->pixels()) << c.volume().name;
    expectLattice(*first.page().surface(), c, colours, 0);
  }
}

TEST(TitleLattice, EveryCreationDrawsTheColoursThatFollowInTheSequence) {
  const std::vector<Rgb> colours = figureColours(2);
  for (const Column& c : kColumns) {
    VolumeDriver d(c.volume());
    const std::vector<std::uint32_t> before = d.page().surface()->pixels();
    d.clickOn("LblNext");
    d.clickOn("LblReturn");
    ASSERT_EQ(d.book->alivePages(), std::vector<int>{1});
    EXPECT_NE(d.page().surface()->pixels(), before) << c.volume().name;
    expectLattice(*d.page().surface(), c, colours, 30);
  }
}

TEST(TitleLattice, FigureGeometryAndColumns) {
  VolumeDriver d(lorvane::volume());
  const Raster& s = *d.page().surface();
  const std::vector<Rgb> colours = figureColours(1);
  const Rgb first = colours[0], firstBelow = colours[1], second = colours[15], secondBelow = colours[16];
  // The top figure, first pass at (1060, 550): square 71..97 x 37..63 pixels, diamond corners
  // 66 | 102 across and 32 | 68 down; second pass the same 4 pixels right. Each pixel holds the
  // colour of the figure drawn over it last.
  const std::tuple<int, int, Rgb> points[] = {
      {71, 37, first},  {71, 63, first},  {97, 37, second}, {97, 63, second},  // second pass's top and bottom
      {66, 50, first},  {84, 32, first},  {102, 50, first}, {84, 68, firstBelow},
      {75, 37, second}, {101, 37, second}, {101, 63, second}, {75, 63, second},
      {70, 50, second}, {88, 32, second}, {106, 50, second}, {88, 68, secondBelow},
      {84, 50, kWhite}, {65, 50, kWhite}, {107, 50, kWhite}, {84, 31, kWhite},
      // Neighbouring figures touch in one point: the diamonds' corners.
      {84, 67, kWhite}, {84, 69, kWhite},
  };
  for (auto [x, y, colour] : points) EXPECT_EQ(s.at(x, y), colour) << x << ", " << y;
}

TEST(TitleLattice, AllEightSegmentsOfAFigureShareOneColour) {
  // One pass alone, so no pixel of a figure is drawn over by the other column.
  Volume single;
  single.name = "single pass";
  PageDef def;
  def.data = [] {
    PageData d;
    d.backColor = RGB(255, 255, 255);
    d.autoRedraw = true;
    return d;
  };
  def.onLoad([](Page& p) { title::drawLatticePass(p, 1060); });
  single.pages.push_back(def);
  VolumeDriver d(single);
  const Raster& s = *d.page().surface();
  const std::vector<Rgb> colours = figureColours(1);
  for (int k = 0; k < 15; ++k) {
    // Rows strictly between the corners this figure shares with its neighbours.
    const double top = 550 + k * 1600.0 / 3;
    const int from = pixelOf(static_cast<float>(top - 200.0 / 3)) + 1, to = pixelOf(static_cast<float>(top + 400 + 200.0 / 3));
    std::set<std::uint32_t> seen;
    int painted = 0;
    for (int y = from; y < to; ++y)
      for (int x = 60; x < 110; ++x)
        if (s.at(x, y) != kWhite) {
          seen.insert(toArgb(s.at(x, y)));
          ++painted;
        }
    EXPECT_EQ(seen, std::set<std::uint32_t>{toArgb(colours[static_cast<std::size_t>(k)])}) << "figure " << k;
    EXPECT_GT(painted, 150) << "figure " << k;  // four sides of 27 pixels and four diagonals of 19
  }
}

TEST(TitlePage, ClicksAndHoverOnTheTitlePages) {
  // Only the background, the backdrop panel (vandrel) and "Next" lead on; the texts and the logo do nothing.
  struct Case {
    const Volume& (*volume)();
    const char* element;  // or null: the point below
    float x, y;
    int expected;
  };
  const Case cases[] = {
      {&lorvane::volume, "Label1", 0, 0, 1},   {&lorvane::volume, "Label7", 0, 0, 1},
      {&lorvane::volume, "Label3", 0, 0, 1},   {&lorvane::volume, "Image1", 0, 0, 1},
      {&lorvane::volume, nullptr, 3000, 7000, 2}, {&lorvane::volume, nullptr, 300, 100, 2},  // on the top rule
      {&vandrel::volume, "Label1", 0, 0, 1},   {&vandrel::volume, "Label3", 0, 0, 1},
      {&vandrel::volume, "Image1", 0, 0, 1},   {&vandrel::volume, nullptr, 3000, 7000, 2},
      {&vandrel::volume, nullptr, 9000, 6500, 2},  // the backdrop panel
      {&vandrel::volume, nullptr, 9000, 100, 2},   // the top rule over the backdrop panel
  };
  for (const Case& c : cases) {
    VolumeDriver d(c.volume());
    if (c.element) d.clickOn(c.element);
    else d.clickAt(c.x, c.y);
    EXPECT_EQ(d.book->alivePages(), std::vector<int>{c.expected})
        << c.volume().name << " " << (c.element ? c.element : "") << " " << c.x << ", " << c.y;
  }

  VolumeDriver d(vandrel::volume());
  Page& p = d.page();
  EXPECT_EQ(p.element(p.hitTest(9000, 6500)).name, "Label7");
  d.moveOnto("LblNext");
  d.moveTo(9000, 6500);  // into the backdrop panel: it takes the move, the page does not
  EXPECT_TRUE(p.el("LblNext").fontBold());
  d.moveTo(3000, 7000);  // the left half is page background
  EXPECT_FALSE(p.el("LblNext").fontBold());
}

TEST(TitlePage, OffscreenRenderShowsTitlesLatticeLogoAndBackdrop) {
  struct Case {
    const Volume& (*volume)();
    QRgb rules;
    QRgb shadow;
    QRect title;  // the main title's box, pixels
  };
  const Case cases[] = {
      {&lorvane::volume, qRgb(192, 192, 255), qRgb(192, 192, 255), QRect(175, 175, 340, 73)},
      {&vandrel::volume, qRgb(24, 139, 224), qRgb(240, 240, 0), QRect(110, 234, 568, 82)},
  };
  for (const Case& c : cases) {
    tvtest::QtVolumeDriver d(c.volume());
    const QImage img = d.render();
    const std::string what = c.volume().name;
    EXPECT_EQ(img.pixel(300, 6) & 0xFFFFFF, c.rules & 0xFFFFFF) << what;
    EXPECT_EQ(img.pixel(300, 590) & 0xFFFFFF, c.rules & 0xFFFFFF) << what;
    // The front title over its shadow copies, whose right-hand fringe shows.
    EXPECT_TRUE(tvtest::anyPixel(img, c.title, what == "lorvane" ? qRgb(238, 0, 0) : qRgb(255, 0, 0))) << what;
    EXPECT_TRUE(tvtest::anyPixel(img, c.title, c.shadow)) << what;
    // The lattice shows through beneath the elements.
    const Raster& s = *d.page().surface();
    const int x = what == "lorvane" ? 71 : 42, y = probeRow(3);
    const Rgb lattice = s.at(x, y);
    EXPECT_NE(lattice, kWhite) << what;
    EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, qRgb(lattice.r, lattice.g, lattice.b) & 0xFFFFFF) << what;
    // The logo decoded (bitmap on one page, JPEG on the other): its blue lettering shows in its box.
    bool ink = false;
    for (int py = 491; py < 533 && !ink; ++py)
      for (int px = 639; px < 756 && !ink; ++px) {
        const QRgb p = img.pixel(px, py);
        ink = qBlue(p) > qRed(p) + 90 && qRed(p) < 90;
      }
    EXPECT_TRUE(ink) << what;
  }

  tvtest::QtVolumeDriver d(vandrel::volume());
  const QImage img = d.render();
  EXPECT_EQ(img.pixel(700, 300) & 0xFFFFFF, qRgb(145, 173, 225) & 0xFFFFFF);  // backdrop panel
  EXPECT_EQ(img.pixel(300, 300) & 0xFFFFFF, qRgb(255, 255, 255) & 0xFFFFFF);
  // The backdrop's caption lies under the top frame rule: nothing but the rule shows there.
  for (int y = 0; y < 28; ++y)
    for (int x = 400; x < 460; ++x) ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, qRgb(24, 139, 224) & 0xFFFFFF) << x << ", " << y;
}
