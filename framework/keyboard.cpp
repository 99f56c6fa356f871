/*
 * Turns a key press into a command, a command into the name of the label it clicks, and a focus
 * position into the next one. The functions only compute answers and keep no state, so carrying a
 * command out is left to the caller. The kind of focus matters as much as the key, because fields
 * keep some keys for themselves.
 */
#include "framework/keyboard.h"

#include "framework/page.h"
#include "framework/reading_model.h"

namespace tv {

const char* keyCommandName(KeyCommand c) {
  switch (c) {
    case KeyCommand::None: return "none";
    case KeyCommand::FocusNext: return "focus next";
    case KeyCommand::FocusPrevious: return "focus previous";
    case KeyCommand::Activate: return "activate";
    case KeyCommand::Next: return "next";
    case KeyCommand::Return: return "return";
    case KeyCommand::Contents: return "contents";
    case KeyCommand::ClosePanels: return "close panels";
    case KeyCommand::Exit: return "exit";
  }
  return "none";
}

KeyCommand commandFor(const KeyPress& k, FocusKind focus) {
  // Shift is left out of this test, so Shift+Page Down still means Next and Shift+Enter still
  // activates. The arrow and Home cases test Shift themselves, so Alt+Shift+Right and Shift+Home
  // give no command.
  const bool plain = !k.alt && !k.ctrl;
  switch (k.key) {
    case Key::Tab:
      if (k.alt || k.ctrl) return KeyCommand::None;
      return k.shift ? KeyCommand::FocusPrevious : KeyCommand::FocusNext;
    case Key::PageDown:
      return plain ? KeyCommand::Next : KeyCommand::None;
    case Key::PageUp:
      return plain ? KeyCommand::Return : KeyCommand::None;
    case Key::Right:
      return k.alt && !k.ctrl && !k.shift ? KeyCommand::Next : KeyCommand::None;
    case Key::Left:
      return k.alt && !k.ctrl && !k.shift ? KeyCommand::Return : KeyCommand::None;
    case Key::Home:
      // In a field Home moves the cursor.
      return plain && !k.shift && (focus == FocusKind::Label || focus == FocusKind::Button) ? KeyCommand::Contents
                                                                                            : KeyCommand::None;
    case Key::Escape:
      return plain ? KeyCommand::ClosePanels : KeyCommand::None;
    case Key::Q:
      return k.ctrl && !k.alt ? KeyCommand::Exit : KeyCommand::None;
    case Key::Enter:
      // A push button takes Enter as a click too; a field keeps it.
      return plain && (focus == FocusKind::Label || focus == FocusKind::Button) ? KeyCommand::Activate
                                                                                : KeyCommand::None;
    case Key::Space:
      // A push button clicks itself on Space, as the toolkit's buttons do; a field keeps it.
      return plain && focus == FocusKind::Label ? KeyCommand::Activate : KeyCommand::None;
    case Key::Other:
      break;
  }
  return KeyCommand::None;
}

std::string navigationLabelOf(KeyCommand c) {
  switch (c) {
    case KeyCommand::Next: return "LblNext";
    case KeyCommand::Return: return "LblReturn";
    case KeyCommand::Contents: return "LblContents";
    case KeyCommand::Exit: return "LblExit";
    default: return "";
  }
}

bool hasShownPanel(const Page& page) {
  // shown() also checks the enclosing panels, so a visible panel inside a hidden one does not
  // count.
  for (int s = 0; s < page.elementCount(); ++s)
    if (page.element(s).kind == Kind::PictureBox && page.shown(s)) return true;
  return false;
}

// Compares item indices, so focusOrder() has to be ascending, but the current item need not be in
// it. With an order of 2, 5, 9, forward from 6 gives 9 and from 9 wraps to 2; backward from 6
// gives 5 and from 2 wraps to 9.
int nextFocus(const ReadingModel& m, int slot, bool forward) {
  const std::vector<int> order = m.focusOrder();
  if (order.empty()) return -1;
  // A slot for which itemOf gives a negative index is treated like -1: forward starts at the first
  // item, backward at the last.
  const int at = slot < 0 ? -1 : m.itemOf(slot);
  if (at < 0) return forward ? m.items[static_cast<std::size_t>(order.front())].slot()
                             : m.items[static_cast<std::size_t>(order.back())].slot();
  // The first focusable item after (or before) the current one, in reading order.
  if (forward) {
    for (int i : order)
      if (i > at) return m.items[static_cast<std::size_t>(i)].slot();
    return m.items[static_cast<std::size_t>(order.front())].slot();
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (*it < at) return m.items[static_cast<std::size_t>(*it)].slot();
  return m.items[static_cast<std::size_t>(order.back())].slot();
}

}  // namespace tv
