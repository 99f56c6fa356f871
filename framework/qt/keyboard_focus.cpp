#include "framework/qt/keyboard_focus.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "framework/book.h"
#include "framework/keyboard.h"
#include "framework/page.h"
#include "framework/qt/accessibility.h"
#include "framework/qt/page_window.h"
#include "framework/reading_model.h"
#include "framework/units.h"

namespace tv::qt {

namespace {

bool keysUsed = false;

// Black, two pixels wide, a pixel clear of the item: at least 3:1 against every colour a
// page puts around its items (white, the frame rules' blues, the light grey of the
// placeholders, the yellow step bar).
constexpr int kRingWidth = 2;
const QColor kRingColour(0, 0, 0);

PageWindow* pageWindowOf(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  return widget ? dynamic_cast<PageWindow*>(widget->window()) : nullptr;
}

std::optional<Key> keyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Q: return Key::Q;
    default: return std::nullopt;
  }
}

// The slot of the native control that has the keyboard, or -1.
int controlWithFocus(PageWindow& window) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != &window) return -1;
  Page* page = window.page();
  if (!page) return -1;
  for (int s = 0; s < page->elementCount(); ++s) {
    QWidget* control = window.control(s);
    if (control && (control == focus || control->isAncestorOf(focus))) return s;
  }
  return -1;
}

FocusKind focusKind(PageWindow& window, int control) {
  if (control < 0) return FocusKind::Label;
  QWidget* w = window.control(control);
  if (qobject_cast<QComboBox*>(w)) return FocusKind::List;
  if (qobject_cast<QLineEdit*>(w)) return FocusKind::TextField;
  return FocusKind::Button;
}

QRect canvasBox(const Page& page, int slot) {
  const RectF r = page.absoluteBox(slot);
  return QRect(QPoint(pixelOf(r.left), pixelOf(r.top)), QPoint(pixelOf(r.left + r.width) - 1, pixelOf(r.top + r.height) - 1));
}

void repaintRing(PageWindow& window, int slot) {
  Page* page = window.page();
  if (!page || slot < 0 || slot >= page->elementCount()) return;
  window.updateCanvas(focusRingBox(canvasBox(*page, slot)).adjusted(-1, -1, 1, 1));
}

// The keyboard goes to the element in `slot`: a native control takes it itself; for a label
// the window keeps it and draws the ring.
void moveFocus(PageWindow& window, int slot) {
  Page* page = window.page();
  if (!page) return;
  const int before = window.keyFocus();
  window.setKeyFocus(slot);
  repaintRing(window, before);
  repaintRing(window, slot);
  if (QWidget* control = window.control(slot)) control->setFocus(Qt::TabFocusReason);
  else window.setFocus(Qt::TabFocusReason);
  const int number = page->number();
  window.book()->focusMoved(number, slot);
  if (!window.page()) return;
  // A label turned bold under the keyboard is wider: the ring follows it.
  repaintRing(window, slot);
  announceFocus(window, slot);
}

class KeyMapFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      // The window takes the keyboard after a page turn and says so itself; the item the
      // keyboard is on is told right after, so that it is what a screen reader reads.
      auto* window = dynamic_cast<PageWindow*>(watched);
      if (window && keysUsed && window->keyFocus() >= 0) {
        QTimer::singleShot(0, window, [window] {
          if (window->page() && window->hasFocus()) announceFocus(*window, window->keyFocus());
        });
      }
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    PageWindow* window = pageWindowOf(watched);
    // Once, where the key first arrives: not again as it travels up to the window.
    if (!window || !window->page() || !window->book()) return false;
    QWidget* focus = QApplication::focusWidget();
    if (watched != (focus && focus->window() == window ? static_cast<QObject*>(focus) : window)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<Key> k = keyOf(key->key());
    if (!k) return false;
    const Qt::KeyboardModifiers m = key->modifiers();
    const KeyPress press{*k, m.testFlag(Qt::ShiftModifier) || key->key() == Qt::Key_Backtab,
                         m.testFlag(Qt::AltModifier), m.testFlag(Qt::ControlModifier)};
    const int control = controlWithFocus(*window);
    const KeyCommand command = commandFor(press, focusKind(*window, control));
    if (command == KeyCommand::None) return false;
    keysUsed = true;
    const int focused = control >= 0 ? control : window->keyFocus();
    Page& page = *window->page();
    if (command == KeyCommand::FocusNext || command == KeyCommand::FocusPrevious) {
      const int to = nextFocus(*plainReadingModelOf(page), focused, command == KeyCommand::FocusNext);
      if (to >= 0) moveFocus(*window, to);
      return true;
    }
    // The window may be gone once the command has run (a page turned): nothing touches it.
    QPointer<PageWindow> guard(window);
    const std::uint64_t instance = page.instance();
    window->book()->keyCommand(page.number(), command, focused);
    if (guard && guard->page() && guard->page()->instance() == instance) repaintRing(*guard, guard->keyFocus());
    return true;
  }
};

}  // namespace

void installKeyboard() {
  static QPointer<KeyMapFilter> filter;
  if (filter || !qApp) return;
  filter = new KeyMapFilter(qApp);
  qApp->installEventFilter(filter);
}

int pageStartItem(const ReadingModel& model) {
  for (std::size_t i = 0; i < model.items.size(); ++i)
    if (model.items[i].bounds.top >= 450 && model.items[i].parent < 0) return static_cast<int>(i);
  return -1;
}

void keyboardOnDisplay(PageWindow& window) {
  Page* page = window.page();
  if (!page) return;
  // The start of the page: its first item after the running header, the heading on most
  // pages; Tab goes on from there.
  // Read without figures: a figure takes no focus, its first label does.
  const std::shared_ptr<const ReadingModel> kept = plainReadingModelOf(*page);
  const int first = pageStartItem(*kept);
  const int start = first < 0 ? -1 : kept->items[static_cast<std::size_t>(first)].slot();
  window.setKeyFocus(start);
  if (!keysUsed) return;
  window.setFocus(Qt::OtherFocusReason);
  announceFocus(window, start);
}

bool focusRingShown() { return keysUsed; }

QRect focusRingBox(const QRect& item) { return item.adjusted(-1 - kRingWidth, -1 - kRingWidth, 1 + kRingWidth, 1 + kRingWidth); }

void paintFocusRing(QPainter& painter, PageWindow& window) {
  Page* page = window.page();
  const int slot = window.keyFocus();
  if (!keysUsed || !page || slot < 0 || slot >= page->elementCount() || !page->shown(slot)) return;
  // Only on what Tab reaches: the start of a page is no place to act on. Painting keeps
  // nothing: the model kept since the page last changed, or one built for this paint.
  const std::shared_ptr<const ReadingModel> kept = page->keptReadingModel(false);
  std::optional<ReadingModel> built;
  const ReadingModel& m = kept ? *kept : built.emplace(buildReadingModel(*page));
  const int item = m.itemOf(slot);
  if (item < 0 || !m.items[static_cast<std::size_t>(item)].focusable()) return;
  const QRect ring = focusRingBox(canvasBox(*page, slot));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kRingColour);
  // Four bars, so the ring is exactly kRingWidth pixels wide whatever the pen rules.
  painter.drawRect(QRect(ring.left(), ring.top(), ring.width(), kRingWidth));
  painter.drawRect(QRect(ring.left(), ring.bottom() - kRingWidth + 1, ring.width(), kRingWidth));
  painter.drawRect(QRect(ring.left(), ring.top(), kRingWidth, ring.height()));
  painter.drawRect(QRect(ring.right() - kRingWidth + 1, ring.top(), kRingWidth, ring.height()));
  painter.restore();
}

}  // namespace tv::qt
