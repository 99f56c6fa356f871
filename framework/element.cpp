/*
 * Supplies the starting state of page elements and answers questions about their kinds. The short
 * factories such as label() and line() pass their kind to withDefaults(), and page data then
 * overrides single properties by chained calls on the result. Changing a default therefore changes
 * every element that does not set that property itself.
 */
#include "framework/element.h"

namespace tv {

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Label: return "Label";
    case Kind::Line: return "Line";
    case Kind::Shape: return "Shape";
    case Kind::TextBox: return "TextBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::CommandButton: return "CommandButton";
    case Kind::Image: return "Image";
    case Kind::PictureBox: return "PictureBox";
  }
  // Reached only by a value outside the cases above; a new kind needs its own case or it shows up
  // as "?".
  return "?";
}

// The one table of defaults: what an element of each kind is when page data sets nothing.
ElementData withDefaults(Kind kind, std::string name) {
  ElementData e;
  e.kind = kind;
  e.name = std::move(name);
  switch (kind) {
    case Kind::Label:
      // Labels start opaque on the button face colour, so one meant to let the page show through
      // must ask for transparent().
      e.opaque = true;
      e.alignment = Alignment::Left;
      e.foreColor = sys::buttonText;
      e.backColor = sys::buttonFace;
      break;
    case Kind::Line:
      e.borderColor = sys::windowText;
      e.borderWidth = 1;
      e.borderStyle = BorderStyle::Solid;
      break;
    case Kind::Shape:
      e.shape = ShapeKind::Rectangle;
      e.borderColor = sys::windowText;
      e.borderWidth = 1;
      e.borderStyle = BorderStyle::Solid;
      e.fillColor = RGB(0, 0, 0);
      // With this style the black fill colour has no effect until page data chooses another style.
      e.fillStyle = FillStyle::None;
      e.opaque = false;
      e.backColor = sys::windowBackground;
      break;
    case Kind::TextBox:
      e.borderStyle = BorderStyle::Solid;
      e.backColor = sys::windowBackground;
      e.foreColor = sys::windowText;
      break;
    case Kind::ComboBox:
      e.backColor = sys::windowBackground;
      e.foreColor = sys::windowText;
      break;
    case Kind::CommandButton:
      e.backColor = sys::buttonFace;
      e.foreColor = sys::buttonText;
      break;
    case Kind::Image:
      e.borderStyle = BorderStyle::None;
      break;
    case Kind::PictureBox:
      // A panel starts with a border, unlike an image box.
      e.borderStyle = BorderStyle::Solid;
      e.backColor = sys::buttonFace;
      break;
  }
  return e;
}

ElementData label(std::string name) { return withDefaults(Kind::Label, std::move(name)); }
ElementData line(std::string name) { return withDefaults(Kind::Line, std::move(name)); }
ElementData shape(std::string name) { return withDefaults(Kind::Shape, std::move(name)); }
ElementData textBox(std::string name) { return withDefaults(Kind::TextBox, std::move(name)); }
ElementData comboBox(std::string name) { return withDefaults(Kind::ComboBox, std::move(name)); }
ElementData button(std::string name) { return withDefaults(Kind::CommandButton, std::move(name)); }
ElementData imageBox(std::string name) { return withDefaults(Kind::Image, std::move(name)); }
ElementData panel(std::string name) { return withDefaults(Kind::PictureBox, std::move(name)); }

// Written as an exclusion: a kind added later takes the pointer unless it is named here.
// isNativeControl() works the other way round and leaves a new kind out until it is listed.
bool takesPointer(Kind k) { return k != Kind::Line && k != Kind::Shape; }

bool isNativeControl(Kind k) {
  return k == Kind::TextBox || k == Kind::ComboBox || k == Kind::CommandButton;
}

}  // namespace tv
