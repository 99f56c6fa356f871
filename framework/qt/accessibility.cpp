#include "framework/qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLineEdit>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <map>

#include "framework/book.h"
#include "framework/keyboard.h"
#include "framework/page.h"
#include "framework/qt/keyboard_focus.h"
#include "framework/qt/page_window.h"
#include "framework/reading_model.h"
#include "framework/units.h"

// An object as AT-SPI names it in an event: the bus name of its program and its path.
struct AtspiObjectReference {
  QString service;
  QDBusObjectPath path;
};
Q_DECLARE_METATYPE(AtspiObjectReference)

QDBusArgument& operator<<(QDBusArgument& a, const AtspiObjectReference& r) {
  a.beginStructure();
  a << r.service << r.path;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, AtspiObjectReference& r) {
  a.beginStructure();
  a >> r.service >> r.path;
  a.endStructure();
  return a;
}

namespace tv::qt {

std::vector<LanguageRun> languageRuns(const QString& text, const QString& language) {
  // The reading model's runs, from bytes of UTF-8 to the characters a reader counts.
  const std::string utf8 = text.toStdString();
  std::vector<LanguageRun> runs;
  for (const tv::LanguageRun& r : tv::languageRuns(utf8, language.isEmpty() ? std::string("en") : language.toStdString())) {
    const int start = static_cast<int>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(r.offset)).size());
    const int length = static_cast<int>(QString::fromUtf8(utf8.data() + r.offset, static_cast<qsizetype>(r.length)).size());
    runs.push_back({start, start + length, QString::fromStdString(r.language)});
  }
  return runs;
}

namespace {

// The model of each window's page, built again after every change the page shows, and what
// the items said then, to tell which changed.
struct WindowState {
  std::uint64_t instance = 0;
  bool stale = false;        // the page changed while no screen reader listened
  std::uint64_t named = 0;   // the page whose fields carry their names
  std::shared_ptr<const ReadingModel> kept = std::make_shared<const ReadingModel>();
  const ReadingModel& model() const { return *kept; }
  std::map<int, std::string> said;  // slot -> text
  std::map<int, std::string> panels;  // slot -> name of each panel shown
  std::map<int, QString> described;  // slot -> what the item last told the reader
  std::map<int, QAccessible::Id> items;  // slot -> registered object
  std::map<int, QAccessible::Id> blocks;  // block index -> registered object
  // The tree a reader walks: the page (-1), blocks (-2 - index) and items (their index).
  std::shared_ptr<const ReadingModel> treeModel;
  QAccessible::Id document = 0;
  // The page as one text, in reading order, and where each item's line starts in it.
  std::shared_ptr<const ReadingModel> textModel;
  QString text;
  std::map<int, int> lineOf;  // item index -> offset
  std::map<int, std::vector<int>> kids;
  std::map<int, int> up;
};

void rememberPanels(WindowState& st, const ReadingModel& m) {
  st.panels.clear();
  for (const ReadingItem& it : m.items)
    if (it.role == ReadingRole::Panel) st.panels[it.slot()] = it.name;
}

std::map<const PageWindow*, WindowState>& states() {
  static std::map<const PageWindow*, WindowState> s;
  return s;
}

WindowState& stateOf(const PageWindow& window) {
  WindowState& st = states()[&window];
  Page* page = window.page();
  const std::uint64_t instance = page ? page->instance() : 0;
  if (st.instance != instance || st.stale) {
    st.instance = instance;
    st.stale = false;
    st.kept = page ? readingModelOf(*page) : std::make_shared<const ReadingModel>();
    st.said.clear();
    st.described.clear();
    for (const ReadingItem& it : st.model().items) st.said[it.slot()] = it.text;
    rememberPanels(st, st.model());
  }
  return st;
}

QAccessible::Role roleOf(ReadingRole r) {
  switch (r) {
    case ReadingRole::Heading: return QAccessible::Heading;
    case ReadingRole::Text: return QAccessible::StaticText;
    case ReadingRole::Link: return QAccessible::Link;
    case ReadingRole::Button: return QAccessible::Button;
    case ReadingRole::TextField: return QAccessible::EditableText;
    case ReadingRole::List: return QAccessible::ComboBox;
    case ReadingRole::PushButton: return QAccessible::Button;
    case ReadingRole::Panel: return QAccessible::Grouping;
    // AT-SPI's image: Qt has no figure role of its own.
    case ReadingRole::Figure: return QAccessible::Graphic;
  }
  return QAccessible::StaticText;
}

QAccessibleInterface* interfaceFor(PageWindow& window, int slot);

bool promptOpen() { return QApplication::activeModalWidget() != nullptr; }

// The tree of the page's objects, in reading order: the page holds its paragraphs, lists,
// tables and the items standing in none; a block holds the blocks and items inside it; a
// panel or a figure its own items (a panel shown from a list item stands in that item).
int blockNode(int block) { return -2 - block; }
bool isBlockNode(int node) { return node <= -2; }
int blockOfNode(int node) { return -2 - node; }

// The panel or figure item a block stands inside, or -1.
int containerOf(const ReadingModel& m, int block) {
  const ReadingBlock& b = m.blocks[static_cast<std::size_t>(block)];
  if (b.count > 0) return m.items[static_cast<std::size_t>(b.first)].parent;
  return b.parent >= 0 ? containerOf(m, b.parent) : -1;
}

class TreeBuilder : public ReadingVisitor {
 public:
  TreeBuilder(const ReadingModel& m, WindowState& st) : m_(m), st_(st) {}
  void openBlock(int b) override {
    const int inside = containerOf(m_, b);
    const int parent = m_.blocks[static_cast<std::size_t>(b)].parent;
    add(parent >= 0 && containerOf(m_, parent) == inside ? blockNode(parent) : inside, blockNode(b));
  }
  void item(int i) override {
    const ReadingItem& it = m_.items[static_cast<std::size_t>(i)];
    add(it.block >= 0 && containerOf(m_, it.block) == it.parent ? blockNode(it.block) : it.parent, i);
  }

 private:
  void add(int parent, int node) {
    if (st_.up.count(node)) return;
    st_.up[node] = parent;
    st_.kids[parent].push_back(node);
  }
  const ReadingModel& m_;
  WindowState& st_;
};

WindowState& treeOf(PageWindow& window) {
  WindowState& st = stateOf(window);
  if (st.treeModel != st.kept) {
    st.treeModel = st.kept;
    st.kids.clear();
    st.up.clear();
    TreeBuilder builder(st.model(), st);
    st.model().walk(builder);
    // Whatever the walk did not meet still has its place under its holder.
    for (std::size_t i = 0; i < st.model().items.size(); ++i)
      if (!st.up.count(static_cast<int>(i))) {
        st.up[static_cast<int>(i)] = st.model().items[i].parent;
        st.kids[st.model().items[i].parent].push_back(static_cast<int>(i));
      }
  }
  return st;
}

const std::vector<int>& childrenOf(PageWindow& window, int node) {
  static const std::vector<int> none;
  WindowState& st = treeOf(window);
  auto found = st.kids.find(node);
  return found == st.kids.end() ? none : found->second;
}

int parentOf(PageWindow& window, int node) {
  WindowState& st = treeOf(window);
  auto found = st.up.find(node);
  return found == st.up.end() ? -1 : found->second;
}

QAccessibleInterface* blockInterfaceFor(PageWindow& window, int block);

QAccessibleInterface* documentInterfaceFor(PageWindow& window);

QAccessibleInterface* nodeInterface(PageWindow& window, int node) {
  if (node == -1) return documentInterfaceFor(window);
  if (isBlockNode(node)) return blockInterfaceFor(window, blockOfNode(node));
  const ReadingItem& it = stateOf(window).model().items[static_cast<std::size_t>(node)];
  if (QWidget* control = window.control(it.slot())) return QAccessible::queryAccessibleInterface(control);
  return interfaceFor(window, it.slot());
}

QAccessibleInterface* childInterface(PageWindow& window, int node, int index) {
  const std::vector<int>& kids = childrenOf(window, node);
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return nodeInterface(window, kids[static_cast<std::size_t>(index)]);
}

int indexAmong(PageWindow& window, int parentItem, const QAccessibleInterface* child);

// Where a box of the page (twips) is on the screen, as the window fits the canvas.
QRect screenRectOf(PageWindow& window, const RectF& bounds) {
  const qreal scale = window.fit().scale;
  const QRect local(window.windowPointOf(bounds.left, bounds.top).toPoint(),
                    QSize(qRound(bounds.width / kTwipsPerPixel * scale), qRound(bounds.height / kTwipsPerPixel * scale)));
  return QRect(window.mapToGlobal(local.topLeft()), local.size());
}

// The text of an object a reader reads but does not edit: a caption, a paragraph, the page.
// Its text attributes are its language runs.
class ShownText : public QAccessibleTextInterface {
 public:
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return shown().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(shown().size()); }
  int offsetAtPoint(const QPoint&) const override { return 0; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    const QString text = shown();
    *start = 0;
    *end = static_cast<int>(text.size());
    QString language = shownLanguage();
    if (language.isEmpty()) return {};
    for (const LanguageRun& run : languageRuns(text, language))
      if (offset >= run.start && offset < run.end) {
        *start = run.start;
        *end = run.end;
        language = run.language;
      }
    const QString mode = writingMode();
    return QStringLiteral("language:") + language + (mode.isEmpty() ? QString() : QStringLiteral(";writing-mode:") + mode);
  }

 protected:
  virtual QString shown() const = 0;
  virtual QString shownLanguage() const = 0;  // empty while the object is gone
  virtual QString writingMode() const { return {}; }
};

// One item of the reading model that has no widget of its own: a caption, a clickable label,
// a panel.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface, public ShownText {
 public:
  ItemAccessible(PageWindow& window, int slot) : window_(&window), slot_(slot), instance_(instanceNow()) {}

  bool isValid() const override { return item() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* parent() const override {
    return isValid() ? nodeInterface(*window_, parentOf(*window_, itemIndex())) : nullptr;
  }
  QAccessibleInterface* child(int index) const override {
    return isValid() ? childInterface(*window_, itemIndex(), index) : nullptr;
  }
  int childCount() const override {
    return isValid() ? static_cast<int>(childrenOf(*window_, itemIndex()).size()) : 0;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return isValid() ? indexAmong(*window_, itemIndex(), c) : -1;
  }
  QString text(QAccessible::Text t) const override {
    const ReadingItem* it = item();
    if (!it) return {};
    if (t == QAccessible::Name) return QString::fromStdString(it->name);
    if (t == QAccessible::Value && it->role == ReadingRole::Text) return QString::fromStdString(it->text);
    if (t == QAccessible::Description) {
      const auto& described = stateOf(*window_).described;
      auto found = described.find(slot_);
      return found == described.end() ? QString() : found->second;
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const ReadingItem* it = item();
    return it && window_ ? screenRectOf(*window_, it->bounds) : QRect();
  }
  QAccessible::Role role() const override {
    const ReadingItem* it = item();
    return it ? roleOf(it->role) : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const ReadingItem* it = item();
    if (!it) {
      s.invalid = true;
      return s;
    }
    s.focusable = it->focusable();
    s.focused = it->focusable() && window_->keyFocus() == slot_ && window_->hasFocus();
    s.readOnly = true;
    if (it->clickable) s.linked = it->role == ReadingRole::Link;
    if (it->role == ReadingRole::Panel) s.expanded = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    const ReadingItem* it = item();
    if (!it) return nullptr;
    if (t == QAccessible::ActionInterface && it->clickable) return static_cast<QAccessibleActionInterface*>(this);
    if (t == QAccessible::TextInterface && it->role != ReadingRole::Panel && it->role != ReadingRole::Figure) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  // Actions: the click the label takes.
  QStringList actionNames() const override {
    const ReadingItem* it = item();
    return it && it->clickable ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    const ReadingItem* it = item();
    // While a prompt waits for its answer the page behind it takes no action, as it takes
    // no click and no key.
    if (!it || !it->clickable || name != pressAction() || promptOpen()) return;
    // Later, from the event loop: the click may turn the page, and the objects of the page
    // left go with it, this one too.
    QPointer<PageWindow> w = window_;
    const int slot = slot_;
    const std::uint64_t instance = instance_;
    QTimer::singleShot(0, [w, slot, instance] {
      if (!w || !w->page() || w->page()->instance() != instance || promptOpen()) return;
      w->book()->keyCommand(w->page()->number(), KeyCommand::Activate, slot);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Return")}; }

  // Text: the caption, in its language.
  QRect characterRect(int) const override { return rect(); }
  QString shownLanguage() const override {
    const ReadingItem* it = item();
    return it ? QString::fromStdString(it->language) : QString();
  }
  QString writingMode() const override {
    const ReadingItem* it = item();
    return it && it->rightToLeft ? QStringLiteral("rl") : QStringLiteral("lr");
  }

 private:
  std::uint64_t instanceNow() const { return window_ && window_->page() ? window_->page()->instance() : 0; }
  const ReadingModel& model() const { return stateOf(*window_).model(); }
  int itemIndex() const { return window_ ? model().itemOf(slot_) : -1; }
  const ReadingItem* item() const {
    if (!window_ || !window_->page() || window_->page()->instance() != instance_) return nullptr;
    const int i = itemIndex();
    return i < 0 ? nullptr : &model().items[static_cast<std::size_t>(i)];
  }
  QString shown() const override {
    const ReadingItem* it = item();
    return it ? QString::fromStdString(it->text.empty() ? it->name : it->text) : QString();
  }

  QPointer<PageWindow> window_;
  int slot_;
  std::uint64_t instance_;
};

// The object kept under `key` (an item's slot, a block's index), made and registered the
// first time a reader asks for it.
template <class Object>
QAccessibleInterface* keptObject(std::map<int, QAccessible::Id>& ids, PageWindow& window, int key) {
  auto found = ids.find(key);
  if (found != ids.end())
    if (QAccessibleInterface* iface = QAccessible::accessibleInterface(found->second)) return iface;
  auto* iface = new Object(window, key);
  ids[key] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

QAccessibleInterface* interfaceFor(PageWindow& window, int slot) {
  return keptObject<ItemAccessible>(stateOf(window).items, window, slot);
}

int indexAmong(PageWindow& window, int node, const QAccessibleInterface* child) {
  const std::vector<int>& kids = childrenOf(window, node);
  for (std::size_t k = 0; k < kids.size(); ++k)
    if (nodeInterface(window, kids[k]) == child) return static_cast<int>(k);
  return -1;
}

QAccessible::Role roleOf(BlockKind k) {
  switch (k) {
    case BlockKind::Paragraph: return QAccessible::Paragraph;
    case BlockKind::List: return QAccessible::List;
    case BlockKind::ListItem: return QAccessible::ListItem;
    case BlockKind::Table: return QAccessible::Table;
    case BlockKind::Row: return QAccessible::Row;
    case BlockKind::Cell: return QAccessible::Cell;
  }
  return QAccessible::Paragraph;
}

// A paragraph, list, list item, table, row or cell of the page: it holds its items, and a
// paragraph, list item or cell reads its whole text (a paragraph's lines joined).
class BlockAccessible : public QAccessibleInterface, public ShownText {
 public:
  BlockAccessible(PageWindow& window, int block)
      : window_(&window), block_(block), instance_(window.page() ? window.page()->instance() : 0) {}

  bool isValid() const override { return block() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return isValid() ? nodeInterface(*window_, parentOf(*window_, blockNode(block_))) : nullptr;
  }
  QAccessibleInterface* child(int index) const override { return isValid() ? childInterface(*window_, blockNode(block_), index) : nullptr; }
  int childCount() const override { return isValid() ? static_cast<int>(childrenOf(*window_, blockNode(block_)).size()) : 0; }
  int indexOfChild(const QAccessibleInterface* c) const override { return isValid() ? indexAmong(*window_, blockNode(block_), c) : -1; }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const ReadingBlock* b = block();
    return b ? screenRectOf(*window_, b->bounds) : QRect();
  }
  QAccessible::Role role() const override {
    const ReadingBlock* b = block();
    return b ? roleOf(b->kind) : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = !isValid();
    s.readOnly = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    const ReadingBlock* b = block();
    if (t == QAccessible::TextInterface && b &&
        (b->kind == BlockKind::Paragraph || b->kind == BlockKind::ListItem || b->kind == BlockKind::Cell))
      return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  QRect characterRect(int) const override { return rect(); }
  QString shownLanguage() const override {
    const ReadingBlock* b = block();
    return b ? QString::fromStdString(b->language) : QString();
  }

 private:
  const ReadingBlock* block() const {
    if (!window_ || !window_->page() || window_->page()->instance() != instance_) return nullptr;
    const ReadingModel& m = stateOf(*window_).model();
    return block_ < static_cast<int>(m.blocks.size()) ? &m.blocks[static_cast<std::size_t>(block_)] : nullptr;
  }
  QString shown() const override {
    const ReadingBlock* b = block();
    return b ? QString::fromStdString(b->text) : QString();
  }

  QPointer<PageWindow> window_;
  int block_;
  std::uint64_t instance_;
};

QAccessibleInterface* blockInterfaceFor(PageWindow& window, int block) {
  return keptObject<BlockAccessible>(stateOf(window).blocks, window, block);
}

// The page's text: one line per paragraph, list item, cell and item standing in none of
// them, in reading order; a figure by its name, a field or list by its name and value.
class PageText {
 public:
  PageText(PageWindow& window, WindowState& st) : window_(window), st_(st), m_(st.model()) {}
  void add(int node) {
    if (isBlockNode(node)) {
      const ReadingBlock& b = m_.blocks[static_cast<std::size_t>(blockOfNode(node))];
      const bool whole = b.kind == BlockKind::Paragraph || b.kind == BlockKind::ListItem || b.kind == BlockKind::Cell;
      if (whole && !QString::fromStdString(b.text).simplified().isEmpty()) {
        for (int i = b.first; i < b.end(); ++i) st_.lineOf[i] = static_cast<int>(st_.text.size());
        line(b.text);
        return;
      }
    } else if (node >= 0) {
      const ReadingItem& it = m_.items[static_cast<std::size_t>(node)];
      st_.lineOf[node] = static_cast<int>(st_.text.size());
      if (it.role == ReadingRole::Figure) {
        for (int k : childrenOf(window_, node)) st_.lineOf[k] = st_.lineOf[node];
        line(it.name);
        return;
      }
      if (it.role == ReadingRole::Panel) line(it.name);
      else if (it.editable) line(it.name + " " + it.text);
      else line(it.text.empty() ? it.name : it.text);
    }
    for (int k : childrenOf(window_, node)) add(k);
  }

 private:
  void line(const std::string& text) {
    const QString t = QString::fromStdString(text).simplified();
    if (!t.isEmpty()) st_.text += t + QLatin1Char('\n');
  }
  PageWindow& window_;
  WindowState& st_;
  const ReadingModel& m_;
};

WindowState& textOf(PageWindow& window) {
  WindowState& st = treeOf(window);
  if (st.textModel != st.kept) {
    st.textModel = st.kept;
    st.text.clear();
    st.lineOf.clear();
    PageText(window, st).add(-1);
  }
  return st;
}

// The page as a document, between the window and the page's blocks and items: what Orca's
// say-all reads from where the keyboard is to the end of the page, and where the keyboard
// lands after a turn (on the page's first item, which Tab does not reach).
class DocumentAccessible : public QAccessibleInterface, public ShownText {
 public:
  explicit DocumentAccessible(PageWindow& window)
      : window_(&window), instance_(window.page() ? window.page()->instance() : 0) {}

  bool isValid() const override { return window_ && window_->page() && window_->page()->instance() == instance_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr; }
  QAccessibleInterface* child(int index) const override { return isValid() ? childInterface(*window_, -1, index) : nullptr; }
  int childCount() const override { return isValid() ? static_cast<int>(childrenOf(*window_, -1).size()) : 0; }
  int indexOfChild(const QAccessibleInterface* c) const override { return isValid() ? indexAmong(*window_, -1, c) : -1; }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    // Named after the page's first item, its heading on most pages.
    const ReadingModel& m = stateOf(*window_).model();
    const int first = pageStartItem(m);
    return first < 0 ? QString() : QString::fromStdString(m.items[static_cast<std::size_t>(first)].name);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    return window_ ? QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size()) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Document; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = !isValid();
    s.readOnly = true;
    s.focusable = true;
    s.focused = isValid() && landed(*window_);
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
  }

  int cursorPosition() const override {
    if (!isValid()) return 0;
    WindowState& st = textOf(*window_);
    auto found = st.lineOf.find(st.model().itemOf(window_->keyFocus()));
    return found == st.lineOf.end() ? 0 : found->second;
  }
  QRect characterRect(int) const override { return rect(); }
  QString shownLanguage() const override { return QStringLiteral("en"); }

  // The keyboard is on the page's first item, which is no item Tab reaches: the document has it.
  static bool landed(PageWindow& window) {
    if (!window.hasFocus()) return false;
    const int item = stateOf(window).model().itemOf(window.keyFocus());
    return item < 0 || !stateOf(window).model().items[static_cast<std::size_t>(item)].focusable();
  }

 private:
  QString shown() const override { return isValid() ? textOf(*window_).text : QString(); }
  QPointer<PageWindow> window_;
  std::uint64_t instance_;
};

QAccessibleInterface* documentInterfaceFor(PageWindow& window) {
  WindowState& st = stateOf(window);
  if (QAccessibleInterface* iface = st.document ? QAccessible::accessibleInterface(st.document) : nullptr) return iface;
  auto* iface = new DocumentAccessible(window);
  st.document = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

// The page window: its children are the page's items.
class PageAccessible : public QAccessibleWidget {
 public:
  explicit PageAccessible(PageWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}

  PageWindow* page() const { return static_cast<PageWindow*>(widget()); }
  int childCount() const override { return page()->page() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && page()->page() ? documentInterfaceFor(*page()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override { return c && c == child(0) ? 0 : -1; }
  QAccessibleInterface* focusChild() const override {
    if (QWidget* focus = page()->focusWidget(); focus && focus != page()) return QAccessible::queryAccessibleInterface(focus);
    if (DocumentAccessible::landed(*page())) return child(0);
    const int slot = page()->keyFocus();
    return slot >= 0 && stateOf(*page()).model().itemOf(slot) >= 0 ? interfaceFor(*page(), slot) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
};

// A control's place in the tree: under the block or container its item stands in, not under
// the window that is its widget parent (Orca takes an object its parent does not count among
// its children for one that is gone).
QAccessibleInterface* treeParentOf(QWidget* control) {
  auto* window = control ? dynamic_cast<PageWindow*>(control->window()) : nullptr;
  if (!window || !window->page()) return nullptr;
  const ReadingModel& m = stateOf(*window).model();
  for (std::size_t i = 0; i < m.items.size(); ++i)
    if (window->control(m.items[i].slot()) == control) return nodeInterface(*window, parentOf(*window, static_cast<int>(i)));
  return nullptr;
}

// A page's native control, in its place in the tree.
class ControlAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QAccessibleInterface* parent() const override {
    if (QAccessibleInterface* p = treeParentOf(widget())) return p;
    return QAccessibleWidget::parent();
  }
};

// A page's push button, as Qt's own would read it, in its place in the tree.
class ButtonAccessible : public ControlAccessible {
 public:
  explicit ButtonAccessible(QPushButton* button) : ControlAccessible(button, QAccessible::Button) {}
  QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString own = button()->accessibleName();
      return own.isEmpty() ? button()->text() : own;
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && !promptOpen()) button()->click();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Space")}; }
};

// A page's text field, and the text field of a page's list. Qt's own object for a line edit
// reports each character as a text-attribute run of its own that ends where it starts; Orca
// joins the runs and reads the text to the last run's end, one character short ("20" for
// 200). Here the whole text is one run, in English as the page's numbers are read. Edits a
// screen reader makes go through the field as typing does, so the page hears of them.
class FieldAccessible : public ControlAccessible, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
 public:
  explicit FieldAccessible(QLineEdit* edit) : ControlAccessible(edit, QAccessible::EditableText) {}

  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return edit()->text();
    QString own = QAccessibleWidget::text(t);
    // The list's field takes the list's name when it has none of its own.
    if (own.isEmpty() && t == QAccessible::Name)
      if (auto* list = qobject_cast<QComboBox*>(edit()->parentWidget())) own = list->accessibleName();
    return own;
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) replaceText(0, characterCount(), text);
    else QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.readOnly = edit()->isReadOnly();
    s.selectableText = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  void selection(int, int* start, int* end) const override {
    *start = *end = 0;
    if (!edit()->hasSelectedText()) return;
    *start = edit()->selectionStart();
    *end = *start + static_cast<int>(edit()->selectedText().size());
  }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { edit()->deselect(); }
  void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint& point) const override { return edit()->cursorPositionAt(edit()->mapFromGlobal(point)); }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QStringLiteral("language:en;writing-mode:lr");
  }

  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    if (edit()->isReadOnly() || promptOpen()) return;
    edit()->setSelection(start, end - start);
    if (text.isEmpty()) edit()->del();
    else edit()->insert(text);  // raises textEdited, as typing does
  }
};

// A page's list. Qt's own object for a combo box is named after the item it shows ("225
// editable combo box"), as its name on Linux is meant to come from a label's relation, which
// a page has none of: this one is named after the caption beside it with its unit, and tells
// the item shown as its value.
class ListAccessible : public ControlAccessible {
 public:
  explicit ListAccessible(QComboBox* list) : ControlAccessible(list, QAccessible::ComboBox) {}

  QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return list()->currentText();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return list()->lineEdit() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && list()->lineEdit() ? QAccessible::queryAccessibleInterface(list()->lineEdit()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override { return c && c == child(0) ? 0 : -1; }
  QAccessibleInterface* focusChild() const override { return list()->lineEdit() && list()->lineEdit()->hasFocus() ? child(0) : nullptr; }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = list()->isEditable();
    s.expandable = true;
    s.expanded = list()->view() && list()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }
  QStringList actionNames() const override { return {showMenuAction()}; }
  void doAction(const QString& name) override {
    if (name == showMenuAction() && !promptOpen()) list()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Alt+Down")}; }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (auto* window = dynamic_cast<PageWindow*>(widget)) return new PageAccessible(window);
  // Every line edit of the program is a page's field or a list's (the lists are made ahead,
  // before they join a page, and an object once made is kept).
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new FieldAccessible(edit);
  if (auto* list = qobject_cast<QComboBox*>(widget)) return new ListAccessible(list);
  // A prompt's OK keeps Qt's own object.
  if (auto* button = qobject_cast<QPushButton*>(widget); button && dynamic_cast<PageWindow*>(button->window()))
    return new ButtonAccessible(button);
  return nullptr;
}

void send(QAccessibleInterface* iface, QAccessible::Event e) {
  if (!iface) return;
  QAccessibleEvent event(iface, e);
  QAccessible::updateAccessibility(&event);
}

// Events the way AT-SPI clients take them. Qt's bridge sends a changed name or description
// with the object's path where the new text belongs, and a container's new or lost child
// with a string where a variant belongs: Orca refuses both ("bad content sent to speak()",
// "Got invalid signature"). These few go out from here instead, on the bridge's own
// connection to the accessibility bus, so that they come from the program's own objects.
QDBusConnection bridgeBus() { return QDBusConnection(QStringLiteral("a11y")); }

QString pathOf(QAccessibleInterface* iface) {
  if (iface->role() == QAccessible::Application) return QStringLiteral("/org/a11y/atspi/accessible/root");
  return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
}

void emitObjectEvent(QAccessibleInterface* iface, const QString& member, const QString& kind, int detail1,
                     const QVariant& data) {
  QDBusConnection bus = bridgeBus();
  if (!iface || !iface->isValid() || !bus.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(pathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"), member);
  signal << kind << detail1 << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariantMap();
  bus.send(signal);
}

void emitChild(QAccessibleInterface* child, const char* change) {
  if (!child || !child->isValid()) return;
  QAccessibleInterface* parent = child->parent();
  if (!parent || !parent->isValid()) return;
  static const QMetaType registered = qDBusRegisterMetaType<AtspiObjectReference>();
  (void)registered;
  const AtspiObjectReference ref{bridgeBus().baseService(), QDBusObjectPath(pathOf(child))};
  emitObjectEvent(parent, QStringLiteral("ChildrenChanged"), QString::fromLatin1(change), parent->indexOfChild(child),
                  QVariant::fromValue(ref));
}

QAccessible::UpdateHandler g_qtUpdate = nullptr;

void forward(QAccessibleEvent* event) {
  if (g_qtUpdate) {
    g_qtUpdate(event);
    return;
  }
  // Qt's own path to its bridge, which runs when no handler is installed.
  QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(ours);
}

void onUpdate(QAccessibleEvent* event) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  switch (event->type()) {
    case QAccessible::NameChanged:
      if (iface) emitObjectEvent(iface, QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"), 0, iface->text(QAccessible::Name));
      return;
    case QAccessible::DescriptionChanged:
      if (iface)
        emitObjectEvent(iface, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"), 0,
                        iface->text(QAccessible::Description));
      return;
    case QAccessible::ObjectCreated:
      emitChild(iface, "add");
      return;
    case QAccessible::ObjectDestroyed:
      emitChild(iface, "remove");
      return;
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
      if (iface)
        emitObjectEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("showing"),
                        event->type() == QAccessible::ObjectShow ? 1 : 0, 0);
      return;
    case QAccessible::ObjectReorder:
      // Qt tells every child of the container as added, in the refused form; the reader
      // asks for the children again when it next needs them.
      return;
    default:
      forward(event);
  }
}

// A window that became active before the bridge reached the accessibility bus (the first
// page is often on screen first) was never announced: a screen reader running already would
// not know the program is there until a key is pressed. Told once the bridge is up.
class ActivationWatch : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    QTimer::singleShot(0, [] {
      auto* window = dynamic_cast<PageWindow*>(QApplication::activeWindow());
      if (!window || !window->page()) return;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
      QDBusConnection bus = bridgeBus();
      if (!iface || !bus.isConnected()) return;
      QDBusMessage signal = QDBusMessage::createSignal(pathOf(iface), QStringLiteral("org.a11y.atspi.Event.Window"),
                                                       QStringLiteral("Activate"));
      signal << QString() << 0 << 0 << QVariant::fromValue(QDBusVariant(iface->text(QAccessible::Name))) << QVariantMap();
      bus.send(signal);
    });
  }
};

// What the reader is on, to which Orca listens: it presents a change of the focused object's
// description and ignores what any other object says (a result written beside the step the
// student ran, a panel shown). The item the keyboard is on, the field or button that has it,
// or the window itself when nothing in it has.
void announce(PageWindow& window, const QString& message) {
  if (message.isEmpty()) return;
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != &window && focus->window() == &window) {
    // A list's text field has the keyboard; the list is what the reader is told of.
    if (auto* list = qobject_cast<QComboBox*>(focus->parentWidget())) focus = list;
    focus->setAccessibleDescription(QString());
    focus->setAccessibleDescription(message);
    return;
  }
  const int slot = window.keyFocus();
  WindowState& st = stateOf(window);
  if (slot >= 0 && st.model().itemOf(slot) >= 0 && !window.control(slot)) {
    st.described[slot] = message;
    send(interfaceFor(window, slot), QAccessible::DescriptionChanged);
    return;
  }
  window.setAccessibleDescription(QString());
  window.setAccessibleDescription(message);
}

// One sentence of what an item now reads: its text, or for a container its name.
void joinSaid(QString& out, const std::string& text) {
  const QString t = QString::fromStdString(text).simplified();
  if (t.isEmpty()) return;
  if (!out.isEmpty()) out += QStringLiteral(", ");
  out += t;
}

// Qt's bridge warns of every call from a screen reader that reaches an object of a page
// already gone, as Orca's calls about the page left do for a while after each turn: nothing
// wrong, nothing a user could act on.
QtMessageHandler g_nextMessages = nullptr;

void quietGoneObjects(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && context.category && qstrcmp(context.category, "qt.accessibility.atspi") == 0 &&
      message.contains(QLatin1String("Accessible invalid")))
    return;
  if (g_nextMessages) g_nextMessages(type, context, message);
}

void nameFields(PageWindow& window, const ReadingModel& m) {
  for (const ReadingItem& it : m.items)
    if (QWidget* control = window.control(it.slot())) {
      control->setAccessibleName(QString::fromStdString(it.name));
      // A list names itself after the item it shows: its text field carries the label.
      if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(QString::fromStdString(it.name));
    }
}

}  // namespace

void installAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(factory);
  g_qtUpdate = QAccessible::installUpdateHandler(onUpdate);
  static ActivationWatch watch;
  QAccessible::installActivationObserver(&watch);
  g_nextMessages = qInstallMessageHandler(quietGoneObjects);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void accessibilityRefresh(PageWindow& window) {
  Page* page = window.page();
  if (!page) return;
  WindowState& st = states()[&window];
  // Without a screen reader nothing listens: the model is built when one asks, and only the
  // fields' names are given, once per page, from the model without figures (a field's name
  // is the same in both).
  if (!QAccessible::isActive()) {
    if (st.named != page->instance()) {
      st.named = page->instance();
      nameFields(window, *plainReadingModelOf(*page));
    }
    st.stale = true;
    return;
  }
  stateOf(window);
  st.named = page->instance();
  std::shared_ptr<const ReadingModel> fresh = readingModelOf(*page);
  const bool same = fresh == st.kept;  // nothing written to the page since the state was taken
  std::map<int, std::string> said;
  if (same) said = st.said;
  else
    for (const ReadingItem& it : fresh->items) said[it.slot()] = it.text;
  const bool reordered = !same && (fresh->items.size() != st.model().items.size() ||
                                   !std::equal(fresh->items.begin(), fresh->items.end(), st.model().items.begin(),
                                               [](const ReadingItem& a, const ReadingItem& b) { return a.sources == b.sources; }));
  const std::map<int, std::string> before = std::move(st.said);
  st.kept = std::move(fresh);
  st.said = said;
  // The fields are named after their captions, which may have changed.
  nameFields(window, st.model());
  // What the student's action changed, in reading order: a result written, a panel shown
  // with what it holds, a panel closed. Told the reader at once, as one message.
  QString told;
  std::map<int, std::string> panelsBefore = std::move(st.panels);
  rememberPanels(st, st.model());
  for (const ReadingItem& it : st.model().items) {
    if (window.control(it.slot())) continue;
    auto was = before.find(it.slot());
    if (was == before.end()) {
      // Newly there: a panel shown, and what it holds.
      if (it.role == ReadingRole::Panel) {
        QAccessibleInterface* panel = interfaceFor(window, it.slot());
        send(panel, QAccessible::ObjectShow);
        emitChild(panel, "add");
        joinSaid(told, it.name);
      } else if (const int holder = it.parent >= 0 ? st.model().items[static_cast<std::size_t>(it.parent)].slot() : -1;
                 st.panels.count(holder) && !panelsBefore.count(holder)) {
        joinSaid(told, it.text.empty() ? it.name : it.text);
      }
      continue;
    }
    if (was->second == it.text) continue;
    QAccessibleInterface* iface = interfaceFor(window, it.slot());
    send(iface, QAccessible::NameChanged);
    QAccessibleTextUpdateEvent update(iface, 0, QString::fromStdString(was->second), QString::fromStdString(it.text));
    QAccessible::updateAccessibility(&update);
    joinSaid(told, it.text);
  }
  for (const auto& [slot, name] : panelsBefore)
    if (!st.panels.count(slot)) joinSaid(told, name + " closed");
  if (reordered) send(QAccessible::queryAccessibleInterface(&window), QAccessible::ObjectReorder);
  announce(window, told);
}

void accessibilityReset(PageWindow& window) {
  auto found = states().find(&window);
  if (found == states().end()) return;
  std::vector<QAccessible::Id> ids;
  for (const auto& [slot, id] : found->second.items) ids.push_back(id);
  for (const auto& [block, id] : found->second.blocks) ids.push_back(id);
  if (found->second.document) ids.push_back(found->second.document);
  states().erase(found);
  // Later: an object of the page left may be in the middle of its own call.
  QTimer::singleShot(0, [ids] {
    for (QAccessible::Id id : ids)
      if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
  });
}

void announceFocus(PageWindow& window, int slot) {
  if (!QAccessible::isActive() || !window.page() || slot < 0) return;
  if (QWidget* control = window.control(slot)) {
    send(QAccessible::queryAccessibleInterface(control), QAccessible::Focus);
    return;
  }
  const int item = stateOf(window).model().itemOf(slot);
  if (item < 0) return;
  // The page's first item, where a turn leaves the keyboard, is read in its document: Orca's
  // say-all then reads the page from there to its end.
  if (DocumentAccessible::landed(window)) {
    send(documentInterfaceFor(window), QAccessible::Focus);
    return;
  }
  send(interfaceFor(window, slot), QAccessible::Focus);
}

}  // namespace tv::qt
