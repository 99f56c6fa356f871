#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/keyboard.h"
#include "framework/page.h"
#include "framework/page_def.h"
#include "framework/random_source.h"
#include "framework/toolkit.h"

namespace tv {

// Thrown by End to unwind the running handler; the book catches it where the event entered.
struct ProgramEnded {};

// One program: its volume, the pages alive now, and the routing of pointer events to them.
// Every entry point from the window system goes through dispatch(), so handlers run one at a
// time, to completion, and what they changed is repainted only after they return.
class Book {
 public:
  Book(const Volume& volume, Toolkit& toolkit);
  ~Book();

  const Volume& volume() const { return *volume_; }

  // Program entry: show page 1, or the page asked for, as a navigation would show it.
  void start(int first = 1);

  // Page operations, for handlers.
  void show(int number);
  void unload(int number);
  [[noreturn]] void end();
  // The navigation of every page: show the target, then unload the page left.
  void go(Page& from, int target);
  // From outside any handler (tools): go to a page as a navigation from the page in front would.
  void jumpTo(int target);
  void messageBox(const std::string& prompt, const std::string& title);

  Page* alive(int number);
  // The page most recently brought to the front that is still alive, or null.
  Page* front();
  std::vector<int> alivePages() const;
  bool ended() const { return ended_; }
  // Shared by everything in the program that draws at random.
  RandomSource& random() { return random_; }

  // Input from the window system, in twips of the page window.
  void pointerMove(int page, float x, float y);
  void pointerPress(int page, float x, float y, bool secondOfDouble = false);
  void pointerRelease(int page, float x, float y);
  // A native push button was clicked.
  void controlClicked(int page, int slot);
  // The user edited a native control's text.
  void controlEdited(int page, int slot, std::string text);
  // A key of the book's key map (keyboard.h) on page `page`, the keyboard on element
  // `focused` (-1: on the page itself): the click, navigation or double click it stands for.
  void keyCommand(int page, KeyCommand c, int focused);
  // The keyboard moved onto element `slot` (-1: the page): it looks as the pointer over it
  // would, by the same handlers (the hover off of the page first, then the element's hover).
  void focusMoved(int page, int slot);
  // The window system closed a page window.
  void windowClosed(int page);

  // Raises an event on the page (slot -1) or on an element; dropped without a handler.
  void raise(Page& page, int slot, Event event);

 private:
  template <class F>
  void dispatch(F&& f);
  void finishEvent();
  // A page built from its page data with its load step run, not yet alive or on screen.
  std::unique_ptr<Page> build(int number);
  // Makes a built page alive, gives it its window and brings it to the front.
  void place(std::unique_ptr<Page> page);
  void bringToFront(Page& page);

  const Volume* volume_;
  Toolkit* toolkit_;
  std::map<int, std::unique_ptr<Page>> pages_;
  std::vector<std::unique_ptr<Page>> graveyard_;  // destroyed once the running event is over
  std::vector<int> shownOrder_;  // alive pages, the one in front last
  RandomSource random_;
  int depth_ = 0;
  bool ended_ = false;

  struct Press {
    Page* page = nullptr;
    int slot = -1;
    bool doubled = false;
  };
  std::optional<Press> press_;
  // Which page instance took the last press: a double click needs both presses on one window,
  // so the first click on a page just shown is never the second half of a double click.
  std::uint64_t lastPressed_ = 0;
  std::uint64_t instances_ = 0;
};

}  // namespace tv
