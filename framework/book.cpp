/*
 * Routes window-system input to page handlers and owns the pages while they live. An input method
 * wraps its work in dispatch(), looks its page up by number, picks a slot and calls raise(), which
 * runs the bound handlers. Handlers change pages through show(), unload(), go() and end(); a page
 * they drop moves to graveyard_, so references held further up the stack stay valid. When the
 * outermost dispatch() finishes, finishEvent() repaints what changed and destroys the dropped
 * pages, or tears the program down once ended_ is set.
 */
#include "framework/book.h"

namespace tv {

std::unique_ptr<Page> Toolkit::buildFirstPage(const std::function<std::unique_ptr<Page>()>& build) { return build(); }

Book::Book(const Volume& volume, Toolkit& toolkit) : volume_(&volume), toolkit_(&toolkit) {}

Book::~Book() = default;

// Runs f unless the program has ended. depth_ counts dispatches entered while another is running:
// an end() thrown in an inner one is caught there and sets ended_, the outer handler still runs on
// to its return, and finishEvent() waits until depth_ is back at 0.
template <class F>
void Book::dispatch(F&& f) {
  if (ended_) return;
  ++depth_;
  try {
    f();
  } catch (const ProgramEnded&) {
    ended_ = true;
  }
  --depth_;
  if (depth_ == 0) finishEvent();
}

void Book::finishEvent() {
  if (ended_) {
    for (auto& [n, p] : pages_) graveyard_.push_back(std::move(p));
    pages_.clear();
    shownOrder_.clear();
    // press_ holds a raw Page pointer, so it is dropped before the pages it may point to are
    // destroyed.
    press_.reset();
    graveyard_.clear();
    toolkit_->quit();
    return;
  }
  for (auto& [n, p] : pages_) {
    if (!p->pendingChanges().any()) continue;
    Changes c = p->takeChanges();
    if (p->view()) p->view()->refresh(c);
  }
  graveyard_.clear();
}

void Book::start(int first) {
  dispatch([&] { place(toolkit_->buildFirstPage([this, first] { return build(first); })); });
}

std::unique_ptr<Page> Book::build(int number) {
  auto page = std::make_unique<Page>(*this, number, volume_->page(number), toolkit_->metrics(),
                                     toolkit_->surfacePixels());
  // Instances count from 1, so the initial lastPressed_ of 0 matches no page, and a page unloaded
  // and built again differs from its former self.
  page->setInstance(++instances_);
  for (const auto& step : page->def().loadSteps) step(*page);
  page->takeChanges();  // nothing is on screen yet: the view paints the finished page
  return page;
}

void Book::place(std::unique_ptr<Page> page) {
  Page& p = *page;
  pages_[p.number()] = std::move(page);
  p.attachView(toolkit_->createView(p));
  bringToFront(p);
}

void Book::bringToFront(Page& page) {
  // Removing the number first keeps it in the list once: with 1, 2, 3 shown, bringing 1 forward
  // gives 2, 3, 1.
  std::erase(shownOrder_, page.number());
  shownOrder_.push_back(page.number());
  if (page.view()) page.view()->display();
}

void Book::show(int number) {
  if (Page* p = alive(number)) bringToFront(*p);
  else place(build(number));
}

// A number that is not alive is ignored. The page leaves pages_ at once, so alive() no longer
// finds it, but its object lasts until finishEvent(). Unloading the last page ends the program.
void Book::unload(int number) {
  auto it = pages_.find(number);
  if (it == pages_.end()) return;
  if (press_ && press_->page == it->second.get()) press_.reset();
  graveyard_.push_back(std::move(it->second));
  pages_.erase(it);
  std::erase(shownOrder_, number);
  if (pages_.empty()) ended_ = true;
}

void Book::end() { throw ProgramEnded{}; }

// The target is shown before the old page goes. Going from 1 to 3 with only page 1 alive holds two
// pages for a moment; the other order would empty pages_ and make unload() end the program. A page
// going to itself is just brought to the front.
void Book::go(Page& from, int target) {
  const int left = from.number();
  show(target);
  if (left != target) unload(left);
}

void Book::jumpTo(int target) {
  dispatch([&] {
    if (Page* from = front()) go(*from, target);
    else show(target);
  });
}

void Book::messageBox(const std::string& prompt, const std::string& title) { toolkit_->messageBox(prompt, title); }

Page* Book::alive(int number) {
  auto it = pages_.find(number);
  return it == pages_.end() ? nullptr : it->second.get();
}

Page* Book::front() { return shownOrder_.empty() ? nullptr : alive(shownOrder_.back()); }

std::vector<int> Book::alivePages() const {
  std::vector<int> out;
  for (const auto& [n, p] : pages_) out.push_back(n);
  return out;
}

void Book::raise(Page& page, int slot, Event event) {
  // Name and index are taken before any handler runs; a slot of -1 becomes the empty name, under
  // which the page's own handlers are keyed.
  const std::string name = slot < 0 ? std::string() : page.element(slot).name;
  const int index = slot < 0 ? 0 : page.element(slot).index.value_or(0);
  auto it = page.def().handlers.find({name, event});
  if (it == page.def().handlers.end()) return;
  // A handler may unload its own page (it then waits in the graveyard); later handlers of the
  // same event must not run on a page that is no longer alive.
  for (const Handler& h : it->second) {
    // Compares the object, not just the number: a handler may unload page 5 and show a fresh page
    // 5. The old object is still in graveyard_, so the new one cannot have its address.
    if (alive(page.number()) != &page) return;
    h(page, index);
  }
}

void Book::pointerMove(int number, float x, float y) {
  dispatch([&] {
    Page* p = alive(number);
    if (!p) return;
    const int slot = p->hitTest(x, y);
    if (p->view()) p->view()->setPointer(p->pointerShapeOf(slot));
    raise(*p, slot, Event::MouseMove);
  });
}

void Book::pointerPress(int number, float x, float y, bool secondOfDouble) {
  dispatch([&] {
    Page* p = alive(number);
    if (!p) return;
    const int slot = p->hitTest(x, y);
    press_ = Press{p, slot, false};
    const bool sameWindow = lastPressed_ == p->instance();
    lastPressed_ = p->instance();
    if (!(secondOfDouble && sameWindow)) return;
    // The second press of a double click gives a page or a label DblClick instead of a second
    // Click. Panels and what they hold have no DblClick of their own: a double click inside a
    // shown panel is the page's, so that a page can close its panels. A single click there
    // still reaches nobody but the panel.
    bool inPanel = false;
    for (int s = slot; s >= 0; s = p->parentOf(s)) inPanel = inPanel || p->element(s).kind == Kind::PictureBox;
    if (!inPanel && slot >= 0 && p->element(slot).kind != Kind::Label) return;
    // Set before raise(), because a handler that unloads this page resets press_. The mark keeps
    // the coming release from raising a Click after the DblClick.
    press_->doubled = true;
    raise(*p, inPanel ? -1 : slot, Event::DblClick);
  });
}

void Book::pointerRelease(int number, float x, float y) {
  dispatch([&] {
    Page* p = alive(number);
    if (!p || !press_) return;
    const Press pressed = *press_;
    // The press is used up before the handler runs, so one press gives at most one Click. The
    // release must hit the same page and slot: pressing on slot 4 and letting go on slot 5 raises
    // nothing.
    press_.reset();
    if (pressed.page != p || pressed.doubled) return;
    const int slot = p->hitTest(x, y);
    if (slot != pressed.slot) return;
    raise(*p, slot, Event::Click);
  });
}

void Book::controlClicked(int number, int slot) {
  dispatch([&] {
    if (Page* p = alive(number)) raise(*p, slot, Event::Click);
  });
}

void Book::controlEdited(int number, int slot, std::string text) {
  dispatch([&] {
    Page* p = alive(number);
    if (!p) return;
    // The user's own typing: the control already shows it, so no repaint is asked for.
    p->mutableElement(slot).text = std::move(text);
  });
}

void Book::keyCommand(int number, KeyCommand c, int focused) {
  dispatch([&] {
    Page* p = alive(number);
    if (!p) return;
    switch (c) {
      case KeyCommand::Activate:
        if (focused >= 0 && focused < p->elementCount() && p->shown(focused) &&
            (p->element(focused).kind == Kind::Label || p->element(focused).kind == Kind::CommandButton))
          raise(*p, focused, Event::Click);
        return;
      case KeyCommand::ClosePanels:
        if (hasShownPanel(*p)) raise(*p, -1, Event::DblClick);
        return;
      case KeyCommand::Next:
      case KeyCommand::Return:
      case KeyCommand::Contents:
      case KeyCommand::Exit: {
        // Only where the page has the label on show: "Return" does nothing on a title page.
        const std::optional<int> slot = p->find(navigationLabelOf(c));
        if (slot && p->shown(*slot)) raise(*p, *slot, Event::Click);
        return;
      }
      default:
        return;
    }
  });
}

void Book::focusMoved(int number, int slot) {
  dispatch([&] {
    Page* p = alive(number);
    if (!p) return;
    raise(*p, -1, Event::MouseMove);
    // The hover-off handler just run may have unloaded the page, so it must still be the living
    // one before the label gets its hover.
    if (slot >= 0 && slot < p->elementCount() && p->element(slot).kind == Kind::Label && alive(number) == p)
      raise(*p, slot, Event::MouseMove);
  });
}

void Book::windowClosed(int number) {
  dispatch([&] { unload(number); });
}

// Reports bindings that do not fit their page: a Load handler on the page itself (load work
// belongs in loadSteps, which build() runs), a name with no element, or an event outside the pairs
// accepted below. Members sharing a name are judged by the first one found.
std::vector<std::string> checkBindings(const Volume& volume) {
  std::vector<std::string> problems;
  for (int n = 1; n <= volume.pageCount(); ++n) {
    const PageDef& def = volume.page(n);
    const PageData data = def.data();
    for (const auto& [key, handlers] : def.handlers) {
      const auto& [name, event] = key;
      if (name.empty()) {
        if (event == Event::Load) problems.push_back("page " + std::to_string(n) + ": Load is bound as a handler");
        continue;
      }
      bool found = false;
      for (const auto& e : data.elements) {
        if (e.name != name) continue;
        found = true;
        const bool ok = (event == Event::Click && (e.kind == Kind::Label || e.kind == Kind::CommandButton)) ||
                        (event == Event::MouseMove && e.kind == Kind::Label);
        if (!ok) problems.push_back("page " + std::to_string(n) + ": " + name + " cannot raise that event");
        break;
      }
      if (!found) problems.push_back("page " + std::to_string(n) + ": no element " + name);
    }
  }
  return problems;
}

}  // namespace tv
