/*
 * Checks the building blocks of a page without a real window system: colours, default element
 * properties, symbol text, pixel drawing, and the geometry and lookup of elements. The colour,
 * default, symbol and raster tests call their functions directly on literal values. The later
 * tests build a one-page volume through a shared helper, hand it to a book with a fake toolkit,
 * start the book, and only then read elements from page 1. Positions and sizes are in page units,
 * 15 to a pixel, so expected values are often written as a pixel count times 15.
 */
#include <gtest/gtest.h>

#include "fixtures/fake_toolkit.h"
#include "framework/book.h"
#include "framework/colour.h"
#include "framework/element.h"
#include "framework/raster.h"
#include "framework/symbol_font.h"

using namespace tv;

TEST(Colour, LiteralsAreBlueGreenRed) {
  // Red sits in the lowest byte: 0x000080FF splits into blue 0x00, green 0x80 and red 0xFF, giving
  // (255, 128, 0).
  EXPECT_EQ(colourLiteral(0x000080FF), RGB(255, 128, 0));
  EXPECT_EQ(colourLiteral(0x000000EE), RGB(238, 0, 0));
  EXPECT_EQ(colourLiteral(0x00E08B18), RGB(24, 139, 224));
  EXPECT_EQ(colourLiteral(0x00FFC0C0), RGB(192, 192, 255));
  EXPECT_EQ(RGB(1, 2, 3).value, 1u + 256u * 2u + 65536u * 3u);
  EXPECT_EQ(resolve(RGB(255, 128, 0)), (Rgb{255, 128, 0}));
}

TEST(Colour, SystemColoursResolve) {
  // The top bit marks a system colour, and the low bits then pick an entry rather than hold blue,
  // green and red. Such a value needs resolve() before it has components.
  EXPECT_TRUE(colourLiteral(0x80000005).isSystem());
  EXPECT_EQ(resolve(colourLiteral(0x80000005)), (Rgb{255, 255, 255}));
  EXPECT_EQ(resolve(colourLiteral(0x80000008)), (Rgb{0, 0, 0}));
  EXPECT_EQ(resolve(sys::buttonText), (Rgb{0, 0, 0}));
  const Rgb face = resolve(sys::buttonFace);
  EXPECT_GT(face.r, 180);  // a light grey, distinct from white
  EXPECT_LT(face.r, 250);
}

TEST(ElementDefaults, EachKindStartsFromItsTable) {
  const ElementData l = label("L");
  EXPECT_TRUE(l.opaque);
  EXPECT_EQ(l.alignment, Alignment::Left);
  EXPECT_FALSE(l.autoSize);
  EXPECT_FALSE(l.wordWrap);
  EXPECT_EQ(l.foreColor, sys::buttonText);
  EXPECT_EQ(l.backColor, sys::buttonFace);
  EXPECT_EQ(l.mousePointer, Pointer::Arrow);
  EXPECT_EQ(l.font, (Font{"MS Sans Serif", 8.25f, false, 0}));

  const ElementData ln = line("Ln");
  EXPECT_EQ(ln.borderColor, sys::windowText);
  EXPECT_EQ(ln.borderWidth, 1);
  EXPECT_EQ(ln.borderStyle, BorderStyle::Solid);
  EXPECT_TRUE(ln.visible);

  const ElementData s = shape("S");
  EXPECT_EQ(s.shape, ShapeKind::Rectangle);
  EXPECT_EQ(s.fillStyle, FillStyle::None);
  EXPECT_EQ(s.fillColor, RGB(0, 0, 0));
  // Unlike a label, a shape starts transparent, so its background colour does not show until it is
  // made opaque.
  EXPECT_FALSE(s.opaque);
  EXPECT_EQ(s.backColor, sys::windowBackground);
  EXPECT_EQ(s.borderColor, sys::windowText);

  const ElementData t = textBox("T");
  EXPECT_EQ(t.borderStyle, BorderStyle::Solid);
  EXPECT_EQ(t.backColor, sys::windowBackground);
  EXPECT_EQ(t.foreColor, sys::windowText);

  EXPECT_EQ(button("B").backColor, sys::buttonFace);
  EXPECT_EQ(imageBox("I").borderStyle, BorderStyle::None);
  EXPECT_TRUE(panel("P").visible);

  EXPECT_FALSE(takesPointer(Kind::Line));
  EXPECT_FALSE(takesPointer(Kind::Shape));
  for (Kind k : {Kind::Label, Kind::TextBox, Kind::ComboBox, Kind::CommandButton, Kind::Image, Kind::PictureBox})
    EXPECT_TRUE(takesPointer(k)) << kindName(k);
}

TEST(SymbolFont, LatinLettersShowAsGreek) {
  EXPECT_EQ(mapSymbolToGreek("a"), "\u03B1");
  EXPECT_EQ(mapSymbolToGreek("S"), "\u03A3");
  EXPECT_EQ(mapSymbolToGreek("f"), "\u03C6");
  // Only the letters change here; spaces, full stops and digits come through as they are.
  EXPECT_EQ(mapSymbolToGreek("p . f"), "\u03C0 . \u03C6");
  EXPECT_EQ(mapSymbolToGreek("S p . f"), "\u03A3 \u03C0 . \u03C6");
  EXPECT_EQ(mapSymbolToGreek("W q 12"), "\u03A9 \u03B8 12");
}

TEST(Raster, OnePixelLineCoversBothEndsAndNothingElse) {
  Raster r(20, 10, Rgb{255, 255, 255});
  r.line(15, 15, 150, 15, Rgb{255, 0, 0}, 1);  // pixels (1,1) to (10,1)
  // Both ends are drawn: 15 / 15 = 1 and 150 / 15 = 10, so ten pixels are red, not nine.
  for (int x = 0; x < 20; ++x)
    EXPECT_EQ(r.at(x, 1), x >= 1 && x <= 10 ? (Rgb{255, 0, 0}) : (Rgb{255, 255, 255})) << x;
  EXPECT_EQ(r.at(5, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(r.at(5, 2), (Rgb{255, 255, 255}));
}

TEST(Raster, DiagonalIsExactAndWidePenIsWide) {
  Raster r(20, 20, Rgb{0, 0, 0});
  r.line(0, 0, 150, 150, Rgb{0, 255, 0}, 1);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(r.at(i, i), (Rgb{0, 255, 0}));
  // The pixel beside the diagonal stays black, so a one-pixel pen neither thickens the steps nor
  // blends into its neighbours.
  EXPECT_EQ(r.at(1, 0), (Rgb{0, 0, 0}));

  Raster w(20, 20, Rgb{0, 0, 0});
  w.line(75, 150, 225, 150, Rgb{0, 0, 255}, 3);  // (5,10) to (15,10), three pixels wide
  // Width 3 is centred on row 10 and covers rows 9 to 11, which leaves row 12 black.
  EXPECT_EQ(w.at(10, 9), (Rgb{0, 0, 255}));
  EXPECT_EQ(w.at(10, 11), (Rgb{0, 0, 255}));
  EXPECT_EQ(w.at(10, 12), (Rgb{0, 0, 0}));

  w.pset(15 * 2, 15 * 2, Rgb{255, 255, 0}, 1);
  EXPECT_EQ(w.at(2, 2), (Rgb{255, 255, 0}));
  EXPECT_EQ(w.at(3, 2), (Rgb{0, 0, 0}));
  // Off the surface: clipped, no fault.
  w.line(-3000, -3000, 9000, -10, Rgb{1, 1, 1}, 5);
}

namespace {

// Builds a volume whose single page holds the given element plus a panel "Pic" with a label
// "Inner" inside it. The element's name and index decide how a test looks it up.
Volume oneLabelVolume(ElementData e) {
  Volume v;
  PageDef d;
  // The element is captured by value because the page data is built when this function is called,
  // after the parameter is gone.
  d.data = [e] {
    PageData pd;
    pd.add(e);
    pd.add(panel("Pic").at(3000, 3000).size(2000, 1000));
    pd.add(label("Inner").at(100, 200).size(300, 300).in("Pic"));
    return pd;
  };
  v.pages.push_back(d);
  return v;
}

}  // namespace

TEST(LabelFit, AutoSizeFollowsTheCaptionOneLineOrWrapped) {
  tvtest::FakeToolkit tk;
  // 10 characters at 8.25 pt (11 px em): 6.6 px each, 66 px wide; a line is 14 px tall.
  Volume v = oneLabelVolume(label("A").at(100, 100).size(15, 15).withCaption("0123456789").autoSized());
  Book book(v, tk);
  book.start();
  Element a = book.alive(1)->el("A");
  EXPECT_EQ(a.width(), 66 * 15);
  EXPECT_EQ(a.height(), 14 * 15);
  EXPECT_EQ(a.left(), 100);  // grows to the right and down
  a.setCaption("01234");
  // A new caption refits the box at once: 5 characters of 6.6 px make 33 px, or 495 units.
  EXPECT_EQ(a.width(), 33 * 15);

  Volume w = oneLabelVolume(label("A").at(0, 0).size(40 * 15, 15).withCaption("0123456789").autoSized().wrapped());
  Book wrapped(w, tk);
  wrapped.start();
  Element b = wrapped.alive(1)->el("A");
  // The 66 px caption has no space to break at, so it is split within the word: six characters
  // take 39.6 of the 40 px and the other four go to a second line, giving 28 px or 420 units of
  // height.
  EXPECT_EQ(b.width(), 40 * 15);       // width stays
  EXPECT_EQ(b.height(), 2 * 14 * 15);  // height holds the wrapped lines

  // Without AutoSize the box keeps its page-data size whatever the caption.
  Volume f = oneLabelVolume(label("A").at(0, 0).size(300, 200).withCaption("a long caption that cannot fit"));
  Book fixed(f, tk);
  fixed.start();
  EXPECT_EQ(fixed.alive(1)->el("A").width(), 300);
  EXPECT_EQ(fixed.alive(1)->el("A").height(), 200);
}

TEST(Panels, ChildrenArePlacedRelativeAndHiddenWithThePanel) {
  tvtest::FakeToolkit tk;
  Volume v = oneLabelVolume(label("A").at(0, 0).size(15, 15));
  Book book(v, tk);
  book.start();
  Page& p = *book.alive(1);
  const int inner = *p.find("Inner");
  const RectF box = p.absoluteBox(inner);
  // The panel's origin is added to the child's own position: 3000 + 100 across and 3000 + 200
  // down.
  EXPECT_EQ(box.left, 3100);
  EXPECT_EQ(box.top, 3200);
  EXPECT_TRUE(p.shown(inner));
  p.el("Pic").setVisible(false);
  // Only the panel was hidden, so shown() must take the container's visibility into account as
  // well as the element's own.
  EXPECT_FALSE(p.shown(inner));
}

TEST(ElementAccess, AnIndexFindsOnlyArrayMembers) {
  tvtest::FakeToolkit tk;
  // Giving an index, even 0, makes the label an array member, so the plain name alone no longer
  // finds it.
  Volume v = oneLabelVolume(label("A", 0).at(0, 0).size(15, 15));
  Book book(v, tk);
  book.start();
  Page& p = *book.alive(1);
  EXPECT_TRUE(p.has("A", 0));
  EXPECT_FALSE(p.has("A"));
  // No index picks the plain element, whatever number is asked for.
  EXPECT_TRUE(p.has("Inner"));
  EXPECT_FALSE(p.has("Inner", -1));
  EXPECT_FALSE(p.has("Inner", 0));
}
