#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/colour.h"
#include "framework/font.h"

namespace tv {

enum class Kind { Label, Line, Shape, TextBox, ComboBox, CommandButton, Image, PictureBox };

const char* kindName(Kind k);

// Pointer shapes an element can ask for.
enum class Pointer { Arrow = 0, SizeAll = 15, Custom = 99 };

enum class Alignment { Left = 0, Right = 1, Centre = 2 };

// Outline styles of lines and shapes.
enum class BorderStyle { None = 0, Solid = 1, Dotted = 3, InsideSolid = 6 };

enum class ShapeKind { Rectangle = 0, Oval = 2, Circle = 3 };

enum class FillStyle { Solid = 0, None = 1, Vertical = 3, UpwardDiagonal = 4, DownwardDiagonal = 5, DiagonalCross = 7 };

// An embedded picture: the bytes of a bitmap or JPEG file compiled into the program.
struct Picture {
  std::span<const std::uint8_t> bytes;
};

// A place in another label's caption: the characters from byte `offset` of label `label`;
// with a `length`, the run of `length` bytes from there, which the element is centred on
// (a line underlines it).
struct TextAnchor {
  std::string label;
  std::size_t offset = 0;
  std::size_t length = 0;
  bool operator==(const TextAnchor&) const = default;
};

// One element as page data describes it, and as a live page holds its current values.
// Every property not written by page data keeps the default of its kind (see element.cpp).
struct ElementData {
  Kind kind = Kind::Label;
  std::string name;
  std::optional<std::int16_t> index;  // set for members of an element array
  std::string container;              // name of the panel holding this element, empty at page level

  float left = 0, top = 0, width = 0, height = 0;  // twips
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;            // twips, lines only

  std::string caption;
  std::string text;
  std::vector<std::string> list;

  Colour foreColor, backColor, borderColor, fillColor;
  bool opaque = true;  // BackStyle: 1 opaque, 0 transparent
  Alignment alignment = Alignment::Left;
  bool autoSize = false, wordWrap = false;
  Font font;
  Pointer mousePointer = Pointer::Arrow;
  bool mouseIcon = false;
  bool rightToLeft = false;
  int borderWidth = 1;  // pixels
  BorderStyle borderStyle = BorderStyle::Solid;
  bool visible = true;
  ShapeKind shape = ShapeKind::Rectangle;
  FillStyle fillStyle = FillStyle::None;
  bool stretch = false;
  std::optional<Picture> picture;

  // Placement worked out when the page is created, from the toolkit's own text layout, so
  // that it holds in whatever font the machine ends up with:
  // a label laid over a word of another label's caption (a keyword overlay) takes its Left
  // and Top from where that word stands; an element centred on a run of another caption (a
  // sign drawn into a gap left blank in a note) takes them from where that run stands;
  std::optional<TextAnchor> over;
  // an auto-sized label that keeps its right edge grows to the left when it is fitted.
  bool keepRight = false;
  // The caption is the volume's own wording (paragraphs, labels told by their meaning), which
  // the spell check reads; fixed captions, kept exactly as they stand, leave it false.
  bool prose = false;

  // Builders for page data: each sets one property and returns the element for chaining.
  ElementData& at(float l, float t) { left = l; top = t; return *this; }
  ElementData& size(float w, float h) { width = w; height = h; return *this; }
  ElementData& from(float ax, float ay) { x1 = ax; y1 = ay; return *this; }
  ElementData& to(float bx, float by) { x2 = bx; y2 = by; return *this; }
  ElementData& withCaption(std::string c) { caption = std::move(c); return *this; }
  ElementData& withText(std::string t) { text = std::move(t); return *this; }
  ElementData& items(std::vector<std::string> l) { list = std::move(l); return *this; }
  ElementData& fore(Colour c) { foreColor = c; return *this; }
  ElementData& back(Colour c) { backColor = c; return *this; }
  ElementData& border(Colour c) { borderColor = c; return *this; }
  ElementData& fill(Colour c, FillStyle s) { fillColor = c; fillStyle = s; return *this; }
  ElementData& transparent() { opaque = false; return *this; }
  ElementData& opaqueBack() { opaque = true; return *this; }
  ElementData& align(Alignment a) { alignment = a; return *this; }
  ElementData& autoSized() { autoSize = true; return *this; }
  ElementData& wrapped() { wordWrap = true; return *this; }
  ElementData& withFont(Font f) { font = std::move(f); return *this; }
  ElementData& pointer(Pointer p) { mousePointer = p; return *this; }
  ElementData& hand() { mousePointer = Pointer::Custom; mouseIcon = true; return *this; }
  ElementData& handIcon() { mouseIcon = true; return *this; }
  ElementData& rtl() { rightToLeft = true; return *this; }
  ElementData& width_px(int w) { borderWidth = w; return *this; }
  ElementData& style(BorderStyle s) { borderStyle = s; return *this; }
  ElementData& hidden() { visible = false; return *this; }
  ElementData& shaped(ShapeKind s) { shape = s; return *this; }
  ElementData& stretched() { stretch = true; return *this; }
  ElementData& image(Picture p) { picture = p; return *this; }
  ElementData& in(std::string panel) { container = std::move(panel); return *this; }
  ElementData& member(std::int16_t i) { index = i; return *this; }
  ElementData& overText(std::string l, std::size_t offset) { over = TextAnchor{std::move(l), offset}; return *this; }
  ElementData& centredOver(std::string l, std::size_t offset, std::size_t length) {
    over = TextAnchor{std::move(l), offset, length};
    return *this;
  }
  // A line under that run instead: it spans the run's glyphs at the foot of its line.
  ElementData& underText(std::string l, std::size_t offset, std::size_t length) {
    return centredOver(std::move(l), offset, length);
  }
  ElementData& growsLeft() { keepRight = true; return *this; }
  ElementData& ours() { prose = true; return *this; }
};

// Builders: an element of the given kind with that kind's defaults.
ElementData label(std::string name);
ElementData line(std::string name);
ElementData shape(std::string name);
ElementData textBox(std::string name);
ElementData comboBox(std::string name);
ElementData button(std::string name);
ElementData imageBox(std::string name);
ElementData panel(std::string name);
ElementData withDefaults(Kind kind, std::string name);

// Element arrays: label("Label1", 3) is member 3 of the array Label1.
inline ElementData label(std::string name, std::int16_t i) { return label(std::move(name)).member(i); }
inline ElementData line(std::string name, std::int16_t i) { return line(std::move(name)).member(i); }

// Whether the pointer can land on an element of this kind (lines and shapes never take events).
bool takesPointer(Kind k);

// Whether the toolkit shows this kind as a native control in front of the canvas.
bool isNativeControl(Kind k);

}  // namespace tv
