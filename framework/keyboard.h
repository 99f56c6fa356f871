#pragma once
// The keyboard of every page, held by the book, never by a page: each key does what a click
// on a navigation label, on the focused item or the page's double click already does, so no
// page has a key handler of its own.
//
//   Tab, Shift+Tab          the next or previous item Tab reaches, in reading order
//   Enter, Space            a click on the focused label (Enter also on a push button, which
//                           takes Space itself)
//   Page Down, Alt+Right    "Next"            (also in a field)
//   Page Up, Alt+Left       "Return"          (also in a field)
//   Home                    "Contents"        (not in a text field, where it moves the cursor)
//   Escape                  closes the shown panels, as the page's double click does
//   Ctrl+Q                  "Exit"
//
// In a text field or list every other key keeps its own meaning.
#include <string>

namespace tv {

class Page;
struct ReadingModel;

enum class Key { Tab, Enter, Space, PageDown, PageUp, Right, Left, Home, Escape, Q, Other };

struct KeyPress {
  Key key = Key::Other;
  bool shift = false, alt = false, ctrl = false;
};

// Where the keyboard is: on the page or a label, or in a text field, list or push button.
enum class FocusKind { Label, TextField, List, Button };

enum class KeyCommand { None, FocusNext, FocusPrevious, Activate, Next, Return, Contents, ClosePanels, Exit };

const char* keyCommandName(KeyCommand c);

KeyCommand commandFor(const KeyPress& k, FocusKind focus);

// The element a navigation command clicks on the page ("LblNext" for Next), or "" when the
// command is not a navigation.
std::string navigationLabelOf(KeyCommand c);

// Whether the page shows a panel a double click would close.
bool hasShownPanel(const Page& page);

// The item Tab (forward) or Shift+Tab reaches from the item standing for `slot` (-1: the
// start of the page, before its first item): the slot of its element, or -1 when the page has
// nothing Tab reaches. The order wraps around.
int nextFocus(const ReadingModel& m, int slot, bool forward);

}  // namespace tv
